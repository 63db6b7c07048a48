// A file that this process cannot read, as another user's file of mode 600 in a folder it may
// write: the file's permission bits cleared, and for root (who passes over them) the two
// capabilities that do so dropped from this thread's effective set while it lives.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace myu::test {

class UnreadableFile {
 public:
  explicit UnreadableFile(const std::filesystem::path& file) : file_(file) {
#ifdef __linux__
    std::filesystem::permissions(file_, std::filesystem::perms::none);
    if (::geteuid() == 0) {
      header_.version = _LINUX_CAPABILITY_VERSION_3;
      header_.pid = 0;
      if (::syscall(SYS_capget, &header_, saved_) != 0) {
        reason_ = "the capabilities of this process cannot be read";
        return;
      }
      __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
      lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
      if (::syscall(SYS_capset, &header_, lowered) != 0) {
        reason_ = "the capabilities of this process cannot be lowered";
        return;
      }
      lowered_ = true;
    }
    std::ifstream probe(file_, std::ios::binary);
    if (probe) reason_ = "the system lets this process read the file all the same";
#else
    reason_ = "no way to make a file unreadable on this system in a test";
#endif
  }
  ~UnreadableFile() {
#ifdef __linux__
    if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    std::filesystem::permissions(
        file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
  }
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;
  // Why the file could not be made unreadable here (empty when it is).
  const std::string& reason() const {
    return reason_;
  }

 private:
  std::filesystem::path file_;
  std::string reason_;
#ifdef __linux__
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool lowered_ = false;
#endif
};

}  // namespace myu::test
