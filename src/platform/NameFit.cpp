#include "platform/NameFit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace myu {
namespace {

// The characters of a UTF-8 text; a broken sequence counts as one wide character per byte.
std::vector<std::uint32_t> codePoints(const std::string& utf8) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// How wide a character may be drawn, in ems.
double ems(std::uint32_t cp) {
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 0.55;  // half-width katakana
  if (cp >= 0x80) return 1.0;
  switch (cp) {
    case 'M':
    case 'W':
    case 'm':
    case 'w':
    case '@':
    case '%':
      return 1.0;
    case ' ':
    case '.':
    case ',':
    case ':':
    case ';':
    case '!':
    case '\'':
    case '|':
    case 'i':
    case 'j':
    case 'l':
    case 'I':
      return 0.35;
    default:
      return 0.7;
  }
}

// Room the view keeps free: a few pixels beside the text and below the lines.
constexpr double kSideTwips = 60;
constexpr double kLineEms = 1.1;  // a label's line, as the views draw it
constexpr int kReadable = 7;      // points: below this a second line is better than a smaller font
constexpr int kSmallest = 4;      // points: the smallest for one or two lines
constexpr int kTiniest = 3;       // points: a name too long even for that gets more lines

bool fits(const std::vector<std::uint32_t>& text, double size, int lines, int width, int height) {
  const double room = width - kSideTwips;
  const double em = size * 20;  // twips
  if (lines * kLineEms * em > height) return false;
  // Lines broken where the text no longer fits, with one character's slack for each break the
  // view may place earlier.
  double x = 0;
  int used = 1;
  for (std::uint32_t cp : text) {
    const double w = ems(cp) * em;
    if (x + w > room) {
      if (++used > lines) return false;
      x = w + em;
    } else {
      x += w;
    }
  }
  return x <= room;
}

}  // namespace

double nameFontSize(const std::string& utf8, int widthTwips, int heightTwips, double normalSize) {
  const std::vector<std::uint32_t> text = codePoints(utf8);
  // Sizes in half points, from the normal one down.
  const int normal = static_cast<int>(normalSize * 2);
  for (int half = normal; half >= kReadable * 2; --half)
    if (fits(text, half / 2.0, 1, widthTwips, heightTwips)) return half / 2.0;
  for (int half = std::min(normal, kReadable * 2); half > kSmallest * 2; --half)
    if (fits(text, half / 2.0, 2, widthTwips, heightTwips) ||
        fits(text, half / 2.0, 1, widthTwips, heightTwips))
      return half / 2.0;
  // Thirty wide letters in a small label: as many lines as the label holds.
  for (int half = std::min(normal, kReadable * 2); half > kTiniest * 2; --half) {
    const int lines = static_cast<int>(heightTwips / (kLineEms * half * 10));
    if (lines >= 1 && fits(text, half / 2.0, lines, widthTwips, heightTwips)) return half / 2.0;
  }
  return kTiniest;
}

void showName(Control& label, const std::string& name, double normalSize) {
  label.caption = name;
  label.fontSize = nameFontSize(name, label.width, label.height, normalSize);
}

}  // namespace myu
