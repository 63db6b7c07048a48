// FormView: noticing a desktop that does not put a window where it is moved (it places every
// window itself): every move asked of it is answered with the place the window had before.
#include "ui/FormView.h"

#include <QMoveEvent>

#include "ui/QtWindowHost.h"
#include "ui/Twips.h"

namespace myu::ui {

void FormView::moveAsked() {
  if (movesIgnored_) return;
  if (askedMoves_ == 0) {
    movedFrom_ = frameGeometry().topLeft();
    reportsUnmoved_ = 0;
  }
  ++askedMoves_;
}

void FormView::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Native Wayland tells a window nothing of where it is: the position it has stays.
  if (form_ == nullptr || syncing_ || !isVisible() || !QtWindowHost::windowsKnowTheirPlace())
    return;
  const QPoint at = frameGeometry().topLeft();
  if (askedMoves_ > 0) {
    // The desktop tells where the window really is. A desktop that places every window itself
    // answers each move with the place the window had before the moves began.
    if (at != movedFrom_) {
      askedMoves_ = 0;
    } else if (++reportsUnmoved_ >= kUnmovedReports && askedMoves_ >= kUnmovedReports) {
      movesIgnored_ = true;
    }
  }
  const double d = dpi();
  Control& me = form_->me();
  me.left = pixelsToTwips(at.x(), d);
  me.top = pixelsToTwips(at.y(), d);
  appliedLeft_ = me.left;
  appliedTop_ = me.top;
}

}  // namespace myu::ui
