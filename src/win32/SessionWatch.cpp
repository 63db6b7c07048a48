/*
 * Turns the end of the session, a system suspend and the display turning off into calls of the two
 * callbacks it is given. The constructor registers the window class once per process, creates a
 * hidden top-level window whose creation data is the object itself, and then asks for
 * suspend/resume and display-state notifications for that window. watchProc finds the object
 * through the window's user data and passes it messages through handle. The two flags, suspended_
 * and displayOff_, are shared between handle and saveOnce so that each suspend and each turning
 * off saves only once.
 */
#include "win32/SessionWatch.h"

#include <cstring>

namespace myu::win32 {
namespace {
constexpr const wchar_t* kClass = L"MyurukaSession";
// GUID_CONSOLE_DISPLAY_STATE, spelt out so that no GUID library is needed.
constexpr GUID kDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

// The pointer is stored at WM_NCCREATE, but messages reach handle only once hwnd_ matches, that is
// after CreateWindowExW has returned; messages sent during creation go to DefWindowProcW.
LRESULT CALLBACK watchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* watch = reinterpret_cast<SessionWatch*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (watch != nullptr && watch->hwnd() == hwnd) return watch->handle(msg, wParam, lParam);
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
}  // namespace

SessionWatch::SessionWatch(std::function<void()> save, std::function<void()> end)
    : save_(std::move(save)), end_(std::move(end)) {
  // A failed registration is not retried; CreateWindowExW then fails and hwnd_ stays null.
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = watchProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClass;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  // A top-level window (never shown): a message-only window hears no broadcasts.
  hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"myuruka session", WS_POPUP, 0, 0, 0, 0,
                          nullptr, nullptr, GetModuleHandleW(nullptr), this);
  // Without a window neither registration is made, so both handles stay null, hearsSuspend and
  // hearsDisplay report false, and the destructor skips them.
  if (hwnd_ == nullptr) return;
  // Both come as WM_POWERBROADCAST to this window; the display's state comes once at once.
  suspendNotify_ = RegisterSuspendResumeNotification(hwnd_, DEVICE_NOTIFY_WINDOW_HANDLE);
  displayNotify_ =
      RegisterPowerSettingNotification(hwnd_, &kDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
}

SessionWatch::~SessionWatch() {
  if (suspendNotify_ != nullptr) UnregisterSuspendResumeNotification(suspendNotify_);
  if (displayNotify_ != nullptr) UnregisterPowerSettingNotification(displayNotify_);
  if (hwnd_ != nullptr) {
    // Clearing the user data first sends WM_DESTROY and later messages to DefWindowProcW instead
    // of to an object being destroyed.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT SessionWatch::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // A FALSE wParam means the session goes on after all, so end_ runs only for a real end.
      if (wParam != FALSE && end_) end_();
      return 0;
    case WM_POWERBROADCAST:
      switch (wParam) {
        case PBT_APMSUSPEND:
          // The broadcast and the registration may both bring it.
          saveOnce(suspended_);
          break;
        case PBT_APMRESUMEAUTOMATIC:
        case PBT_APMRESUMESUSPEND:
          // Clearing the flag lets the next suspend save again.
          suspended_ = false;
          break;
        case PBT_POWERSETTINGCHANGE: {
          const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam);
          // Other power settings and short data are ignored.
          if (setting == nullptr || !IsEqualGUID(setting->PowerSetting, kDisplayState) ||
              setting->DataLength < sizeof(DWORD))
            break;
          DWORD state = 0;
          // Copies the bytes, so Data need not be aligned for a DWORD.
          std::memcpy(&state, setting->Data, sizeof state);
          // 0 off, 1 on, 2 dimmed: a save each time it turns off.
          if (state == 0) {
            // Trace of states 1, 0, 0, 2, 0: saves at the first 0, not at the second; the 2 clears
            // the flag, so the last 0 saves again.
            saveOnce(displayOff_);
          } else {
            displayOff_ = false;
          }
          break;
        }
        default:
          break;
      }
      // TRUE is returned for every power broadcast, handled or not.
      return TRUE;
    default:
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
}

// The flag is set even when save_ is empty, and it stays set until handle clears it on resume or
// on a display state other than off.
void SessionWatch::saveOnce(bool& done) {
  if (done) return;
  done = true;
  if (save_) save_();
}

}  // namespace myu::win32
