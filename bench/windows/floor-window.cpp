// The floor of the memory benchmark (bench/windows/memory.sh): the least a Win32 program with
// this program's manifest needs for what the pet window does every few seconds, a window with
// a Japanese text in the program's font, a button and a three-second timer that changes the
// text. What myuruka.exe holds above it is the program's own.
//   myuruka-floor-window.exe
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr UINT_PTR kTimer = 1;
HWND label = nullptr;
int ticks = 0;

int CALLBACK found(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metric*/, DWORD /*type*/,
                   LPARAM seen) {
  *reinterpret_cast<bool*>(seen) = true;
  return 0;
}

// The Japanese font the program uses: the first there of its list.
std::wstring face() {
  HDC dc = GetDC(nullptr);
  std::wstring chosen = L"MS UI Gothic";
  for (const wchar_t* name :
       {L"Yu Gothic UI", L"Meiryo UI", L"MS UI Gothic", L"Noto Sans CJK JP"}) {
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    bool seen = false;
    EnumFontFamiliesExW(dc, &lf, found, reinterpret_cast<LPARAM>(&seen), 0);
    if (seen) {
      chosen = name;
      break;
    }
  }
  ReleaseDC(nullptr, dc);
  return chosen;
}

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER: {
      const std::wstring text = L"ぴよはげんきです。" + std::to_wstring(++ticks);
      SetWindowTextW(label, text.c_str());
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command*/, int show) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = L"MyurukaFloorWindow";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"床", WS_OVERLAPPEDWINDOW, 100, 100, 380, 260,
                                nullptr, nullptr, instance, nullptr);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                           DEFAULT_QUALITY, 0, face().c_str());
  label = CreateWindowExW(0, L"STATIC", L"ぴよはげんきです。", WS_CHILD | WS_VISIBLE, 12, 12, 340,
                          40, window, nullptr, instance, nullptr);
  HWND button = CreateWindowExW(0, L"BUTTON", L"なにか盛る", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                12, 60, 120, 28, window, nullptr, instance, nullptr);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SetTimer(window, kTimer, 3000, nullptr);
  ShowWindow(window, show);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  DeleteObject(font);
  return 0;
}
