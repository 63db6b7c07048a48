// Another program's fullscreen window, for the test of the pet stepping back for it (run under
// Wine beside myuruka.exe, tests/win32/desktop-start.sh):
//   fullscreen-window.exe
// finds the pet window (a form window titled "ミュルカ"), on top as its owner chose, then
// opens a window without a caption covering
// the whole of the pet's monitor and makes it the foreground window, waits until the pet
// window has lost WS_EX_TOPMOST and lies below that window in the z-order (GW_HWNDPREV upward
// from it never meets the pet), raises the pet above it and waits until it is below again,
// closes its window and waits until the pet has WS_EX_TOPMOST again. Each
// step prints one line; the exit status is 0 when every step came to pass, 1 otherwise.
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <cstdio>

namespace {

HWND findPet() {
  for (HWND w = FindWindowExW(nullptr, nullptr, L"MyurukaForm", L"ミュルカ"); w != nullptr;
       w = FindWindowExW(nullptr, w, L"MyurukaForm", L"ミュルカ"))
    if (IsWindowVisible(w) != 0) return w;
  return nullptr;
}

bool topmost(HWND w) {
  return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Whether the z-order walked upward from `from` (GW_HWNDPREV) meets `window`.
bool above(HWND window, HWND from) {
  for (HWND w = GetWindow(from, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV))
    if (w == window) return true;
  return false;
}

// Lets this program's windows run for a while, until the condition holds (true) or the time
// is up (false).
template <typename Condition>
bool waitFor(int milliseconds, Condition condition) {
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  while (GetTickCount64() < end) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) != 0) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (condition()) return true;
    Sleep(50);
  }
  return condition();
}

// What the pet's check sees in front, for a failure's report.
void describeForeground() {
  HWND fg = GetForegroundWindow();
  wchar_t cls[64] = {};
  GetClassNameW(fg, cls, 64);
  RECT r{};
  GetWindowRect(fg, &r);
  DWORD pid = 0;
  GetWindowThreadProcessId(fg, &pid);
  QUERY_USER_NOTIFICATION_STATE state{};
  SHQueryUserNotificationState(&state);
  std::printf(
      "foreground %p class %ls pid %lu rect %ld,%ld,%ld,%ld style %#llx; notification state %d\n",
      static_cast<void*>(fg), cls, pid, r.left, r.top, r.right, r.bottom,
      static_cast<unsigned long long>(GetWindowLongPtrW(fg, GWL_STYLE)), static_cast<int>(state));
}

}  // namespace

int main() {
  HWND pet = nullptr;
  if (!waitFor(30000, [&pet] { return (pet = findPet()) != nullptr; })) {
    std::puts("no pet window");
    return 1;
  }
  if (!waitFor(5000, [pet] { return topmost(pet); })) {
    std::printf("the pet is not on top (window %p, extended style %#llx)\n",
                static_cast<void*>(pet),
                static_cast<unsigned long long>(GetWindowLongPtrW(pet, GWL_EXSTYLE)));
    describeForeground();
    return 1;
  }
  std::puts("the pet is on top");

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(pet, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& r = monitor.rcMonitor;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = L"FullscreenTestWindow";
  RegisterClassW(&wc);
  HWND full = CreateWindowExW(WS_EX_APPWINDOW, wc.lpszClassName, L"fullscreen",
                              WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  SetForegroundWindow(full);
  std::printf("a window without a caption over the monitor %ld,%ld %ldx%ld\n", r.left, r.top,
              r.right - r.left, r.bottom - r.top);
  const bool stepped = waitFor(6000, [pet] { return !topmost(pet); });
  std::puts(stepped ? "the pet left the top band" : "the pet stayed on top");
  // Out of the band, the pet lies below the window it stepped back for, not at the top of the
  // ordinary windows: the z-order walked upward from that window never meets it, for the
  // next seconds too.
  const bool below = waitFor(3000, [pet, full] { return !above(pet, full); }) &&
                     !waitFor(2500, [pet, full] { return above(pet, full); });
  std::puts(below ? "the pet lies below the fullscreen window"
                  : "the pet lies above the fullscreen window");
  // Raised above it by something else (without taking the focus), it goes below again while
  // that window stays in front.
  SetWindowPos(pet, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const bool raised = above(pet, full);
  const bool again = waitFor(4000, [pet, full] { return !above(pet, full); });
  std::printf("raised above it (%s), the pet %s\n", raised ? "it was" : "it was not",
              again ? "went below it again" : "stayed above it");
  DestroyWindow(full);
  const bool back = waitFor(6000, [pet] { return topmost(pet); });
  std::puts(back ? "the window closed: the pet is on top again"
                 : "the pet did not come back on top");
  return stepped && below && again && back ? 0 : 1;
}
