// Temporary files of one known name while a test lives, so that the test can put a folder in a
// save's way (as a refusing or full disk would, even for root).
#pragma once

#include <string>

#include "platform/DurableFile.h"

namespace myu::test {

class KnownTemporaryNames {
 public:
  static constexpr const char* kSuffix = "test";
  KnownTemporaryNames() {
    setTemporarySuffixSource([] { return std::string(kSuffix); });
  }
  ~KnownTemporaryNames() { setTemporarySuffixSource(nullptr); }
  KnownTemporaryNames(const KnownTemporaryNames&) = delete;
  KnownTemporaryNames& operator=(const KnownTemporaryNames&) = delete;
};

}  // namespace myu::test
