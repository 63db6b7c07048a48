#include "ui/QtServices.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>
#include <QWindow>

#include "kernel/ViewRules.h"
#include "platform/MessageBoxStyle.h"
#include "ui/FormView.h"
#include "ui/QtWindowHost.h"

namespace myu::ui {
namespace {
QString qs(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A box belongs to the window it opens from (the desktop keeps it above that window, never
// with a hidden helper window), shares its band (none opens behind the on-top pet) and opens
// in the middle of that window's monitor. One the pet's own clock opens while another program
// has the focus leaves the focus there and asks for attention.
template <class Box>
class OwnedBox : public Box {
 public:
  OwnedBox() : Box(QtWindowHost::ownerWindow()), screen_(QtWindowHost::ownerScreen()) {
    const QWidget* owner = this->parentWidget();
    if (owner != nullptr && owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      this->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    quiet_ = QtWindowHost::boxOpensQuietly();
    this->setAttribute(Qt::WA_ShowWithoutActivating, quiet_);
  }

 protected:
  void showEvent(QShowEvent* event) override {
    Box::showEvent(event);  // lays the box out at its size
    if (event->spontaneous()) return;
    // A box of no window's goes onto its monitor first, then to its place: Qt 6.8 does not
    // take a move onto another monitor than the window's own (seen on the offscreen platform:
    // the box stayed on the first monitor at a size of Qt's own).
    QWindow* window = this->windowHandle();
    if (window != nullptr && screen_ != nullptr && window->screen() != screen_)
      window->setScreen(screen_);
    this->move(QtWindowHost::centredOn(screen_, this->frameSize()));
    if (quiet_) QApplication::alert(this);
  }

 private:
  bool quiet_ = false;
  QPointer<QScreen> screen_;
};

QMessageBox::Icon qtIcon(int icon) {
  switch (icon) {
    case mb::kCritical:
      return QMessageBox::Critical;
    case mb::kQuestion:
      return QMessageBox::Question;
    case mb::kExclamation:
      return QMessageBox::Warning;
    case mb::kInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}
// The width a dialog needs for its whole title in the window manager's title bar: the title in
// a title bar's font (bold, a quarter larger than the dialog's own, as window managers draw it),
// with room for the bar's icon and buttons.
int titleBarWidth(const QWidget& box) {
  QFont bar = box.font();
  bar.setBold(true);
  bar.setPointSizeF(bar.pointSizeF() * 1.25);
  return QFontMetrics(bar).horizontalAdvance(box.windowTitle()) +
         8 * QFontMetrics(box.font()).height();
}
}  // namespace

int QtDialogs::msgBox(const std::string& prompt, int style, const std::string& title) {
  if (beforeShow) beforeShow();
  const MsgBoxLayout layout = msgBoxLayout(style);
  OwnedBox<QMessageBox> box;
  box.setWindowTitle(qs(titleOr(title)));
  box.setText(qs(normaliseLineBreaks(prompt)));
  box.setTextFormat(Qt::PlainText);
  box.setIcon(qtIcon(layout.icon));
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // A message box sizes itself to its text: a spacer keeps it as wide as its title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(titleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  std::vector<std::pair<QAbstractButton*, int>> answers;
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const auto& b = layout.buttons[i];
    QPushButton* button = box.addButton(qs(b.caption), QMessageBox::ActionRole);
    answers.emplace_back(button, b.answer);
    if (static_cast<int>(i) == layout.defaultIndex) box.setDefaultButton(button);
    if (b.answer == layout.escapeAnswer) box.setEscapeButton(button);
  }
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (auto& [button, answer] : answers)
    if (button == clicked) return answer;
  return layout.escapeAnswer;
}

std::string QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) {
  if (beforeShow) beforeShow();
  OwnedBox<QInputDialog> box;
  box.setWindowTitle(qs(titleOr(title)));
  box.setLabelText(qs(normaliseLineBreaks(prompt)));
  box.setTextValue(qs(defaultText));
  box.setOkButtonText(QStringLiteral("OK"));
  box.setCancelButtonText(QStringLiteral("キャンセル"));
  box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  box.setMinimumWidth(titleBarWidth(box));
  if (box.exec() != QDialog::Accepted) return {};
  return box.textValue().toStdString();
}

DateTime QtClock::now() {
  const QDateTime t = QDateTime::currentDateTime();
  const QDate d = t.date();
  const QTime h = t.time();
  return DateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()};
}

std::int64_t QtClock::nowMs() {
  const QDateTime t = QDateTime::currentDateTime();
  const QDate d = t.date();
  const QTime h = t.time();
  return DateTime{d.year(), d.month(), d.day(), h.hour(), h.minute(), h.second()}.serialSeconds() *
             1000 +
         h.msec();
}

int QtShell::open(const std::string& path, const std::string& /*workingDirectory*/) {
  const QString file = qs(path);
  if (!QFileInfo::exists(file)) return 2;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(file)) ? 42 : 31;
}

std::string QtShell::desktopFolder() {
  QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (desktop.isEmpty()) desktop = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
  return desktop.toStdString();
}

}  // namespace myu::ui
