// The end of the session and a suspend, as Windows tells them to the top-level windows: a
// hidden window of its own hears them.
//
//   WM_QUERYENDSESSION              answered TRUE at once: the pet never holds a log-off up
//   WM_ENDSESSION (the end is real) `end` runs before the message returns (the pet is saved;
//                                   the program ends there)
//   WM_POWERBROADCAST/PBT_APMSUSPEND `save` runs (the pet is saved and goes on), once until
//                                   the system resumes (PBT_APMRESUMEAUTOMATIC,
//                                   PBT_APMRESUMESUSPEND)
//   WM_POWERBROADCAST/PBT_POWERSETTINGCHANGE, GUID_CONSOLE_DISPLAY_STATE off
//                                   `save` runs, once each time the display turns off (not
//                                   when it only dims)
//
// On machines with modern standby the suspend broadcast comes late or never to a desktop
// program; the window asks for it (RegisterSuspendResumeNotification) and for the display's
// state (RegisterPowerSettingNotification), which turns off first when such a machine sleeps.
#pragma once

#include <windows.h>

#include <functional>

namespace myu::win32 {

class SessionWatch final {
 public:
  SessionWatch(std::function<void()> save, std::function<void()> end);
  ~SessionWatch();
  SessionWatch(const SessionWatch&) = delete;
  SessionWatch& operator=(const SessionWatch&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Whether the system took the two registrations (Wine 8 takes neither).
  bool hearsSuspend() const { return suspendNotify_ != nullptr; }
  bool hearsDisplay() const { return displayNotify_ != nullptr; }
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  void saveOnce(bool& done);

  std::function<void()> save_, end_;
  HWND hwnd_ = nullptr;
  HPOWERNOTIFY suspendNotify_ = nullptr;
  HPOWERNOTIFY displayNotify_ = nullptr;
  bool suspended_ = false;   // saved for this suspend
  bool displayOff_ = false;  // saved for this turning off of the display
};

}  // namespace myu::win32
