// FormWindow: the controls this view draws itself (labels, pictures, images, charts), what a
// transparent one shows beneath it, the frames' lines and captions, and the colours of the
// native controls.
#include "win32/FormWindow.h"

#include <algorithm>
#include <cmath>

#include "kernel/ViewRules.h"
#include "platform/MessageBoxStyle.h"
#include "platform/Twips.h"
#include "win32/NativeControls.h"
#include "win32/Text.h"
#include "win32/WindowHost32.h"

namespace myu::win32 {

// Every label is drawn left-aligned; the control is not consulted.
UINT FormWindow::labelAlign(const Control& /*control*/) const {
  return DT_LEFT;
}

// Always false, so layOutLabel is never asked to spread a label's lines.
bool FormWindow::labelSpread(const Control& /*control*/) const {
  return false;
}

// Repaints the control and its child windows, then the transparent labels that overlap it: those
// paint what lies beneath them, so they go stale when it changes. Only labels after m in made_
// count, the order paintBeneath treats as lying above, and only siblings under the same parent
// window.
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

// Answers the WM_CTLCOLOR messages of native controls. Windows not in made_ and buttons get the
// default handling; the others get their text colour (grey when disabled) and their own background
// when opaque, else the colour beneath; the returned brush paints that background.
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

// Colours here are 0xRRGGBB while a COLORREF holds red in its low byte, so the system face colour
// is repacked: RGB(240,240,240) becomes 0xF0F0F0.
std::uint32_t FormWindow::windowColour() const {
  if (form_ != nullptr)
    if (const std::optional<std::uint32_t> own = ownWindowColour(form_->me())) return *own;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  return (std::uint32_t{GetRValue(face)} << 16) | (std::uint32_t{GetGValue(face)} << 8) |
         GetBValue(face);
}

// Walks up the parent chain by name and stops at the form itself; the first opaque ancestor's
// background wins, and with none the window's colour.
std::uint32_t FormWindow::colourBeneath(const Control& c) {
  if (form_ != nullptr)
    for (const Control* p = form_->find(c.parent); p != nullptr && p != &form_->me();
         p = form_->find(p->parent))
      if (p->opaque) return p->backColor;
  return windowColour();
}

// Answers WM_DRAWITEM for the owner-drawn statics; an empty or inverted item rectangle draws
// nothing.
void FormWindow::draw(const DRAWITEMSTRUCT& item) {
  const Made* m = made(item.hwndItem);
  if (m == nullptr || form_ == nullptr) return;
  const int w = item.rcItem.right - item.rcItem.left, h = item.rcItem.bottom - item.rcItem.top;
  if (w <= 0 || h <= 0) return;
  // Drawn off screen, then put on screen at once: a blinking pet does not flicker.
  HDC mem = CreateCompatibleDC(item.hDC);
  HBITMAP bm = CreateCompatibleBitmap(item.hDC, w, h);
  HGDIOBJ old = SelectObject(mem, bm);
  // true: a transparent control first paints what lies beneath it.
  paintPassive(mem, *m, true);
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, w, h, mem, 0, 0, SRCCOPY);
  // The old bitmap goes back into the memory DC before the bitmap is deleted, as GDI will not
  // delete a bitmap still selected into a DC.
  SelectObject(mem, old);
  DeleteObject(bm);
  DeleteDC(mem);
}

// beneath is false when a control is painted as the backdrop of a transparent one, and
// paintBeneath is only reached with true, so painting a backdrop never recurses further.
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
    // The one-pixel border is drawn last over the box's edge, so the text is laid out inside it.
    if (c.borderStyle == 1) InflateRect(&inside, -1, -1);
    const LabelLines lines =
        layOutLabel(dc, wide(normaliseLineBreaks(c.caption)), inside.right - inside.left,
                    inside.bottom - inside.top, c.fontSize, dpi_, labelSpread(c));
    drawLabel(dc, lines, inside, labelAlign(c));
    SelectObject(dc, old);
  } else if (c.kind == Kind::Chart) {
    std::vector<POINT> points;
    points.reserve(c.points.size());
    // Chart points are held in twips and turned into pixels at the window's dpi.
    for (const auto& [x, y] : c.points)
      points.push_back(POINT{twipsToPixels(x, dpi_), twipsToPixels(y, dpi_)});
    paintChart(dc, c, box, points);
  }
  // Only borderStyle 1 draws a border, in the text colour.
  if (c.borderStyle == 1) FrameRect(dc, &box, brushOf(c.foreColor));
}

void FormWindow::paintFrame(HDC dc, const Made& m) {
  // The whole frame is its own (no child window covers it): what its controls leave uncovered
  // is painted by its background (WM_ERASEBKGND), its line and caption here, as the Qt view
  // draws them: the caption one tight line high, the line through its middle.
  const Control& c = *m.control;
  RECT box{};
  GetClientRect(m.hwnd, &box);
  // A frame without a caption draws nothing here, not even its etched line.
  if (c.caption.empty()) return;
  HGDIOBJ old = SelectObject(dc, m.font != nullptr ? m.font : uiFont(c.fontSize, c.fontBold, dpi_));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const std::wstring caption = wide(c.caption);
  SIZE ext{};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &ext);
  // The caption line is one label line high; a control without a font size is measured at 9
  // points.
  const int line = static_cast<int>(
      std::ceil(labelLineHeight(tm.tmHeight, c.fontSize > 0 ? c.fontSize : 9, dpi_)));
  // Padding is half the average character width, at least 2 pixels.
  const int pad = std::max(2, static_cast<int>(tm.tmAveCharWidth / 2));
  RECT edge = box;
  // The edge starts half a line down, so its top line runs through the middle of the caption band.
  edge.top = line / 2;
  DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
  // The band blots out the edge behind the caption: from 2*pad to 2*pad + text + 2*pad, clipped at
  // the frame's right. With pad 3 and text 50 wide it spans 6 to 62, and the text starts at 9.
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

// Fills with the colour beneath, then paints the drawn control it lies in and the earlier visible
// drawn siblings that overlap it. Each is shifted with the viewport origin so its own client
// coordinates line up with this control's.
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
    // The enclosing control's origin lies at minus this control's offset inside it.
    SetViewportOrgEx(dc, -mine.left, -mine.top, &old);
    paintPassive(dc, *p, false);
    SetViewportOrgEx(dc, old.x, old.y, nullptr);
  }
  // The pictures and labels before it in the same container, where they lie under it.
  for (const Made& other : made_) {
    // made_ order is taken as bottom to top: only controls made before this one lie under it.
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

// Fills the polygon through the points in the text colour; fewer than two points draw nothing.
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

// True when the caption, laid out as paintPassive lays it out, fits the client area: no line wider
// than the box and the lines' total height within it. Unknown names, non-labels and empty captions
// count as fitting.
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

}  // namespace myu::win32
