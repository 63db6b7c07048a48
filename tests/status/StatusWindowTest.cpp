/*
 * Tests the status window's helpers and the form itself. The chart, rank, version and condition
 * helpers are checked against case tables. Each window test builds a fresh TestGame with a pet
 * name, a user name and a start time, and shows frmStatus only after that state is set. It then
 * reads back the form's controls or the title flags.
 */
#include <gtest/gtest.h>

#include "kernel/GameState.h"
#include "platform/NameFit.h"
#include "status/frmStatus.h"
#include "support/TestGame.h"

namespace myu {
namespace {

using Points = ChartPoints;

TEST(RadarChart, allCountersZeroCollapseToTheCentre) {
  // With every counter at zero, all eight points fall on the centre, half the height: 1200 for a
  // height of 2400.
  EXPECT_EQ(radarValuePoints(2400, {}), Points(8, {1200, 1200}));
}

// A value of 100 reaches the full radius, so the top point is 1200 - 1000 = 200. A value of 50
// reaches half of it, where the diagonal offset of 353.5 truncates to 353, giving 1553.
TEST(RadarChart, pointsRunClockwiseFromTheTopWithTruncatedSteps) {
  struct Case {
    int height;
    std::int16_t value;
    Points expected;
  };
  // H 2400: centre 1200, radius 1000, r/√2 = 707.1; H 2402: radius 1001, r/√2 = 707.8.
  const Case cases[] = {
      {2400,
       100,
       {{1200, 200},
        {1907, 493},
        {2200, 1200},
        {1907, 1907},
        {1200, 2200},
        {493, 1907},
        {200, 1200},
        {493, 493}}},
      {2400,
       50,
       {{1200, 700},
        {1553, 847},
        {1700, 1200},
        {1553, 1553},
        {1200, 1700},
        {847, 1553},
        {700, 1200},
        {847, 847}}},
      {2402,
       100,
       {{1201, 200},
        {1908, 494},
        {2202, 1201},
        {1908, 1908},
        {1201, 2202},
        {494, 1908},
        {200, 1201},
        {494, 494}}},
  };
  for (const Case& c : cases) {
    std::array<std::int16_t, 8> counters;
    counters.fill(c.value);
    // The streamed height and value name the failing case, since the loop shares a single
    // assertion.
    EXPECT_EQ(radarValuePoints(c.height, counters), c.expected)
        << "height " << c.height << " value " << c.value;
  }
}

TEST(RadarChart, eachCounterMovesOnlyItsOwnPoint) {
  std::array<std::int16_t, 8> counters{};
  counters[2] = 30;  // utaguria, to the right
  Points pts = radarValuePoints(2400, counters);
  // A value of 30 on a radius of 1000 moves the point 300 units right of the centre: 1200 + 300 =
  // 1500.
  EXPECT_EQ(pts[2], std::make_pair(1500, 1200));
  for (int i : {0, 1, 3, 4, 5, 6, 7})
    EXPECT_EQ(pts[static_cast<std::size_t>(i)], std::make_pair(1200, 1200));
}

TEST(RadarChart, outlineRoundsTheDiagonalsWhereTheValuesTruncate) {
  // r/√2 = 707.8: the outline's diagonal is 708, a full counter's is 707.
  Points outline = radarOutlinePoints(2402);
  EXPECT_EQ(outline[0], std::make_pair(1201, 200));
  // 1201 + 707.8 rounds up to 1909, where a value point truncates to 1908. On the left, 1201 -
  // 707.8 = 493.2 gives 493 either way.
  EXPECT_EQ(outline[1], std::make_pair(1909, 493));
  EXPECT_EQ(outline[7], std::make_pair(493, 493));
}

TEST(RankTexts, levelsAboveTenShowTheTopRankAndNoneShowsNothing) {
  struct Case {
    std::int32_t level;
    const char* alcohol;
    const char* junk;
  };
  // Zero and negative levels give empty texts. Level 14 shows the same rank as level 10.
  const Case cases[] = {
      {0, "", ""},
      {-3, "", ""},
      {1, "1 酒好き", "1 中毒初心者"},
      {5, "5 いつでも酩酊状態", "5 痛覚感覚並行感覚麻痺"},
      {9, "9 急逝＆慢性＆真性アルコール中毒", "9 廃人"},
      {10, "10 幻のチキンドランカー", "10 平和と拒絶"},
      {14, "10 幻のチキンドランカー", "10 平和と拒絶"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(alcoholRankText(c.level), c.alcohol) << c.level;
    EXPECT_EQ(junkRankText(c.level), c.junk) << c.level;
  }
}

TEST(VersionText, showsOneToThreeDecimals) {
  // At least one decimal is kept, so 2.0 is not shown as 2. More than three decimals round to
  // three, so 1.2345 shows as 1.235.
  const std::pair<float, const char*> cases[] = {{1.5F, "1.5"},      {2.0F, "2.0"},
                                                 {1.51F, "1.51"},    {0.0F, "0.0"},
                                                 {1.2345F, "1.235"}, {10.125F, "10.125"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(formatVersion(v), text) << v;
}

// The word title rises one level per run, to the first level the word count reaches.
TEST(TitleRules, wordTitleRisesOneLevelPerRun) {
  struct Case {
    std::int32_t words, before, after;
  };
  // A level needs its word count: 50 words for level 1, 700 for level 6, 1000 for level 8, and
  // more than 1001 for level 9. Even 1000 words lifts level 0 only to 1 in a single run.
  const Case cases[] = {{49, 0, 0},  {50, 0, 1},   {1000, 0, 1}, {1000, 1, 2},
                        {250, 2, 3}, {250, 3, 3},  {699, 5, 5},  {700, 5, 6},
                        {999, 7, 7}, {1000, 7, 8}, {1001, 8, 8}, {1000, 9, 9}};
  for (const Case& c : cases) {
    test::TestGame t;
    t.st().petName = "ピヨ";
    t.st().userName = "太郎";
    t.st().startTime = t.game().now().format();
    // Each word is 60 bytes of the pet's file, so c.words * 60 spaces yield exactly c.words. The
    // assertion below confirms this before the rule is judged.
    t.putBytes("ピヨ.dat", std::string(static_cast<std::size_t>(c.words) * 60, ' '));
    auto& status = t.game().form<frmStatus>();
    t.game().show(status);
    ASSERT_EQ(status.wordCount(), c.words);
    // Title slot 16 holds the word title's level.
    t.st().titleFlags[16] = c.before;
    status.TitleHantei();
    EXPECT_EQ(t.st().titleFlags[16], c.after) << c.words << " words from level " << c.before;
  }
}

TEST(StatusWindow, chartHoldsTheOutlineThenTheValuesInASquareBox) {
  test::TestGame t;
  t.st().petName = "ピヨ";
  t.st().userName = "太郎";
  t.st().startTime = t.game().now().format();
  t.st().otaku = 100;
  auto& status = t.game().form<frmStatus>();
  t.game().show(status);
  const Control& chart = status.ctl("Picture1");
  EXPECT_EQ(kindName(chart.kind), "Chart");
  EXPECT_EQ(chart.width, chart.height);
  // The first eight points are the outline and the next eight are the values.
  ASSERT_EQ(chart.points.size(), 16U);
  EXPECT_EQ(chart.points[8], chart.points[0]);  // a full otaku reaches the outline's top
  // The second counter is left unset here, so its value point stays at the centre.
  EXPECT_EQ(chart.points[9], std::make_pair(chart.height / 2, chart.height / 2));
}

// The condition's words are a value of some length: they show whole, as a name does, in a
// smaller font where the row is too narrow for them at the values' size.
TEST(StatusWindow, theConditionShowsWholeAsANameDoes) {
  // Each condition from -10 to 10 gets a fresh game, so no caption or font size carries over
  // between runs.
  for (std::int16_t condition = -10; condition <= 10; ++condition) {
    test::TestGame t;
    t.st().petName = "ピヨ";
    t.st().userName = "太郎";
    t.st().startTime = t.game().now().format();
    t.st().condition = condition;
    auto& status = t.game().form<frmStatus>();
    t.game().show(status);
    const Control& c = status.ctl("condition");
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.caption, CONDITIONsNOTATION(condition));
    // The font size must equal what nameFontSize picks for this caption in this control's width
    // and height.
    EXPECT_DOUBLE_EQ(c.fontSize, nameFontSize(c.caption, c.width, c.height, 9));
  }
}

}  // namespace
}  // namespace myu
