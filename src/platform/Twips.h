// Twips (1/1440 inch) to pixels and back at a given number of pixels an inch: 96 gives 15
// twips a pixel. Both view layers place their windows with these.
#pragma once

namespace myu {

inline constexpr int kTwipsPerInch = 1440;

int twipsToPixels(int twips, double dpi);
// A dpi of zero or less counts as 96.
int pixelsToTwips(int pixels, double dpi);

}  // namespace myu
