/*
 * Tells whether a full-screen window is in front of the pet's monitor, and keeps the pet window
 * just behind a given window. foregroundFacts collects facts about the foreground window, the
 * shell's notification state and the monitors. fullscreenInFront judges those facts without
 * calling the system. liesAbove walks the z-order upwards, and keepBehind uses it to move the pet
 * down only when it lies above the other window.
 */
#include "win32/Fullscreen.h"

#include <shellapi.h>

#include <cwchar>
#include <vector>

#include "kernel/ViewRules.h"

namespace myu::win32 {

namespace {

// The values of QUERY_USER_NOTIFICATION_STATE.
constexpr int kBusy = 2;          // QUNS_BUSY: a fullscreen application
constexpr int kDirect3D = 3;      // QUNS_RUNNING_D3D_FULL_SCREEN
constexpr int kPresentation = 4;  // QUNS_PRESENTATION_MODE

Box boxOf(const RECT& r) {
  return Box{r.left, r.top, r.right, r.bottom};
}

// A ScreenArea holds a width and height rather than edges: RECT {10, 20, 110, 220} becomes {10,
// 20, 100, 200}.
ScreenArea areaOf(const RECT& r) {
  return ScreenArea{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// EnumDisplayMonitors callback: data points to the vector; a monitor whose info cannot be read is
// skipped, and TRUE keeps the enumeration going.
BOOL CALLBACK addMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*rect*/, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<ScreenArea>*>(data)->push_back(areaOf(info.rcMonitor));
  return TRUE;
}

}  // namespace

bool fullscreenInFront(const ForegroundFacts& f) {
  // Presentation mode counts whatever the foreground window is.
  if (f.notificationState == kPresentation) return true;
  if (!f.present || f.ours || f.shell || !f.petsMonitor) return false;
  if (f.notificationState == kBusy || f.notificationState == kDirect3D) return true;
  // Otherwise only a window covering its whole monitor without a caption counts: on a monitor
  // 0,0,1920,1080, a window at -8,-8,1928,1088 covers it.
  const bool covers = f.window.left <= f.monitor.left && f.window.top <= f.monitor.top &&
                      f.window.right >= f.monitor.right && f.window.bottom >= f.monitor.bottom;
  return covers && !f.captioned;
}

ForegroundFacts foregroundFacts(HWND pet) {
  ForegroundFacts f;
  QUERY_USER_NOTIFICATION_STATE state{};
  if (SUCCEEDED(SHQueryUserNotificationState(&state))) f.notificationState = state;
  HWND fg = GetForegroundWindow();
  if (fg == nullptr || !IsWindowVisible(fg) || IsIconic(fg)) return f;
  f.present = true;
  DWORD pid = 0;
  GetWindowThreadProcessId(fg, &pid);
  f.ours = pid == GetCurrentProcessId();
  wchar_t cls[32] = {};
  GetClassNameW(fg, cls, 32);
  f.shell = fg == GetShellWindow() || fg == GetDesktopWindow() ||
            std::wcscmp(cls, L"Progman") == 0 || std::wcscmp(cls, L"WorkerW") == 0;
  const LONG_PTR style = GetWindowLongPtrW(fg, GWL_STYLE);
  // WS_CAPTION is two style bits, and both must be set.
  f.captioned = (style & WS_CAPTION) == WS_CAPTION;
  RECT r{};
  if (GetWindowRect(fg, &r)) f.window = boxOf(r);
  HMONITOR monitor = MonitorFromWindow(fg, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) f.monitor = boxOf(info.rcMonitor);
  RECT petRect{};
  std::vector<ScreenArea> monitors;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
  f.petsMonitor = pet != nullptr && GetWindowRect(pet, &petRect) &&
                  onPetsMonitor(monitors, areaOf(r), areaOf(petRect));
  return f;
}

bool liesAbove(HWND window, HWND below) {
  if (window == nullptr || below == nullptr || window == below) return false;
  // GW_HWNDPREV walks towards the top of the z-order, so finding window on the way means it lies
  // above below.
  for (HWND w = GetWindow(below, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV))
    if (w == window) return true;
  return false;
}

bool keepBehind(HWND pet, HWND front) {
  // Only a live window of another process that is not topmost, and that the pet lies above, is
  // acted on. Inserting the pet after front puts it right behind; the result is true only when
  // SetWindowPos succeeds.
  if (pet == nullptr || front == nullptr || pet == front || IsWindow(front) == 0) return false;
  DWORD pid = 0;
  GetWindowThreadProcessId(front, &pid);
  if (pid == GetCurrentProcessId()) return false;
  if ((GetWindowLongPtrW(front, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) return false;
  if (!liesAbove(pet, front)) return false;
  return SetWindowPos(pet, front, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != 0;
}

}  // namespace myu::win32
