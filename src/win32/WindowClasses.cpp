#include "win32/WindowClasses.h"

#include <commctrl.h>

#include "win32/FormWindow.h"

namespace myu::win32 {

const wchar_t* const FormWindow::kClassName = L"MyurukaForm";

namespace {

LRESULT CALLBACK formProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    EnableNonClientDpiScaling(hwnd);
  }
  auto* view = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    delete view;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  if (view == nullptr || view->hwnd() == nullptr) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return view->handle(msg, wParam, lParam);
}

// A frame's own procedure is the default one: like every control of a form, a frame is
// subclassed (controlProc), and that is how its painting and its controls' notifications reach
// the form.
LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK controlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                             DWORD_PTR ref) {
  auto* view = reinterpret_cast<FormWindow*>(ref);
  if (msg == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, controlProc, kSubclassId);
    return DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  LRESULT result = 0;
  if (view != nullptr && view->controlMessage(hwnd, msg, wParam, lParam, result)) return result;
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

void registerClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = formProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // The large icon and the small one (caption, taskbar), each of the icon's own sizes.
  wc.hIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                           IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                           GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  wc.hIconSm = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                             IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  wc.lpszClassName = FormWindow::kClassName;
  RegisterClassExW(&wc);
  wc.lpfnWndProc = frameProc;
  wc.hIcon = nullptr;
  wc.hIconSm = nullptr;
  wc.lpszClassName = kFrameClass;
  RegisterClassExW(&wc);
}

}  // namespace myu::win32
