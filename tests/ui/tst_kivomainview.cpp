// The pet window in its own view: the right button on the pet opens the pop-up menu the
// window asks for, an entry reaches the window's menu handler, and the view reports
// minimising back to the window.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "kernel/Game.h"
#include "kernel/UserInput.h"
#include "petwindow/frmKivoMain.h"
#include "support/ui/UiGame.h"
#include "ui/KivoMainView.h"
#include "ui/QtWindowHost.h"

using namespace myu;

class KivoMainViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::UiGame> t_;

 private slots:
  void init() {
    t_ = std::make_unique<test::UiGame>();
    t_->preparePetWindow();
  }
  void cleanup() { t_.reset(); }

  void theRightButtonOnThePetOpensTheWindowsMenu() {
    auto& pet = t_->game().form<frmKivoMain>();
    pet.setWindowMode(0);
    t_->game().show(pet);
    auto* view = qobject_cast<ui::KivoMainView*>(t_->host().viewOf(pet));
    QVERIFY(view != nullptr);
    QCOMPARE(view->windowTitle(), QStringLiteral("ミュルカ"));
    const int widthBefore = pet.me().width;
    // The desktop's autostart entry is there: the entry shows ticked.
    t_->scripted.autostart.present = true;

    QStringList captions;
    QStringList ticked;
    QTimer::singleShot(0, this, [&captions, &ticked] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* a : menu->actions()) {
        if (!a->isSeparator()) captions << a->text();
        if (a->isChecked()) ticked << a->text();
      }
      menu->setActiveAction(menu->actions().first());  // "メニュー表示切り替え"
      QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mousePress(view->findChild<QLabel*>(QStringLiteral("Picture1")), Qt::RightButton);

    QCOMPARE(captions.size(), 9);  // eleven entries, two of them separators
    QCOMPARE(captions.first(), QStringLiteral("メニュー表示切り替え"));
    // The start with the desktop after the speech-text style, before the separator.
    QCOMPARE(captions.at(4), QStringLiteral("メッセージボックス"));
    QCOMPARE(captions.at(5), QStringLiteral("ログイン時に起動する"));
    QCOMPARE(captions.at(6), QStringLiteral("ミュルカについて"));
    QCOMPARE(ticked, QStringList{QStringLiteral("ログイン時に起動する")});
    QCOMPARE(captions.last(), QStringLiteral("終了"));
    QVERIFY(pet.popupRequested >= 1);
    // The layout moved on: the window is now the picture with speech, narrower.
    QVERIFY(pet.me().width < widthBefore);
  }

  // "詳細ステータスを見る" is made smaller to fit its button, but never below 6 points: the same
  // size as the Win32 view's.
  void theStatusButtonsCaptionStaysReadable() {
    auto& pet = t_->game().form<frmKivoMain>();
    t_->game().show(pet);
    auto* button = t_->host().viewOf(pet)->findChild<QPushButton*>(QStringLiteral("Command8"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("詳細ステータスを見る"));
    const double size = button->font().pointSizeF();
    qInfo("詳細ステータスを見る: %.1f pt", size);
    QVERIFY(size >= 6 && size < 9);
  }

  // The behaviour options: an arrow key chooses the next option (the previous one up and left,
  // round the ends) and runs its handler, as a click does: the pet's message and pose follow.
  void arrowKeysChooseTheNextBehaviourOption() {
    auto& pet = t_->game().form<frmKivoMain>();
    t_->game().show(pet);
    ui::FormView* view = t_->host().viewOf(pet);
    QVERIFY(view != nullptr);
    userClick(pet, "fldMENU(0)");
    t_->host().syncAll();
    struct Step {
      Qt::Key key;
      int chosen;
      const char* message;  // the start of the pet's message after it
    } steps[] = {{Qt::Key_Down, 1, "さぁ、よい子はお勉強の時間ですよ。"},
                 {Qt::Key_Right, 2, "ぴよに ほおずり。"},
                 {Qt::Key_Up, 1, "さぁ、よい子はお勉強の時間ですよ。"},
                 {Qt::Key_Left, 0, "げんざい休憩中です"},
                 {Qt::Key_Up, 5, "おもちゃを与えました。"}};
    for (const Step& step : steps) {
      QWidget* focused = nullptr;
      for (int i = 0; i < 6; ++i)
        if (pet.fldMENU[i].value == 1) focused = view->widget("fldMENU(" + std::to_string(i) + ")");
      QVERIFY(focused != nullptr);
      QTest::keyClick(focused, step.key);
      for (int i = 0; i < 6; ++i) QCOMPARE(pet.fldMENU[i].value, i == step.chosen ? 1 : 0);
      QVERIFY2(t_->game().st.petMessage.rfind(step.message, 0) == 0,
               t_->game().st.petMessage.c_str());
      auto* shown = qobject_cast<QAbstractButton*>(
          view->widget("fldMENU(" + std::to_string(step.chosen) + ")"));
      QVERIFY(shown != nullptr && shown->isChecked());
    }
  }

  void minimisingIsReportedToThePetWindow() {
    auto& pet = t_->game().form<frmKivoMain>();
    t_->game().show(pet);
    QWidget* view = t_->host().viewOf(pet);
    view->setWindowState(Qt::WindowMinimized);
    QCOMPARE(pet.windowState, 1);
    view->setWindowState(Qt::WindowNoState);
    QCOMPARE(pet.windowState, 0);
  }
};

QTEST_MAIN(KivoMainViewTest)
#include "tst_kivomainview.moc"
