/*
 * Loads control pictures through Qt's global pixmap cache, keyed by the resolved file name with a
 * separate prefix for mirrored copies, so a file and its mirror image are cached apart. A load
 * that fails is not cached.
 */
#include "ui/PictureCache.h"

#include <QImage>
#include <QPixmapCache>

#include "kernel/ViewRules.h"
#include "ui/QtConvert.h"

namespace myu::ui {

QString pictureFileFor(const QString& path, qreal ratio) {
  return qs(myu::pictureFileFor(path.toStdString(), ratio));
}

QPixmap pictureOf(const QString& path, bool mirrored, qreal ratio) {
  if (path.isEmpty()) return {};
  const QString file = pictureFileFor(path, ratio);
  const QString key = (mirrored ? QStringLiteral("myu/mirrored:") : QStringLiteral("myu/")) + file;
  QPixmap pm;
  if (QPixmapCache::find(key, &pm)) return pm;
  QImage image;
  image.load(file);
  if (image.isNull()) return {};
  if (mirrored) image = image.mirrored(true, false);
  // Any file other than the path asked for is given 2 device pixels per pixel, whatever ratio was
  // passed in.
  image.setDevicePixelRatio(file == path ? 1.0 : 2.0);
  pm = QPixmap::fromImage(image);
  QPixmapCache::insert(key, pm);
  return pm;
}

}  // namespace myu::ui
