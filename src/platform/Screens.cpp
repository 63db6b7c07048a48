#include "platform/Screens.h"

#include <algorithm>
#include <cstdint>

#include "platform/Twips.h"

namespace myu {
namespace {

// Half-open rectangles in 64 bits, so that no sum of two twip values overflows.
struct Box {
  std::int64_t left, top, right, bottom;
};

Box boxOf(const ScreenArea& s) {
  return {s.left, s.top, static_cast<std::int64_t>(s.left) + std::max(s.width, 0),
          static_cast<std::int64_t>(s.top) + std::max(s.height, 0)};
}

// A window of that place and size as it lies on monitor m.
Box boxOn(const ScreenArea& m, int left, int top, int width, int height) {
  return {left, top, left + extentOn(m, std::max(width, 0)),
          top + extentOn(m, std::max(height, 0))};
}

int clampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

std::int64_t overlap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  return std::max<std::int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

// How far apart two boxes are along one axis (0 when they overlap or touch).
std::int64_t gap(std::int64_t a0, std::int64_t a1, std::int64_t b0, std::int64_t b1) {
  if (b0 >= a1) return b0 - a1;
  if (a0 >= b1) return a0 - b1;
  return 0;
}

}  // namespace

int positionToPixels(int twips) {
  // To the nearest pixel, halves away from zero, the same on both sides of the origin.
  const std::int64_t t = twips;
  const std::int64_t half = kTwipsPerScreenPixel / 2;
  return static_cast<int>(t >= 0 ? (t + half) / kTwipsPerScreenPixel
                                 : -((-t + half) / kTwipsPerScreenPixel));
}

int pixelsToPosition(int pixels) {
  return clampToInt(static_cast<std::int64_t>(pixels) * kTwipsPerScreenPixel);
}

std::int64_t extentOn(const ScreenArea& monitor, int size) {
  const std::int64_t dpi = monitor.dpi > 0 ? monitor.dpi : 96;
  const std::int64_t s = size;
  // Rounded to the nearest twip; a size of 96 dpi is its own extent.
  return (s * dpi + (s >= 0 ? 48 : -48)) / 96;
}

std::vector<ScreenArea> desktopOf(const std::vector<MonitorPixels>& monitors) {
  std::vector<ScreenArea> out;
  out.reserve(monitors.size());
  for (const MonitorPixels& m : monitors)
    out.push_back(ScreenArea{pixelsToPosition(m.left), pixelsToPosition(m.top),
                             pixelsToPosition(std::max(m.width, 0)),
                             pixelsToPosition(std::max(m.height, 0)), m.dpi > 0 ? m.dpi : 96});
  return out;
}

WindowPixels windowPixelsOf(const std::vector<ScreenArea>& desktop, int left, int top, int width,
                            int height) {
  const ScreenArea m = monitorOf(desktop, left, top, width, height);
  const int dpi = m.dpi > 0 ? m.dpi : 96;
  return WindowPixels{positionToPixels(left), positionToPixels(top),
                      twipsToPixels(std::max(width, 0), dpi),
                      twipsToPixels(std::max(height, 0), dpi), dpi};
}

ScreenArea monitorOf(const std::vector<ScreenArea>& monitors, int left, int top, int width,
                     int height) {
  if (monitors.empty()) return ScreenArea{};
  // A window without a size is a point: give it one twip so that it lies on something.
  width = std::max(width, 1);
  height = std::max(height, 1);
  const ScreenArea* best = nullptr;
  double bestArea = 0;
  for (const ScreenArea& m : monitors) {
    // The part of the window, at the size it would have there, that lies on the monitor.
    const Box w = boxOn(m, left, top, width, height);
    const Box b = boxOf(m);
    const double area = static_cast<double>(overlap(w.left, w.right, b.left, b.right)) *
                        static_cast<double>(overlap(w.top, w.bottom, b.top, b.bottom)) /
                        (static_cast<double>(std::max<std::int64_t>(w.right - w.left, 1)) *
                         static_cast<double>(std::max<std::int64_t>(w.bottom - w.top, 1)));
    if (area > bestArea) {
      bestArea = area;
      best = &m;
    }
  }
  if (best != nullptr) return *best;
  double bestDistance = -1;
  for (const ScreenArea& m : monitors) {
    const Box w = boxOn(m, left, top, width, height);
    const Box b = boxOf(m);
    const auto dx = static_cast<double>(gap(w.left, w.right, b.left, b.right));
    const auto dy = static_cast<double>(gap(w.top, w.bottom, b.top, b.bottom));
    const double distance = dx * dx + dy * dy;
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = &m;
    }
  }
  return *best;
}

bool onDesktop(const std::vector<ScreenArea>& monitors, int left, int top, int width, int height) {
  if (monitors.empty()) return false;
  // The window with its one-twip border: [left − 1, left + width + 1) across, the same down,
  // its size at the dpi of the monitor it is on.
  const Box on = boxOn(monitorOf(monitors, left, top, width, height), left, top, width, height);
  const Box w{on.left - 1, on.top - 1, on.right + 1, on.bottom + 1};
  // Cut it along every monitor edge inside it; each piece is either wholly on one monitor or
  // wholly off them all, so its top-left corner tells.
  std::vector<std::int64_t> xs{w.left, w.right}, ys{w.top, w.bottom};
  for (const ScreenArea& m : monitors) {
    const Box b = boxOf(m);
    for (std::int64_t x : {b.left, b.right})
      if (x > w.left && x < w.right) xs.push_back(x);
    for (std::int64_t y : {b.top, b.bottom})
      if (y > w.top && y < w.bottom) ys.push_back(y);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    if (xs[i] == xs[i + 1]) continue;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      if (ys[j] == ys[j + 1]) continue;
      const bool covered = std::any_of(monitors.begin(), monitors.end(), [&](const ScreenArea& m) {
        const Box b = boxOf(m);
        return xs[i] >= b.left && xs[i] < b.right && ys[j] >= b.top && ys[j] < b.bottom;
      });
      if (!covered) return false;
    }
  }
  return true;
}

void keepOnMonitor(const ScreenArea& monitor, int& left, int& top, int width, int height) {
  const Box b = boxOf(monitor);
  const std::int64_t across = extentOn(monitor, std::max(width, 0));
  const std::int64_t down = extentOn(monitor, std::max(height, 0));
  if (top + down >= b.bottom) top = clampToInt(b.bottom - down - 1);
  if (left + across >= b.right) left = clampToInt(b.right - across - 1);
  if (top <= monitor.top) top = clampToInt(static_cast<std::int64_t>(monitor.top) + 1);
  if (left <= monitor.left) left = clampToInt(static_cast<std::int64_t>(monitor.left) + 1);
}

void keepOnDesktop(const std::vector<ScreenArea>& monitors, int& left, int& top, int width,
                   int height) {
  if (!monitors.empty() && onDesktop(monitors, left, top, width, height)) return;
  keepOnMonitor(monitorOf(monitors, left, top, width, height), left, top, width, height);
}

}  // namespace myu
