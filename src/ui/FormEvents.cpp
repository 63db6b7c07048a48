// FormView: the owner's clicks, keys, drops, pop-up menus and the close box handed to the form,
// and the order Tab runs through the controls.
#include "ui/FormView.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include "kernel/Menus.h"
#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "ui/QtConvert.h"
#include "ui/QtWindowHost.h"

namespace myu::ui {

void FormView::orderTabs() {
  // Cleared before the walk so a sync during it can mark the order stale again.
  tabOrderStale_ = false;
  QWidget* last = nullptr;
  for (const std::string& name : tabOrder(*form_)) {
    QWidget* w = widget(name);
    // Skipped names leave the chain unbroken: A, B without Tab focus, then C gives A followed by
    // C.
    if (w == nullptr || (w->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (last != nullptr) QWidget::setTabOrder(last, w);
    last = w;
  }
}

void FormView::chooseNextOption(const std::string& option, int step) {
  const std::string next = nextOption(*form_, option, step);
  // An empty name means there is no option to move to, and nothing happens.
  if (next.empty()) return;
  if (QWidget* w = widget(next)) w->setFocus(Qt::TabFocusReason);
  // Focus moves first, then actOn forgets the new option's shown copy so the following sync
  // rewrites its widget.
  actOn(next, [next](Form& f) { userClick(f, next); });
}

void FormView::act(const std::function<void(Form&)>& action) {
  if (form_ == nullptr) return;
  // The form may close inside the action, while this view's handler is still on the stack:
  // the view stays until it returns.
  runViewAction(*form_, acting_, action);
  // Every view is synced after the action, since one action may change other forms too.
  host_.syncAll();
  if (released_) {
    // A view released inside the action is deleted only once no outer action is still running, and
    // then by deleteLater so the current handler can return.
    if (acting_ == 0) deleteLater();
    return;
  }
  if (form_ != nullptr) showPopups();
}

void FormView::actOn(const std::string& control, const std::function<void(Form&)>& action) {
  // Forgetting the shown copy makes the next sync compare against nothing and write the whole
  // control again, including state the widget changed on its own.
  for (Made& m : made_)
    if (m.name == control) m.shown.reset();
  act(action);
}

void FormView::showPopups() {
  const std::string menu = takePopupRequest(*form_);
  if (!menu.empty()) popup(menu);
}

void FormView::popup(const std::string& menu) {
  QMenu m(this);
  m.setObjectName(qs(menu));
  std::map<QAction*, std::string> entries;
  // Held in a std::function so the lambda can call itself for submenus; only plain entries go into
  // the map.
  std::function<void(QMenu*, const std::vector<MenuEntry>&)> fill =
      [&](QMenu* into, const std::vector<MenuEntry>& list) {
        for (const MenuEntry& e : list) {
          if (e.separator) {
            into->addSeparator();
          } else if (e.submenu) {
            QMenu* sub = into->addMenu(qs(e.caption));
            sub->setEnabled(e.enabled);
            fill(sub, e.entries);
          } else {
            QAction* a = into->addAction(qs(e.caption));
            a->setObjectName(qs(e.name));
            a->setEnabled(e.enabled);
            // Only a checked entry is made checkable, so unchecked ones show no tick box.
            a->setCheckable(e.checked);
            a->setChecked(e.checked);
            entries[a] = e.name;
          }
        }
      };
  fill(&m, menuEntries(*form_, menu));
  // The menu runs its own event loop; counting it as acting keeps a release during it from
  // deleting this view underneath.
  ++acting_;
  QAction* chosen = m.exec(QCursor::pos());
  --acting_;
  if (released_) {
    if (acting_ == 0) deleteLater();
    return;
  }
  // A dismissed menu, or a form gone while it was open, does nothing.
  if (chosen == nullptr || form_ == nullptr) return;
  auto it = entries.find(chosen);
  if (it == entries.end()) return;
  const std::string entry = it->second;
  act([entry](Form& f) { userClick(f, entry); });
}

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  auto it = names_.find(watched);
  // Only the view's own named widgets, and only while a form is attached, are handled; the rest go
  // on as usual.
  if (it == names_.end() || form_ == nullptr) return QWidget::eventFilter(watched, event);
  const std::string name = it->second;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::RightButton && rightClickReachesForm(form_->ctl(name).kind)) {
        act([name](Form& f) { userClick(f, name, 2); });
        // Returning true keeps the widget itself from seeing the event.
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      auto* w = qobject_cast<QWidget*>(watched);
      // A release counts only inside the widget, so pressing and dragging out cancels the click.
      if (me->button() == Qt::LeftButton && w != nullptr && w->rect().contains(me->pos()) &&
          watchedForClicks(form_->ctl(name).kind)) {
        act([name](Form& f) { userClick(f, name); });
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      const int k = ke->key();
      const Key key = k == Qt::Key_Return || k == Qt::Key_Enter ? Key::Enter
                      : k == Qt::Key_Escape                     ? Key::Escape
                      : k == Qt::Key_Left                       ? Key::Left
                      : k == Qt::Key_Right                      ? Key::Right
                      : k == Qt::Key_Up                         ? Key::Up
                      : k == Qt::Key_Down                       ? Key::Down
                                                                : Key::Other;
      // The keypad's Enter comes with the keypad modifier, which is no modifier of the owner's.
      const bool modified = (ke->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
      switch (keyAction(*form_, form_->ctl(name).kind, key, modified, false)) {
        case KeyAction::Open:
          act([name](Form& f) { userDblClick(f, name); });
          return true;
        case KeyAction::Press:
          // As Space presses it.
          if (auto* b = qobject_cast<QPushButton*>(watched); b != nullptr && b->isEnabled())
            b->click();
          return true;
        case KeyAction::Previous:
        case KeyAction::Next:
          // Down and Right step forward, Up and Left back.
          chooseNextOption(name, key == Key::Down || key == Key::Right ? 1 : -1);
          return true;
        // These fall through to Qt's own handling.
        case KeyAction::Close:  // the window's shortcut closes it
        case KeyAction::None:
          break;
      }
      break;
    }
    case QEvent::MouseButtonDblClick: {
      if (watchedForClicks(form_->ctl(name).kind)) {
        act([name](Form& f) { userDblClick(f, name); });
        return true;
      }
      break;
    }
    case QEvent::DragEnter: {
      auto* de = static_cast<QDragEnterEvent*>(event);
      if (de->mimeData()->hasUrls()) {
        de->acceptProposedAction();
        return true;
      }
      break;
    }
    case QEvent::DragMove: {
      static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* de = static_cast<QDropEvent*>(event);
      std::vector<std::string> files;
      for (const QUrl& url : de->mimeData()->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
      de->acceptProposedAction();
      // Only local files are passed on; a drop of none is still accepted and ignored.
      if (!files.empty()) act([name, files](Form& f) { userDrop(f, name, files); });
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FormView::closeEvent(QCloseEvent* event) {
  if (form_ == nullptr) {
    event->accept();
    return;
  }
  bool closed = false;
  // The action runs synchronously, so closed is set before it is read; the form's answer decides
  // whether the window closes.
  act([&closed](Form& f) { closed = userClose(f); });
  if (closed) {
    event->accept();
  } else {
    event->ignore();
  }
}

void FormView::keyPressEvent(QKeyEvent* event) {
  if (form_ != nullptr && formTakesTyping(*form_, Kind::Window)) {
    int key = event->key();
    const QString text = event->text();
    // The typed character's code wins over Qt's key code, e.g. a plain a gives 97 rather than
    // Qt::Key_A; keys with no text keep the Qt code.
    if (!text.isEmpty()) key = text.at(0).unicode();
    act([key](Form& f) { userKey(f, key); });
    return;
  }
  // When the form does not take typing, the key goes to Qt's default handling.
  QWidget::keyPressEvent(event);
}

}  // namespace myu::ui
