/*
 * Paints the status form's radar chart: decorate hands the chart widget named "Picture1" the
 * static paintRadar. When the widget paints, paintRadar hands its corner points and size to
 * radarDrawing and draws what comes back: filled polygons first, then lines, then one optional
 * dot.
 */
#include "ui/StatusView.h"

#include <QPainter>
#include <QPen>

#include "status/RadarChart.h"

namespace myu::ui {

namespace {
QColor qcolour(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}
}  // namespace

void StatusView::decorate(const Control& control, QWidget* widget) {
  if (control.name != "Picture1") return;
  if (auto* chart = qobject_cast<ChartWidget*>(widget)) chart->setPainter(&StatusView::paintRadar);
}

// Points become plain int pairs, so radarDrawing needs no Qt.
void StatusView::paintRadar(QPainter& p, const QPolygon& points, const QSize& box) {
  std::vector<std::pair<int, int>> at;
  at.reserve(static_cast<size_t>(points.size()));
  for (const QPoint& point : points) at.emplace_back(point.x(), point.y());
  const RadarDrawing drawing = radarDrawing(at, box.width(), box.height());
  // No antialiasing, so edges and the single dot land on whole pixels.
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const RadarShape& shape : drawing.shapes) {
    QPolygon corners;
    for (const auto& [x, y] : shape.corners) corners << QPoint(x, y);
    p.setPen(QPen(qcolour(shape.edge), shape.edgeWidth));
    p.setBrush(qcolour(shape.fill));
    p.drawPolygon(corners);
  }
  // Lines are drawn without a fill left over from the last polygon.
  p.setBrush(Qt::NoBrush);
  for (const RadarLine& line : drawing.lines) {
    p.setPen(QPen(qcolour(line.colour), 1));
    p.drawLine(line.x1, line.y1, line.x2, line.y2);
  }
  if (drawing.dot) {
    p.setPen(QPen(qcolour(drawing.dotColour), 1));
    p.drawPoint(drawing.dotX, drawing.dotY);
  }
}

}  // namespace myu::ui
