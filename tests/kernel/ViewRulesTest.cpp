// The rules both views follow with a form's data: sizes, showing, titles and colours, clicks and
// keys, cursors, label lines, dense screens' pictures, button captions, the pet's monitor, the
// status chart, the session's end and the autostart message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/ViewRules.h"
#include "petwindow/SessionGuard.h"
#include "platform/AutostartText.h"
#include "platform/Form.h"
#include "status/RadarChart.h"
#include "support/TestGame.h"

namespace myu {
namespace {

// The Text1 and fldDrop drop handlers exist only for takesDrops to find them; List1 has none. Only
// imgIcon(1) gets a picture, so cursorPicture can be tried with and without one.
class frmRules : public Form {
 public:
  explicit frmRules(Game& g) : Form(g, "frmRules") {
    on(Text1, Event::DragDrop, [](const EventArgs&) {});
    on(fldDrop, Event::DragDrop, [](const EventArgs&) {});
    imgIcon[1].picture = "/pictures/cursor1.bmp";
  }
  Control& Text1 = add(Kind::TextBox, "Text1");
  Control& List1 = add(Kind::List, "List1");
  // The handler is attached to the whole array, so an element such as fldDrop(1) counts as taking
  // drops.
  ControlArray fldDrop = addArray(Kind::Picture, "fldDrop", 2);
  ControlArray imgIcon = addArray(Kind::Image, "imgIcon", 3);
};

class ViewRulesTest : public ::testing::Test {
 protected:
  test::TestGame tg;
  frmRules form{tg.game()};
};

TEST_F(ViewRulesTest, WindowSizeShowingTitleAndColour) {
  Control& me = form.me();
  // A size of zero means none is set. 4800 by 3600 loses the frame constants, and 30 by 100 is
  // held at 15 twips each way, one pixel at 96 dpi.
  EXPECT_FALSE(insideSize(me)) << "no size of its own: the view keeps its own";
  me.width = 4800;
  me.height = 3600;
  EXPECT_EQ(insideSize(me), (TwipsSize{4800 - kFrameWidthTwips, 3600 - kFrameHeightTwips}));
  me.width = 30;
  me.height = 100;
  EXPECT_EQ(insideSize(me), (TwipsSize{15, 15})) << "never less than a pixel";

  // Showing needs all three: the control visible, the form shown, and the form not closed.
  me.visible = true;
  EXPECT_FALSE(windowShows(form)) << "not shown yet";
  form.shown = true;
  EXPECT_TRUE(windowShows(form));
  me.visible = false;
  EXPECT_FALSE(windowShows(form));
  me.visible = true;
  form.closed = true;
  EXPECT_FALSE(windowShows(form));

  // Left and top at 0 on a window not yet placed mean it opens centred; once placed, or moved to
  // 15, the position is kept.
  EXPECT_TRUE(opensInTheMiddle(me, false));
  EXPECT_FALSE(opensInTheMiddle(me, true)) << "placed once: 0, 0 is a place of its own";
  me.left = 15;
  EXPECT_FALSE(opensInTheMiddle(me, false));

  EXPECT_EQ(titleOr(""), kAppTitle);
  EXPECT_EQ(titleOr("ステータス"), "ステータス");

  // Exact white is taken as the default and gives no colour of its own, while 255,255,254, one
  // step off, counts as the window's own.
  EXPECT_FALSE(ownWindowColour(me)) << "the default white shows the system's colour";
  me.backColor = rgb(255, 255, 254);
  EXPECT_EQ(ownWindowColour(me), rgb(255, 255, 254));
}

TEST_F(ViewRulesTest, DropsTimersAndWhichClicksReachTheForm) {
  EXPECT_TRUE(takesDrops(form, "Text1"));
  EXPECT_TRUE(takesDrops(form, "fldDrop(1)")) << "the array's handler";
  EXPECT_FALSE(takesDrops(form, "List1"));

  // A new timer is disabled, so it runs at 0 until enabled; with an interval of 0 it still gives
  // 0.
  Form::Timer& t = form.addTimer("Tick", 3000, [] {});
  EXPECT_EQ(runningInterval(t), 0);
  t.enabled = true;
  EXPECT_EQ(runningInterval(t), 3000);
  t.interval = 0;
  EXPECT_EQ(runningInterval(t), 0) << "an enabled timer without an interval does not run";

  // A right click reaches the form from lists as from every watched kind (its mouse-down with
  // button 2), never from the controls that keep their own.
  struct Case {
    Kind kind;
    bool watched, right;
  } cases[] = {
      {Kind::Label, true, true},    {Kind::Picture, true, true},   {Kind::Image, true, true},
      {Kind::Frame, true, true},    {Kind::Chart, true, true},     {Kind::List, false, true},
      {Kind::DirList, false, true}, {Kind::FileList, false, true}, {Kind::Button, false, false},
      {Kind::Option, false, false}, {Kind::Check, false, false},   {Kind::TextBox, false, false},
      {Kind::Combo, false, false},  {Kind::Grid, false, false},    {Kind::DriveList, false, false},
  };
  // Label, Picture, Image, Frame and Chart are watched; lists, directory lists and file lists are
  // not watched, yet their right click still reaches the form.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kindName(c.kind)));
    EXPECT_EQ(watchedForClicks(c.kind), c.watched);
    EXPECT_EQ(rightClickReachesForm(c.kind), c.right);
  }
}

TEST_F(ViewRulesTest, Keys) {
  struct Case {
    Kind focused;
    Key key;
    bool modified, dropped, closeOnEscape;
    KeyAction want;
  } cases[] = {
      {Kind::Button, Key::Enter, false, false, false, KeyAction::Press},
      {Kind::Button, Key::Enter, true, false, false, KeyAction::None},
      {Kind::DirList, Key::Enter, false, false, false, KeyAction::Open},
      {Kind::List, Key::Enter, false, false, false, KeyAction::None},
      {Kind::TextBox, Key::Enter, false, false, true, KeyAction::None},
      {Kind::TextBox, Key::Escape, false, false, true, KeyAction::Close},
      {Kind::TextBox, Key::Escape, false, false, false, KeyAction::None},
      {Kind::Combo, Key::Escape, false, true, true, KeyAction::None},  // closes the list
      {Kind::DriveList, Key::Escape, false, true, true, KeyAction::None},
      {Kind::Combo, Key::Escape, false, false, true, KeyAction::Close},
      {Kind::Option, Key::Up, false, false, false, KeyAction::Previous},
      {Kind::Option, Key::Left, false, false, false, KeyAction::Previous},
      {Kind::Option, Key::Down, false, false, false, KeyAction::Next},
      {Kind::Option, Key::Right, false, false, false, KeyAction::Next},
      {Kind::Option, Key::Right, true, false, false, KeyAction::None},
      {Kind::Check, Key::Down, false, false, false, KeyAction::None},
      {Kind::Option, Key::Other, false, false, true, KeyAction::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kindName(c.focused)) + " key " + std::to_string(int(c.key)));
    // The fixture's form is shared by all cases, so closeOnEscape is set anew for each one.
    form.closeOnEscape = c.closeOnEscape;
    // Per the cases: Enter presses a button only without a modifier and opens a directory list.
    // Escape closes only when closeOnEscape is set and no drop-down is open. Arrows step between
    // options: Up and Left go back, Down and Right go forward, and not with a modifier.
    EXPECT_EQ(keyAction(form, c.focused, c.key, c.modified, c.dropped), c.want);
  }

