// The pictures of the controls, each file read once and kept in the pixmap cache.
#pragma once

#include <QPixmap>
#include <QString>

namespace myu::ui {

// The file to draw for a picture on a screen of `ratio` device pixels to a pixel
// (kernel/ViewRules.h: its @2x twin on a dense screen).
QString pictureFileFor(const QString& path, qreal ratio);

// A picture file as drawn (mirrored or not), read once: the pet's blink alternates two files
// every second and its poses come back, so each is kept in the pixmap cache by its path. On a
// HiDPI screen the @2x file is read and keeps its device pixel ratio, so that it is laid out at
// the size of the 1× picture with every device pixel its own. A file that cannot be read is
// tried again the next time it is asked for.
QPixmap pictureOf(const QString& path, bool mirrored, qreal ratio);

}  // namespace myu::ui
