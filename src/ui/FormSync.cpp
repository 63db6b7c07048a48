// FormView: the form's control data copied onto the window and its widgets, only what changed
// since the last sync; the form's timers run as it says.
#include "ui/FormView.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "platform/MessageBoxStyle.h"
#include "ui/CaptionFit.h"
#include "ui/PictureCache.h"
#include "ui/QtConvert.h"
#include "ui/QtWindowHost.h"
#include "ui/Twips.h"

namespace myu::ui {

namespace {
const char* kPictureProperty = "myuPicture";
const char* kCursorProperty = "myuCursor";
}  // namespace

void FormView::sync() {
  if (form_ == nullptr) return;
  syncing_ = true;
  syncWindow();
  lastSynced_.clear();
  const double d = dpi();
  // Containers before what they hold (the order the widgets were made in): a widget inherits
  // its container's palette and font where it has none of its own, so when a container's
  // change, the widgets inside take their control's again, later in the same pass.
  for (Made& m : made_) {
    if (!syncIfChanged(m, d)) continue;
    const QList<QWidget*> inside = m.widget->findChildren<QWidget*>();
    for (Made& other : made_)
      if (inside.contains(other.widget)) other.shown.reset();
  }
  syncTimers();
  syncing_ = false;
  if (tabOrderStale_) orderTabs();
}

bool FormView::syncIfChanged(Made& m, double dpi) {
  const Control& c = *m.control;
  const Control* was = m.shown && m.dpi == dpi ? &*m.shown : nullptr;
  if (was != nullptr && *was == c) return false;
  const bool restyled = syncControl(c, m.widget, was, dpi);
  m.shown = c;
  m.dpi = dpi;
  lastSynced_.push_back(m.name);
  // A container's first palette and font reach what it holds at their own first sync.
  return restyled && was != nullptr;
}

void FormView::touched(const std::string& control) {
  if (syncing_) return;
  for (Made& m : made_)
    if (m.name == control) m.shown.reset();
}

void FormView::syncWindow() {
  Control& me = form_->me();
  const QString title = qs(titleOr(me.caption));
  if (windowTitle() != title) setWindowTitle(title);
  if (shownBack_ != me.backColor) {
    // A window of its own colour shows it behind its controls; one that keeps the default
    // white shows the style's window colour.
    const std::optional<std::uint32_t> own = ownWindowColour(me);
    QPalette pal = palette();
    pal.setColor(QPalette::Window,
                 own ? qcolor(*own) : QApplication::palette().color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(true);
    shownBack_ = me.backColor;
  }
  const double d = dpi();
  if (const std::optional<TwipsSize> in = insideSize(me)) {
    const QSize inside(twipsToPixels(in->width, d), twipsToPixels(in->height, d));
    if (size() != inside || minimumSize() != inside) setFixedSize(inside);
  }
  const bool want = windowShows(*form_);
  const bool showing = want && !isVisible();
  // A window shown again is put back where it was, frame and all, so that no desktop moves it
  // by the size of its frame at every show.
  if (!placed_ || me.left != appliedLeft_ || me.top != appliedTop_ || showing) {
    if (opensInTheMiddle(me, placed_)) {
      // No position of its own: the middle of the monitor of the window it opens from. That is
      // its place from now on: shown again before the desktop has told where it put it (a
      // change of the window's type, or of "on top" while it is hidden, makes it anew), it
      // comes back there, not to the corner.
      const QSize outer =
          size() + QSize(twipsToPixels(kFrameWidthTwips, d), twipsToPixels(kFrameHeightTwips, d));
      const QPoint at = QtWindowHost::centredOn(QtWindowHost::ownerScreen(this), outer);
      move(at);
      me.left = pixelsToTwips(at.x(), d);
      me.top = pixelsToTwips(at.y(), d);
    } else {
      const QPoint to(twipsToPixels(me.left, d), twipsToPixels(me.top, d));
      if (placed_ && isVisible() && frameGeometry().topLeft() != to) moveAsked();
      move(to);
    }
    placed_ = true;
    appliedLeft_ = me.left;
    appliedTop_ = me.top;
  }
  if (want != isVisible() && !(want && holdShow_)) setVisible(want);
}

bool FormView::syncControl(const Control& c, QWidget* w, const Control* was, double d) {
  bool restyled = false;
  if (c.width > 0 && c.height > 0) {
    const QRect r(twipsToPixels(c.left, d), twipsToPixels(c.top, d), twipsToPixels(c.width, d),
                  twipsToPixels(c.height, d));
    if (w->geometry() != r) {
      w->setGeometry(r);
      tabOrderStale_ = true;
    }
  } else {
    const QPoint p(twipsToPixels(c.left, d), twipsToPixels(c.top, d));
    if (w->pos() != p) {
      w->move(p);
      tabOrderStale_ = true;
    }
    w->adjustSize();
  }
  if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
  const QString tip = qs(c.tooltip);
  if (w->toolTip() != tip) w->setToolTip(tip);

  // Colours and font, made again only when what they are made of has changed.
  if (was == nullptr || was->foreColor != c.foreColor || was->backColor != c.backColor ||
      was->value != c.value) {
    QPalette pal = w->palette();
    const QColor fore = qcolor(c.foreColor), back = qcolor(c.backColor);
    // A disabled control keeps the style's greyed text, so that it looks disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      pal.setColor(group, QPalette::WindowText, fore);
      pal.setColor(group, QPalette::ButtonText, fore);
      pal.setColor(group, QPalette::Text, fore);
    }
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::Base, back);
    if (c.kind == Kind::Check && c.value == 2) {
      // A greyed check box: a grey tick on a grey box, as the platform draws it.
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Text, QColor(128, 128, 128));
        pal.setColor(group, QPalette::Base, QColor(224, 224, 224));
      }
    }
    if (pal != w->palette()) {
      w->setPalette(pal);
      restyled = true;
    }
  }
  const bool fill = c.opaque && c.kind != Kind::Button;
  if (w->autoFillBackground() != fill) w->setAutoFillBackground(fill);
  const bool isButton = c.kind == Kind::Button;
  if (was == nullptr || was->fontSize != c.fontSize || was->fontBold != c.fontBold ||
      (isButton && (was->caption != c.caption || was->width != c.width))) {
    QFont f = w->font();
    double size = c.fontSize > 0 ? c.fontSize : f.pointSizeF();
    if (isButton) {
      // A caption wider than its button gets a smaller font rather than being cut.
      QFont probe = f;
      probe.setBold(c.fontBold);
      size = fittedSize(probe, size, qs(c.caption), captionRoom(w->width(), d));
    }
    if (f.pointSizeF() != size || f.bold() != c.fontBold) {
      f.setPointSizeF(size);
      f.setBold(c.fontBold);
      w->setFont(f);
      restyled = true;
    }
  }

  const QString caption = qs(c.caption);
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    if (b->text() != caption) b->setText(caption);
  } else if (auto* k = qobject_cast<QCheckBox*>(w)) {
    if (k->text() != caption) k->setText(caption);
    // Greyed (2) shows as a tick too; its grey comes from the palette above.
    const Qt::CheckState state = c.value != 0 ? Qt::Checked : Qt::Unchecked;
    if (k->checkState() != state) k->setCheckState(state);
  } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
    if (r->text() != caption) r->setText(caption);
    if (r->isChecked() != (c.value == 1)) r->setChecked(c.value == 1);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (g->title() != caption) g->setTitle(caption);
  } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
    const QString text = qs(c.text);
    if (e->text() != text) e->setText(text);
    if (e->isReadOnly() != c.locked) e->setReadOnly(c.locked);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    const QString text = qs(c.text);
    if (t->toPlainText() != text) t->setPlainText(text);
    if (t->isReadOnly() != c.locked) t->setReadOnly(c.locked);
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    const QStringList items = toQStringList(c.items);
    QStringList now;
    for (int i = 0; i < cb->count(); ++i) now << cb->itemText(i);
    if (now != items) {
      cb->clear();
      cb->addItems(items);
      // The drop-down shows its entries whole (a place with its path), however narrow the box.
      if (c.kind == Kind::DriveList)
        cb->view()->setMinimumWidth(cb->view()->sizeHintForColumn(0) +
                                    cb->view()->verticalScrollBar()->sizeHint().width());
    }
    if (cb->currentIndex() != c.listIndex) cb->setCurrentIndex(c.listIndex);
    if (cb->isEditable()) {
      // The text box part shows the control's text, which need not be one of the entries.
      const QString text = qs(c.text);
      if (cb->currentText() != text) cb->setEditText(text);
      if (cb->lineEdit() != nullptr && cb->lineEdit()->isReadOnly() != c.locked)
        cb->lineEdit()->setReadOnly(c.locked);
    }
  } else if (auto* l = qobject_cast<QListWidget*>(w)) {
    const QStringList items = toQStringList(c.items);
    QStringList now;
    for (int i = 0; i < l->count(); ++i) now << l->item(i)->text();
    if (now != items) {
      l->clear();
      l->addItems(items);
    }
    if (l->currentRow() != c.listIndex) l->setCurrentRow(c.listIndex);
  } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
    // The first row of cells is the grid's fixed header row; the table's rows, and listIndex,
    // count the rows below it.
    int cols = 0;
    for (const auto& row : c.cells) cols = std::max(cols, static_cast<int>(row.size()));
    const int rows = std::max(static_cast<int>(c.cells.size()) - 1, 0);
    if (t->rowCount() != rows) t->setRowCount(rows);
    if (t->columnCount() != cols) t->setColumnCount(cols);
    QStringList header;
    if (!c.cells.empty())
      for (const auto& text : c.cells.front()) header << qs(text);
    t->setHorizontalHeaderLabels(header);
    t->horizontalHeader()->setVisible(!c.cells.empty());
    for (int col = 0; col < cols && col < static_cast<int>(c.columnWidths.size()); ++col) {
      const int px = twipsToPixels(c.columnWidths[static_cast<size_t>(col)], d);
      if (t->columnWidth(col) != px) t->setColumnWidth(col, px);
    }
    for (int r = 0; r < rows; ++r) {
      const auto& row = c.cells[static_cast<size_t>(r) + 1];
      for (int col = 0; col < cols; ++col) {
        const QString text =
            col < static_cast<int>(row.size()) ? qs(row[static_cast<size_t>(col)]) : QString();
        QTableWidgetItem* item = t->item(r, col);
        if (item == nullptr) {
          t->setItem(r, col, new QTableWidgetItem(text));
        } else if (item->text() != text) {
          item->setText(text);
        }
      }
    }
    if (c.listIndex >= 0 && c.listIndex < rows && t->currentRow() != c.listIndex)
      t->selectRow(c.listIndex);
  } else if (auto* chart = qobject_cast<ChartWidget*>(w)) {
    chart->setShape(c.points, d, c.foreColor, c.backColor);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    if (c.kind == Kind::Label) {
      const QString shown = qs(normaliseLineBreaks(c.caption));
      if (l->text() != shown) l->setText(shown);
    } else {
      const QString path = qs(c.picture);
      // The file and the way it is drawn: a change of either loads the picture anew.
      const QString shown =
          c.mirrored && !path.isEmpty() ? QStringLiteral("mirrored:") + path : path;
      if (w->property(kPictureProperty).toString() != shown) {
        w->setProperty(kPictureProperty, shown);
        l->setPixmap(pictureOf(path, c.mirrored, w->devicePixelRatioF()));
      }
      if (l->hasScaledContents() != c.stretch) l->setScaledContents(c.stretch);
    }
  }
  // Pictures, images and labels: no border, or a single line in the foreground colour, with
  // a stretched picture inside it.
  if (c.kind == Kind::Picture || c.kind == Kind::Image || c.kind == Kind::Label) {
    if (auto* frame = qobject_cast<QFrame*>(w)) {
      const int style = c.borderStyle == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame;
      if (frame->frameStyle() != style || frame->lineWidth() != 1) {
        frame->setFrameStyle(style);
        frame->setLineWidth(1);
      }
    }
  }

  // Cursor: image n of the form's cursor pictures ("imgIcon(n)"), else a stock shape.
  if (w->property(kCursorProperty).toInt() != c.cursor + 1) {
    w->setProperty(kCursorProperty, c.cursor + 1);
    if (c.cursor < 0) {
      w->unsetCursor();
    } else {
      const std::string picture = cursorPicture(*form_, c.cursor);
      QPixmap pm;
      if (!picture.empty()) {
        const QString path = qs(picture);
        const QString file = pictureFileFor(path, w->devicePixelRatioF());
        pm.load(file);
        pm.setDevicePixelRatio(file == path ? 1.0 : 2.0);
      }
      if (!pm.isNull()) {
        // Bitmaps have no transparency: the colour of the top-left pixel is see-through.
        pm.setMask(pm.createMaskFromColor(pm.toImage().pixelColor(0, 0), Qt::MaskInColor));
        w->setCursor(QCursor(pm, 0, 0));
      } else {
        const StockCursor shape = stockCursor(c.cursor);
        w->setCursor(shape == StockCursor::Cross ? Qt::CrossCursor
                     : shape == StockCursor::No  ? Qt::ForbiddenCursor
                                                 : Qt::PointingHandCursor);
      }
    }
  }
  if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
  return restyled;
}

void FormView::syncTimers() {
  for (Form::Timer* t : form_->timers()) {
    QTimer*& q = timers_[t->name];
    if (q == nullptr) {
      q = new QTimer(this);
      const std::string name = t->name;
      connect(q, &QTimer::timeout, this,
              [this, name] { act([name](Form& f) { userTimer(f, name); }); });
    }
    const int interval = runningInterval(*t);
    const bool on = interval > 0;
    if (on && q->interval() != interval) q->setInterval(interval);
    if (on && !q->isActive()) q->start();
    if (!on && q->isActive()) q->stop();
  }
}

}  // namespace myu::ui