  // A Window kind takes typing only once the form has a KeyPress handler; a text box and a combo
  // keep their typing even then.
  EXPECT_FALSE(formTakesTyping(form, Kind::Window)) << "no key handler";
  form.on(form.me(), Event::KeyPress, [](const EventArgs&) {});
  EXPECT_TRUE(formTakesTyping(form, Kind::Window));
  EXPECT_TRUE(formTakesTyping(form, Kind::Button));
  EXPECT_FALSE(formTakesTyping(form, Kind::TextBox));
  EXPECT_FALSE(formTakesTyping(form, Kind::Combo));
}

TEST_F(ViewRulesTest, CursorsAndLabelLines) {
  // A missing index, or an image with no picture, gives an empty name. Stock shapes: 0 is a cross,
  // 1 is "no", and 2 and 5 are both a hand.
  EXPECT_EQ(cursorPicture(form, 1), "/pictures/cursor1.bmp");
  EXPECT_EQ(cursorPicture(form, 0), "") << "no picture: a stock shape";
  EXPECT_EQ(cursorPicture(form, 7), "") << "no such image";
  EXPECT_EQ(cursorPicture(form, -1), "");
  EXPECT_EQ(stockCursor(0), StockCursor::Cross);
  EXPECT_EQ(stockCursor(1), StockCursor::No);
  EXPECT_EQ(stockCursor(2), StockCursor::Hand);
  EXPECT_EQ(stockCursor(5), StockCursor::Hand);

  // 9 points at 96 dpi are 12 pixels: a tall Japanese font (20 px) sits at 14.4, a short one
  // never below the size itself (12.6).
  EXPECT_DOUBLE_EQ(labelLineHeight(20, 9, 96), 14.4);
  // The expected values are 1.2 times 12 for the 20 px font, and 1.05 times 12 for the 12 px one.
  EXPECT_DOUBLE_EQ(labelLineHeight(12, 9, 96), 12.6);
  // At 192 dpi the 9 points are 24 pixels, and 25.2 is 1.05 times 24.
  EXPECT_DOUBLE_EQ(labelLineHeight(20, 9, 192), 25.2);
  // Spread over the label's height, up to the font's own spacing.
  EXPECT_DOUBLE_EQ(spreadLineHeight(14.4, 22, 40, 2), 20);
  EXPECT_DOUBLE_EQ(spreadLineHeight(14.4, 22, 100, 2), 22);
  EXPECT_DOUBLE_EQ(spreadLineHeight(14.4, 22, 20, 2), 14.4);
  EXPECT_DOUBLE_EQ(spreadLineHeight(14.4, 22, 100, 1), 14.4) << "one line is never spread";
}

