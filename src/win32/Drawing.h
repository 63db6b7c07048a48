// What the Win32 windows draw with: the program's font, brushes by colour, the Img bitmaps
// and the lines of a label.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace myu::win32 {

// The system's Japanese UI font: the first present of Yu Gothic UI, Meiryo UI and MS UI Gothic;
// where none is (Wine), a Japanese font of the system's own, else the default GUI font's face.
const std::wstring& uiFontFace();
// The program's font at a size in points and a weight, for a window at that dpi. Kept for the
// life of the program; never delete it.
HFONT uiFont(double points, bool bold, UINT dpi);

// A solid brush of a 0xRRGGBB colour, kept for the life of the program.
HBRUSH brushOf(std::uint32_t rgb);
COLORREF colorOf(std::uint32_t rgb);

// The bitmap of a picture file, read once and kept while it is among the last few used (the
// handle is good until the next call); above 100 % the file's twin NAME@2x.bmp when
// there is one (`scale` says which: 1 or 2). Nothing when it cannot be read (it is tried again
// the next time).
HBITMAP pictureOf(const std::string& path, UINT dpi, int& scale);
// Draws a picture into a box: stretched to the box, or at its size at this dpi from the
// top-left corner; mirrored left to right when asked.
void drawPicture(HDC dc, const std::string& path, const RECT& box, bool stretch, bool mirrored,
                 UINT dpi);

// A mouse cursor made of a picture file whose top-left colour is see-through (bitmaps have no
// transparency), its hot spot at the top-left corner; kept. Nothing when the file cannot be
// read.
HCURSOR cursorOf(const std::string& path, UINT dpi);

// A label's text laid out as the Qt view lays it out: lines closer than the font's own line
// spacing (Japanese fonts carry a tall line height, and the labels are sized for two or three
// lines), broken at a space or anywhere when a line is wider than the label. `spread` spreads
// the lines over the label's height (up to the font's own spacing).
struct LabelLines {
  std::vector<std::wstring> lines;
  std::vector<int> widths;  // pixels, each line as drawn
  double lineHeight = 0;
  int fontHeight = 0;  // the font's own height (ascent + descent)
};
LabelLines layOutLabel(HDC dc, const std::wstring& text, int width, int height, double points,
                       UINT dpi, bool spread);
// Draws them: each line aligned (DT_LEFT, DT_CENTER or DT_RIGHT) inside the box.
void drawLabel(HDC dc, const LabelLines& lines, const RECT& box, UINT align);

}  // namespace myu::win32
