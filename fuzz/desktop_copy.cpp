// The copy for a friend (分身作成 in the status window): user.ini and the pet's language file
// copied onto the desktop as <owner>.kvo and <pet name>.dat, under names that come from the
// save. The input is user.ini, the language file and a byte that chooses whether copies are
// already on the desktop, separated by form feeds (0x0C).

#include "FuzzGame.h"
#include "kernel/UserInput.h"
#include "persistence/mdliniFile.h"
#include "platform/FileNames.h"
#include "status/StatusWindow.h"

using namespace myu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::splitParts({reinterpret_cast<const char*>(data), size}, 3);
  const int actions = parts[2].empty() ? 0 : static_cast<unsigned char>(parts[2][0]);
  fuzz::FuzzGame t;
  t.put("user.ini", parts[0]);
  if (!GetUserProfile(t.game())) return 0;
  t.st().petName = t.st().petName.empty() ? "モフ" : t.st().petName;
  const std::string langName = t.st().petName + ".dat";
  if (isSafeFileName(langName)) t.put(langName, parts[1]);
  if (actions & 1) t.put("Desktop/old.kvo", "old");
  const auto outside = fuzz::besides(t.folder());
  const auto before = fuzz::listing(t.folder());

  showStatusWindow(t.game());
  t.reap();
  if (Form* status = t.game().findForm("frmStatus")) {
    userClick(*status, "CopyCopy");
    t.reap();
    if (Form* open = t.game().findForm("frmStatus")) userClose(*open);
  }
  t.reap();

  // Nothing is written beside the program folder; inside it only the desktop gains files (and
  // the saves and the own language file, made when missing, change), and the copy is the
  // save's bytes.
  FUZZ_CHECK(fuzz::besides(t.folder()) == outside, "a file was made outside");
  for (const auto& name : fuzz::listing(t.folder())) {
    if (before.contains(name) || name.starts_with("Desktop") || name == "KivoError.log" ||
        name == "title.ini" || name == langName || name == t.st().petName + ".dat")
      continue;
    FUZZ_CHECK(false, "a file was made in the pet folder: " + name);
  }
  const std::string kvo = "Desktop/" + t.st().userName + ".kvo";
  if (isSafeFileName(t.st().userName + ".kvo") && t.exists(kvo))
    // (The status window may save the pet before the copy is made.)
    FUZZ_CHECK(t.bytes(kvo) == parts[0] || t.bytes(kvo) == t.bytes("user.ini"),
               "the copy is not the save");
  return 0;
}
