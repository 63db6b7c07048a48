/*
 * Shared helpers: the error reporter, which turns the exception in flight into a number and a
 * text, logs it and shows a box, plus INI reading, the owner's desktop folder, the language file
 * openers and small window switches. The labelled procedures run their bodies inside guarded. A
 * failure there is reported under the procedure's label and yields its fail value instead of
 * throwing.
 */
#include "kernel/mdlMain.h"

#include <cstdlib>
#include <fstream>

#include "platform/DurableFile.h"
#include "platform/FileNames.h"
#include "platform/Sjis.h"

namespace myu {

void ErrorHandle(Game& g, std::int32_t number, const std::string& description,
                 const std::string& title, const std::string& label) {
  // A log line holds the time, the label, the number in parentheses, " - " and the description.
  std::string line =
      g.now().format() + " " + label + ":(" + std::to_string(number) + ") - " + description;
  // The observer gets the line before the log and the box, even when errors are quiet.
  if (g.errorLogObserver) g.errorLogObserver(line);
  {
    // A log that cannot be written (a read-only folder) is passed over: the box still shows.
    std::ofstream log(g.file("KivoError.log"), std::ios::binary | std::ios::app);
    if (log) {
      // The log is written in CP932 where the line converts to it, otherwise in the line's own
      // bytes. Each line ends in CRLF.
      auto bytes = toCp932(line);
      log << (bytes ? *bytes : line) << "\r\n";
    }
  }
  // quietErrors skips only the box: the observer and the log have already had the line.
  if (g.quietErrors) return;
  g.MsgBox("えらーが起こっちまったようですね。\r\rｴﾗｰ番号 : " + std::to_string(number) + "\r" +
               description,
           mb::kCritical + mb::kOkOnly, title);
}

std::string ownersDesktop(Game& g) {
  Shell* shell = g.services().shell;
  std::string desktop = shell != nullptr ? CutAtNul(shell->desktopFolder()) : std::string();
  // No shell, or a shell naming no folder, raises err::kPathNotFound.
  if (desktop.empty()) raise(err::kPathNotFound);
  const std::filesystem::path folder = u8path(desktop);
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return desktop;
  // A missing folder is made with its parents. A failure raises the number fileErrorNumber gives
  // for it, and a folder still absent afterwards raises kPathNotFound.
  std::filesystem::create_directories(folder, ec);
  if (ec) raise(fileErrorNumber(ec));
  if (!std::filesystem::is_directory(folder, ec)) raise(err::kPathNotFound);
  return desktop;
}

void reportCurrentError(Game& g, std::string_view label) {
  std::int32_t number = err::kInvalidCall;
  std::string description;
  try {
    // This must be called inside a catch block, because a bare throw with no exception in flight
    // calls std::terminate. Rethrowing lets the handlers below sort the exception by type.
    throw;
  } catch (const HostAbort&) {
    // HostAbort is passed on, not reported, so guarded never swallows it.
    throw;
  } catch (const VbError& e) {
    number = e.number();
    description = e.description();
  } catch (const std::bad_alloc&) {
    number = err::kOutOfMemory;
    description = errorDescription(number);
  } catch (...) {
    // Any other exception is reported as err::kInvalidCall with that number's standard text.
    description = errorDescription(number);
  }
  ErrorHandle(g, number, description, kAppTitle, std::string(label) + "ErrorHandle");
}

std::int32_t RandomBetween(Game& g, std::int32_t lo, std::int32_t hi) {
  return g.services().random->between(lo, hi);
}

std::string CutAtNul(const std::string& s) {
  auto nul = s.find('\0');
  return nul == std::string::npos ? s : s.substr(0, nul);
}

std::int32_t GetStringA(Game& g, const std::string& section, const std::string& key,
                        const std::string& defaultValue, std::string& value,
                        const std::filesystem::path& file) {
  return guarded(g, "mdlMain/GetStringA ", std::int32_t{0}, [&] {
    value = readStringA(g, section, key, defaultValue, file);
    return std::int32_t{1};
  });
}

std::string readStringA(Game& g, const std::string& section, const std::string& key,
                        const std::string& defaultValue, const std::filesystem::path& file) {
  // The value is cut at its first NUL, then trimmed of spaces at both ends. "  abc \0xyz" gives
  // "abc", and a value of only spaces gives an empty string.
  std::string buffer = CutAtNul(g.ini.getString(file, section, key, defaultValue, 255));
  auto first = buffer.find_first_not_of(' ');
  auto last = buffer.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : buffer.substr(first, last - first + 1);
}

namespace {
std::int32_t openLanguageFile(RecordFile& handle, const std::filesystem::path& path) {
  // The handle's old file is closed first. The handle is then replaced by a new RecordFile on
  // path, opened, and asked for its record count.
  handle.close();
  handle = RecordFile(path, 60, kMaxLanguageRecords);
  handle.open();
  return handle.count();
}
}  // namespace

std::int32_t OPENDAT1(Game& g) {
  return guarded(g, "mdlMain/OPENDAT1 ", std::int32_t{0}, [&] {
    // A name that cannot name a file of the program folder has no language file: the pet
    // then knows no words (start-up has told the owner once why).
    if (!isUsableDataName(g.st.petName)) {
      g.lang1.close();
      return std::int32_t{0};
    }
    return openLanguageFile(g.lang1, g.file(g.st.petName + ".dat"));
  });
}

std::int32_t OPENDAT3(Game& g, const std::string& path) {
  return guarded(g, "mdlMain/OPENDAT3 ", std::int32_t{0}, [&] {
    // The file named must be a plain name inside its folder: nothing is made elsewhere.
    const auto file = u8path(path);
    // Only the last component of the path is checked as a name. The folder part is used as given.
    if (!isSafeFileName(pathToUtf8(file.filename()))) raise(err::kBadFileName);
    return openLanguageFile(g.lang3, file);
  });
}

void ActiveKivoMain(Game& g, bool enabled) {
  guarded(g, "mdlMain/ActiveKivoMain ", [&] { g.petWindow().setClocks(enabled); });
}

void PRE_VIEW(Game& g, std::int16_t onTop, Form& window) {
  guarded(g, "mdlMain/PRE_VIEW ", [&] {
    window.onTop = onTop == 1;
    // The flag is kept on the form and passed to the window manager. Any value other than 1 means
    // off.
    g.windows().setOnTop(window, onTop == 1);
  });
}

float versionNumber(int major, int minor, int revision) {
  // Minor and revision are joined without a dot, so 2, 0, 3 give the text "2.03" and the float
  // 2.03.
  std::string text = std::to_string(major) + "." + std::to_string(minor) + std::to_string(revision);
  return std::strtof(text.c_str(), nullptr);
}

}  // namespace myu
