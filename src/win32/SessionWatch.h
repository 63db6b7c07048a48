// The end of the session and a suspend, as Windows tells them to the top-level windows: a
// hidden window of its own hears them.
//
//   WM_QUERYENDSESSION              answered TRUE at once: the pet never holds a log-off up
//   WM_ENDSESSION (the end is real) `end` runs before the message returns (the pet is saved;
//                                   the program ends there)
//   WM_POWERBROADCAST/PBT_APMSUSPEND `save` runs (the pet is saved and goes on)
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
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  std::function<void()> save_, end_;
  HWND hwnd_ = nullptr;
};

}  // namespace myu::win32