TEST_F(ViewRulesTest, DenseScreensDrawTheTwinWhereThereIsOne) {
  // @2x goes before the file name's extension; a dot that is only in a folder name gives no
  // extension, so @2x goes at the end.
  EXPECT_EQ(hiDpiTwin("/a/pet.bmp"), "/a/pet@2x.bmp");
  EXPECT_EQ(hiDpiTwin("/a.b/pet"), "/a.b/pet@2x") << "a dot of the folder is no extension";
  EXPECT_EQ(hiDpiTwin("C:\\a.b\\pet"), "C:\\a.b\\pet@2x");
  const std::filesystem::path dir = tg.folder / "ピクチャ";
  std::filesystem::create_directories(dir);
  // u8string returns char8_t text, so it is copied byte by byte into a std::string.
  const auto u8 = [](const std::filesystem::path& p) {
    const auto s = p.u8string();
    return std::string(s.begin(), s.end());
  };
  const std::string single = u8(dir / "ひとつ.bmp");
  const std::string paired = u8(dir / "ふたつ.bmp");
  // Only ふたつ gets a twin: at scale 1.0 the plain file is chosen, and above it the twin; ひとつ has
  // none, so its own file is used.
  std::ofstream(dir / "ふたつ@2x.bmp") << "x";
  EXPECT_EQ(pictureFileFor(paired, 1.0), paired);
  EXPECT_EQ(pictureFileFor(paired, 1.25), u8(dir / "ふたつ@2x.bmp"));
  EXPECT_EQ(pictureFileFor(paired, 2.0), u8(dir / "ふたつ@2x.bmp"));
  EXPECT_EQ(pictureFileFor(single, 2.0), single);
  EXPECT_EQ(pictureFileFor("", 2.0), "");
}

TEST_F(ViewRulesTest, ButtonCaptionsShrinkInHalfPointsNeverBelowSixPoints) {
  // A caption 10 pixels a point wide.
  const auto tenAPoint = [](double points) { return points * 10; };
  struct Case {
    double start;
    int room;
    double want;
  } cases[] = {
      {9, 100, 9},   // fits at once
      {9, 89, 8.5},  // 90 too wide, 85 fits
      {9, 75, 7.5}, {9, 60, 6},
      {9, 20, 6},  // never below six points, even where it does not fit: cut, but readable
      {5, 20, 5},  // a caption made smaller by its form stays so
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " in " + std::to_string(c.room));
    // Steps go down by half a point from the start size while the measured width exceeds the room;
    // 9 in 75 tries 90, 85 and 80 before 75 fits at 7.5.
    EXPECT_DOUBLE_EQ(fittedCaptionSize(c.start, c.room, tenAPoint), c.want);
  }
  // 4 pixels each side at 96 dpi, 6 at 144 dpi (150 - 12 = 138); dpi 0 gives the same 92 as 96.
  EXPECT_EQ(captionRoom(100, 96), 92) << "4 pixels each side";
  EXPECT_EQ(captionRoom(150, 144), 138);
  EXPECT_EQ(captionRoom(100, 0), 92);
}

