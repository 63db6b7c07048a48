// FormWindow: a native child window for each control, of the class its kind asks for (the
// table in FormWindow.h).
#include "win32/NativeControls.h"

#include <commctrl.h>
#include <shellapi.h>

#include "kernel/ViewRules.h"
#include "platform/MessageBoxStyle.h"
#include "win32/FormWindow.h"
#include "win32/Text.h"
#include "win32/WindowClasses.h"

namespace myu::win32 {

// True for the kinds that makeWindow builds as owner-drawn statics (its default case) and that
// Painting draws itself; paintBeneath uses it to pick which controls show through a transparent
// one.
bool isDrawnKind(Kind kind) {
  return kind == Kind::Label || kind == Kind::Picture || kind == Kind::Image || kind == Kind::Chart;
}

// Kinds that hold other controls: makeWindow gives them WS_CLIPCHILDREN so their own painting
// leaves their children alone. Picture and Image are both drawn and containers.
bool isContainerKind(Kind kind) {
  return kind == Kind::Frame || kind == Kind::Picture || kind == Kind::Image;
}

// GetWindowTextW needs room for the terminating null, so the buffer is one longer than the length
// and trimmed afterwards; a length of 0 gives an empty string.
std::wstring windowText(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

// Line breaks are first normalised to LF, then each LF gets a CR in front: "a\r\nb" and "a\nb"
// both come out as "a\r\nb".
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

// The RECT is read as two POINTs, so both corners are mapped from screen to the parent's client
// coordinates in one call.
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

// Each control is created 10 by 10 at the origin and without WS_VISIBLE; id is its control
// identifier, which comes back in its notifications. Kinds without their own case fall to the
// owner-drawn static.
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
      // BS_3STATE, not BS_AUTO3STATE: a click does not change the check by itself.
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
      // LBS_NOINTEGRALHEIGHT keeps the list at exactly the height it is given instead of rounding
      // it to whole items.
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
  // The full-row and grid-line styles are extended list-view styles, set by message on the created
  // window.
  if (c.kind == Kind::Grid)
    ListView_SetExtendedListViewStyle(w, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // Controls that takesDrops names for this form receive WM_DROPFILES.
  if (takesDrops(*form_, c.name)) DragAcceptFiles(w, TRUE);
  return w;
}

}  // namespace myu::win32
