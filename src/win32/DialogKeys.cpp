// FormWindow: the keys a dialog box handles (Tab through the controls in their order on screen,
// Enter, Escape, the arrow keys in a group of option buttons, the form's own key handler).
#include "win32/FormWindow.h"

#include <algorithm>

#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "win32/NativeControls.h"

namespace myu::win32 {

// focusing_ is set around SetFocus, so the clicked notification an option button sends when it
// gets the focus is dropped by command.
void FormWindow::focus(HWND hwnd) {
  focusing_ = true;
  SetFocus(hwnd);
  focusing_ = false;
}

// The controls Tab visits, in tabOrder, keeping only those that exist and are visible and enabled.
// For options A, B and C under one parent, with B chosen, only B stays. With none chosen, only the
// first visible one in made_ order stays.
std::vector<FormWindow::Made*> FormWindow::tabStops() {
  std::vector<Made*> out;
  for (const std::string& name : tabOrder(*form_)) {
    Made* m = made(name);
    if (m == nullptr || !IsWindowVisible(m->hwnd) || !IsWindowEnabled(m->hwnd)) continue;
    // A group of option buttons is one stop: the chosen one, or the first when none is.
    if (m->control->kind == Kind::Option && m->control->value != 1) {
      bool another = false;
      for (const Made& o : made_)
        if (&o != m && o.control->kind == Kind::Option && o.control->parent == m->control->parent &&
            (o.control->value == 1 || (&o < m && IsWindowVisible(o.hwnd) != 0)))
          another = true;
      if (another) continue;
    }
    out.push_back(m);
  }
  return out;
}

// Returns true when it has consumed the key. The focused window's parents are walked up to the
// form's window, so focus inside a control's child window still finds that control.
bool FormWindow::dialogKey(const MSG& msg) {
  if (form_ == nullptr || (msg.message != WM_KEYDOWN && msg.message != WM_CHAR)) return false;
  HWND focused = GetFocus();
  Made* at = nullptr;
  for (HWND h = focused; h != nullptr && h != hwnd_ && at == nullptr; h = GetParent(h))
    at = made(h);
  const Kind kind = at != nullptr ? at->control->kind : Kind::Window;
  if (msg.message == WM_CHAR) {
    if (!formTakesTyping(*form_, kind)) return false;
    // Tab, Enter and Escape characters are swallowed without an action; their WM_KEYDOWN is what
    // acts on them.
    if (msg.wParam == L'\t' || msg.wParam == L'\r' || msg.wParam == 27) return true;
    const int key = static_cast<int>(msg.wParam);
    act([key](Form& f) { userKey(f, key); });
    return true;
  }
  const WPARAM vk = msg.wParam;
  if (vk == VK_TAB) {
    std::vector<Made*> order = tabStops();
    if (order.empty()) return true;
    // A negative GetKeyState means the key is held down.
    const bool back = GetKeyState(VK_SHIFT) < 0;
    auto it = std::find(order.begin(), order.end(), at);
    size_t next = 0;
    // Focus outside every stop goes to the first stop, or to the last with Shift. Otherwise the
    // index wraps: with 3 stops, forward from 2 gives 0 and back from 0 gives 2.
    if (it == order.end()) {
      next = back ? order.size() - 1 : 0;
    } else {
      const size_t i = static_cast<size_t>(it - order.begin());
      next = back ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
    }
    focus(order[next]->hwnd);
    if (order[next]->control->kind == Kind::TextBox)
      SendMessageW(order[next]->hwnd, EM_SETSEL, 0, -1);
    return true;
  }
  const Key key = vk == VK_RETURN   ? Key::Enter
                  : vk == VK_ESCAPE ? Key::Escape
                  : vk == VK_LEFT   ? Key::Left
                  : vk == VK_RIGHT  ? Key::Right
                  : vk == VK_UP     ? Key::Up
                  : vk == VK_DOWN   ? Key::Down
                                    : Key::Other;
  const bool modified =
      GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
  // at is non-null here, since kind is Combo or DriveList only when a control was found.
  const bool dropped = (kind == Kind::Combo || kind == Kind::DriveList) &&
                       SendMessageW(at->hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  const KeyAction action = keyAction(*form_, kind, key, modified, dropped);
  // Every action but the close is on the focused control.
  if (at == nullptr && action != KeyAction::Close) return false;
  switch (action) {
    case KeyAction::Press: {
      const std::string name = at->name;
      actOn(name, [name](Form& f) { userClick(f, name); });
      if (form_ != nullptr) afterClick(name);
      return true;
    }
    case KeyAction::Open: {
      const std::string name = at->name;
      actOn(name, [name](Form& f) { userDblClick(f, name); });
      return true;
    }
    case KeyAction::Close:
      PostMessageW(hwnd_, WM_CLOSE, 0, 0);
      return true;
    case KeyAction::Previous:
    case KeyAction::Next: {
      const std::string name =
          nextOption(*form_, at->name, key == Key::Right || key == Key::Down ? 1 : -1);
      if (Made* next = made(name)) {
        focus(next->hwnd);
        actOn(name, [name](Form& f) { userClick(f, name); });
      }
      return true;
    }
    case KeyAction::None:
      break;
  }
  // Returning false lets the message go on to its usual handling.
  return false;
}

}  // namespace myu::win32
