// FormView: a widget for each control, by its kind, wired to hand the owner's actions to the
// form.
#include "ui/FormView.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>

#include "kernel/UserInput.h"
#include "kernel/ViewRules.h"
#include "ui/QtConvert.h"

namespace myu::ui {

namespace {
bool isListKind(Kind kind) {
  return kind == Kind::List || kind == Kind::DirList || kind == Kind::FileList;
}
}  // namespace

void FormView::create() {
  if (form_ == nullptr) return;
  // Containers first: a control's widget is made inside its container's.
  for (const Form::ViewPlace& place : form_->viewOrder()) {
    const Control& c = form_->ctl(place.name);
    QWidget* parent = place.container.empty() ? this : widgets_.at(place.container);
    QWidget* w = makeWidget(c, parent);
    w->setObjectName(qs(place.name));
    widgets_[place.name] = w;
    made_.push_back(Made{place.name, w, &c, std::nullopt, 0});
    names_[w] = place.name;
    decorate(c, w);
  }
  if (form_->closeOnEscape) {
    // Escape does what the close box does, wherever the focus is in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
      if (form_ != nullptr &&
          keyAction(*form_, Kind::Window, Key::Escape, false, false) == KeyAction::Close)
        close();
    });
  }
  // Made hidden: the host gives it its owner and band before it first shows.
  holdShow_ = true;
  sync();
  holdShow_ = false;
  orderTabs();
}

QWidget* FormView::makeWidget(const Control& c, QWidget* parent) {
  const std::string name = c.name;
  QWidget* w = nullptr;
  if (c.kind == Kind::Button) {
    auto* b = new QPushButton(parent);
    connect(b, &QPushButton::clicked, this,
            [this, name] { actOn(name, [name](Form& f) { userClick(f, name); }); });
    w = b;
  } else if (c.kind == Kind::Label) {
    auto* l = new CaptionLabel(parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    w = l;
  } else if (c.kind == Kind::Picture || c.kind == Kind::Image) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w = l;
  } else if (c.kind == Kind::TextBox) {
    if (c.multiLine) {
      auto* t = new QPlainTextEdit(parent);
      connect(t, &QPlainTextEdit::textChanged, this, [this, name, t] {
        if (syncing_) return;
        const std::string text = t->toPlainText().toStdString();
        actOn(name, [name, text](Form& f) { userType(f, name, text); });
      });
      w = t;
    } else {
      auto* t = new QLineEdit(parent);
      connect(t, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        const std::string s = text.toStdString();
        actOn(name, [name, s](Form& f) { userType(f, name, s); });
      });
      w = t;
    }
  } else if (c.kind == Kind::Option) {
    auto* r = new QRadioButton(parent);
    r->setAutoExclusive(false);
    connect(r, &QRadioButton::clicked, this,
            [this, name] { actOn(name, [name](Form& f) { userClick(f, name); }); });
    w = r;
  } else if (c.kind == Kind::Check) {
    auto* k = new QCheckBox(parent);
    connect(k, &QCheckBox::clicked, this,
            [this, name] { actOn(name, [name](Form& f) { userClick(f, name); }); });
    w = k;
  } else if (c.kind == Kind::Combo) {
    // A drop-down combo: the owner picks an entry or types a text of his own.
    auto* k = new QComboBox(parent);
    k->setEditable(true);
    k->setInsertPolicy(QComboBox::NoInsert);
    connect(k, &QComboBox::activated, this, [this, name](int index) {
      actOn(name, [name, index](Form& f) { userSelect(f, name, index); });
    });
    connect(k, &QComboBox::currentIndexChanged, this, [this, name] { touched(name); });
    connect(k->lineEdit(), &QLineEdit::textEdited, this, [this, name](const QString& text) {
      const std::string s = text.toStdString();
      actOn(name, [name, s](Form& f) { userType(f, name, s); });
    });
    w = k;
  } else if (c.kind == Kind::DriveList) {
    // The places to look in, as a drop-down list one line high.
    auto* k = new QComboBox(parent);
    connect(k, &QComboBox::activated, this, [this, name](int index) {
      actOn(name, [name, index](Form& f) { userSelect(f, name, index); });
    });
    connect(k, &QComboBox::currentIndexChanged, this, [this, name] { touched(name); });
    w = k;
  } else if (isListKind(c.kind)) {
    auto* l = new QListWidget(parent);
    connect(l, &QListWidget::currentRowChanged, this, [this, name](int row) {
      if (syncing_) return;
      touched(name);
      if (row < 0) return;
      act([name, row](Form& f) { userSelect(f, name, row); });
    });
    connect(l, &QListWidget::itemDoubleClicked, this,
            [this, name] { actOn(name, [name](Form& f) { userDblClick(f, name); }); });
    l->viewport()->installEventFilter(this);
    names_[l->viewport()] = name;
    if (c.kind == Kind::DirList) {
      // Enter opens the selected folder, as a double click does.
      l->installEventFilter(this);
      names_[l] = name;
    }
    w = l;
  } else if (c.kind == Kind::Frame) {
    if (c.caption.empty()) {
      auto* f = new QFrame(parent);
      w = f;
    } else {
      w = new CaptionFrame(parent);
    }
  } else if (c.kind == Kind::Grid) {
    auto* t = new QTableWidget(parent);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setVisible(false);
    t->verticalHeader()->setVisible(false);
    connect(t, &QTableWidget::cellClicked, this, [this, name](int row, int) {
      actOn(name, [name, row](Form& f) {
        f.ctl(name).listIndex = row;
        userClick(f, name);
      });
    });
    connect(t, &QTableWidget::cellDoubleClicked, this,
            [this, name](int, int) { actOn(name, [name](Form& f) { userDblClick(f, name); }); });
    // Moving with the keys changes the row without a click: the next sync puts it back.
    connect(t, &QTableWidget::currentCellChanged, this, [this, name] { touched(name); });
    w = t;
  } else if (c.kind == Kind::Chart) {
    w = new ChartWidget(parent);
  } else {
    w = new QWidget(parent);
  }
  // Watched kinds for their clicks; buttons for Enter, option buttons for the arrow keys.
  if (watchedForClicks(c.kind) || c.kind == Kind::Button || c.kind == Kind::Option)
    w->installEventFilter(this);
  if (takesDrops(*form_, name)) {
    w->setAcceptDrops(true);
    w->installEventFilter(this);
    if (auto* l = qobject_cast<QListWidget*>(w)) l->viewport()->setAcceptDrops(true);
  }
  return w;
}

}  // namespace myu::ui
