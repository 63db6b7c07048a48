/*
 * Draws integers for the random source from a Mersenne twister seeded once from the system clock.
 */
#include "platform/SeededRandom.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace myu {

SeededRandom::SeededRandom()
    : engine_(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count())) {}

std::int32_t SeededRandom::between(std::int32_t lo, std::int32_t hi) {
  if (hi < lo) std::swap(lo, hi);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double r = unit(engine_);
  const double span = static_cast<double>(hi) - static_cast<double>(lo) + 1.0;
  // With lo 1 and hi 6 the span is 6, so r = 0.5 gives floor(3 + 1) = 4.
  const double v = std::floor(r * span + static_cast<double>(lo));
  if (v > hi) return hi;  // r can round up to 1 on some libraries
  return static_cast<std::int32_t>(v);
}

}  // namespace myu
