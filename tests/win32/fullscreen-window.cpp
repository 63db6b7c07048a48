// Another program's fullscreen window, for the test of the pet stepping back for it (run under
// Wine beside myuruka.exe, tests/win32/desktop-start.sh):
//   fullscreen-window.exe
// finds the pet window (a form window titled "ミュルカ"), ticks its "常に手前に表示" when the
// pet is not on top yet and waits until it is, then opens a window without a caption covering
// the whole of the pet's monitor and makes it the foreground window, waits until the pet
// window has lost WS_EX_TOPMOST, closes its window and waits until the pet has it again. Each
// step prints one line; the exit status is 0 when every step came to pass, 1 otherwise.
#include <windows.h>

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

HWND childWithText(HWND parent, const wchar_t* text) {
  struct Search {
    const wchar_t* text;
    HWND found;
  } search{text, nullptr};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t buffer[64] = {};
        GetWindowTextW(child, buffer, 64);
        if (lstrcmpW(buffer, s->text) != 0) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int main() {
  HWND pet = nullptr;
  if (!waitFor(30000, [&pet] { return (pet = findPet()) != nullptr; })) {
    std::puts("no pet window");
    return 1;
  }
  if (!topmost(pet)) {
    HWND box = childWithText(pet, L"常に手前に表示");
    if (box == nullptr) {
      std::puts("no check box 常に手前に表示");
      return 1;
    }
    SendMessageW(box, BM_CLICK, 0, 0);
  }
  if (!waitFor(5000, [pet] { return topmost(pet); })) {
    std::puts("the pet did not go on top");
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
  DestroyWindow(full);
  const bool back = waitFor(6000, [pet] { return topmost(pet); });
  std::puts(back ? "the window closed: the pet is on top again"
                 : "the pet did not come back on top");
  return stepped && back ? 0 : 1;
}
