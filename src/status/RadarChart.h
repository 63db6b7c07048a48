// How the status window's personality chart (Picture1) is drawn, for both views: the form
// gives sixteen points, the outline octagon first, then the values in the same directions;
// this turns them into shapes, lines and a dot, in the order they are drawn. A view only puts
// them on screen with its toolkit.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace myu {

struct RadarShape {
  std::vector<std::pair<int, int>> corners;  // pixels inside the chart's box
  std::uint32_t edge = 0;                    // 0xRRGGBB
  int edgeWidth = 1;                         // pixels
  std::uint32_t fill = 0;
};

struct RadarLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::uint32_t colour = 0;
};

struct RadarDrawing {
  std::vector<RadarShape> shapes;  // drawn first
  std::vector<RadarLine> lines;    // one pixel wide, after the shapes
  int dotX = 0, dotY = 0;          // the centre, one pixel
  std::uint32_t dotColour = 0;
  bool dot = false;
};

// The drawing for the points (pixels) in a box of that size. Fewer than sixteen points draw
// only the light grey axes across the box.
RadarDrawing radarDrawing(const std::vector<std::pair<int, int>>& points, int width, int height);

}  // namespace myu
