// The Windows program: the Win32 services, the game object, the start-up sequence, then the
// message loop until the pet window has gone. It lives in app/ beside the Linux program's
// main.cpp, since it is a program of its own; everything it shows comes from win32/.
//
// The pet lives beside the executable, or in %APPDATA%\myuruka when the installer's marker lies
// beside it (kernel/ProgramFolders.h).
#include <windows.h>

#include <cstdio>
#include <string>

#include "kernel/Game.h"
#include "kernel/ProgramFolders.h"
#include "kernel/mdlMain.h"
#include "petwindow/SessionGuard.h"
#include "petwindow/frmKivoMain.h"
#include "platform/SeededRandom.h"
#include "win32/Autostart.h"
#include "win32/Services32.h"
#include "win32/SessionWatch.h"
#include "win32/Views32.h"
#include "win32/WindowHost32.h"

namespace myu::app {

// The real session service: log off, restart and shut down through ExitWindowsEx, with the
// shut-down privilege enabled first (a restart or a shut-down needs it). Only this program
// has it, so that no test can ever end a session.
class WindowsSession final : public Session {
 public:
  // Nonzero when the system took the request, 0 when it refused.
  int request(Request what) override {
    UINT flags = EWX_LOGOFF;
    switch (what) {
      case Request::LogOff:
        flags = EWX_LOGOFF;
        break;
      case Request::Reboot:
        flags = EWX_REBOOT;
        break;
      case Request::Shutdown:
        flags = EWX_SHUTDOWN;
        break;
      case Request::ForceLogOff:
        flags = EWX_LOGOFF | EWX_FORCE;
        break;
    }
    enableShutdownPrivilege();
    return ExitWindowsEx(flags, SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED) ? 1 : 0;
  }

 private:
  static void enableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
      return;
    TOKEN_PRIVILEGES privileges{};
    if (LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) {
      privileges.PrivilegeCount = 1;
      privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
      AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    }
    CloseHandle(token);
  }
};

}  // namespace myu::app

namespace {

// The folder of this very program.
std::filesystem::path exeFolder() {
  return std::filesystem::path(myu::win32::thisProgram()).parent_path();
}

}  // namespace

int main() {
  myu::win32::prepareProcess();
  myu::win32::WindowHost32 windows;
  myu::win32::registerViews(windows);
  myu::win32::Win32Dialogs dialogs(windows);
  myu::win32::Win32Clock clock;
  myu::SeededRandom random;
  myu::win32::Win32Shell shell;
  myu::app::WindowsSession session;
  dialogs.beforeShow = [&windows] { windows.syncAll(); };

  myu::Services services;
  services.dialogs = &dialogs;
  services.clock = &clock;
  services.random = &random;
  services.shell = &shell;
  services.session = &session;
  services.windows = &windows;
  // Starting with Windows: the Run value names this very program.
  myu::win32::RunKeyAutostart autostart(myu::win32::thisProgram());
  services.autostart = &autostart;

  const myu::ProgramFolders folders =
      myu::windowsProgramFolders(exeFolder(), myu::win32::roamingAppData());
  if (std::string error; !myu::preparePetFolder(folders, error)) {
    dialogs.msgBox(error, myu::mb::kCritical, "");
    return 1;
  }
  myu::win32::MutexInstanceLock instance(folders.pet);
  services.instance = &instance;
  myu::Game game(folders, services);
  windows.setGame(game);
  auto pet = [&game] {
    return static_cast<myu::frmKivoMain*>(game.findForm(myu::frmKivoMain::kName));
  };
  // From here on the pet is saved however the session ends: the same saves without a box as
  // the Linux program's session end.
  myu::SessionGuard guard(game);
  myu::win32::SessionWatch sessionWatch([&] { guard.save(); },
                                        [&] {
                                          if (!guard.end()) return;
                                          // Nothing of the game may go on once the session ends:
                                          // the pet is saved.
                                          std::fflush(nullptr);
                                          ExitProcess(0);
                                        });
  myu::Main(game);
  windows.syncAll();
  // The program lives as long as the pet window.
  myu::frmKivoMain* p = pet();
  if (p == nullptr || !p->shown) return 0;
  windows.quitWhenClosed(*p);
  return windows.run();
}
