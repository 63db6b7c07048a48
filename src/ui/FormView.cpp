/*
 * Makes the form's top-level window (title bar, close and minimise boxes), looks up the widgets
 * made for its controls and ends its link to the form. detach() drops the form pointer and stops
 * every timer; release() also hides the window and deletes it later, unless one of the view's own
 * actions is still running.
 */
#include "ui/FormView.h"

#include <QTimer>

#include "ui/Twips.h"

namespace myu::ui {

FormView::FormView(Form& form, QtWindowHost& host)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      form_(&form),
      host_(host) {
  setObjectName(QString::fromStdString(form.name()));
  // Closing the window does not delete it; release() decides when it goes.
  setAttribute(Qt::WA_DeleteOnClose, false);
}

FormView::~FormView() = default;

void FormView::detach() {
  form_ = nullptr;
  for (auto& [name, timer] : timers_) timer->stop();
}

void FormView::release() {
  detach();
  hide();
  released_ = true;
  // While one of the view's actions is still running (acting_ above zero), the view is not deleted
  // here; released_ records that it has been released.
  if (acting_ == 0) deleteLater();
}

QWidget* FormView::widget(const std::string& control) const {
  auto it = widgets_.find(control);
  // An unknown control name gives nullptr.
  return it == widgets_.end() ? nullptr : it->second;
}

double FormView::dpi() const {
  return logicalDpi(static_cast<const QWidget*>(this));
}

void FormView::decorate(const Control&, QWidget*) {}

}  // namespace myu::ui
