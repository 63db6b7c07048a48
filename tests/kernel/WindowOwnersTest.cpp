// Which window owns which, as both hosts apply it: a window opens from the window whose
// handler runs (the pet window when none does), keeps that owner while it is open, is handed
// on when it goes; it belongs in the always-on-top band with an on-top owner; what a clock
// tick opens opens quietly.
#include <gtest/gtest.h>

#include "kernel/Game.h"
#include "kernel/UserInput.h"
#include "petwindow/frmKivoMain.h"
#include "support/TestGame.h"

namespace myu {
namespace {

class frmOwned : public Form {
 public:
  static constexpr const char* kName = "frmOwned";
  explicit frmOwned(Game& g) : Form(g, kName) {}
};

// A window with a button that opens frmOwned, a clock that opens it, and a button that asks a
// box's owner after closing itself.
class frmOpener : public Form {
 public:
  static constexpr const char* kName = "frmOpener";
  explicit frmOpener(Game& g) : Form(g, kName) {
    on(Open, Event::Click, [this](const EventArgs&) { game().show(game().form<frmOwned>()); });
    on(CloseAndAsk, Event::Click, [this](const EventArgs&) {
      game().unload(*this);
      // What the form saw is kept outside it: a closed form is destroyed once the click ends.
      closedWhileAsking = closed;
      boxOwnerAfterClosing = game().boxOwner();
      clockWhileClosing = game().openingByClock();
    });
    addTimer("Clock", 1000, [this] {
      game().show(game().form<frmOwned>());
      boxOwner = game().boxOwner();
      clockWhileAsking = game().openingByClock();
    });
  }
  Control& Open = add(Kind::Button, "Open");
  Control& CloseAndAsk = add(Kind::Button, "CloseAndAsk");
  Form* boxOwner = nullptr;
  bool clockWhileAsking = false;
  static inline bool closedWhileAsking = false;
  static inline Form* boxOwnerAfterClosing = nullptr;
  static inline bool clockWhileClosing = true;
};

class WindowOwnersTest : public ::testing::Test {
 protected:
  WindowOwnersTest() {
    pet.shown = true;  // on screen, as its start leaves it
    pet.onTop = true;
  }
  test::TestGame tg;
  Game& g = tg.game();
  frmKivoMain& pet = g.form<frmKivoMain>();
};

TEST_F(WindowOwnersTest, AWindowOpensFromTheWindowWhoseHandlerRunsElseFromThePet) {
  auto& opener = g.form<frmOpener>();
  g.show(opener);  // no handler runs: from the pet window
  EXPECT_EQ(opener.owner, frmKivoMain::kName);
  EXPECT_FALSE(opener.openedByClock);
  EXPECT_EQ(g.ownerOf(pet), nullptr) << "the pet window opens from none";

  userClick(opener, "Open");
  auto& owned = g.form<frmOwned>();
  EXPECT_TRUE(owned.shown);
  EXPECT_EQ(owned.owner, frmOpener::kName);
  EXPECT_FALSE(owned.openedByClock) << "an owner's click";

  // Shown again later from nowhere, it keeps the window it opened from.
  g.hide(owned);
  g.show(owned);
  EXPECT_EQ(owned.owner, frmOpener::kName);
  EXPECT_EQ(g.ownerOf(owned), &opener);

  // Its owner gone, it belongs to its owner's owner.
  g.unload(opener);
  EXPECT_EQ(g.ownerOf(owned), &pet);
  g.hide(owned);
  g.show(owned);
  EXPECT_EQ(owned.owner, frmKivoMain::kName);
}

TEST_F(WindowOwnersTest, OnlyAnOpenPetOwnsAWindowOpenedFromNowhere) {
  pet.shown = false;
  auto& owned = g.form<frmOwned>();
  g.show(owned);
  EXPECT_EQ(owned.owner, "");
  EXPECT_EQ(g.boxOwner(), nullptr);
  EXPECT_FALSE(g.inTopBand(owned));
}

TEST_F(WindowOwnersTest, WindowsOfAnOnTopOwnerBelongInTheTopBand) {
  auto& opener = g.form<frmOpener>();
  g.show(opener);
  userClick(opener, "Open");
  auto& owned = g.form<frmOwned>();
  EXPECT_TRUE(g.inTopBand(pet));
  EXPECT_TRUE(g.inTopBand(opener));
  EXPECT_TRUE(g.inTopBand(owned)) << "two steps from the on-top pet";
  pet.onTop = false;
  EXPECT_FALSE(g.inTopBand(opener));
  EXPECT_FALSE(g.inTopBand(owned));
  opener.onTop = true;
  EXPECT_TRUE(g.inTopBand(owned));
  EXPECT_FALSE(g.inTopBand(pet)) << "an owner is never pulled up by its windows";
}

TEST_F(WindowOwnersTest, WhatAClockTickOpensOpensQuietly) {
  auto& opener = g.form<frmOpener>();
  g.show(opener);
  opener.timer("Clock")->enabled = true;
  EXPECT_FALSE(g.openingByClock()) << "nothing runs";
  userTimer(opener, "Clock");
  auto& owned = g.form<frmOwned>();
  EXPECT_TRUE(owned.openedByClock);
  EXPECT_EQ(owned.owner, frmOpener::kName);
  EXPECT_TRUE(opener.clockWhileAsking) << "a box the clock opens opens quietly too";
  EXPECT_EQ(opener.boxOwner, &opener);
  // Shown again by a click, it is the owner's doing.
  g.hide(owned);
  userClick(opener, "Open");
  EXPECT_FALSE(owned.openedByClock);
}

TEST_F(WindowOwnersTest, ABoxFromAWindowThatClosedBelongsToItsOwner) {
  auto& opener = g.form<frmOpener>();
  g.show(opener);
  userClick(opener, "CloseAndAsk");
  EXPECT_EQ(g.findForm(frmOpener::kName), nullptr) << "closed, and destroyed after the click";
  EXPECT_TRUE(frmOpener::closedWhileAsking);
  EXPECT_EQ(frmOpener::boxOwnerAfterClosing, &pet);
  EXPECT_FALSE(frmOpener::clockWhileClosing);
  EXPECT_EQ(g.boxOwner(), &pet) << "no handler: the pet window";
}

}  // namespace
}  // namespace myu
