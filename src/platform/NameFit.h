// A name that stands alone in a label shows whole: the label's font is made smaller for a long
// one. The size is decided here, from the text and the label's size in twips, so that every
// view draws the same.
#pragma once

#include <string>

#include "platform/Form.h"

namespace myu {

// The largest font size, at most `normalSize` points and in steps of half a point, at which
// the text fits the label: on one line, or, where even the smallest size of one line would
// be hard to read, on two, or, for a name too long even for two lines of 4 points, on as
// many as the label holds (down to 3 points). Each character is counted at the widest a font of the
// desktop draws it (an ideograph or kana one em, a wide Latin letter one em, most others 0.7 em).
double nameFontSize(const std::string& utf8, int widthTwips, int heightTwips, double normalSize);

// Shows the name in the label at the size that fits it.
void showName(Control& label, const std::string& name, double normalSize);

}  // namespace myu
