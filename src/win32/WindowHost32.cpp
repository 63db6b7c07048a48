/*
 * Gives each shown Form one FormWindow, kept in views_ and made on first show by the factory
 * registered for its name or as a plain FormWindow; a closed form's view moves to released_ until
 * its window is destroyed, and forget drops a view from every map. A modal form adds a Modal entry
 * to modals_ and runs a nested GetMessageW loop with every other window of ours disabled; endModal
 * marks the entry ended and wakes the loop. ownerWindow, ownerOf and ownerWorkArea choose the
 * window a new one belongs to and the monitor it opens on. run and dispatch form the main loop;
 * sleep and waitResponsive pause after syncAll has mirrored every form onto its window.
 */
#include "win32/WindowHost32.h"

#include <commctrl.h>
#include <shellscalingapi.h>

#include <algorithm>

#include "kernel/Game.h"
#include "petwindow/frmKivoMain.h"
#include "platform/Form.h"
#include "platform/Screens.h"
#include "win32/FormWindow.h"
#include "win32/Text.h"

namespace myu::win32 {

namespace {
constexpr const char* kPetWindow = frmKivoMain::kName;

// Callback of EnumDisplayMonitors: it records each monitor with whether it is the primary one, and
// TRUE continues the enumeration.
BOOL CALLBACK addMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*rect*/, LPARAM data) {
  auto* all = reinterpret_cast<std::vector<std::pair<HMONITOR, bool>>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  all->emplace_back(monitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0);
  return TRUE;
}

// Falls back to 96 when the call fails or reports 0, so no monitor gets a zero dpi; only the
// horizontal value is used.
UINT dpiOf(HMONITOR monitor) {
  UINT x = 96, y = 96;
  if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) || x == 0) return 96;
  return x;
}

RECT workAreaOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}
}  // namespace

// The common control classes are registered before any form window creates its controls.
WindowHost32::WindowHost32() {
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof icc;
  icc.dwICC = ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_TAB_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&icc);
}

// Live and released views are gathered into one list and both maps are cleared first; the loop
// then walks that list, not the maps that forget erases from as each window is destroyed. A view
// with no window is deleted here.
WindowHost32::~WindowHost32() {
  std::vector<FormWindow*> views(released_.begin(), released_.end());
  for (auto& [form, view] : views_) views.push_back(view);
  views_.clear();
  released_.clear();
  for (FormWindow* view : views) {
    view->detach();
    if (view->hwnd() != nullptr) {
      DestroyWindow(view->hwnd());  // deletes the view
    } else {
      delete view;
    }
  }
}

// A second registration for the same name replaces the first.
void WindowHost32::registerView(const std::string& formName, ViewFactory factory) {
  factories_[formName] = std::move(factory);
}

FormWindow* WindowHost32::viewOf(const Form& form) const {
  auto it = views_.find(&form);
  return it == views_.end() ? nullptr : it->second;
}

// The view is entered in views_ before create() runs, so anything create() causes that looks the
// form up through viewOf already finds it.
FormWindow* WindowHost32::ensureView(Form& form) {
  if (FormWindow* v = viewOf(form)) return v;
  auto it = factories_.find(form.name());
  FormWindow* view = it != factories_.end() ? it->second(form, *this) : new FormWindow(form, *this);
  views_[&form] = view;
  view->create();
  return view;
}

// A view is found by value, so every entry is checked; erase returns the next iterator.
void WindowHost32::forget(FormWindow* view) {
  for (auto it = views_.begin(); it != views_.end();) {
    if (it->second == view) {
      it = views_.erase(it);
    } else {
      ++it;
    }
  }
  released_.erase(view);
  tooltips_.erase(view->hwnd());
}

