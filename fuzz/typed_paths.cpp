// Folder paths typed into the folder boxes and file names dropped onto the file lists of the
// feeding window and the friends window: any text at all. The input is the typed path and the
// dropped names (one a line), separated by a form feed (0x0C); after the last one comes a byte
// that chooses the window.
#include <sstream>

#include "FuzzGame.h"
#include "feeding/frmServe.h"
#include "friends/frmFriend.h"
#include "kernel/UserInput.h"

using namespace myu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::splitParts({reinterpret_cast<const char*>(data), size}, 3);
  const int actions = parts[2].empty() ? 0 : static_cast<unsigned char>(parts[2][0]);
  fuzz::FuzzGame t;
  t.healthyPet();
  t.put("箱/ごはん.krp", std::string(56, ' '));
  t.put("友/太郎.kvo", "[PROFILE]\r\nName=太郎\r\n");
  std::vector<std::string> dropped;
  std::istringstream lines(parts[1]);
  for (std::string line; std::getline(lines, line) && dropped.size() < 8;) dropped.push_back(line);
  const auto outside = fuzz::besides(t.folder());
  const auto before = fuzz::listing(t.folder());

  t.windows.pump = nullptr;
  Form* f = nullptr;
  if (actions & 1) {
    f = &t.game().form<frmFriend>();
    t.game().show(*f);
  } else {
    f = &t.game().form<frmServe>();
    t.game().show(*f, true);
  }
  const std::string windowName = f->name();
  userType(*f, "Dir1", parts[0]);
  if (t.game().findForm(windowName) == f) userDrop(*f, "File1", dropped);
  t.reap();
  if (Form* open = t.game().findForm((actions & 1) ? "frmFriend" : "frmServe")) userClose(*open);
  t.reap();

  // A path or a name, whatever it says, makes nothing anywhere: only the error log may appear.
  FUZZ_CHECK(fuzz::besides(t.folder()) == outside, "a file was made outside");
  for (const auto& name : fuzz::listing(t.folder()))
    FUZZ_CHECK(before.contains(name) || name == "KivoError.log", "a file was made: " + name);
  return 0;
}
