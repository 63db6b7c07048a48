// The window of one core form. It builds a widget for each control by its kind (the
// control's name is the widget's object name), mirrors the control data onto the widgets at
// every sync(), runs one QTimer per form timer, and hands the owner's clicks, double clicks,
// right clicks, typing, list choices, drops, key presses and the close box to the form
// through UserInput.h. No game rule lives here.
//
// The core writes control fields directly, so the view keeps a copy of each control as its
// widget last showed it and, at a sync, does the widget work only for the controls that differ
// from their copy (after a timer tick typically one label or one picture). A widget the owner
// has just used (typed in, clicked, chosen in) is brought back to its control in full at the
// next sync, as is a widget inside a container whose palette or font has just changed.
//
// Keys, as on every desktop: Enter presses the focused button; Escape does what the close box
// does in a form that says so (Form::closeOnEscape); the arrow keys choose the next option
// button of its frame, as a click does; Tab runs through the controls in their order on
// screen.
//
// Pop-up menus: a control of kind "Menu" without a parent menu is a pop-up menu; its
// elements are the "Menu" controls whose parent it is ("-" as caption: a separator). The
// form asks for the pop-up by setting the menu control's value to 1 inside an event
// handler; the view then opens it at the mouse pointer and sets the value back to 0.
// Choosing an entry is a click on that entry.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPolygon>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "ui/FormWidgets.h"

class QTimer;
class QMenu;

namespace myu::ui {

class QtWindowHost;

class FormView : public QWidget {
  Q_OBJECT

 public:
  FormView(Form& form, QtWindowHost& host);
  ~FormView() override;

  Form* form() const { return form_; }
  // Builds the widgets of every control (the host calls it once, after construction).
  void create();
  // The form has gone: the view stops touching it.
  void detach();
  // The form has closed: the view detaches, hides and is deleted, once none of its own
  // handlers is running any more (one may be waiting inside a pause or a message box).
  void release();
  // Copies the form's control data onto the widgets (only what changed).
  void sync();
  // The controls whose widgets the last sync() brought up to date: for tests, which check
  // that a sync does only the work that changed.
  const std::vector<std::string>& lastSynced() const { return lastSynced_; }
  QWidget* widget(const std::string& control) const;
  double dpi() const;
  // True once the desktop has shown that it does not put this window where it is moved: every
  // move was answered with the window's place before the moves began.
  bool movesIgnored() const { return movesIgnored_; }

 protected:
  // Per-form views may add to the widget a control gets.
  virtual void decorate(const Control& control, QWidget* widget);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

  // Runs an owner's action on the form, then lets every window catch up.
  void act(const std::function<void(Form&)>& action);
  // The same for an action on the widget of that control, which the owner may have changed
  // (a tick, a row, a text): that widget is brought back to its control in full afterwards.
  void actOn(const std::string& control, const std::function<void(Form&)>& action);
  // The owner changed that control's widget: the next sync brings it back in full.
  void touched(const std::string& control);

 private:
  QWidget* makeWidget(const Control& c, QWidget* parent);
  // Brings a widget up to its control. `was` is the control as the widget last showed it at
  // the same dpi (nullptr: the widget is new or was touched; everything is applied). Returns
  // true when the widget's palette or font changed, which the widgets inside it inherit.
  bool syncControl(const Control& c, QWidget* w, const Control* was, double dpi);
  struct Made;
  // Syncs a control unless it equals its copy; records it in lastSynced_.
  bool syncIfChanged(Made& m, double dpi);
  void syncWindow();
  // A move of the window on screen has been asked of the desktop.
  void moveAsked();
  void syncTimers();
  void showPopups();
  // Tab goes through the controls in their order on screen: by rows from the top, each row
  // from the left.
  void orderTabs();
  // The option button `step` places after (before, when negative) that one in its frame,
  // round the end, is chosen as a click would choose it.
  void chooseNextOption(const std::string& option, int step);
  void popup(const std::string& menu);

  Form* form_;
  QtWindowHost& host_;
  std::map<std::string, QWidget*> widgets_;
  // The widgets in the order they were made, every container before what it holds, each with
  // its control (a form never removes one) and that control as the widget last showed it.
  struct Made {
    std::string name;
    QWidget* widget;
    const Control* control;
    std::optional<Control> shown;
    double dpi = 0;  // the dpi it was shown at
  };
  std::vector<Made> made_;
  std::map<std::string, QTimer*> timers_;
  std::map<QObject*, std::string> names_;
  std::vector<std::string> lastSynced_;
  int acting_ = 0;  // the owner's actions (and pop-up menus) of this view now running
  bool released_ = false;
  bool placed_ = false;
  int appliedLeft_ = -1, appliedTop_ = -1;
  std::optional<std::uint32_t> shownBack_;  // the window's own colour as last shown
  // Moves asked since the desktop last showed the window somewhere new, where it was then, and
  // how many of the desktop's answers since have kept it there.
  static constexpr int kUnmovedReports = 3;
  int askedMoves_ = 0;
  int reportsUnmoved_ = 0;
  QPoint movedFrom_;
  bool movesIgnored_ = false;
  bool syncing_ = false;
  bool holdShow_ = false;       // while it is made: a sync does not show it yet
  bool tabOrderStale_ = false;  // a widget has moved since the tab order was made
};

}  // namespace myu::ui
