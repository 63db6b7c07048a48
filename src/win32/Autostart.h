// Starting with Windows: the value "myuruka" under the user's
// Software\Microsoft\Windows\CurrentVersion\Run, the quoted path of this myuruka.exe. The
// installer's "start with Windows" writes the same value, so the installed copy's menu shows
// it ticked; it is ticked only when the value starts this very program, so that a portable
// copy neither shows the installed copy's entry as its own nor removes it. An
// owner who switched the entry off in the Task Manager's start-up list (its value under
// Explorer\StartupApproved\Run marked off) sees it clear; ticking it again switches it on.
#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"

namespace myu::win32 {

class RunKeyAutostart final : public Autostart {
 public:
  static constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  static constexpr const wchar_t* kApprovedKey =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
  static constexpr const wchar_t* kValueName = L"myuruka";

  // program: the full path of myuruka.exe. runKey and approvedKey, under HKEY_CURRENT_USER, are
  // for tests, which must not touch the owner's own start-up list.
  explicit RunKeyAutostart(std::wstring program, std::wstring runKey = kRunKey,
                           std::wstring approvedKey = kApprovedKey);

  bool enabled() override;
  bool setEnabled(bool on, std::string& message) override;

  // The value written: the program's path in double quotes.
  static std::wstring runValue(const std::wstring& program);
  // Whether a Run value (a command line, its variables expanded) starts that program: its
  // first word, in double quotes or up to the first blank, is the same path, letter case, /
  // and \, . and .. aside.
  static bool startsProgram(const std::wstring& command, const std::wstring& program);
  // Whether a StartupApproved value (its bytes) says the entry is switched off: the Task
  // Manager writes 02 (or 06) first for on and 03 (or 07, 01) for off.
  static bool approvedSaysOff(const unsigned char* bytes, unsigned long size);

 private:
  // The Task Manager's start-up list says the entry is switched off.
  bool switchedOff() const;
  // The Run value, nothing when there is none.
  std::optional<std::wstring> command() const;

  std::wstring program_, runKey_, approvedKey_;
};

// The full path of this program, myuruka.exe.
std::wstring thisProgram();

}  // namespace myu::win32
