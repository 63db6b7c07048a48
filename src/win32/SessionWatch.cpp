#include "win32/SessionWatch.h"

namespace myu::win32 {
namespace {
constexpr const wchar_t* kClass = L"MyurukaSession";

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
}

SessionWatch::~SessionWatch() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

LRESULT SessionWatch::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (wParam != FALSE && end_) end_();
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMSUSPEND && save_) save_();
      return TRUE;
    default:
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace myu::win32
