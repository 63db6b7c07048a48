/*
 * Measures a caption's width at trial point sizes through fittedCaptionSize and keeps each answer
 * in a process-wide table keyed by font, starting size, room and caption.
 */
#include "ui/CaptionFit.h"

#include <QFontMetricsF>
#include <QHash>

#include "kernel/ViewRules.h"

namespace myu::ui {

double fittedSize(const QFont& font, double size, const QString& caption, int room) {
  static QHash<QString, double> fitted;
  const QString key = font.key() + QLatin1Char('|') + QString::number(size) + QLatin1Char('|') +
                      QString::number(room) + QLatin1Char('|') + caption;
  if (auto it = fitted.constFind(key); it != fitted.constEnd()) return it.value();
  QFont probe = font;
  size = fittedCaptionSize(size, room, [&](double points) {
    probe.setPointSizeF(points);
    return QFontMetricsF(probe).horizontalAdvance(caption);
  });
  // The whole table is dropped once it passes 1000 entries, which bounds its memory at the cost of
  // measuring again.
  if (fitted.size() > 1000) fitted.clear();
  fitted.insert(key, size);
  return size;
}

}  // namespace myu::ui
