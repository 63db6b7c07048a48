// The desktop's autostart entry, which anyone's tools may have written: read
// by the pet window's autostart tick, then written or removed. The input is the entry; after
// its last form feed (0x0C) comes a byte that chooses what the owner does.
#include "FuzzGame.h"
#include "platform/XdgAutostart.h"

using namespace myu;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = fuzz::splitSteering({reinterpret_cast<const char*>(data), size});
  const int actions = input.steering.empty() ? 0 : static_cast<unsigned char>(input.steering[0]);
  fuzz::FuzzGame t;
  const std::string name = std::string("autostart/") + XdgAutostart::kFileName;
  t.put(name, input.file);
  XdgAutostart entry(t.folder() / "autostart", "/opt/myuruka/myuruka");
  const bool wasOn = entry.enabled();
  FUZZ_CHECK(entry.enabled() == wasOn, "the entry reads two ways");
  std::string message;
  if (actions & 1) {
    // Turned on: the entry is ours, whole, and reads as on.
    FUZZ_CHECK(entry.setEnabled(true, message), "the entry was not written: " + message);
    FUZZ_CHECK(t.bytes(name) == entry.entryText(), "not our entry");
    FUZZ_CHECK(entry.enabled(), "our entry reads as off");
  } else {
    FUZZ_CHECK(entry.setEnabled(false, message), "the entry was not removed: " + message);
    FUZZ_CHECK(!entry.enabled(), "a removed entry reads as on");
  }
  // No temporary file stays behind.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(t.folder() / "autostart", ec))
    FUZZ_CHECK(e.path().filename() == XdgAutostart::kFileName, "left: " + pathToUtf8(e.path()));
  return 0;
}
