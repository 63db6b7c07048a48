// Starting with the desktop on the desktops that follow the XDG autostart rules (GNOME, KDE,
// Xfce and the others): a desktop entry named as the program's menu entry,
// org.myuruka.Myuruka.desktop, in the autostart folder of the owner's configuration folder.
// Ticking writes the entry, clearing removes that one file and nothing else; the tick is read
// from the entry each time (the owner may remove it or switch it off by hand).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace myu {

class XdgAutostart final : public Autostart {
 public:
  static constexpr const char* kFileName = "org.myuruka.Myuruka.desktop";

  // folder: the autostart folder (made when missing); exec: the value of the entry's Exec key
  // (autostartExec).
  XdgAutostart(std::filesystem::path folder, std::string exec);

  // The entry is there, and neither hidden nor switched off (Hidden=true,
  // X-GNOME-Autostart-enabled=false), as the desktops read it.
  bool enabled() override;
  bool setEnabled(bool on, std::string& message) override;

  std::filesystem::path file() const { return folder_ / kFileName; }
  // The bytes of the entry written.
  std::string entryText() const;

 private:
  std::filesystem::path folder_;
  std::string exec_;
};

// The autostart folder: $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when
// XDG_CONFIG_HOME is not set or not an absolute path (the XDG base directory rules); empty
// when neither is known. The arguments are the environment's values, nullptr when not set.
std::filesystem::path xdgAutostartFolder(const char* xdgConfigHome, const char* home);

// The Exec value that starts the program at `program` (an absolute path): the installed
// command's bare name when the program is installed and that name on the search path `path`
// (the environment's PATH) is this very program, otherwise its absolute path, quoted as desktop
// entries quote an argument. Nothing when the path cannot be written in a desktop entry (a
// line break or another control character in it).
std::optional<std::string> autostartExec(const std::filesystem::path& program, bool installed,
                                         const char* path);

}  // namespace myu
