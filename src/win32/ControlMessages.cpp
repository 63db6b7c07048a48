// FormWindow: what the controls' windows tell (commands, notifications, mouse, drops, keys)
// handed to the form as the owner's actions.
#include "win32/FormWindow.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

#include "kernel/Menus.h"
#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "platform/MessageBoxStyle.h"
#include "win32/NativeControls.h"
#include "win32/Text.h"

namespace myu::win32 {

// Turns a WM_COMMAND notification from one of the form's controls into the owner's action: it
// looks up the control's Made record for the sending window and reacts only to the notification
// codes that matter for that control's kind. Every other code or kind is dropped, and so is
// anything that arrives while syncing_ or focusing_ is set.
void FormWindow::command(HWND from, int code) {
  Made* m = made(from);
  // An option button that gets the focus from the keys says it was clicked: the keys click
  // it themselves (dialogKey).
  if (m == nullptr || form_ == nullptr || syncing_ || focusing_) return;
  // The name is copied so that each lambda captures a string of its own, not a reference into the
  // Made record.
  const std::string name = m->name;
  const Kind kind = m->control->kind;
  switch (kind) {
    case Kind::Button:
      if (code == BN_CLICKED) {
        actOn(name, [name](Form& f) { userClick(f, name); });
        // form_ is checked again after actOn, so afterClick runs only while a form is still
        // attached.
        if (form_ != nullptr) afterClick(name);
      }
      break;
    case Kind::Option:
    case Kind::Check:
      if (code == BN_CLICKED) actOn(name, [name](Form& f) { userClick(f, name); });
      break;
    case Kind::TextBox:
      if (code == EN_CHANGE) {
        // Only a text box's text passes through fromCrLf before userType; a combo's edit text
        // below is only narrowed.
        const std::string text = fromCrLf(windowText(from));
        actOn(name, [name, text](Form& f) { userType(f, name, text); });
      }
      break;
    case Kind::Combo:
    case Kind::DriveList:
      if (code == CBN_SELCHANGE) {
        // CB_GETCURSEL gives a negative index when no item is chosen, and such a change is not
        // reported.
        const int index = static_cast<int>(SendMessageW(from, CB_GETCURSEL, 0, 0));
        if (index >= 0) actOn(name, [name, index](Form& f) { userSelect(f, name, index); });
      } else if (code == CBN_EDITCHANGE) {
        const std::string text = narrow(windowText(from));
        actOn(name, [name, text](Form& f) { userType(f, name, text); });
      }
      break;
    case Kind::List:
    case Kind::DirList:
    case Kind::FileList:
      if (code == LBN_SELCHANGE) {
        // A list is marked touched before its selection is read, and it reports through act rather
        // than actOn.
        touched(name);
        const int row = static_cast<int>(SendMessageW(from, LB_GETCURSEL, 0, 0));
        if (row >= 0) act([name, row](Form& f) { userSelect(f, name, row); });
      } else if (code == LBN_DBLCLK) {
        actOn(name, [name](Form& f) { userDblClick(f, name); });
      }
      break;
    default:
      break;
  }
}

// Handles WM_NOTIFY only from Grid controls and always answers 0. A click on a row stores that row
// as the grid's listIndex before userClick, so the handler sees the row that was clicked.
LRESULT FormWindow::notify(const NMHDR& header) {
  Made* m = made(header.hwndFrom);
  if (m == nullptr || form_ == nullptr || m->control->kind != Kind::Grid) return 0;
  const std::string name = m->name;
  if (header.code == NM_CLICK) {
    const int row = reinterpret_cast<const NMITEMACTIVATE*>(&header)->iItem;
    // iItem is negative when the click lands outside every row; such a click does nothing.
    if (row >= 0)
      actOn(name, [name, row](Form& f) {
        f.ctl(name).listIndex = row;
        userClick(f, name);
      });
  } else if (header.code == NM_DBLCLK) {
    actOn(name, [name](Form& f) { userDblClick(f, name); });
  } else if (header.code == LVN_ITEMCHANGED && !syncing_) {
    touched(name);
  }
  return 0;
}

// Messages that reach a control's own window. It returns true with `result` set when it has
// answered the message, and false to leave the message to the caller.
bool FormWindow::controlMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                LRESULT& result) {
  Made* m = made(hwnd);
  if (m == nullptr) return false;
  const Kind kind = m->control->kind;
  switch (msg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      // A container hands its controls' messages to the form.
      if (!isContainerKind(kind)) return false;
      result = handle(msg, wParam, lParam);
      return true;
    case WM_ERASEBKGND:
      // A frame paints its own background: its back colour when opaque, otherwise the colour
      // beneath it; a result of 1 says the background is erased.
      if (kind != Kind::Frame) return false;
      {
        RECT r{};
        GetClientRect(hwnd, &r);
        const Control& c = *m->control;
        FillRect(reinterpret_cast<HDC>(wParam), &r,
                 brushOf(c.opaque ? c.backColor : colourBeneath(c)));
      }
      result = 1;
      return true;
    case WM_PAINT:
      if (kind != Kind::Frame) return false;
      {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        paintFrame(dc, *m);
        EndPaint(hwnd, &ps);
      }
      result = 0;
      return true;
    case WM_NCHITTEST:
      if (kind != Kind::Frame) return false;
      // HTCLIENT makes the whole frame a target for the mouse.
      result = HTCLIENT;
      return true;
    case WM_RBUTTONDOWN:
      if (!rightClickReachesForm(kind)) return false;
      {
        const std::string name = m->name;
        // Button 2 marks this as a right click.
        act([name](Form& f) { userClick(f, name, 2); });
      }
      return true;
    case WM_LBUTTONUP: {
      if (!watchedForClicks(kind)) return false;
      RECT r{};
      GetClientRect(hwnd, &r);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A release counts as a click only inside the control. With a client rectangle of 0,0 to
      // 80,24, a release at (90,10) fails PtInRect, so a press dragged out of the control is not
      // reported.
      if (!PtInRect(&r, at)) return false;
      const std::string name = m->name;
      act([name](Form& f) { userClick(f, name); });
      return true;
    }
    case WM_LBUTTONDBLCLK:
      if (!watchedForClicks(kind)) return false;
      {
        const std::string name = m->name;
        act([name](Form& f) { userDblClick(f, name); });
      }
      return true;
    case WM_SETCURSOR: {
      // Picture n of the form's cursor pictures ("imgIcon(n)"), else a stock shape.
      const int n = m->control->cursor;
      if (n < 0 || form_ == nullptr) return false;
      const std::string picture = cursorPicture(*form_, n);
      HCURSOR cursor = !picture.empty() ? cursorOf(picture, dpi_) : nullptr;
      // With no picture, or when cursorOf cannot make a cursor, a stock shape stands in: cross,
      // no-entry, or else the hand.
      if (cursor == nullptr) {
        const StockCursor shape = stockCursor(n);
        cursor = LoadCursorW(nullptr, shape == StockCursor::Cross ? IDC_CROSS
                                      : shape == StockCursor::No  ? IDC_NO
                                                                  : IDC_HAND);
      }
      SetCursor(cursor);
      // TRUE tells Windows the cursor is set, so no default cursor replaces it.
      result = TRUE;
      return true;
    }
    case WM_DROPFILES: {
      auto* drop = reinterpret_cast<HDROP>(wParam);
      std::vector<std::string> files;
      // Index 0xFFFFFFFF asks for the number of files. With no buffer, each later call gives a
      // name's length without its terminator, hence the n + 1 buffer and then the resize to n.
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        const UINT n = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring file(n + 1, L'\0');
        DragQueryFileW(drop, i, file.data(), n + 1);
        file.resize(n);
        files.push_back(narrow(file));
      }
      // The drop handle is released once every name is read; a drop that yields no names raises no
      // action.
      DragFinish(drop);
      const std::string name = m->name;
      if (!files.empty()) act([name, files](Form& f) { userDrop(f, name, files); });
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace myu::win32