// Entries whose form is null or whose window is hidden or `except` are skipped at every step, as
// are modal entries already ended.
HWND WindowHost32::ownerWindow(HWND except) const {
  auto shown = [&](HWND h) { return h != nullptr && h != except && IsWindowVisible(h) != 0; };
  if (game_ != nullptr)
    if (Form* owner = game_->boxOwner())
      if (FormWindow* v = viewOf(*owner); v != nullptr && shown(v->hwnd())) return v->hwnd();
  auto ours = [&](HWND h) {
    for (const auto& [form, view] : views_)
      if (view->hwnd() == h && view->form() != nullptr) return true;
    return false;
  };
  // The innermost first. NOLINT: clang 14 cannot read libstdc++ 12's reverse_view.
  for (auto it = modals_.rbegin(); it != modals_.rend(); ++it)  // NOLINT(modernize-loop-convert)
    if (FormWindow* v = viewOf(*it->form); v != nullptr && !it->ended && shown(v->hwnd()))
      return v->hwnd();
  // The active window counts only when a live view owns it.
  if (HWND active = GetActiveWindow(); shown(active) && ours(active)) return active;
  for (const auto& [form, view] : views_)
    if (view->form() != nullptr && form->name() == kPetWindow && shown(view->hwnd()))
      return view->hwnd();
  for (const auto& [form, view] : views_)
    if (view->form() != nullptr && shown(view->hwnd())) return view->hwnd();
  return nullptr;
}

