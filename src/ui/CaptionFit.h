// The size at which a button's caption fits its button.
#pragma once

#include <QFont>
#include <QString>

namespace myu::ui {

// The point size at which a button's caption fits its room (kernel/ViewRules.h), measured once
// for each caption, font, starting size and room.
double fittedSize(const QFont& font, double size, const QString& caption, int room);

}  // namespace myu::ui
