/*
 * Windows implementations of the program's services: message boxes, the text-input box, the local
 * clock, opening files through the shell, the desktop and roaming folders, process setup and the
 * single-instance lock. msgBox wraps MessageBoxW in a thread-local CBT hook that, when the box
 * first activates, puts the layout's captions on its buttons and centres it on the owner's work
 * area; the hook is installed just before the call and removed just after. inputBox builds its own
 * popup window, lays it out at the monitor's dpi and runs a nested message loop until OK, Cancel
 * or closing sets done. Both boxes disable other windows through the host while open and enable
 * them again after.
 */
#include "win32/Services32.h"

#include <knownfolders.h>
#include <shellapi.h>
#include <shellscalingapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "kernel/ViewRules.h"
#include "platform/MessageBoxStyle.h"
#include "win32/Drawing.h"
#include "win32/Text.h"
#include "win32/WindowHost32.h"

namespace myu::win32 {

const wchar_t* const Win32Dialogs::kInputClass = L"MyurukaInput";

namespace {

// The box being opened on this thread: its captions and where it goes.
struct OpeningBox {
  // Points at msgBox's local layout; boxHook clears it after the first dialog it adjusts, so later
  // activations on the thread pass through untouched.
  const MsgBoxLayout* layout = nullptr;
  RECT area{};
  HHOOK hook = nullptr;
};
// thread_local because the hook is installed for the current thread only and sees only its
// windows.
thread_local OpeningBox opening;

// Called for each CBT event on the thread while installed. Only an activation of a window of the
// system dialog class is changed, and each event is passed on to the next hook.
LRESULT CALLBACK boxHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && opening.layout != nullptr) {
    auto* box = reinterpret_cast<HWND>(wParam);
    // The buffer holds 15 characters and a null; a longer class name is cut short and fails the
    // comparison.
    wchar_t cls[16] = {};
    GetClassNameW(box, cls, 16);
    if (std::wstring(cls) == L"#32770") {
      // The game's own captions, whatever the system's language.
      for (const MsgBoxButton& b : opening.layout->buttons)
        SetDlgItemTextW(box, b.answer, wide(b.caption).c_str());
      // The middle of the owner's monitor.
      RECT r{};
      GetWindowRect(box, &r);
      const int w = r.right - r.left, h = r.bottom - r.top;
      // Centred on the work area: with an area from 0 to 1920 and a box 400 wide, left = (0 + 1920
      // - 400) / 2 = 760.
      SetWindowPos(box, nullptr, (opening.area.left + opening.area.right - w) / 2,
                   (opening.area.top + opening.area.bottom - h) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      opening.layout = nullptr;
    }
  }
  return CallNextHookEx(opening.hook, code, wParam, lParam);
}

// Shared by inputBox and inputProc through GWLP_USERDATA; it lives on inputBox's stack for the
// box's whole life.
struct InputState {
  HWND box = nullptr, label = nullptr, edit = nullptr, ok = nullptr, cancel = nullptr;
  std::wstring prompt;
  bool done = false;
  bool accepted = false;
  std::wstring text;
};

constexpr DWORD kInputStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kInputExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;

// The box's outer size at a dpi, and its controls laid out in it with the font of that dpi.
SIZE layOutInput(const InputState& state, UINT dpi) {
  // Sizes are given in 96-dpi pixels: at 144 dpi, 360 becomes 540.
  auto px = [dpi](int v) { return MulDiv(v, static_cast<int>(dpi), 96); };
  HFONT font = uiFont(9, false, dpi);
  // The prompt's height at the box's width.
  const int inner = px(360);
  RECT measure{0, 0, inner, 0};
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  // DT_CALCRECT only measures: measure.bottom becomes the height of the prompt wrapped at width
  // inner.
  DrawTextW(dc, state.prompt.c_str(), static_cast<int>(state.prompt.size()), &measure,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const int margin = px(12), field = px(24), button = px(28);
  // At least 16 units high, even for an empty prompt.
  const int promptHeight = std::max<int>(measure.bottom, px(16));
  // Top of the button row: margin, prompt, margin, field, margin.
  const int top = margin + promptHeight + margin + field + margin;
  // The first call comes before the children exist; it only computes the size.
  if (state.label != nullptr) {
    SetWindowPos(state.label, nullptr, margin, margin, inner, promptHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(state.edit, nullptr, margin, margin + promptHeight + margin, inner, field,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // OK and Cancel are each 96 wide, 8 apart, their right edge aligned with the field's.
    SetWindowPos(state.ok, nullptr, margin + inner - 2 * px(96) - px(8), top, px(96), button,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(state.cancel, nullptr, margin + inner - px(96), top, px(96), button,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND child : {state.label, state.edit, state.ok, state.cancel})
      SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  RECT r{0, 0, inner + 2 * margin, top + button + margin};
  // Turns the client size into the outer window size for the box's styles at this dpi.
  AdjustWindowRectExForDpi(&r, kInputStyle, FALSE, kInputExStyle, dpi);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

LRESULT CALLBACK inputProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_NCCREATE stores lpCreateParams, the InputState pointer inputBox passes to
  // CreateWindowExW; messages before that fall through to DefWindowProcW.
  auto* state = reinterpret_cast<InputState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(
                            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
      break;
    case WM_COMMAND:
      if (state == nullptr) break;
      // IDOK comes from the OK button or from Enter through IsDialogMessageW; the text is copied
      // here because inputBox destroys the edit control before returning.
      if (LOWORD(wParam) == IDOK) {
        const int n = GetWindowTextLengthW(state->edit);
        state->text.assign(static_cast<size_t>(n) + 1, L'\0');
        GetWindowTextW(state->edit, state->text.data(), n + 1);
        state->text.resize(static_cast<size_t>(n));
        state->accepted = true;
        state->done = true;
        return 0;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        state->done = true;
        return 0;
      }
      break;
    // Closing only ends the loop: inputBox destroys the window itself afterwards.
    case WM_CLOSE:
      if (state != nullptr) state->done = true;
      return 0;
    case WM_CTLCOLORSTATIC:
      // The prompt's static gets the face brush, the same as the class background.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_DPICHANGED:
      // Moved onto a monitor of another scale: laid out again there, where Windows suggests.
      if (state != nullptr && state->label != nullptr) {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // The new dpi is in HIWORD(wParam); the suggested position is kept but its size is
        // replaced by the relaid one.
        const SIZE size = layOutInput(*state, HIWORD(wParam));
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Registered at most once per process, on the first inputBox.
void registerInputClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = inputProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = Win32Dialogs::kInputClass;
  RegisterClassExW(&wc);
}
}  // namespace

// The low four bits pick the button set, anything else giving MB_OK; a defaultIndex of 1 or 2
// makes the second or third button the default, and every box is topmost and asks for the
// foreground.
UINT Win32Dialogs::messageBoxFlags(int style) {
  const MsgBoxLayout layout = msgBoxLayout(style);
  UINT flags = MB_OK;
  switch (style & 0x0F) {
    case mb::kOkCancel:
      flags = MB_OKCANCEL;
      break;
    case mb::kYesNoCancel:
      flags = MB_YESNOCANCEL;
      break;
    case mb::kYesNo:
      flags = MB_YESNO;
      break;
    case mb::kCancelTryContinue:
      flags = MB_CANCELTRYCONTINUE;
      break;
    default:
      break;
  }
  flags |= static_cast<UINT>(layout.icon);  // MB_ICONHAND .. MB_ICONASTERISK: the same values
  if (layout.defaultIndex == 1) flags |= MB_DEFBUTTON2;
  if (layout.defaultIndex == 2) flags |= MB_DEFBUTTON3;
  return flags | MB_SETFOREGROUND | MB_TOPMOST;
}

int Win32Dialogs::msgBox(const std::string& prompt, int style, const std::string& title) {
  if (beforeShow) beforeShow();
  // Must outlive the hook: opening.layout points at this local until the box's first activation.
  const MsgBoxLayout layout = msgBoxLayout(style);
  HWND owner = host_.ownerWindow();
  // A box the pet's own clock opens while another program has the focus leaves it there: its
  // owner's taskbar button flashes instead.
  const bool quietly = host_.boxOpensQuietly();
  if (quietly && owner != nullptr) host_.flash(owner);
  const std::vector<HWND> disabled = host_.disableOthers(owner);
  opening.layout = &layout;
  opening.area = host_.ownerWorkArea();
  opening.hook = SetWindowsHookExW(WH_CBT, boxHook, nullptr, GetCurrentThreadId());
  const int answer =
      MessageBoxW(owner, wide(normaliseLineBreaks(prompt)).c_str(), wide(titleOr(title)).c_str(),
                  (messageBoxFlags(style) & ~(quietly ? MB_SETFOREGROUND : 0U)) |
                      (owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL));
  if (opening.hook != nullptr) UnhookWindowsHookEx(opening.hook);
  // Reset to its defaults so a later activation on this thread finds no layout.
  opening = OpeningBox{};
  WindowHost32::enableAgain(disabled);
  if (owner != nullptr && IsWindowVisible(owner) != 0) SetActiveWindow(owner);
  // An answer that is none of the layout's buttons becomes the layout's escape answer.
  for (const MsgBoxButton& b : layout.buttons)
    if (b.answer == answer) return answer;
  return layout.escapeAnswer;
}

std::string Win32Dialogs::inputBox(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText) {
  if (beforeShow) beforeShow();
  registerInputClass();
  HWND owner = host_.ownerWindow();
  const RECT area = host_.ownerWorkArea();
  // The dpi of the monitor it opens on (its owner's).
  UINT dpi = 96;
  {
    UINT x = 96, y = 96;
    // Stays 96 unless the monitor under the owner's work area reports a nonzero effective dpi.
    if (SUCCEEDED(GetDpiForMonitor(MonitorFromRect(&area, MONITOR_DEFAULTTOPRIMARY),
                                   MDT_EFFECTIVE_DPI, &x, &y)) &&
        x != 0)
      dpi = x;
  }
  InputState state;
  state.prompt = wide(normaliseLineBreaks(prompt));
  // First layout gives only the size, as no child window exists yet.
  SIZE size = layOutInput(state, dpi);
  // Passing &state as the creation parameter lets inputProc reach it from WM_NCCREATE on.
  HWND box = CreateWindowExW(kInputExStyle, kInputClass, wide(titleOr(title)).c_str(), kInputStyle,
                             (area.left + area.right - size.cx) / 2,
                             (area.top + area.bottom - size.cy) / 2, size.cx, size.cy, owner,
                             nullptr, GetModuleHandleW(nullptr), &state);
  state.box = box;
  state.label =
      CreateWindowExW(0, L"STATIC", state.prompt.c_str(), WS_CHILD | WS_VISIBLE | SS_NOPREFIX, 0, 0,
                      10, 10, box, nullptr, nullptr, nullptr);
  state.edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", wide(defaultText).c_str(),
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 10, 10,
                               box, nullptr, nullptr, nullptr);
  state.ok = CreateWindowExW(
      0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 10, 10, box,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), nullptr, nullptr);
  state.cancel = CreateWindowExW(
      0, L"BUTTON", L"キャンセル", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10,
      box, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDCANCEL)), nullptr, nullptr);
  // At the dpi Windows gave the window (the monitor it lies on).
  if (const UINT given = GetDpiForWindow(box); given != 0) dpi = given;
  // Laid out again and re-centred at the dpi of the window itself, which can differ from the
  // monitor guess.
  size = layOutInput(state, dpi);
  SetWindowPos(box, nullptr, (area.left + area.right - size.cx) / 2,
               (area.top + area.bottom - size.cy) / 2, size.cx, size.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  const std::vector<HWND> disabled = host_.disableOthers(nullptr);
  ShowWindow(box, SW_SHOW);
  SetForegroundWindow(box);
  SetFocus(state.edit);
  // Selects all of the default text, so typing replaces it.
  SendMessageW(state.edit, EM_SETSEL, 0, -1);
  MSG msg;
  while (!state.done) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // On WM_QUIT the loop ends and the quit is posted again, so the outer message loop still sees
    // it.
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // GetMessageW returns -1 on error; the loop then ends with done still false.
    if (got < 0) break;
    // Tab, Enter (OK) and Escape (キャンセル) as in a dialog box.
    if (IsDialogMessageW(box, &msg)) continue;
    // Messages the box does not take go through the host, so the program's other windows keep
    // getting theirs.
    host_.dispatch(msg);
  }
  WindowHost32::enableAgain(disabled);
  DestroyWindow(box);
  if (owner != nullptr && IsWindowVisible(owner) != 0) SetActiveWindow(owner);
  // Empty when cancelled, closed or the loop ended early; an accepted empty field also gives an
  // empty string.
  return state.accepted ? narrow(state.text) : std::string();
}

DateTime Win32Clock::now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return DateTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

// Local time in milliseconds: the serial seconds times 1000 plus the current second's
// milliseconds.
std::int64_t Win32Clock::nowMs() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return DateTime{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond}.serialSeconds() * 1000 +
         t.wMilliseconds;
}

int Win32Shell::open(const std::string& path, const std::string& workingDirectory) {
  const std::wstring file = wide(path);
  // A path that does not exist gives 2 without calling the shell; an empty working directory
  // passes null, leaving the shell's default.
  if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return 2;
  const std::wstring dir = wide(workingDirectory);
  const auto code = reinterpret_cast<INT_PTR>(ShellExecuteW(
      nullptr, L"open", file.c_str(), nullptr, dir.empty() ? nullptr : dir.c_str(), SW_SHOWNORMAL));
  // ShellExecuteW returns an HINSTANCE that carries an integer code, above 32 on success.
  return static_cast<int>(code);
}

std::string Win32Shell::desktopFolder() {
  PWSTR path = nullptr;
  std::string out;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_DONT_VERIFY, nullptr, &path)))
    out = narrow(path);
  // CoTaskMemFree is called whether or not the query succeeded; it does nothing with null.
  CoTaskMemFree(path);
  // Falls back to the Desktop under %USERPROFILE%; empty when neither is known.
  if (out.empty()) {
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    if (profile != nullptr) out = narrow(std::wstring(profile) + L"\\Desktop");
  }
  return out;
}

