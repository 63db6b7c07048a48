// The random source of the real programs: Int(r × (hi − lo + 1) + lo) with r uniform in
// [0, 1), from a Mersenne twister seeded from the time at start.
#pragma once

#include <random>

#include "platform/Platform.h"

namespace myu {

class SeededRandom final : public RandomSource {
 public:
  SeededRandom();
  std::int32_t between(std::int32_t lo, std::int32_t hi) override;

 private:
  std::mt19937 engine_;
};

}  // namespace myu
