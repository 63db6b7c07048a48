// Where a window lies among the monitors of the desktop, all in twips. The desktop is the
// union of the monitors' rectangles, which may differ in size and leave gaps between them.
//
// Positions (a window's Left and Top, the monitors' rectangles, a flight, the middle of a
// monitor) are on one scale; a window's Width and Height are drawn at the dpi of the monitor
// it is on (ScreenArea::dpi), so how far a window reaches there is extentOn of its size. On
// Windows, where monitors of different scales share one screen of physical pixels, positions
// are 15 twips a pixel of that screen: desktopOf and windowPixelsOf turn the system's monitors
// and a form's place into each other.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace myu {

inline constexpr int kTwipsPerScreenPixel = 15;

// A position in twips as a pixel of the system's screen (to the nearest), and back.
int positionToPixels(int twips);
int pixelsToPosition(int pixels);

// How far a window size (twips) reaches on that monitor, in twips of positions: the size
// itself at 96 dpi, twice it at 192.
std::int64_t extentOn(const ScreenArea& monitor, int size);

// One monitor as the system lists it: its rectangle in pixels of the system's screen and its
// dpi.
struct MonitorPixels {
  int left = 0, top = 0, width = 0, height = 0;
  int dpi = 96;
};

// The desktop in twips, in the order given: each rectangle at 15 twips a pixel, with its dpi.
// Monitors that do not overlap in pixels do not overlap here.
std::vector<ScreenArea> desktopOf(const std::vector<MonitorPixels>& monitors);

// Where a window of that place and size (twips) lies on the system's screen: its top-left
// pixel (15 twips a pixel), the dpi of the monitor it is on (monitorOf) and its size there in
// pixels.
struct WindowPixels {
  int left = 0, top = 0, width = 0, height = 0;
  int dpi = 96;
};
WindowPixels windowPixelsOf(const std::vector<ScreenArea>& desktop, int left, int top, int width,
                            int height);

// The monitor a window of that place and size is on: the one that holds the largest part of
// it (the window measured at the size it would have on each), or, when none holds any of it,
// the nearest one. The first monitor for an empty list's
// stand-in (a default ScreenArea) when there is none.
ScreenArea monitorOf(const std::vector<ScreenArea>& monitors, int left, int top, int width,
                     int height);

// True when the window (at the dpi of the monitor it is on) lies on the desktop at least one
// twip inside its outer edges: every
// point of it and of a one-twip border round it is on some monitor. A window across the
// border of two monitors side by side is on the desktop; one that reaches into the gap below
// the smaller of them is not.
bool onDesktop(const std::vector<ScreenArea>& monitors, int left, int top, int width, int height);

// Keeps a window on one monitor (its size at that monitor's dpi): a window reaching over an
// edge is pulled back so that it lies one twip inside that edge; a window larger than the monitor
// keeps its top-left corner on it.
void keepOnMonitor(const ScreenArea& monitor, int& left, int& top, int width, int height);

// A window on the desktop stays where it is; any other is brought onto the monitor it is on
// (the nearest one when it is on none) by keepOnMonitor.
void keepOnDesktop(const std::vector<ScreenArea>& monitors, int& left, int& top, int width,
                   int height);

}  // namespace myu
