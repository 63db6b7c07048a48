// The platform services of the Windows program: message boxes (MessageBoxW, with the game's
// own Japanese captions) and the text-input box, the local clock, the shell and the single
// instance per pet folder. The session service (log off, restart, shut down) is not here: only
// the program itself has it (src/app), so no test can ever reach it.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/InstanceLock.h"
#include "platform/Platform.h"

namespace myu::win32 {

class WindowHost32;

class Win32Dialogs final : public Dialogs {
 public:
  explicit Win32Dialogs(WindowHost32& host) : host_(host) {}
  // Run before a box shows, so the windows show what the handler changed up to then.
  std::function<void()> beforeShow;

  int msgBox(const std::string& prompt, int style, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;

  // The window class of the text-input box, and the MessageBoxW flags of a style: for tests.
  static const wchar_t* const kInputClass;
  static UINT messageBoxFlags(int style);

 private:
  WindowHost32& host_;
};

class Win32Clock final : public Clock {
 public:
  DateTime now() override;
  std::int64_t nowMs() override;
};

// "open" through ShellExecuteW: its code (above 32 on success), 2 when the file does not
// exist. The desktop is the known folder FOLDERID_Desktop.
class Win32Shell final : public Shell {
 public:
  int open(const std::string& path, const std::string& workingDirectory) override;
  std::string desktopFolder() override;
};

// What the program sets before anything else: no system box about a drive without its disk
// or a network drive gone (SEM_FAILCRITICALERRORS: the call fails and the game says so in its
// own words), and COM on this thread, apartment-threaded, as ShellExecuteW needs it for the
// shell's extensions. Both last for the life of the process.
void prepareProcess();

// The user's roaming application-data folder (%APPDATA%, the known folder
// FOLDERID_RoamingAppData), where an installed copy keeps its pet (kernel/ProgramFolders.h);
// empty when the system does not tell it.
std::filesystem::path roamingAppData();

// One copy of the program per pet folder: a named mutex Local\myuruka-<hash of the folder>,
// held for the life of this object, and the lock on the file in the pet folder (PetFolderLock)
// that reaches copies in other sessions (fast user switching) and on other machines.
class MutexInstanceLock final : public InstanceLock {
 public:
  explicit MutexInstanceLock(const std::filesystem::path& petFolder);
  ~MutexInstanceLock() override;
  MutexInstanceLock(const MutexInstanceLock&) = delete;
  MutexInstanceLock& operator=(const MutexInstanceLock&) = delete;
  bool alreadyRunning() override;
  const std::wstring& name() const { return name_; }

 private:
  std::wstring name_;
  HANDLE mutex_ = nullptr;
  PetFolderLock folderLock_;
  bool checked_ = false;
  bool running_ = false;
};

}  // namespace myu::win32
