/*
 * Converts between twips and pixels at a given dpi, rounding to the nearest: 30 twips at 144 dpi
 * gives 3 pixels.
 */
#include "platform/Twips.h"

#include <cmath>

namespace myu {

int twipsToPixels(int twips, double dpi) {
  return static_cast<int>(std::lround(static_cast<double>(twips) * dpi / kTwipsPerInch));
}

int pixelsToTwips(int pixels, double dpi) {
  if (dpi <= 0) dpi = 96;
  return static_cast<int>(std::lround(static_cast<double>(pixels) * kTwipsPerInch / dpi));
}

}  // namespace myu
