// FormWindow: the form's control data copied onto the window and its controls' windows, only
// what changed since the last sync; the form's timers run as it says.
#include "win32/FormWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "platform/MessageBoxStyle.h"
#include "platform/Screens.h"
#include "platform/Twips.h"
#include "win32/NativeControls.h"
#include "win32/Text.h"
#include "win32/WindowClasses.h"
#include "win32/WindowHost32.h"

namespace myu::win32 {

void FormWindow::sync() {
  if (form_ == nullptr || hwnd_ == nullptr) return;
  syncing_ = true;
  syncWindow();
  lastSynced_.clear();
  for (Made& m : made_) syncIfChanged(m);
  syncTimers();
  syncing_ = false;
}

bool FormWindow::syncIfChanged(Made& m) {
  const Control& c = *m.control;
  const Control* was = m.shown && m.dpi == dpi_ ? &*m.shown : nullptr;
  if (was != nullptr && *was == c) return false;
  syncControl(m, was);
  m.shown = c;
  m.dpi = dpi_;
  lastSynced_.push_back(m.name);
  return true;
}

void FormWindow::touched(const std::string& control) {
  if (syncing_) return;
  if (Made* m = made(control)) m->shown.reset();
}

void FormWindow::syncWindow() {
  Control& me = form_->me();
  const std::wstring title = wide(titleOr(me.caption));
  if (title != appliedTitle_) {
    SetWindowTextW(hwnd_, title.c_str());
    appliedTitle_ = title;
  }
  const bool want = windowShows(*form_);
  const bool visible = IsWindowVisible(hwnd_) != 0;
  const bool showing = want && !visible;
  const std::optional<TwipsSize> inside = insideSize(me);
  if (inside && (me.width != appliedWidth_ || me.height != appliedHeight_ || !placed_ || showing ||
                 me.left != appliedLeft_ || me.top != appliedTop_)) {
    const bool centre = opensInTheMiddle(me, placed_);
    // The size at the window's dpi; the place at 15 twips a pixel of the system's screen,
    // whatever the monitor's scale (platform/Screens.h).
    auto place = [&] {
      RECT r{0, 0, twipsToPixels(inside->width, dpi_), twipsToPixels(inside->height, dpi_)};
      AdjustWindowRectExForDpi(&r, kFormStyle, FALSE, 0, dpi_);
      const int w = r.right - r.left, h = r.bottom - r.top;
      int x = positionToPixels(me.left), y = positionToPixels(me.top);
      if (centre) {
        // No position of its own: the middle of the monitor of the window it opens from.
        const RECT area = host_.ownerWorkArea(hwnd_);
        x = (area.left + area.right - w) / 2;
        y = (area.top + area.bottom - h) / 2;
        // The place is the form's at once: a window hidden and shown again before Windows
        // reports the move (it reports none while the window is hidden) comes back here, not
        // to the corner.
        me.left = pixelsToPosition(x);
        me.top = pixelsToPosition(y);
      }
      SetWindowPos(hwnd_, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const UINT before = dpi_;
    place();
    // Moved onto a monitor of another scale (WM_DPICHANGED came inside the move): the same
    // place, the size at its dpi.
    if (dpi_ != before) place();
    placed_ = true;
    appliedLeft_ = me.left;
    appliedTop_ = me.top;
    appliedWidth_ = me.width;
    appliedHeight_ = me.height;
  }
  if (want != visible && !(want && holdShow_))
    ShowWindow(hwnd_, !want ? SW_HIDE : showQuietly_ ? SW_SHOWNOACTIVATE : SW_SHOW);
}

void FormWindow::syncControl(Made& m, const Control* was) {
  const Control& c = *m.control;
  HWND w = m.hwnd;
  const UINT d = dpi_;
  HWND parent = GetParent(w);
  if (c.width > 0 && c.height > 0) {
    int height = twipsToPixels(c.height, d);
    // A combo box's window holds its drop-down list too.
    if (c.kind == Kind::Combo || c.kind == Kind::DriveList)
      height += MulDiv(160, static_cast<int>(d), 96);
    const RECT want{twipsToPixels(c.left, d), twipsToPixels(c.top, d),
                    twipsToPixels(c.left, d) + twipsToPixels(c.width, d),
                    twipsToPixels(c.top, d) + height};
    const RECT now = rectIn(w, parent);
    if (!EqualRect(&want, &now))
      SetWindowPos(w, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(w, nullptr, twipsToPixels(c.left, d), twipsToPixels(c.top, d), 0, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
  }
  if ((IsWindowEnabled(w) != 0) != c.enabled) EnableWindow(w, c.enabled ? TRUE : FALSE);

  // The font; a button's caption wider than the button's room gets a smaller one rather than
  // cut (kernel/ViewRules.h), and the button draws its text with the margins of that room.
  double size = c.fontSize > 0 ? c.fontSize : 9;
  HFONT font = uiFont(size, c.fontBold, d);
  if (c.kind == Kind::Button && !c.caption.empty()) {
    const std::wstring caption = wide(c.caption);
    HDC dc = GetDC(w);
    const int room = captionRoom(twipsToPixels(c.width, d), d);
    auto widthAt = [&](double points) -> double {
      HGDIOBJ old = SelectObject(dc, uiFont(points, c.fontBold, d));
      SIZE ext{};
      GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &ext);
      SelectObject(dc, old);
      return ext.cx;
    };
    if (widthAt(size) > room) {
      // The size that fits is first foreseen from the characters' advances at this size (each
      // scaled and rounded to whole pixels, as the glyphs are drawn), and only then made and
      // measured: each font made stays for the program's life (under Wine about half a MiB
      // each), so not every half point on the way down is made.
      std::vector<int> ends(caption.size());
      SIZE all{};
      HGDIOBJ old = SelectObject(dc, uiFont(size, c.fontBold, d));
      GetTextExtentExPointW(dc, caption.c_str(), static_cast<int>(caption.size()), 0, nullptr,
                            ends.data(), &all);
      SelectObject(dc, old);
      const double from = size;
      auto foreseen = [&](double points) -> double {
        long width = 0;
        for (size_t i = 0; i < ends.size(); ++i)
          width += std::lround((ends[i] - (i > 0 ? ends[i - 1] : 0)) * points / from);
        return static_cast<double>(width);
      };
      size = fittedCaptionSize(fittedCaptionSize(size, room, foreseen), room, widthAt);
    }
    ReleaseDC(w, dc);
    font = uiFont(size, c.fontBold, d);
  }
  if (font != m.font) {
    m.font = font;
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (was == nullptr || was->tooltip != c.tooltip) host_.setTooltip(hwnd_, w, c.tooltip);

  const std::wstring caption = wide(c.caption);
  switch (c.kind) {
    case Kind::Button:
    case Kind::Option:
    case Kind::Check:
      if (windowText(w) != caption) SetWindowTextW(w, caption.c_str());
      if (c.kind == Kind::Button) {
        // The caption's room as the fitting above counts it: the button's edge and the text
        // margin together make the caption margin each side.
        const int side = std::max(0, MulDiv(kCaptionMargin, static_cast<int>(d), 96) -
                                         GetSystemMetricsForDpi(SM_CXEDGE, d));
        RECT margin{side, 0, side, 0};
        SendMessageW(w, BCM_SETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
      } else if (c.kind == Kind::Check) {
        const WPARAM state = c.value == 2 ? BST_INDETERMINATE : (c.value != 0 ? BST_CHECKED : 0);
        if (SendMessageW(w, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(state))
          SendMessageW(w, BM_SETCHECK, state, 0);
      } else if (c.kind == Kind::Option) {
        const WPARAM state = c.value == 1 ? BST_CHECKED : BST_UNCHECKED;
        if (SendMessageW(w, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(state))
          SendMessageW(w, BM_SETCHECK, state, 0);
      }
      InvalidateRect(w, nullptr, TRUE);
      break;
    case Kind::Frame:
      RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case Kind::TextBox: {
      const std::wstring text = c.multiLine ? toCrLf(c.text) : wide(c.text);
      if (windowText(w) != text) SetWindowTextW(w, text.c_str());
      const bool readOnly = (GetWindowLongW(w, GWL_STYLE) & ES_READONLY) != 0;
      if (readOnly != c.locked) SendMessageW(w, EM_SETREADONLY, c.locked ? TRUE : FALSE, 0);
      InvalidateRect(w, nullptr, TRUE);
      break;
    }
    case Kind::Combo:
    case Kind::DriveList: {
      if (was == nullptr || was->items != c.items) {
        SendMessageW(w, CB_RESETCONTENT, 0, 0);
        for (const auto& item : c.items)
          SendMessageW(w, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
      }
      if (SendMessageW(w, CB_GETCURSEL, 0, 0) != c.listIndex)
        SendMessageW(w, CB_SETCURSEL, static_cast<WPARAM>(c.listIndex), 0);
      if (c.kind == Kind::Combo) {
        const std::wstring text = wide(c.text);
        if (windowText(w) != text) SetWindowTextW(w, text.c_str());
      }
      break;
    }
    case Kind::List:
    case Kind::DirList:
    case Kind::FileList:
      if (was == nullptr || was->items != c.items) {
        SendMessageW(w, LB_RESETCONTENT, 0, 0);
        for (const auto& item : c.items)
          SendMessageW(w, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(item).c_str()));
      }
      if (SendMessageW(w, LB_GETCURSEL, 0, 0) != c.listIndex)
        SendMessageW(w, LB_SETCURSEL, static_cast<WPARAM>(c.listIndex), 0);
      break;
    case Kind::Grid: {
      // The first row of cells is the header; the list's rows and listIndex count the rows
      // below it.
      int cols = 0;
      for (const auto& row : c.cells) cols = std::max(cols, static_cast<int>(row.size()));
      HWND header = ListView_GetHeader(w);
      const int haveCols = header != nullptr ? Header_GetItemCount(header) : 0;
      if (was == nullptr || was->cells.empty() != c.cells.empty() || haveCols != cols ||
          (!c.cells.empty() && was->cells.front() != c.cells.front()) ||
          was->columnWidths != c.columnWidths) {
        for (int i = haveCols - 1; i >= 0; --i) ListView_DeleteColumn(w, i);
        for (int col = 0; col < cols; ++col) {
          std::wstring text = !c.cells.empty() && col < static_cast<int>(c.cells.front().size())
                                  ? wide(c.cells.front()[static_cast<size_t>(col)])
                                  : std::wstring();
          LVCOLUMNW lc{};
          lc.mask = LVCF_TEXT | LVCF_WIDTH;
          lc.pszText = text.data();
          lc.cx = col < static_cast<int>(c.columnWidths.size())
                      ? twipsToPixels(c.columnWidths[static_cast<size_t>(col)], d)
                      : MulDiv(100, static_cast<int>(d), 96);
          ListView_InsertColumn(w, col, &lc);
        }
      }
      const int rows = std::max(static_cast<int>(c.cells.size()) - 1, 0);
      while (ListView_GetItemCount(w) > rows) ListView_DeleteItem(w, ListView_GetItemCount(w) - 1);
      for (int r = 0; r < rows; ++r) {
        const auto& row = c.cells[static_cast<size_t>(r) + 1];
        if (r >= ListView_GetItemCount(w)) {
          LVITEMW item{};
          item.mask = LVIF_TEXT;
          item.iItem = r;
          std::wstring empty;
          item.pszText = empty.data();
          ListView_InsertItem(w, &item);
        }
        for (int col = 0; col < cols; ++col) {
          std::wstring text =
              col < static_cast<int>(row.size()) ? wide(row[static_cast<size_t>(col)]) : L"";
          wchar_t now[512] = {};
          ListView_GetItemText(w, r, col, now, 512);
          if (text != now) ListView_SetItemText(w, r, col, text.data());
        }
      }
      if (c.listIndex >= 0 && c.listIndex < rows &&
          ListView_GetNextItem(w, -1, LVNI_SELECTED) != c.listIndex) {
        ListView_SetItemState(w, c.listIndex, LVIS_SELECTED | LVIS_FOCUSED,
                              LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(w, c.listIndex, FALSE);
      }
      break;
    }
    default:
      repaintOver(m);
      break;
  }
  const bool visible = (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) != 0;
  if (visible != c.visible) {
    ShowWindow(w, c.visible ? SW_SHOWNA : SW_HIDE);
    if (isDrawnKind(c.kind)) repaintOver(m);
  }
}

void FormWindow::syncTimers() {
  for (Form::Timer* t : form_->timers()) {
    UINT_PTR& id = timers_[t->name];
    if (id == 0) id = timers_.size();
    const int interval = runningInterval(*t);
    const bool on = interval > 0;
    auto it = timerOn_.find(id);
    const int now = it == timerOn_.end() ? 0 : it->second;
    if (interval == now) continue;
    if (on) {
      SetTimer(hwnd_, id, static_cast<UINT>(interval), nullptr);
    } else {
      KillTimer(hwnd_, id);
    }
    timerOn_[id] = interval;
  }
}

}  // namespace myu::win32