RECT WindowHost32::ownerWorkArea(HWND except) const {
  if (HWND owner = ownerWindow(except))
    return workAreaOf(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY));
  // Before the pet window has opened (or while it is hidden): the monitor of its place.
  if (game_ != nullptr)
    if (const auto middle = game_->petWindow().placeMiddle()) {
      // The middle of the saved place is turned into pixels, and its monitor is taken, or the
      // primary one if no monitor holds it.
      const POINT centre{positionToPixels(middle->first), positionToPixels(middle->second)};
      return workAreaOf(MonitorFromPoint(centre, MONITOR_DEFAULTTOPRIMARY));
    }
  // The primary monitor's top-left corner is the origin, so this yields the primary monitor's work
  // area.
  return workAreaOf(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

HWND WindowHost32::ownerOf(const Form& form, HWND except) const {
  if (game_ != nullptr) {
    Form* owner = game_->ownerOf(form);
    // The game names no owner, so the window opens unowned instead of falling back to ownerWindow.
    if (owner == nullptr) return nullptr;
    if (FormWindow* v = viewOf(*owner);
        v != nullptr && v->hwnd() != except && IsWindowVisible(v->hwnd()) != 0)
      return v->hwnd();
  }
  return ownerWindow(except);
}

bool WindowHost32::opensQuietly(bool byClock) const {
  if (!byClock) return false;
  // A hook set by tests replaces the check of the foreground window's process.
  if (foregroundIsOurs) return !foregroundIsOurs();
  HWND foreground = GetForegroundWindow();
  // With no foreground window the opening is not quiet.
  if (foreground == nullptr) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(foreground, &process);
  return process != GetCurrentProcessId();
}

bool WindowHost32::boxOpensQuietly() const {
  return game_ != nullptr && opensQuietly(game_->openingByClock());
}

void WindowHost32::flash(HWND window) {
  // Until the window comes to the foreground.
  FLASHWINFO info{};
  info.cbSize = sizeof info;
  info.hwnd = window;
  info.dwFlags = FLASHW_TRAY | FLASHW_TIMERNOFG;
  FlashWindowEx(&info);
  // Recorded so that tests can see which window flashed.
  lastFlashed_ = window;
}

void WindowHost32::formShown(Form& form, bool /*modal*/) {
  syncAll();
  FormWindow* view = ensureView(form);
  HWND h = view->hwnd();
  // True while the window is not yet visible, which is the case on the first show or after
  // formHidden.
  const bool showing = IsWindowVisible(h) == 0;
  // The owner is set only for a window that is about to show; the pet window never gets one.
  if (showing && form.name() != kPetWindow) {
    // A window belongs to the one it opens from (Game::ownerOf): it stays above it and with it.
    SetWindowLongPtrW(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerOf(form, h)));
  }
  if (form.onTop) {
    setOnTop(form, true);
  } else if (showing && game_ != nullptr && game_->inTopBand(form)) {
    // Into the always-on-top band before it shows while the window it opens from is there:
    // none opens behind the on-top pet.
    SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  const bool quietly = showing && opensQuietly(form.openedByClock);
  if (quietly)
    view->syncQuietly();
  else
    view->sync();
  // Checked again because sync runs in between.
  if (IsWindowVisible(h) == 0) ShowWindow(h, quietly ? SW_SHOWNOACTIVATE : SW_SHOW);
  // Example: the clock opens a form while another program's window is in front; it shows without
  // activation, flashes, and is not brought forward. An already visible form is never quiet and is
  // always brought to the foreground.
  if (quietly) {
    flash(h);
    return;
  }
  SetForegroundWindow(h);
}

void WindowHost32::formHidden(Form& form) {
  if (FormWindow* view = viewOf(form)) ShowWindow(view->hwnd(), SW_HIDE);
  // runModal's loop also stops on a hidden form, so a hidden modal form ends its loop.
  endModal(form);
}

void WindowHost32::formClosed(Form& form) {
  endModal(form);
  auto it = views_.find(&form);
  if (it != views_.end()) {
    FormWindow* view = it->second;
    views_.erase(it);
    released_.insert(view);
    // The view leaves views_ at once, but its window is destroyed later; until then released_
    // keeps it so the destructor can destroy it.
    view->release();
  }
  if (&form == quitWith_) {
    quitWith_ = nullptr;
    quitAsked_ = true;
    // run stops on quitAsked_ or on the WM_QUIT posted here, whichever it sees first.
    PostQuitMessage(0);
  }
}

// Every entry for this form is marked, including nested ones; the posted WM_NULL wakes a
// GetMessageW loop that would otherwise wait for input.
void WindowHost32::endModal(const Form& form) {
  for (Modal& m : modals_)
    if (m.form == &form) m.ended = true;
  // Wakes a loop waiting for its next message.
  PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

// Only windows this call disabled itself are returned, so a window an outer modal disabled stays
// disabled when an inner one re-enables its own list.
std::vector<HWND> WindowHost32::disableOthers(HWND except) {
  std::vector<HWND> out;
  for (const auto& [form, view] : views_) {
    HWND h = view->hwnd();
    if (h != except && IsWindowEnabled(h) != 0) {
      EnableWindow(h, FALSE);
      out.push_back(h);
    }
  }
  return out;
}

void WindowHost32::enableAgain(const std::vector<HWND>& windows) {
  for (HWND h : windows)
    if (IsWindow(h) != 0) EnableWindow(h, TRUE);
}

void WindowHost32::runModal(Form& form) {
  if (form.closed || !form.shown) return;
  FormWindow* view = viewOf(form);
  HWND before = GetActiveWindow();
  // A std::list keeps this iterator, and the pointer waitResponsive takes, valid while inner
  // modals add and remove entries.
  auto it = modals_.insert(modals_.end(), Modal{&form, false});
  const std::vector<HWND> disabled = disableOthers(view != nullptr ? view->hwnd() : nullptr);
  MSG msg;
  while (!it->ended && !form.closed && form.shown) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // WM_QUIT is posted again so that the outer loop sees it and ends too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got < 0) break;
    dispatch(msg);
  }
  enableAgain(disabled);
  modals_.erase(it);
  // The window that was active before regains activation only if it is still visible.
  if (before != nullptr && IsWindowVisible(before) != 0) SetActiveWindow(before);
}

void WindowHost32::dispatch(MSG& msg) {
  if (msg.hwnd != nullptr) {
    // Messages for a control are matched by their top-level ancestor, so the form's dialogKey sees
    // them first and may consume them.
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    for (const auto& [form, view] : views_)
      if (view->hwnd() == root) {
        if (view->dialogKey(msg)) return;
        break;
      }
  }
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

int WindowHost32::run() {
  MSG msg;
  while (!quitAsked_) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    // WM_QUIT returns its code; a GetMessageW error returns 1; quitAsked_ ends the loop with 0.
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got < 0) return 1;
    dispatch(msg);
  }
  return 0;
}

ScreenArea WindowHost32::screenOf(const Form& form) {
  const Control& me = form.me();
  // The monitor is chosen from the form's own position and size.
  return monitorOf(screens(), me.left, me.top, me.width, me.height);
}

