// Inheriting words from a will (遺言の伝承 in the friends window): a dead pet's language file,
// chosen from the list of wills or dropped, read into the pet's own words. The input is the
// will, the own language file and a byte that chooses how the will comes in, separated by form
// feeds (0x0C).
#include <algorithm>

#include "FuzzGame.h"
#include "friends/frmFriend.h"
#include "kernel/UserInput.h"
#include "words/WordRecord.h"

using namespace myu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::splitParts({reinterpret_cast<const char*>(data), size}, 3);
  const int actions = parts[2].empty() ? 0 : static_cast<unsigned char>(parts[2][0]);
  fuzz::FuzzGame t;
  t.healthyPet();
  const std::string will = "ポチの遺言2026年01月01日.dat";
  t.put(will, parts[0]);
  t.put("モフ.dat", parts[1]);
  const std::string& ownBefore = parts[1];

  frmFriend& f = t.game().form<frmFriend>();
  t.game().show(f);
  userClick(f, "btnYuigon");
  if (actions & 1) {
    userDrop(f, "File1", {pathToUtf8(t.folder() / u8path(will))});
  } else {
    const auto& items = f.File1.items;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == will) userSelect(f, "File1", static_cast<int>(i));
  }
  t.reap();
  if (Form* open = t.game().findForm("frmFriend")) userClose(*open);
  t.reap();

  // The will is only read; the own words only grow by whole new records, up to a thousand.
  FUZZ_CHECK(t.bytes(will) == parts[0], "the will was written");
  const std::string ownAfter = t.bytes("モフ.dat");
  if (ownAfter != ownBefore) {
    const std::size_t whole = ownBefore.size() / WordRecord::kLength * WordRecord::kLength;
    FUZZ_CHECK(ownAfter.compare(0, whole, ownBefore, 0, whole) == 0, "known words were changed");
    FUZZ_CHECK(ownAfter.size() % WordRecord::kLength == 0, "a word was added in part");
    FUZZ_CHECK(ownAfter.size() <= std::max<std::size_t>(whole, 1000 * WordRecord::kLength),
               "more than a thousand words");
  }
  return 0;
}
