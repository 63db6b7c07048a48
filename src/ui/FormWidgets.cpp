/*
 * Paints the game's own widgets. CaptionLabel lays out each paragraph with QTextLayout, keeps that
 * layout until the text, font, width or wrapping changes, and draws the lines at a tight height
 * (or spread over the label), while textFits measures with the same layout and line height.
 * CaptionFrame draws a group-box frame whose line runs through a caption band one tight line high.
 * ChartWidget turns its twips points into pixels at each paint, then either hands them to a set
 * painter or fills a translucent polygon.
 */
#include "ui/FormWidgets.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "kernel/ViewRules.h"
#include "ui/QtConvert.h"
#include "ui/Twips.h"

namespace myu::ui {

CaptionLabel::CaptionLabel(QWidget* parent) : QLabel(parent) {}

CaptionLabel::~CaptionLabel() = default;

void CaptionLabel::setSpreadLines(bool on) {
  spread_ = on;
  update();
}

void CaptionLabel::layOut(double width) {
  const bool wrap = wordWrap();
  // Nothing changed since the last layout: the cached layouts and lineCount_ stand.
  if (laidWidth_ == width && laidWrap_ == wrap && laidText_ == text() && laidFont_ == font())
    return;
  laidText_ = text();
  laidFont_ = font();
  laidWidth_ = width;
  laidWrap_ = wrap;
  ++layoutCount_;
  QTextOption option;
  // A word wider than the label is broken inside the word instead of overflowing.
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  // Every paragraph first: the spacing may depend on the number of lines.
  layouts_.clear();
  lineCount_ = 0;
  // An empty text still gives one empty paragraph, and "a\n\nb" gives three.
  for (const QString& para : laidText_.split(QLatin1Char('\n'))) {
    auto layout = std::make_unique<QTextLayout>(para, laidFont_);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(width);
      // Each line is placed at the origin because paintEvent positions every line itself.
      line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    // An empty paragraph has no lines but counts as one, matching the extra line step in
    // paintEvent.
    lineCount_ += std::max(1, layout->lineCount());
    layouts_.push_back(std::move(layout));
  }
}

double CaptionLabel::lineHeight() const {
  const QFontMetricsF fm(font());
  const double height = labelLineHeight(fm.height(), font().pointSizeF(), logicalDpiY());
  // The spread height depends on lineCount_, so layOut must have run at the current width first,
  // as textFits and paintEvent both do.
  return spread_ ? spreadLineHeight(height, fm.lineSpacing(), contentsRect().height(), lineCount_)
                 : height;
}

bool CaptionLabel::textFits() {
  // A picture label or an empty text always counts as fitting.
  if (!pixmap().isNull() || text().isEmpty()) return true;
  // At least one pixel wide, so the layout never gets a zero width.
  const double width = std::max(1, contentsRect().width());
  layOut(width);
  for (const auto& layout : layouts_)
    for (int i = 0; i < layout->lineCount(); ++i)
      if (layout->lineAt(i).naturalTextWidth() > width + 0.5) return false;
  // Half a pixel of rounding allowed.
  return lineCount_ * lineHeight() <= contentsRect().height() + 0.5;
}

QRect CaptionFrame::captionRect() const {
  if (title().isEmpty()) return {};
  const QFontMetricsF fm(font());
  const double line = labelLineHeight(fm.height(), font().pointSizeF(), logicalDpiY());
  // The pad is at least 2 px: an average character width of 7 gives 3 (3.5 truncated), so the band
  // starts at x=6 and is the title's advance plus 6 wide.
  const int pad = std::max(2, static_cast<int>(fm.averageCharWidth() / 2));
  return {2 * pad, 0, static_cast<int>(std::ceil(fm.horizontalAdvance(title()))) + 2 * pad,
          static_cast<int>(std::ceil(line))};
}

void CaptionFrame::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  const QRect caption = captionRect();
  QStyleOptionFrame frame;
  frame.initFrom(this);
  // The frame starts half a caption height down, so its top line runs through the middle of the
  // caption band.
  frame.rect = rect().adjusted(0, caption.height() / 2, 0, 0);
  frame.lineWidth = 1;
  frame.midLineWidth = 0;
  style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &p, this);
  if (caption.isEmpty()) return;
  // The background fill hides the frame line behind the caption.
  p.fillRect(caption, palette().color(backgroundRole()));
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  // The ink of the caption in the middle of its band, on the frame's line.
  const QFontMetricsF fm(font());
  const QRectF ink = fm.tightBoundingRect(title());
  // This centres the ink, not the font box: with band top 0, height 16 and ink from -10 to 2, the
  // baseline is 8+4=12, so the ink spans 2 to 14 around 8.
  const double baseline = caption.top() + caption.height() / 2.0 - (ink.top() + ink.bottom()) / 2.0;
  p.drawText(
      QPointF(caption.left() + (caption.width() - fm.horizontalAdvance(title())) / 2.0, baseline),
      title());
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
  // Pictures and empty texts are drawn by QLabel itself.
  if (!pixmap().isNull() || text().isEmpty()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  drawFrame(&p);
  p.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  const QFontMetricsF fm(font());
  const double width = std::max(1, contentsRect().width());
  layOut(width);
  const double lineHeight = this->lineHeight();
  double y = contentsRect().top();
  for (const auto& layout : layouts_) {
    if (layout->lineCount() == 0) y += lineHeight;
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      double x = contentsRect().left();
      const double room = width - line.naturalTextWidth();
      // Only a line narrower than the label is moved; an overlong line starts at the left edge.
      if (room > 0 && (alignment() & Qt::AlignHCenter)) x += room / 2;
      if (room > 0 && (alignment() & Qt::AlignRight)) x += room;
      // This centres the font height in the line's height; with a tight line height the offset is
      // negative.
      line.draw(&p, QPointF(x, y + (lineHeight - fm.height()) / 2));
      y += lineHeight;
    }
  }
}

void ChartWidget::setShape(std::vector<std::pair<int, int>> points, double dpi, unsigned fore,
                           unsigned back) {
  // An unchanged shape, dpi or colour causes no repaint.
  if (points == points_ && dpi == dpi_ && fore == fore_ && back == back_) return;
  points_ = std::move(points);
  dpi_ = dpi;
  fore_ = fore;
  back_ = back;
  update();
}

void ChartWidget::setPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void ChartWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QPolygon poly;
  // A custom painter gets these pixel points and the painter without the antialiasing hint set
  // below.
  for (const auto& [x, y] : points_) poly << QPoint(twipsToPixels(x, dpi_), twipsToPixels(y, dpi_));
  if (painter_) {
    painter_(p, poly, size());
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  // With fewer than two points nothing is drawn.
  if (poly.size() < 2) return;
  p.setPen(QPen(qcolor(fore_), 1.5));
  QColor fill = qcolor(fore_);
  // The fill uses the pen colour at an alpha of 90 out of 255.
  fill.setAlpha(90);
  p.setBrush(fill);
  p.drawPolygon(poly);
}

}  // namespace myu::ui
