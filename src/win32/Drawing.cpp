/*
 * Drawing helpers for the Win32 windows. The UI font face is picked once, and fonts, brushes and
 * cursors are kept in function-static maps for the life of the program. Loaded bitmaps live in a
 * short list ordered from most recently used, where the oldest is deleted once more than
 * kPicturesKept are held. drawPicture and cursorOf both get their bitmaps from pictureOf, which
 * reports through `scale` whether the @2x file was taken. layOutLabel measures with whatever font
 * is selected into the DC, and drawLabel draws the lines it returns.
 */
#include "win32/Drawing.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

#include "kernel/ViewRules.h"
#include "win32/Text.h"

namespace myu::win32 {
namespace {

// The pictures kept loaded: more than any window shows at once.
constexpr size_t kPicturesKept = 8;

// Called for each face EnumFontFamiliesExW finds. It marks the face as found and returns 0, which
// stops the enumeration at the first match.
int CALLBACK noteFace(const LOGFONTW* /*font*/, const TEXTMETRICW* /*metric*/, DWORD /*type*/,
                      LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool fontExists(HDC dc, const wchar_t* face) {
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  // Copying at most LF_FACESIZE - 1 characters leaves the last one as the zero from lf{}.
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &lf, noteFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

// Tries the faces in order with a screen DC and takes the first one installed; when none is, it
// takes the face of the stock DEFAULT_GUI_FONT.
std::wstring chooseFace() {
  HDC dc = GetDC(nullptr);
  // Windows' own Japanese UI fonts first; then the ones a Wine on Linux finds (fonts-noto-cjk).
  const wchar_t* faces[] = {L"Yu Gothic UI",     L"Meiryo UI",    L"MS UI Gothic",
                            L"Noto Sans CJK JP", L"Noto Sans JP", L"IPAGothic"};
  std::wstring chosen;
  for (const wchar_t* face : faces)
    if (fontExists(dc, face)) {
      chosen = face;
      break;
    }
  ReleaseDC(nullptr, dc);
  if (chosen.empty()) {
    LOGFONTW lf{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    chosen = lf.lfFaceName;
  }
  return chosen;
}

HBITMAP load(const std::wstring& file) {
  return static_cast<HBITMAP>(
      LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
}
}  // namespace

const std::wstring& uiFontFace() {
  // The static runs chooseFace once, on the first call.
  static const std::wstring face = chooseFace();
  return face;
}

HFONT uiFont(double points, bool bold, UINT dpi) {
  static std::map<std::tuple<int, bool, UINT>, HFONT> fonts;
  // Fonts are kept per tenth of a point, weight and dpi, and a size of zero or less falls back to
  // 9 points.
  if (points <= 0) points = 9;
  const int tenths = static_cast<int>(std::lround(points * 10));
  HFONT& f = fonts[{tenths, bold, dpi}];
  if (f == nullptr) {
    LOGFONTW lf{};
    // Tenths of a point become pixels as tenths × dpi / 720; 9 pt at 96 dpi gives 90 × 96 / 720 =
    // 12. The negative height asks for a character height rather than a cell height.
    lf.lfHeight = -MulDiv(tenths, static_cast<int>(dpi), 720);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The owner's own smoothing (ClearType or not, as the system is set).
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy(lf.lfFaceName, uiFontFace().c_str(), LF_FACESIZE - 1);
    f = CreateFontIndirectW(&lf);
  }
  return f;
}

COLORREF colorOf(std::uint32_t rgb) {
  // 0xRRGGBB is reordered into COLORREF's byte order; 0x336699 becomes RGB(0x33, 0x66, 0x99).
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

HBRUSH brushOf(std::uint32_t rgb) {
  static std::map<std::uint32_t, HBRUSH> brushes;
  HBRUSH& b = brushes[rgb];
  if (b == nullptr) b = CreateSolidBrush(colorOf(rgb));
  return b;
}

HBITMAP pictureOf(const std::string& path, UINT dpi, int& scale) {
  // The pictures used last, the latest first: the pet's two pictures of a pose and what the
  // windows on screen show stay loaded; one not used for a while is let go, so that a pet
  // that has shown all its poses does not keep them all.
  static std::list<std::pair<std::wstring, HBITMAP>> bitmaps;
  scale = 1;
  if (path.empty()) return nullptr;
  // When pictureFileFor picks a file other than `path`, it is the twin, so scale is 2.
  const std::string chosen = pictureFileFor(path, dpi / 96.0);
  if (chosen != path) scale = 2;
  const std::wstring file = wide(chosen);
  for (auto it = bitmaps.begin(); it != bitmaps.end(); ++it)
    if (it->first == file) {
      // A hit moves to the front; splice keeps `it` valid.
      bitmaps.splice(bitmaps.begin(), bitmaps, it);
      return it->second;
    }
  HBITMAP bm = load(file);
  // A failed load is not listed, so the next call tries the file again.
  if (bm == nullptr) return nullptr;
  bitmaps.emplace_front(file, bm);
  if (bitmaps.size() > kPicturesKept) {
    // Deleting the oldest bitmap ends any handle handed out for it earlier.
    DeleteObject(bitmaps.back().second);
    bitmaps.pop_back();
  }
  return bm;
}

void drawPicture(HDC dc, const std::string& path, const RECT& box, bool stretch, bool mirrored,
                 UINT dpi) {
  int scale = 1;
  HBITMAP bm = pictureOf(path, dpi, scale);
  if (bm == nullptr) return;
  BITMAP info{};
  GetObjectW(bm, sizeof info, &info);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bm);
  int w = box.right - box.left, h = box.bottom - box.top;
  if (!stretch) {
    // Unstretched size is the bitmap's size × dpi / 96 / scale. A twin 64 pixels wide at 192 dpi
    // draws MulDiv(64, 192, 192) = 64, and a plain 32 at 96 dpi draws 32.
    w = MulDiv(info.bmWidth, static_cast<int>(dpi), 96 * scale);
    h = MulDiv(info.bmHeight, static_cast<int>(dpi), 96 * scale);
  }
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  if (mirrored) {
    // A negative destination width, starting from the box's right edge, mirrors the picture left
    // to right.
    StretchBlt(dc, box.left + w - 1, box.top, -w, h, mem, 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
  } else {
    StretchBlt(dc, box.left, box.top, w, h, mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  }
  SelectObject(mem, old);
  DeleteDC(mem);
}

// Cursors are kept per path and dpi and never destroyed; a file that cannot be read is not stored,
// so it is tried again.
HCURSOR cursorOf(const std::string& path, UINT dpi) {
  static std::map<std::pair<std::string, UINT>, HCURSOR> cursors;
  auto it = cursors.find({path, dpi});
  if (it != cursors.end()) return it->second;
  int scale = 1;
  HBITMAP bm = pictureOf(path, dpi, scale);
  if (bm == nullptr) return nullptr;
  BITMAP info{};
  GetObjectW(bm, sizeof info, &info);
  const int w = MulDiv(info.bmWidth, static_cast<int>(dpi), 96 * scale);
  const int h = MulDiv(info.bmHeight, static_cast<int>(dpi), 96 * scale);
  HDC screen = GetDC(nullptr);
  HDC from = CreateCompatibleDC(screen);
  HDC colourDc = CreateCompatibleDC(screen);
  HDC maskDc = CreateCompatibleDC(screen);
  HBITMAP colour = CreateCompatibleBitmap(screen, w, h);
  HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
  HGDIOBJ oldFrom = SelectObject(from, bm);
  HGDIOBJ oldColour = SelectObject(colourDc, colour);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  SetStretchBltMode(colourDc, COLORONCOLOR);
  StretchBlt(colourDc, 0, 0, w, h, from, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  // The top-left pixel's colour is the see-through one. Where it appears, the mask is set to white
  // and the colour to black, so those pixels leave the screen unchanged.
  const COLORREF clear = GetPixel(colourDc, 0, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool see = GetPixel(colourDc, x, y) == clear;
      SetPixel(maskDc, x, y, see ? RGB(255, 255, 255) : RGB(0, 0, 0));
      if (see) SetPixel(colourDc, x, y, RGB(0, 0, 0));
    }
  SelectObject(from, oldFrom);
  SelectObject(colourDc, oldColour);
  SelectObject(maskDc, oldMask);
  DeleteDC(from);
  DeleteDC(colourDc);
  DeleteDC(maskDc);
  ReleaseDC(nullptr, screen);
  ICONINFO icon{};
  // fIcon FALSE makes a cursor, and the zeroed hot spot from icon{} puts it at the top-left
  // corner.
  icon.fIcon = FALSE;
  icon.hbmMask = mask;
  icon.hbmColor = colour;
  HCURSOR cursor = CreateIconIndirect(&icon);
  // CreateIconIndirect copies both bitmaps, so they can be deleted right away.
  DeleteObject(mask);
  DeleteObject(colour);
  cursors[{path, dpi}] = cursor;
  return cursor;
}

// Splits the text at CR, LF or CRLF into paragraphs, then wraps each one to `width` with
// GetTextExtentExPointW. An empty paragraph still gives an empty line of width 0.
LabelLines layOutLabel(HDC dc, const std::wstring& text, int width, int height, double points,
                       UINT dpi, bool spread) {
  LabelLines out;
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  out.fontHeight = tm.tmHeight;
  width = std::max(width, 1);
  size_t start = 0;
  // `<=` makes empty text one empty line, and text ending in a line break a trailing empty line
  // ("a\n" gives "a" and "").
  while (start <= text.size()) {
    size_t end = text.find_first_of(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring para = text.substr(start, end - start);
    if (para.empty()) {
      out.lines.emplace_back();
      out.widths.push_back(0);
    }
    while (!para.empty()) {
      int fit = 0;
      SIZE size{};
      GetTextExtentExPointW(dc, para.c_str(), static_cast<int>(para.size()), width, &fit, nullptr,
                            &size);
      size_t take = para.size();
      if (fit < static_cast<int>(para.size())) {
        // For "ab cd" with a fit of 4, rfind finds the space at 2, so the line is "ab " trimmed to
        // "ab". A fit of 0 still takes one character, so each pass makes progress.
        take = static_cast<size_t>(std::max(fit, 1));
        // At a space where there is one in the line, else anywhere.
        const size_t space = para.rfind(L' ', take);
        if (space != std::wstring::npos && space > 0) take = space + 1;
      }
      std::wstring line = para.substr(0, take);
      para.erase(0, take);
      while (!line.empty() && line.back() == L' ' && !para.empty()) line.pop_back();
      SIZE ls{};
      GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &ls);
      out.lines.push_back(line);
      out.widths.push_back(ls.cx);
    }
    if (end >= text.size()) break;
    // CRLF counts as one break; a lone CR or LF also counts as one.
    start = end + ((text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ? 2 : 1);
  }
  out.lineHeight = labelLineHeight(tm.tmHeight, points, dpi);
  if (spread)
    out.lineHeight = spreadLineHeight(out.lineHeight, tm.tmHeight + tm.tmExternalLeading, height,
                                      static_cast<int>(out.lines.size()));
  return out;
}

// Each line moves right only when it is narrower than the box, and is otherwise left-aligned. It
// is centred in its line height: a lineHeight of 15 with a fontHeight of 19 puts its top 2 pixels
// above y, and drawing is clipped to the box.
void drawLabel(HDC dc, const LabelLines& lines, const RECT& box, UINT align) {
  const int width = box.right - box.left;
  double y = box.top;
  for (size_t i = 0; i < lines.lines.size(); ++i) {
    const std::wstring& line = lines.lines[i];
    int x = box.left;
    const int room = width - lines.widths[i];
    if (room > 0 && align == DT_CENTER) x += room / 2;
    if (room > 0 && align == DT_RIGHT) x += room;
    const int top = static_cast<int>(std::lround(y + (lines.lineHeight - lines.fontHeight) / 2));
    RECT clip = box;
    ExtTextOutW(dc, x, top, ETO_CLIPPED, &clip, line.c_str(), static_cast<UINT>(line.size()),
                nullptr);
    y += lines.lineHeight;
  }
}

}  // namespace myu::win32
