// The core's strings, colours and lists as Qt takes them.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace myu::ui {

// Decodes as UTF-8 with the string's explicit size, so embedded NUL bytes are kept.
inline QString qs(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Reads 0xRRGGBB: 0x123456 gives red 0x12, green 0x34, blue 0x56; the top byte is ignored.
inline QColor qcolor(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

inline QStringList toQStringList(const std::vector<std::string>& items) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& s : items) out << qs(s);
  return out;
}

}  // namespace myu::ui
