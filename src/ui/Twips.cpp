/*
 * Looks up a screen's logical DPI for twips conversion, falling back to 96 when there is no screen
 * or it reports no usable value.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace myu::ui {

double logicalDpi(const QScreen* screen) {
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96;
  const double dpi = screen->logicalDotsPerInchX();
  // A zero or negative reading also gives 96, so twips conversions never divide by zero.
  return dpi > 0 ? dpi : 96;
}

double logicalDpi(const QWidget* widget) {
  return logicalDpi(widget != nullptr ? widget->screen() : nullptr);
}

}  // namespace myu::ui