void prepareProcess() {
  // The process's existing error-mode bits are kept and these two added.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // S_FALSE when it was already: either way it stays until the process ends.
  (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}

std::filesystem::path roamingAppData() {
  PWSTR path = nullptr;
  std::filesystem::path folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &path)))
    folder = path;
  CoTaskMemFree(path);
  return folder;
}

// Only builds the mutex name; the mutex itself is created on the first alreadyRunning.
MutexInstanceLock::MutexInstanceLock(const std::filesystem::path& petFolder)
    : folderLock_(petFolder) {
  std::error_code ec;
  // absolute with an error_code reports failure there instead of throwing; lexically_normal
  // resolves "." and ".." parts.
  std::wstring folder = std::filesystem::absolute(petFolder, ec).lexically_normal().wstring();
  // Folder names on Windows are the same in any case.
  for (wchar_t& ch : folder) ch = static_cast<wchar_t>(std::towlower(ch));
  while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  // Hashed over the bytes of the lower-cased path without trailing separators (keeping a root such
  // as "c:\"), so "C:\Pets\" and "c:\pets" give the same name.
  for (unsigned char byte : narrow(folder)) {
    hash ^= byte;
    hash *= 1099511628211ULL;
  }
  wchar_t hex[17] = {};
  // Sixteen zero-padded hex digits and the null fill the 17 characters.
  std::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(hash));
  name_ = std::wstring(L"Local\\myuruka-") + hex;
}

MutexInstanceLock::~MutexInstanceLock() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

// Decided once; later calls return the first answer. The handle stays open until destruction, so
// copies started later in this session find the mutex already there.
bool MutexInstanceLock::alreadyRunning() {
  if (!checked_) {
    checked_ = true;
    mutex_ = CreateMutexW(nullptr, FALSE, name_.c_str());
    // GetLastError is read straight after CreateMutexW, before any other call can change it.
    running_ = sessionMutexSaysRunning(mutex_ != nullptr, GetLastError());
    // The session's mutex answers for this session; the folder's lock for other sessions and
    // other machines.
    if (!running_) running_ = folderLock_.alreadyRunning();
  }
  return running_;
}

}  // namespace myu::win32