std::vector<ScreenArea> WindowHost32::screens() {
  std::vector<std::pair<HMONITOR, bool>> monitors;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&monitors));
  // The primary monitor first.
  std::stable_partition(monitors.begin(), monitors.end(), [](const auto& m) { return m.second; });
  std::vector<MonitorPixels> pixels;
  for (const auto& [monitor, primary] : monitors) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT& r = info.rcMonitor;
    pixels.push_back(MonitorPixels{r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   static_cast<int>(dpiOf(monitor))});
  }
  // Positions at 15 twips a pixel of the system's screen; each monitor's dpi for the sizes.
  std::vector<ScreenArea> all = desktopOf(pixels);
  // An empty list gets one default area, so callers always receive at least one.
  if (all.empty()) all.emplace_back();
  return all;
}

void WindowHost32::setOnTop(Form& form, bool onTop) {
  // The flag is set even when the form has no window yet; formShown applies it when the form
  // shows.
  form.onTop = onTop;
  FormWindow* view = viewOf(form);
  if (view == nullptr) return;
  HWND h = view->hwnd();
  HWND band = onTop ? HWND_TOPMOST : HWND_NOTOPMOST;
  // The windows it owns (its tooltip, a window opened from it) change band with it. They are
  // let go for the move and taken back after it: Wine puts an owner behind the first window it
  // owns instead of into the band, so that the window would never be on top there.
  struct Owned {
    HWND owner;
    std::vector<HWND> windows;
  } owned{h, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND w, LPARAM p) -> BOOL {
        auto* o = reinterpret_cast<Owned*>(p);
        // EnumThreadWindows lists only top-level windows, so this collects the windows this form
        // owns, not its controls.
        if (GetWindow(w, GW_OWNER) == o->owner) o->windows.push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&owned));
  for (HWND w : owned.windows) SetWindowLongPtrW(w, GWLP_HWNDPARENT, 0);
  SetWindowPos(h, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // As the system moves owned windows with their owner (a tooltip puts itself on top again
  // whenever it shows).
  for (HWND w : owned.windows) {
    SetWindowLongPtrW(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(h));
    SetWindowPos(w, band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void WindowHost32::sleep(int milliseconds) {
  // What the handler changed so far shows before the pause.
  syncAll();
  for (const auto& [form, view] : views_)
    if (IsWindowVisible(view->hwnd()) != 0)
      RedrawWindow(view->hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Sleep handles no messages, which is why everything is synced and painted first; the windows
  // stay unresponsive during the pause.
  if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds));
}

void WindowHost32::waitResponsive(int milliseconds) {
  syncAll();
  if (milliseconds <= 0) return;
  // The pause belongs to the innermost modal window: it ends when that window closes. The
  // entry outlives the pause (its loop is below this call on the stack).
  Modal* owner = modals_.empty() ? nullptr : &modals_.back();
  // The modal window already ended, so there is nothing to wait for.
  if (owner != nullptr && owner->ended) return;
  // Example: 500 ms at tick 10000 gives an end of 10500; each wait lasts at most what remains, and
  // messages are handled as they arrive.
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= end) break;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        // Returns without the final syncAll; the reposted WM_QUIT reaches the loop below.
        return;
      }
      dispatch(msg);
      // Returns as soon as a handled message ends the innermost modal window.
      if (owner != nullptr && owner->ended) return;
    }
  }
  syncAll();
}

void WindowHost32::syncAll() {
  std::vector<FormWindow*> views;
  // Syncing works on a copy, so the loop does not depend on views_ staying unchanged while views
  // sync.
  for (auto& [form, view] : views_) views.push_back(view);
  for (FormWindow* view : views)
    if (view->form() != nullptr) view->sync();
}

void WindowHost32::setTooltip(HWND form, HWND control, const std::string& text) {
  // One tooltip window per form window, created on the first non-empty text and owned by the form,
  // so setOnTop moves it with the form.
  HWND& tip = tooltips_[form];
  if (tip == nullptr) {
    if (text.empty()) return;
    tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                          WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, GetModuleHandleW(nullptr),
                          nullptr);
    // Giving a maximum width lets long tips wrap onto several lines.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 400);
  }
  TTTOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = form;
  ti.uId = reinterpret_cast<UINT_PTR>(control);
  // Any earlier tool for this control is removed first, so a new text replaces the old one and an
  // empty text leaves none.
  SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
  if (text.empty()) return;
  std::wstring w = wide(text);
  ti.lpszText = w.data();
  SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

}  // namespace myu::win32
