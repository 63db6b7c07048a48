/*
 * Makes the form's window and one child window per control, and turns the window's messages into
 * actions on the form. Each control gets a Made record (name, window, control, the copy last
 * shown, dpi, font), found by name through a linear search or by window through byHwnd_. Owner
 * actions go through act(), which runs them with acting_ counting this window's running handlers,
 * then has the host sync every window. release() and the handlers post kDeleteMessage only once
 * acting_ is zero, so a form that closes inside its own handler is destroyed after that handler
 * unwinds.
 */
#include "win32/FormWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "kernel/Menus.h"
#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "platform/Screens.h"
#include "platform/Twips.h"
#include "win32/Text.h"
#include "win32/WindowClasses.h"
#include "win32/WindowHost32.h"

namespace myu::win32 {

namespace {

// Control ids count up from here in creation order: the third control made gets 1002.
constexpr int kFirstId = 1000;

}  // namespace

FormWindow::FormWindow(Form& form, WindowHost32& host) : form_(&form), host_(host) {}

FormWindow::~FormWindow() {
  host_.forget(this);
}

void FormWindow::detach() {
  // With form_ null, sync, act and the message handlers leave the form alone; the timers are
  // killed so no WM_TIMER arrives for a form that is gone.
  form_ = nullptr;
  if (hwnd_ != nullptr)
    for (const auto& [name, id] : timers_) KillTimer(hwnd_, id);
}

void FormWindow::release() {
  detach();
  if (hwnd_ != nullptr) ShowWindow(hwnd_, SW_HIDE);
  // The delete is posted rather than done here, so that DestroyWindow runs from the message loop
  // and not under a handler still on the stack.
  released_ = true;
  if (acting_ == 0 && hwnd_ != nullptr) PostMessageW(hwnd_, kDeleteMessage, 0, 0);
}

HWND FormWindow::control(const std::string& name) const {
  const Made* m = made(name);
  return m != nullptr ? m->hwnd : nullptr;
}

HFONT FormWindow::fontOf(const std::string& name) const {
  const Made* m = made(name);
  return m != nullptr ? m->font : nullptr;
}

FormWindow::Made* FormWindow::made(HWND hwnd) {
  auto it = byHwnd_.find(hwnd);
  // byHwnd_ keeps an index rather than a pointer, because create() appends to made_ and a pointer
  // into the vector could move while it grows.
  return it == byHwnd_.end() ? nullptr : &made_[it->second];
}

FormWindow::Made* FormWindow::made(const std::string& name) {
  for (Made& m : made_)
    if (m.name == name) return &m;
  return nullptr;
}

const FormWindow::Made* FormWindow::made(const std::string& name) const {
  for (const Made& m : made_)
    if (m.name == name) return &m;
  return nullptr;
}

void FormWindow::decorate(const Control& /*control*/, HWND /*hwnd*/) {}
void FormWindow::afterClick(const std::string& /*control*/) {}
void FormWindow::stateChanged(int /*state*/) {}

void FormWindow::create() {
  registerClasses();
  if (form_ == nullptr) return;
  // Made where it will open, at the size it will have there, so that it has the dpi of that
  // monitor from the start.
  const Control& me = form_->me();
  const WindowPixels at = windowPixelsOf(host_.screens(), me.left, me.top, me.width, me.height);
  hwnd_ = CreateWindowExW(0, kClassName, wide(kAppTitle).c_str(), kFormStyle, at.left, at.top,
                          std::max(at.width, 100), std::max(at.height, 100), nullptr, nullptr,
                          GetModuleHandleW(nullptr), this);
  // GetDpiForWindow gives 0 when it has no valid window; 96 is then the fallback.
  dpi_ = GetDpiForWindow(hwnd_);
  if (dpi_ == 0) dpi_ = 96;
  // Containers first: a control's window is made inside its container's.
  for (const Form::ViewPlace& place : form_->viewOrder()) {
    const Control& c = form_->ctl(place.name);
    HWND parent = hwnd_;
    // A container that has no Made record yet leaves the form window as the parent.
    if (const Made* in = place.container.empty() ? nullptr : made(place.container))
      parent = in->hwnd;
    // The id is taken from made_'s size before the push: the first control gets kFirstId.
    const int id = kFirstId + static_cast<int>(made_.size());
    HWND w = makeWindow(c, parent, id);
    made_.push_back(Made{place.name, w, &c, std::nullopt, 0, nullptr});
    byHwnd_[w] = made_.size() - 1;
    // Later controls lie on top of earlier ones.
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The view itself is the subclass data, which is how controlProc reaches it.
    SetWindowSubclass(w, controlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    decorate(c, w);
  }
  // Made hidden: the host gives it its owner and band before it first shows.
  holdShow_ = true;
  sync();
  holdShow_ = false;
}

void FormWindow::act(const std::function<void(Form&)>& action) {
  if (form_ == nullptr) return;
  // The form may close inside the action, while this window's handler is still on the stack:
  // the window stays until it returns.
  runViewAction(*form_, acting_, action);
  host_.syncAll();
  if (released_) {
    if (acting_ == 0 && hwnd_ != nullptr) PostMessageW(hwnd_, kDeleteMessage, 0, 0);
    return;
  }
  if (form_ != nullptr) showPopups();
}

void FormWindow::actOn(const std::string& control, const std::function<void(Form&)>& action) {
  // Dropping the shown copy makes syncIfChanged rewrite this window in full, even when the control
  // data equals the copy, because the owner has changed the window itself.
  if (Made* m = made(control)) m->shown.reset();
  act(action);
}

void FormWindow::showPopups() {
  const std::string menu = takePopupRequest(*form_);
  if (!menu.empty()) popup(menu);
}

void FormWindow::popup(const std::string& menu) {
  // Menu command ids are 1-based positions in entries; separators and submenus get none. With
  // entries a and b, a choice of 2 gives entries[1], b.
  std::vector<std::string> entries;
  std::function<HMENU(const std::vector<MenuEntry>&)> fill =
      [&](const std::vector<MenuEntry>& list) {
        HMENU into = CreatePopupMenu();
        for (const MenuEntry& e : list) {
          const UINT grey = e.enabled ? 0 : MF_GRAYED;
          if (e.separator) {
            AppendMenuW(into, MF_SEPARATOR, 0, nullptr);
          } else if (e.submenu) {
            HMENU sub = fill(e.entries);
            AppendMenuW(into, MF_POPUP | grey, reinterpret_cast<UINT_PTR>(sub),
                        wide(e.caption).c_str());
          } else {
            entries.push_back(e.name);
            AppendMenuW(into, MF_STRING | grey | (e.checked ? MF_CHECKED : 0), entries.size(),
                        wide(e.caption).c_str());
          }
        }
        return into;
      };
  HMENU top = fill(menuEntries(*form_, menu));
  POINT at{};
  GetCursorPos(&at);
  SetForegroundWindow(hwnd_);
  // TrackPopupMenu runs a modal loop that can dispatch a close, and with it release(); the count
  // defers the delete until the menu returns.
  ++acting_;
  const int chosen = static_cast<int>(
      TrackPopupMenu(top, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr));
  --acting_;
  DestroyMenu(top);  // and its submenus
  if (released_) {
    if (acting_ == 0 && hwnd_ != nullptr) PostMessageW(hwnd_, kDeleteMessage, 0, 0);
    return;
  }
  // A result of 0 means the menu was dismissed without a choice.
  if (chosen <= 0 || form_ == nullptr || chosen > static_cast<int>(entries.size())) return;
  const std::string entry = entries[static_cast<size_t>(chosen) - 1];
  act([entry](Form& f) { userClick(f, entry); });
}

void FormWindow::dpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // Every control again at the new dpi: places, sizes and fonts.
  appliedWidth_ = -1;
  // Inside a move of our own the form's place stays, and that sync lays the window out at the
  // new dpi once the move returns.
  if (syncing_) return;
  // Moved by the owner or the system: the place Windows suggests is the form's.
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  if (form_ != nullptr) {
    Control& me = form_->me();
    // The place is also stored as the applied one, so the next syncWindow does not move the window
    // back.
    me.left = pixelsToPosition(suggested.left);
    me.top = pixelsToPosition(suggested.top);
    appliedLeft_ = me.left;
    appliedTop_ = me.top;
  }
  sync();
}

LRESULT FormWindow::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      // Only commands that come from a control carry its window in lParam; a command with lParam 0
      // is ignored.
      if (lParam != 0) command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return notify(*reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM:
      draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return colours(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), msg);
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, brushOf(windowColour()));
      return 1;
    }
    case WM_CLOSE:
      // A detached form's close box only hides the window.
      if (form_ == nullptr) {
        ShowWindow(hwnd_, SW_HIDE);
        return 0;
      }
      act([](Form& f) { userClose(f); });
      return 0;
    case WM_TIMER:
      // The timer's name is found from its id through a linear search; the loop stops at the first
      // match.
      for (const auto& [name, id] : timers_)
        if (id == wParam) {
          const std::string timer = name;
          act([timer](Form& f) { userTimer(f, timer); });
          break;
        }
      return 0;
    case WM_DPICHANGED:
      dpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SIZE:
      if (form_ != nullptr)
        stateChanged(wParam == SIZE_MINIMIZED ? 1 : (wParam == SIZE_MAXIMIZED ? 2 : 0));
      return 0;
    case WM_MOVE:
      // Only moves of a shown, non-minimised window made outside a sync become the form's place.
      if (form_ != nullptr && !syncing_ && IsWindowVisible(hwnd_) && !IsIconic(hwnd_)) {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        Control& me = form_->me();
        me.left = pixelsToPosition(r.left);
        me.top = pixelsToPosition(r.top);
        appliedLeft_ = me.left;
        appliedTop_ = me.top;
      }
      return 0;
    case kDeleteMessage:
      // A delete message that arrives while a handler is still counted does nothing; the one
      // posted when acting_ falls to zero does the destroy.
      if (released_ && acting_ == 0) DestroyWindow(hwnd_);
      return 0;
    default:
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace myu::win32
