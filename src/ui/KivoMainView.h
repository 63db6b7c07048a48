// The pet window's view: the generic form view plus the pop-up menu request and the
// window state (normal, minimised, maximised) that the pet window keeps, and another program's
// fullscreen window in front on the pet's monitor, where the display tells it.
#pragma once

#include <memory>

#include "ui/FormView.h"
#include "ui/X11FullscreenWatch.h"

namespace myu {
class frmKivoMain;
}

namespace myu::ui {

class KivoMainView : public FormView {
  Q_OBJECT

 public:
  KivoMainView(frmKivoMain& form, QtWindowHost& host);
  ~KivoMainView() override;

 protected:
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  frmKivoMain* pet_;
  std::unique_ptr<FullscreenWatch> fullscreen_;
};

}  // namespace myu::ui
