// The pop-up menus both view layers show: which menu asks to pop up, and the tree of its
// entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/Menus.h"
#include "platform/Form.h"
#include "support/TestGame.h"

namespace myu {
namespace {

class frmMenus : public Form {
 public:
  explicit frmMenus(Game& g) : Form(g, "frmMenus") {
    mnuTOP.visible = false;  // a pop-up menu's top is hidden, as the forms keep it
    mnuTOP.caption = "メニュー";
    mnuClock.caption = "時計切り替え";
    mnuClock.value = 1;
    mnuLine.caption = "-";
    mnuLine.value = 1;  // a separator's value does not tick it
    mnuGone.caption = "見えない";
    mnuGone.visible = false;
    mnuSize.caption = "大きさ";
    mnuSize.enabled = false;
    mnuSize.value = 1;  // a submenu is never ticked
    mnuSmall.caption = "小";
    mnuLarge.caption = "大";
    mnuLarge.value = 1;
    mnuEmpty.caption = "空";
    mnuHidden.visible = false;
    mnuQuit.caption = "終了";
    mnuQuit.enabled = false;
  }
  Control& mnuTOP = add(Kind::Menu, "mnuTOP");
  Control& mnuClock = add(Kind::Menu, "mnuClock", mnuTOP);
  Control& mnuLine = add(Kind::Menu, "mnuLine", mnuTOP);
  Control& mnuGone = add(Kind::Menu, "mnuGone", mnuTOP);
  Control& mnuSize = add(Kind::Menu, "mnuSize", mnuTOP);
  Control& mnuSmall = add(Kind::Menu, "mnuSmall", mnuSize);
  Control& mnuLarge = add(Kind::Menu, "mnuLarge", mnuSize);
  Control& mnuEmpty = add(Kind::Menu, "mnuEmpty", mnuTOP);
  Control& mnuHidden = add(Kind::Menu, "mnuHidden", mnuEmpty);  // only hidden entries
  Control& mnuQuit = add(Kind::Menu, "mnuQuit", mnuTOP);
  Control& Frame1 = add(Kind::Frame, "Frame1");
  Control& mnuInFrame = add(Kind::Menu, "mnuInFrame", Frame1);  // a top menu too
  Control& mnuOther = add(Kind::Menu, "mnuOther");
};

// One line an entry: "name caption flags", a submenu's entries indented below it.
void describe(const std::vector<MenuEntry>& entries, const std::string& indent, std::string& out) {
  for (const MenuEntry& e : entries) {
    out += indent + e.name + " " + e.caption;
    if (e.separator) out += " separator";
    if (e.submenu) out += " submenu";
    if (!e.enabled) out += " greyed";
    if (e.checked) out += " ticked";
    out += "\n";
    describe(e.entries, indent + "  ", out);
  }
}

class MenusTest : public ::testing::Test {
 protected:
  test::TestGame t;
  frmMenus f{t.game()};
};

TEST_F(MenusTest, TheTreeHoldsTheVisibleEntriesWithSeparatorsSubmenusAndTicks) {
  std::string tree;
  describe(menuEntries(f, "mnuTOP"), "", tree);
  EXPECT_EQ(tree,
            "mnuClock 時計切り替え ticked\n"
            "mnuLine - separator\n"
            "mnuSize 大きさ submenu greyed\n"
            "  mnuSmall 小\n"
            "  mnuLarge 大 ticked\n"
            "mnuEmpty 空 submenu\n"
            "mnuQuit 終了 greyed\n");
  EXPECT_TRUE(menuEntries(f, "mnuQuit").empty());
}

TEST_F(MenusTest, TheFirstTopMenuAskingIsTakenOnceAndItsValueReset) {
  EXPECT_EQ(takePopupRequest(f), "") << "the ticked entries are no request";
  f.mnuOther.value = 1;
  f.mnuInFrame.value = 1;
  f.mnuTOP.value = 1;
  EXPECT_EQ(takePopupRequest(f), "mnuTOP");
  EXPECT_EQ(f.mnuTOP.value, 0);
  EXPECT_EQ(f.mnuClock.value, 1) << "an entry's tick stays";
  EXPECT_EQ(takePopupRequest(f), "mnuInFrame") << "a menu in a frame is a top menu";
  EXPECT_EQ(takePopupRequest(f), "mnuOther");
  EXPECT_EQ(takePopupRequest(f), "");
  EXPECT_EQ(f.mnuOther.value, 0);
}

}  // namespace
}  // namespace myu
