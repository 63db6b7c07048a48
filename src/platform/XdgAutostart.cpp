#include "platform/XdgAutostart.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/AutostartText.h"
#include "platform/DurableFile.h"
#include "platform/IniFile.h"
#include "platform/VbError.h"

namespace myu {

namespace fs = std::filesystem;

namespace {

// A hand-edited entry may be anything: only this much of it is read.
constexpr std::size_t kLongestEntry = std::size_t{64} * 1024;

std::string utf8Of(const fs::path& p) {
  const auto text = p.u8string();
  return {text.begin(), text.end()};
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

std::string folderNotWritable(bool switchingOn, const fs::path& folder) {
  return autostartFailure(switchingOn,
                          "フォルダ「" + utf8Of(folder) + "」に書き込めないみたいです。");
}

}  // namespace

XdgAutostart::XdgAutostart(fs::path folder, std::string exec)
    : folder_(std::move(folder)), exec_(std::move(exec)) {}

std::string XdgAutostart::entryText() const {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=ミュルカ\n"
         "Comment=デスクトップに住んで、リアルタイムで育つふわふわの小鳥\n"
         "Exec=" +
         exec_ +
         "\n"
         "Icon=myuruka\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool XdgAutostart::enabled() {
  std::error_code ec;
  if (!fs::is_regular_file(file(), ec)) return false;
  std::ifstream in(file(), std::ios::binary);
  if (!in) return false;
  std::string text(kLongestEntry, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::istringstream lines(text);
  bool mainGroup = false;
  for (std::string line; std::getline(lines, line);) {
    line = trimmed(line);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      mainGroup = line == "[Desktop Entry]";
      continue;
    }
    const auto eq = line.find('=');
    if (!mainGroup || eq == std::string::npos) continue;
    const std::string key = trimmed(line.substr(0, eq));
    const std::string value = trimmed(line.substr(eq + 1));
    if (key == "Hidden" && value == "true") return false;
    if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
  }
  return true;
}

bool XdgAutostart::setEnabled(bool on, std::string& message) {
  std::error_code ec;
  const fs::file_status there = fs::symlink_status(file(), ec);
  if (on) {
    // A folder in the entry's place is not ours to remove: nothing is written.
    if (fs::is_directory(there)) {
      message = folderNotWritable(true, folder_);
      return false;
    }
    try {
      fs::create_directories(folder_, ec);
      // What an interrupted write left (this name, or the fixed one older versions used) goes;
      // the new temporary file has a name no one can put a link at beforehand.
      removeStaleTemporaryFiles({file()});
      const fs::path older = folder_ / (std::string(".") + kFileName + ".new");
      if (fs::is_regular_file(fs::symlink_status(older, ec))) fs::remove(older, ec);
      replaceFileAtomically(file(), entryText());
    } catch (const VbError&) {
      message = folderNotWritable(true, folder_);
      return false;
    }
    return true;
  }
  // Clearing removes the entry (a link to one: the link) and nothing else.
  if (!fs::exists(there) || fs::is_directory(there)) return true;
  if (!fs::remove(file(), ec) && ec) {
    message = folderNotWritable(false, folder_);
    return false;
  }
  return true;
}

fs::path xdgAutostartFolder(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && fs::path(xdgConfigHome).is_absolute())
    return fs::path(xdgConfigHome) / "autostart";
  if (home != nullptr && fs::path(home).is_absolute())
    return fs::path(home) / ".config" / "autostart";
  return {};
}

std::optional<std::string> autostartExec(const fs::path& program, bool installed,
                                         const char* path) {
  const std::string utf8 = utf8Of(program);
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
  if (installed && path != nullptr) {
    // The installed command, when the search path finds this very program by its name.
    const std::string name = utf8Of(program.filename());
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
      if (folder.empty() || !fs::path(folder).is_absolute()) continue;
      std::error_code ec;
      const fs::path candidate = fs::path(folder) / program.filename();
      if (!fs::is_regular_file(candidate, ec)) continue;
      if (fs::equivalent(candidate, program, ec)) return name;
      break;  // another program of that name comes first
    }
  }
  // The path as one quoted argument: inside the quotes " ` $ \ take a backslash, and the
  // entry's string value doubles each backslash once more; a % is written %%.
  std::string exec = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '`' || c == '$') {
      exec += R"(\\)";
      exec += c;
    } else if (c == '\\') {
      exec += R"(\\\\)";
    } else if (c == '%') {
      exec += "%%";
    } else {
      exec += c;
    }
  }
  return exec + "\"";
}

}  // namespace myu
