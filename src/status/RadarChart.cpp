#include "status/RadarChart.h"

#include "platform/Form.h"

namespace myu {

namespace {
constexpr size_t kCorners = 8;
}

RadarDrawing radarDrawing(const std::vector<std::pair<int, int>>& points, int width, int height) {
  RadarDrawing out;
  const bool complete = points.size() >= 2 * kCorners;
  if (complete) {
    // The outline octagon, then the values over it.
    out.shapes.push_back(RadarShape{
        {points.begin(), points.begin() + kCorners}, rgb(80, 80, 80), 2, rgb(255, 255, 255)});
    out.shapes.push_back(RadarShape{{points.begin() + kCorners, points.begin() + 2 * kCorners},
                                    rgb(0, 0, 0),
                                    1,
                                    rgb(255, 200, 200)});
  }
  // Light grey axes across the whole box: upright, both diagonals, level.
  const int cx = width / 2, cy = height / 2;
  const std::uint32_t grey = rgb(200, 200, 200);
  out.lines.push_back({cx, 0, cx, height, grey});
  out.lines.push_back({width, 0, 0, height, grey});
  out.lines.push_back({0, cy, width, cy, grey});
  out.lines.push_back({0, 0, width, height, grey});
  if (!complete) return out;
  // Pink axes between opposite corners of the outline.
  for (size_t i = 0; i < kCorners / 2; ++i)
    out.lines.push_back({points[i].first, points[i].second, points[i + kCorners / 2].first,
                         points[i + kCorners / 2].second, rgb(255, 150, 150)});
  // The centre.
  out.dot = true;
  out.dotX = cx;
  out.dotY = cy;
  out.dotColour = rgb(0, 150, 255);
  return out;
}

}  // namespace myu