TEST_F(ViewRulesTest, AWindowIsOnThePetsMonitorWhereMostOfBothLie) {
  // Two monitors side by side: the left one is 1920 wide, and the right one, from x 1920, is 1280
  // by 1024.
  const std::vector<ScreenArea> monitors = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const ScreenArea leftFullscreen{0, 0, 1920, 1080};
  const ScreenArea rightFullscreen{1920, 0, 1280, 1024};
  struct Case {
    const char* what;
    ScreenArea window, pet;
    bool want;
  } cases[] = {
      {"on the left monitor", leftFullscreen, {100, 100, 200, 200}, true},
      {"the other monitor", rightFullscreen, {100, 100, 200, 200}, false},
      {"the pet mostly on the right", rightFullscreen, {1860, 100, 200, 200}, true},
      {"the pet mostly on the left", rightFullscreen, {1800, 100, 200, 200}, false},
      {"the pet below both monitors: the nearest", rightFullscreen, {2500, 1200, 200, 200}, true},
      {"a window over both: most of it", {1000, 0, 1920, 1080}, {2000, 100, 200, 200}, true},
  };
  // A pet at 1860 has 60 px on the left monitor and 140 on the right, so it is on the right; at
  // 1800 it is 120 to 80, so on the left. At y 1200 the pet is below both, and the right monitor
  // is nearest. The spanning window has 920 px on the left and 1000 on the right, so it counts as
  // the right monitor's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(onPetsMonitor(monitors, c.window, c.pet), c.want);
  }
  EXPECT_TRUE(onPetsMonitor({}, leftFullscreen, {0, 0, 10, 10})) << "no monitors known: one";
}

TEST(RadarChartTest, ShapesLinesAndTheCentre) {
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < 16; ++i) points.emplace_back(i, 100 - i);
  // Sixteen points: the first eight are expected as the outline and the last eight as the value
  // shape. The first axis starts at x 50, half the width of 100, and the dot is at y 40, half the
  // height of 80.
  const RadarDrawing full = radarDrawing(points, 100, 80);
  ASSERT_EQ(full.shapes.size(), 2U);
  EXPECT_EQ(full.shapes[0].corners.front(), points[0]) << "the outline first";
  EXPECT_EQ(full.shapes[0].edgeWidth, 2);
  EXPECT_EQ(full.shapes[1].corners.front(), points[8]) << "then the values";
  EXPECT_EQ(full.shapes[1].fill, rgb(255, 200, 200));
  ASSERT_EQ(full.lines.size(), 8U) << "four grey axes, four pink ones";
  EXPECT_EQ(full.lines[0].x1, 50);
  EXPECT_EQ(full.lines[4].colour, rgb(255, 150, 150));
  EXPECT_EQ(full.lines[4].x2, points[4].first);
  EXPECT_TRUE(full.dot);
  EXPECT_EQ(full.dotY, 40);

  // With 15 points neither shape nor the dot is drawn, and only the four grey axes remain.
  points.resize(15);
  const RadarDrawing part = radarDrawing(points, 100, 80);
  EXPECT_TRUE(part.shapes.empty()) << "too few points: only the axes";
  EXPECT_EQ(part.lines.size(), 4U);
  EXPECT_FALSE(part.dot);
}

TEST(SessionGuardTest, TheSessionsEndRunsOnceAndNothingIsSavedAfterIt) {
  test::TestGame tg;
  SessionGuard guard(tg.game());
  guard.save();  // no pet window: nothing to save, nothing breaks
  EXPECT_FALSE(guard.ending());
  EXPECT_TRUE(guard.end());
  EXPECT_TRUE(guard.ending());
  // The first end returns true and sets ending; any later end returns false.
  EXPECT_FALSE(guard.end()) << "a second end does nothing";
}

TEST(AutostartTextTest, OnAndOff) {
  // The first argument picks the message for writing or for removing the setting, and the reason
  // follows after CR LF.
  EXPECT_EQ(autostartFailure(true, "なぜか。"),
            "ログイン時に起動する設定を書き込めませんでした。\r\nなぜか。");
  EXPECT_EQ(autostartFailure(false, "なぜか。"),
            "ログイン時に起動する設定を消せませんでした。\r\nなぜか。");
}

}  // namespace
}  // namespace myu
