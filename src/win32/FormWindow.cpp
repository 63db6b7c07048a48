#include "win32/FormWindow.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "kernel/Game.h"
#include "kernel/Menus.h"
#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "kernel/mdlMain.h"
#include "platform/MessageBoxStyle.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Twips.h"
#include "win32/Text.h"
#include "win32/WindowHost32.h"

namespace myu::win32 {

const wchar_t* const FormWindow::kClassName = L"MyurukaForm";

namespace {

constexpr UINT kDeleteMessage = WM_APP + 1;
constexpr int kFirstId = 1000;
constexpr UINT_PTR kSubclassId = 1;
constexpr const wchar_t* kFrameClass = L"MyurukaFrame";
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Kinds drawn by the view (owner-drawn statics).
bool isDrawnKind(Kind kind) {
  return kind == Kind::Label || kind == Kind::Picture || kind == Kind::Image || kind == Kind::Chart;
}

bool isContainerKind(Kind kind) {
  return kind == Kind::Frame || kind == Kind::Picture || kind == Kind::Image;
}

std::wstring windowText(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

// LF (and a lone CR) as CR LF, the line break an edit control shows; and back.
std::wstring toCrLf(const std::string& text) {
  std::wstring out;
  for (wchar_t ch : wide(normaliseLineBreaks(text))) {
    if (ch == L'\n') out += L'\r';
    out += ch;
  }
  return out;
}

std::string fromCrLf(const std::wstring& text) {
  return normaliseLineBreaks(narrow(text));
}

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

// A frame: a plain container that hands its controls' notifications to the form.
LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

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

RECT rectIn(HWND hwnd, HWND parent) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool intersects(const RECT& a, const RECT& b) {
  RECT out;
  return IntersectRect(&out, &a, &b) != 0;
}

}  // namespace

FormWindow::FormWindow(Form& form, WindowHost32& host) : form_(&form), host_(host) {}

FormWindow::~FormWindow() {
  host_.forget(this);
}

void FormWindow::detach() {
  form_ = nullptr;
  if (hwnd_ != nullptr)
    for (const auto& [name, id] : timers_) KillTimer(hwnd_, id);
}

void FormWindow::release() {
  detach();
  if (hwnd_ != nullptr) ShowWindow(hwnd_, SW_HIDE);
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

UINT FormWindow::labelAlign(const Control& /*control*/) const {
  return DT_LEFT;
}

bool FormWindow::labelSpread(const Control& /*control*/) const {
  return false;
}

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
  dpi_ = GetDpiForWindow(hwnd_);
  if (dpi_ == 0) dpi_ = 96;
  // Containers first: a control's window is made inside its container's.
  for (const Form::ViewPlace& place : form_->viewOrder()) {
    const Control& c = form_->ctl(place.name);
    HWND parent = hwnd_;
    if (const Made* in = place.container.empty() ? nullptr : made(place.container))
      parent = in->hwnd;
    const int id = kFirstId + static_cast<int>(made_.size());
    HWND w = makeWindow(c, parent, id);
    made_.push_back(Made{place.name, w, &c, std::nullopt, 0, nullptr});
    byHwnd_[w] = made_.size() - 1;
    // Later controls lie on top of earlier ones.
    SetWindowPos(w, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowSubclass(w, controlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    decorate(c, w);
  }
  // Made hidden: the host gives it its owner and band before it first shows.
  holdShow_ = true;
  sync();
  holdShow_ = false;
}

HWND FormWindow::makeWindow(const Control& c, HWND parent, int id) {
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  DWORD ex = 0;
  const wchar_t* cls = WC_STATICW;
  switch (c.kind) {
    case Kind::Button:
      cls = WC_BUTTONW;
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    case Kind::Option:
      cls = WC_BUTTONW;
      style |= WS_TABSTOP | BS_RADIOBUTTON;
      break;
    case Kind::Check:
      cls = WC_BUTTONW;
      style |= WS_TABSTOP | BS_3STATE;
      break;
    case Kind::TextBox:
      cls = WC_EDITW;
      ex = WS_EX_CLIENTEDGE;
      style |=
          WS_TABSTOP | (c.multiLine ? ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL
                                    : ES_AUTOHSCROLL);
      break;
    case Kind::Combo:
      cls = WC_COMBOBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
      break;
    case Kind::DriveList:
      cls = WC_COMBOBOXW;
      style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
      break;
    case Kind::List:
    case Kind::DirList:
    case Kind::FileList:
      cls = WC_LISTBOXW;
      ex = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
      break;
    case Kind::Grid:
      cls = WC_LISTVIEWW;
      ex = WS_EX_CLIENTEDGE;
      style |= WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;
      break;
    case Kind::Frame:
      cls = kFrameClass;
      style |= WS_CLIPCHILDREN;
      ex = WS_EX_CONTROLPARENT;
      break;
    default:  // labels, pictures, images, charts: drawn here
      style |= SS_OWNERDRAW | SS_NOTIFY;
      if (isContainerKind(c.kind)) style |= WS_CLIPCHILDREN;
      break;
  }
  HWND w = CreateWindowExW(ex, cls, L"", style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
  if (c.kind == Kind::Grid)
    ListView_SetExtendedListViewStyle(w, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  if (takesDrops(*form_, c.name)) DragAcceptFiles(w, TRUE);
  return w;
}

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

void FormWindow::repaintOver(const Made& m) {
  RedrawWindow(m.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  // Transparent labels above it show it through.
  HWND parent = GetParent(m.hwnd);
  const RECT r = rectIn(m.hwnd, parent);
  bool after = false;
  for (const Made& other : made_) {
    if (&other == &m) {
      after = true;
      continue;
    }
    if (!after || other.control->kind != Kind::Label || other.control->opaque ||
        GetParent(other.hwnd) != parent)
      continue;
    if (intersects(r, rectIn(other.hwnd, parent))) InvalidateRect(other.hwnd, nullptr, FALSE);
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
  if (Made* m = made(control)) m->shown.reset();
  act(action);
}

void FormWindow::showPopups() {
  const std::string menu = takePopupRequest(*form_);
  if (!menu.empty()) popup(menu);
}

void FormWindow::popup(const std::string& menu) {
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
  ++acting_;
  const int chosen = static_cast<int>(
      TrackPopupMenu(top, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr));
  --acting_;
  DestroyMenu(top);  // and its submenus
  if (released_) {
    if (acting_ == 0 && hwnd_ != nullptr) PostMessageW(hwnd_, kDeleteMessage, 0, 0);
    return;
  }
  if (chosen <= 0 || form_ == nullptr || chosen > static_cast<int>(entries.size())) return;
  const std::string entry = entries[static_cast<size_t>(chosen) - 1];
  act([entry](Form& f) { userClick(f, entry); });
}

void FormWindow::command(HWND from, int code) {
  Made* m = made(from);
  // An option button that gets the focus from the keys says it was clicked: the keys click
  // it themselves (dialogKey).
  if (m == nullptr || form_ == nullptr || syncing_ || focusing_) return;
  const std::string name = m->name;
  const Kind kind = m->control->kind;
  switch (kind) {
    case Kind::Button:
      if (code == BN_CLICKED) {
        actOn(name, [name](Form& f) { userClick(f, name); });
        if (form_ != nullptr) afterClick(name);
      }
      break;
    case Kind::Option:
    case Kind::Check:
      if (code == BN_CLICKED) actOn(name, [name](Form& f) { userClick(f, name); });
      break;
    case Kind::TextBox:
      if (code == EN_CHANGE) {
        const std::string text = fromCrLf(windowText(from));
        actOn(name, [name, text](Form& f) { userType(f, name, text); });
      }
      break;
    case Kind::Combo:
    case Kind::DriveList:
      if (code == CBN_SELCHANGE) {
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

LRESULT FormWindow::notify(const NMHDR& header) {
  Made* m = made(header.hwndFrom);
  if (m == nullptr || form_ == nullptr || m->control->kind != Kind::Grid) return 0;
  const std::string name = m->name;
  if (header.code == NM_CLICK) {
    const int row = reinterpret_cast<const NMITEMACTIVATE*>(&header)->iItem;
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

LRESULT FormWindow::colours(HDC dc, HWND from, UINT msg) {
  const Made* m = made(from);
  if (m == nullptr)
    return DefWindowProcW(hwnd_, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(from));
  const Control& c = *m->control;
  if (c.kind == Kind::Button)
    return DefWindowProcW(hwnd_, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(from));
  SetTextColor(dc, IsWindowEnabled(from) != 0 ? colorOf(c.foreColor) : GetSysColor(COLOR_GRAYTEXT));
  const std::uint32_t back = c.opaque ? c.backColor : colourBeneath(c);
  SetBkColor(dc, colorOf(back));
  return reinterpret_cast<LRESULT>(brushOf(back));
}

std::uint32_t FormWindow::windowColour() const {
  if (form_ != nullptr)
    if (const std::optional<std::uint32_t> own = ownWindowColour(form_->me())) return *own;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return (std::uint32_t{GetRValue(face)} << 16) | (std::uint32_t{GetGValue(face)} << 8) |
         GetBValue(face);
}

std::uint32_t FormWindow::colourBeneath(const Control& c) {
  if (form_ != nullptr)
    for (const Control* p = form_->find(c.parent); p != nullptr && p != &form_->me();
         p = form_->find(p->parent))
      if (p->opaque) return p->backColor;
  return windowColour();
}

void FormWindow::draw(const DRAWITEMSTRUCT& item) {
  const Made* m = made(item.hwndItem);
  if (m == nullptr || form_ == nullptr) return;
  const int w = item.rcItem.right - item.rcItem.left, h = item.rcItem.bottom - item.rcItem.top;
  if (w <= 0 || h <= 0) return;
  // Drawn off screen, then put on screen at once: a blinking pet does not flicker.
  HDC mem = CreateCompatibleDC(item.hDC);
  HBITMAP bm = CreateCompatibleBitmap(item.hDC, w, h);
  HGDIOBJ old = SelectObject(mem, bm);
  paintPassive(mem, *m, true);
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, w, h, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

void FormWindow::paintPassive(HDC dc, const Made& m, bool beneath) {
  const Control& c = *m.control;
  RECT box{};
  GetClientRect(m.hwnd, &box);
  if (c.opaque) {
    FillRect(dc, &box, brushOf(c.backColor));
  } else if (beneath) {
    paintBeneath(dc, m);
  }
  if (c.kind == Kind::Picture || c.kind == Kind::Image) {
    if (!c.picture.empty()) drawPicture(dc, c.picture, box, c.stretch, c.mirrored, dpi_);
  } else if (c.kind == Kind::Label) {
    HGDIOBJ old =
        SelectObject(dc, m.font != nullptr ? m.font : uiFont(c.fontSize, c.fontBold, dpi_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, c.enabled ? colorOf(c.foreColor) : GetSysColor(COLOR_GRAYTEXT));
    RECT inside = box;
    if (c.borderStyle == 1) InflateRect(&inside, -1, -1);
    const LabelLines lines =
        layOutLabel(dc, wide(normaliseLineBreaks(c.caption)), inside.right - inside.left,
                    inside.bottom - inside.top, c.fontSize, dpi_, labelSpread(c));
    drawLabel(dc, lines, inside, labelAlign(c));
    SelectObject(dc, old);
  } else if (c.kind == Kind::Chart) {
    std::vector<POINT> points;
    points.reserve(c.points.size());
    for (const auto& [x, y] : c.points)
      points.push_back(POINT{twipsToPixels(x, dpi_), twipsToPixels(y, dpi_)});
    paintChart(dc, c, box, points);
  }
  if (c.borderStyle == 1) FrameRect(dc, &box, brushOf(c.foreColor));
}

void FormWindow::paintFrame(HDC dc, const Made& m) {
  // The whole frame is its own (no child window covers it): what its controls leave uncovered
  // is painted by its background (WM_ERASEBKGND), its line and caption here, as the Qt view
  // draws them: the caption one tight line high, the line through its middle.
  const Control& c = *m.control;
  RECT box{};
  GetClientRect(m.hwnd, &box);
  if (c.caption.empty()) return;
  HGDIOBJ old = SelectObject(dc, m.font != nullptr ? m.font : uiFont(c.fontSize, c.fontBold, dpi_));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const std::wstring caption = wide(c.caption);
  SIZE ext{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &ext);
  const int line = static_cast<int>(
      std::ceil(labelLineHeight(tm.tmHeight, c.fontSize > 0 ? c.fontSize : 9, dpi_)));
  const int pad = std::max(2, static_cast<int>(tm.tmAveCharWidth / 2));
  RECT edge = box;
  edge.top = line / 2;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  RECT band{2 * pad, 0, std::min<LONG>(box.right, 2 * pad + ext.cx + 2 * pad), line};
  FillRect(dc, &band, brushOf(c.opaque ? c.backColor : colourBeneath(c)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc,
               IsWindowEnabled(m.hwnd) != 0 ? colorOf(c.foreColor) : GetSysColor(COLOR_GRAYTEXT));
  // The ink in the middle of the band.
  const int top = (line - tm.tmHeight) / 2;
  ExtTextOutW(dc, band.left + pad, top, ETO_CLIPPED, &band, caption.c_str(),
              static_cast<UINT>(caption.size()), nullptr);
  SelectObject(dc, old);
}

void FormWindow::paintBeneath(HDC dc, const Made& m) {
  const Control& c = *m.control;
  RECT box{};
  GetClientRect(m.hwnd, &box);
  FillRect(dc, &box, brushOf(colourBeneath(c)));
  HWND parent = GetParent(m.hwnd);
  const RECT mine = rectIn(m.hwnd, parent);
  // A picture it lies in.
  if (const Made* p = made(c.parent); p != nullptr && isDrawnKind(p->control->kind)) {
    POINT old{};
    SetViewportOrgEx(dc, -mine.left, -mine.top, &old);
    paintPassive(dc, *p, false);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  }
  // The pictures and labels before it in the same container, where they lie under it.
  for (const Made& other : made_) {
    if (&other == &m) break;
    if (GetParent(other.hwnd) != parent || !isDrawnKind(other.control->kind) ||
        !IsWindowVisible(other.hwnd))
      continue;
    const RECT r = rectIn(other.hwnd, parent);
    if (!intersects(r, mine)) continue;
    POINT old{};
    SetViewportOrgEx(dc, r.left - mine.left, r.top - mine.top, &old);
    paintPassive(dc, other, false);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  }
}

void FormWindow::paintChart(HDC dc, const Control& c, const RECT& /*box*/,
                            const std::vector<POINT>& points) {
  if (points.size() < 2) return;
  HPEN pen = CreatePen(PS_SOLID, 1, colorOf(c.foreColor));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brushOf(c.foreColor));
  Polygon(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

bool FormWindow::labelFits(const std::string& name) const {
  const Made* m = made(name);
  if (m == nullptr || m->control->kind != Kind::Label || m->control->caption.empty()) return true;
  const Control& c = *m->control;
  RECT box{};
  GetClientRect(m->hwnd, &box);
  if (c.borderStyle == 1) InflateRect(&box, -1, -1);
  HDC dc = GetDC(m->hwnd);
  HGDIOBJ old = SelectObject(dc, m->font);
  const LabelLines lines =
      layOutLabel(dc, wide(normaliseLineBreaks(c.caption)), box.right - box.left,
                  box.bottom - box.top, c.fontSize, dpi_, labelSpread(c));
  SelectObject(dc, old);
  ReleaseDC(m->hwnd, dc);
  for (int width : lines.widths)
    if (width > box.right - box.left) return false;
  // Half a pixel of rounding allowed.
  return static_cast<double>(lines.lines.size()) * lines.lineHeight <= box.bottom - box.top + 0.5;
}

void FormWindow::focus(HWND hwnd) {
  focusing_ = true;
  SetFocus(hwnd);
  focusing_ = false;
}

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

bool FormWindow::dialogKey(const MSG& msg) {
  if (form_ == nullptr || (msg.message != WM_KEYDOWN && msg.message != WM_CHAR)) return false;
  HWND focused = GetFocus();
  Made* at = nullptr;
  for (HWND h = focused; h != nullptr && h != hwnd_ && at == nullptr; h = GetParent(h))
    at = made(h);
  const Kind kind = at != nullptr ? at->control->kind : Kind::Window;
  if (msg.message == WM_CHAR) {
    if (!formTakesTyping(*form_, kind)) return false;
    if (msg.wParam == L'\t' || msg.wParam == L'\r' || msg.wParam == 27) return true;
    const int key = static_cast<int>(msg.wParam);
    act([key](Form& f) { userKey(f, key); });
    return true;
  }
  const WPARAM vk = msg.wParam;
  if (vk == VK_TAB) {
    std::vector<Made*> order = tabStops();
    if (order.empty()) return true;
    const bool back = GetKeyState(VK_SHIFT) < 0;
    auto it = std::find(order.begin(), order.end(), at);
    size_t next = 0;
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
  return false;
}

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
      result = HTCLIENT;
      return true;
    case WM_RBUTTONDOWN:
      if (!rightClickReachesForm(kind)) return false;
      {
        const std::string name = m->name;
        act([name](Form& f) { userClick(f, name, 2); });
      }
      return true;
    case WM_LBUTTONUP: {
      if (!watchedForClicks(kind)) return false;
      RECT r{};
      GetClientRect(hwnd, &r);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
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
      if (cursor == nullptr) {
        const StockCursor shape = stockCursor(n);
        cursor = LoadCursorW(nullptr, shape == StockCursor::Cross ? IDC_CROSS
                                      : shape == StockCursor::No  ? IDC_NO
                                                                  : IDC_HAND);
      }
      SetCursor(cursor);
      result = TRUE;
      return true;
    }
    case WM_DROPFILES: {
      auto* drop = reinterpret_cast<HDROP>(wParam);
      std::vector<std::string> files;
      const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
      for (UINT i = 0; i < count; ++i) {
        const UINT n = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring file(n + 1, L'\0');
        DragQueryFileW(drop, i, file.data(), n + 1);
        file.resize(n);
        files.push_back(narrow(file));
      }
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
      if (form_ == nullptr) {
        ShowWindow(hwnd_, SW_HIDE);
        return 0;
      }
      act([](Form& f) { userClose(f); });
      return 0;
    case WM_TIMER:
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
      if (released_ && acting_ == 0) DestroyWindow(hwnd_);
      return 0;
    default:
      return DefWindowProcW(hwnd_, msg, wParam, lParam);
  }
}

}  // namespace myu::win32
