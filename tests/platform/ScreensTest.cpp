// Where windows go on a desktop of two monitors of unequal sizes.
#include <gtest/gtest.h>

#include "platform/Screens.h"
#include "platform/Twips.h"

namespace myu {
namespace {

// 1920 × 1080 pixels on the left, 1280 × 1024 on its right, tops aligned (15 twips a pixel):
// below the smaller one lies a gap of 56 pixels that no monitor shows.
const std::vector<ScreenArea> kTwoMonitors = {{0, 0, 28800, 16200}, {28800, 0, 19200, 15360}};
// The pet window in its picture layout.
constexpr int kWidth = 2845, kHeight = 2545;

TEST(ScreensTest, APositionIsKeptOnAnyMonitorAndBroughtBackOntoTheNearestOtherwise) {
  struct Case {
    const char* where;
    int left, top;
    int wantLeft, wantTop;
  } cases[] = {
      {"inside the larger monitor", 1000, 1000, 1000, 1000},
      {"inside the smaller monitor", 36000, 4500, 36000, 4500},
      {"across the border of the two", 27000, 1000, 27000, 1000},
      {"at the larger one's right edge, against the smaller", 28800 - kWidth, 1000, 28800 - kWidth,
       1000},
      {"reaching into the gap below the smaller", 36000, 14360, 36000, 15360 - kHeight - 1},
      {"wholly in the gap below the smaller", 36000, 15500, 36000, 15360 - kHeight - 1},
      {"across the border and into the gap: onto the monitor holding most of it", 27000, 14000,
       28800 - kWidth - 1, 16200 - kHeight - 1},
      {"past the smaller one's right edge", 47000, 1000, 48000 - kWidth - 1, 1000},
      {"touching the smaller one's right edge: one twip inside it", 48000 - kWidth, 1000,
       48000 - kWidth - 1, 1000},
      {"past the larger one's left edge", -500, 1000, 1, 1000},
      {"above the smaller one", 36000, -300, 36000, 1},
      {"touching the top", 1000, 0, 1000, 1},
      {"below the larger one", 1000, 20000, 1000, 16200 - kHeight - 1},
      {"far beyond the bottom right: the smaller one is nearest", 60000, 30000, 48000 - kWidth - 1,
       15360 - kHeight - 1},
      {"far beyond the top left: the larger one is nearest", -90000, -90000, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    int left = c.left, top = c.top;
    keepOnDesktop(kTwoMonitors, left, top, kWidth, kHeight);
    EXPECT_EQ(left, c.wantLeft);
    EXPECT_EQ(top, c.wantTop);
    EXPECT_EQ(onDesktop(kTwoMonitors, left, top, kWidth, kHeight), true);
  }
}

TEST(ScreensTest, TheMonitorOfAWindowIsTheOneHoldingMostOfIt) {
  struct Case {
    int left, top;
    int wantMonitor;
  } cases[] = {
      {1000, 1000, 0},   {36000, 4500, 1},
      {27000, 1000, 0},   // 1800 of its 2845 twips across are on the larger one
      {27500, 1000, 1},   // 1300 on the larger one, 1545 on the smaller
      {36000, 15500, 1},  // in the gap: the nearest
      {-5000, 40000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    const ScreenArea m = monitorOf(kTwoMonitors, c.left, c.top, kWidth, kHeight);
    EXPECT_EQ(m.left, kTwoMonitors[static_cast<size_t>(c.wantMonitor)].left);
  }
}

TEST(ScreensTest, OneMonitorKeepsTheWindowOneTwipInsideEveryEdge) {
  const std::vector<ScreenArea> one = {{0, 0, 15360, 11520}};
  struct Case {
    int left, top, wantLeft, wantTop;
  } cases[] = {
      {14000, 100, 15360 - kWidth - 1, 100},
      {1, 1, 1, 1},
      {0, 5, 1, 5},
      {100, 11520 - kHeight, 100, 11520 - kHeight - 1},
      {-1, -1, 1, 1},
      {15360 - kWidth - 1, 11520 - kHeight - 1, 15360 - kWidth - 1, 11520 - kHeight - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
    int left = c.left, top = c.top;
    keepOnDesktop(one, left, top, kWidth, kHeight);
    EXPECT_EQ(left, c.wantLeft);
    EXPECT_EQ(top, c.wantTop);
  }
  // No monitor known: the default screen.
  int left = 20000, top = 20000;
  keepOnDesktop({}, left, top, kWidth, kHeight);
  EXPECT_EQ(left, 15360 - kWidth - 1);
  EXPECT_EQ(top, 11520 - kHeight - 1);
}

// Monitors of different scales, as the system lists them (pixels of its screen, dpi). The
// first is the primary at 100 %.
struct Layout {
  const char* name;
  std::vector<MonitorPixels> monitors;
};
const Layout kLayouts[] = {
    {"100 % beside 200 % on its right", {{0, 0, 1920, 1080, 96}, {1920, 0, 3840, 2160, 192}}},
    {"150 % left of a 100 % primary", {{0, 0, 1920, 1080, 96}, {-2560, 0, 2560, 1440, 144}}},
    {"125 % above the primary, 175 % below it",
     {{0, 0, 1920, 1080, 96}, {0, -1200, 1920, 1200, 120}, {200, 1080, 1600, 900, 168}}},
};

bool overlap(const ScreenArea& a, const ScreenArea& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

TEST(ScreensTest, MonitorsOfDifferentScalesLieSideBySideAtFifteenTwipsAPixel) {
  for (const Layout& l : kLayouts) {
    SCOPED_TRACE(l.name);
    const std::vector<ScreenArea> desktop = desktopOf(l.monitors);
    ASSERT_EQ(desktop.size(), l.monitors.size());
    for (size_t i = 0; i < desktop.size(); ++i) {
      const MonitorPixels& p = l.monitors[i];
      EXPECT_EQ(desktop[i].left, p.left * 15);
      EXPECT_EQ(desktop[i].top, p.top * 15);
      EXPECT_EQ(desktop[i].width, p.width * 15);
      EXPECT_EQ(desktop[i].height, p.height * 15);
      EXPECT_EQ(desktop[i].dpi, p.dpi);
      for (size_t j = i + 1; j < desktop.size(); ++j)
        EXPECT_FALSE(overlap(desktop[i], desktop[j])) << "monitors " << i << " and " << j;
    }
  }
}

// A window at a pixel of the system's screen is saved as its Left and Top and, at the next
// start, made at the same pixel on the same monitor, its size drawn at that monitor's dpi.
TEST(ScreensTest, ASavedPlaceComesBackAtTheSamePixelOnTheSameMonitor) {
  struct Case {
    size_t layout;
    int x, y;
    size_t monitor;
  } cases[] = {
      {0, 2420, 300, 1},                      // on the 200 % monitor, right of the primary
      {0, 1700, 300, 0},                      // on the primary, beside the 200 % one
      {0, 5000, 1800, 1},                     // low on the 200 % one, below the primary's bottom
      {1, -2000, 700, 1},                     // on the 150 % one left of the primary
      {1, -50, 100, 0},                       // across the border, most of it on the primary
      {1, 100, 100, 0},   {2, 300, -900, 1},  // on the monitor above
      {2, 300, 1500, 2},                      // on the monitor below
      {2, 300, 500, 0},
  };
  for (const Case& c : cases) {
    const Layout& l = kLayouts[c.layout];
    SCOPED_TRACE(std::string(l.name) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    const std::vector<ScreenArea> desktop = desktopOf(l.monitors);
    const int left = pixelsToPosition(c.x), top = pixelsToPosition(c.y);
    const WindowPixels p = windowPixelsOf(desktop, left, top, kWidth, kHeight);
    EXPECT_EQ(p.left, c.x);
    EXPECT_EQ(p.top, c.y);
    const int dpi = l.monitors[c.monitor].dpi;
    EXPECT_EQ(p.dpi, dpi);
    EXPECT_EQ(p.width, twipsToPixels(kWidth, dpi));
    EXPECT_EQ(p.height, twipsToPixels(kHeight, dpi));
    EXPECT_EQ(monitorOf(desktop, left, top, kWidth, kHeight).left, desktop[c.monitor].left);
    // Kept where it is: it lies on the desktop at its monitor's scale.
    int keptLeft = left, keptTop = top;
    keepOnDesktop(desktop, keptLeft, keptTop, kWidth, kHeight);
    EXPECT_EQ(keptLeft, left);
    EXPECT_EQ(keptTop, top);
  }
}

TEST(ScreensTest, AWindowIsKeptOnAMonitorAtTheSizeItHasThere) {
  // 100 % beside 200 %: the pet window is twice as wide (in positions) on the right one.
  const std::vector<ScreenArea> desktop = desktopOf(kLayouts[0].monitors);
  const ScreenArea& big = desktop[1];
  EXPECT_EQ(extentOn(big, kWidth), 2 * kWidth);
  EXPECT_EQ(extentOn(desktop[0], kWidth), kWidth);
  // Past the right edge of the 200 % monitor: pulled back by twice its size.
  int left = big.left + big.width - kWidth, top = 1000;
  keepOnDesktop(desktop, left, top, kWidth, kHeight);
  EXPECT_EQ(left, big.left + big.width - 2 * kWidth - 1);
  EXPECT_EQ(top, 1000);
  // Low on the 200 % monitor (below the primary's bottom, 16200): the bottom edge at twice
  // its height.
  left = 40000, top = big.top + big.height - kHeight;
  keepOnDesktop(desktop, left, top, kWidth, kHeight);
  EXPECT_EQ(top, big.top + big.height - 2 * kHeight - 1);
  // A pixel of the system's screen is 15 twips, whatever the dpi; halves are rounded away from
  // zero on both sides of the origin.
  EXPECT_EQ(positionToPixels(36300), 2420);
  EXPECT_EQ(positionToPixels(7), 0);
  EXPECT_EQ(positionToPixels(8), 1);
  EXPECT_EQ(positionToPixels(-8), -1);
  EXPECT_EQ(positionToPixels(-30000), -2000);
  EXPECT_EQ(pixelsToPosition(-2560), -38400);
}

}  // namespace
}  // namespace myu
