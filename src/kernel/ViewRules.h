// What both views (the Qt one and the Win32 one) do with a form's data, said once: how big a
// window's inside is, whether and where it shows, its title and colour, which controls take
// drops and which clicks reach the form, what each key does, a timer's interval, the cursor
// pictures, how tight a label's lines sit, which picture file a dense screen draws and how
// small a button's caption may get. A view only turns these answers into its toolkit's calls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "platform/Platform.h"

namespace myu {

// A window's outer size in twips minus these gives its inside: the frame and the caption.
inline constexpr int kFrameWidthTwips = 70;
inline constexpr int kFrameHeightTwips = 370;

struct TwipsSize {
  int width = 0, height = 0;
  bool operator==(const TwipsSize&) const = default;
};

// The inside of a form's window in twips, from its outer size (at least one pixel's worth
// each way); nothing when the form has no size of its own and the view keeps its own.
std::optional<TwipsSize> insideSize(const Control& me);

// Whether a form's window shows: shown, visible and not closed.
bool windowShows(const Form& form);

// A window that has never been placed and has no place of its own (its corner at 0, 0) opens
// in the middle of the monitor of the window it opens from; that place is written back into
// the form at once, so that a window hidden and shown again before the desktop says where it
// put it comes back there, not to the corner.
bool opensInTheMiddle(const Control& me, bool placed);

// The title a window or a message box shows: its own, or the program's where it has none.
std::string titleOr(const std::string& title);

// The colour a form's window is painted in: its own, or nothing where the form keeps the
// default white, and the window shows the system's window colour, so that white controls
// stand out on it.
std::optional<std::uint32_t> ownWindowColour(const Control& me);

// Whether a control takes dropped files: its form handles drops on it (or on its array).
bool takesDrops(const Form& form, const std::string& control);

// The interval a form timer runs at, in ms; 0 when it does not run (disabled, or no interval).
int runningInterval(const Form::Timer& timer);

// Kinds without a click of their own (labels, pictures, images, frames and charts): the view
// watches their mouse and reports the left click, the double click and the right click.
bool watchedForClicks(Kind kind);
// Whether a right click on a control of that kind reaches the form (its mouse-down and mouse-up
// with button 2): the watched kinds and the lists, as every control's mouse events reach a
// form. Buttons, option buttons and check boxes keep theirs (a right click presses nothing),
// text and combo boxes theirs (the edit menu), grids theirs.
bool rightClickReachesForm(Kind kind);

// The keys a window answers as every desktop's dialogs do, and what each does.
enum class Key { Enter, Escape, Left, Right, Up, Down, Other };
enum class KeyAction {
  None,      // the control's own (or nothing)
  Press,     // Enter on a button: as a click on it
  Open,      // Enter on a folder list: as a double click
  Close,     // Escape in a form that says so: as its close box
  Previous,  // up or left on an option button: the previous of its frame, clicked
  Next       // down or right on an option button: the next of its frame, clicked
};
// `modified`: Shift, Ctrl or Alt is held (Enter with one is not a press). `dropped`: the
// focused combo box's list is open (Escape closes the list, not the window).
KeyAction keyAction(const Form& form, Kind focused, Key key, bool modified, bool dropped);
// Whether a typed character goes to the form's own key handler: it has one, and the focus is
// not in a control that takes typing.
bool formTakesTyping(const Form& form, Kind focused);

// The mouse cursor a control shows for its cursor number n (n ≥ 0): the picture of the
// form's "imgIcon(n)" when it has one, else a stock shape by n.
enum class StockCursor { Cross, No, Hand };
std::string cursorPicture(const Form& form, int n);
StockCursor stockCursor(int n);

// The height of one line of a label as drawn, in pixels: closer than the font's own line
// spacing (Japanese fonts carry a tall one, and the labels are sized for two or three lines of
// 9-point text), but never less than the font's size. `fontHeight`: the font's height in
// pixels (ascent + descent). Spread (lines over the label's height, up to the font's own
// spacing `lineSpacing`) for labels sized for their lines in a large font.
double labelLineHeight(double fontHeight, double points, double dpi);
double spreadLineHeight(double tight, double lineSpacing, double labelHeight, int lines);

// The file a picture is drawn from on a screen of `scale` device pixels to a pixel: on a
// dense screen (scale above 1) its twin painted at twice the size, NAME@2x.ext, when there is
// one, else the file itself. hiDpiTwin gives the twin's name.
std::string hiDpiTwin(const std::string& path);
std::string pictureFileFor(const std::string& path, double scale);

// A button's caption wider than the button is drawn smaller rather than cut: the largest size
// from `size` down to kSmallestCaption points, in steps of half a point, whose width
// (`widthAt(points)`, in pixels) fits the button's room for text. The room is the button's
// width less a margin of 4 pixels at 96 dpi each side, the same in both views.
inline constexpr double kSmallestCaption = 6;
inline constexpr int kCaptionMargin = 4;  // pixels at 96 dpi, each side
int captionRoom(int buttonWidth, double dpi);
double fittedCaptionSize(double size, int room, const std::function<double(double)>& widthAt);

// Whether another program's window lies on the pet's monitor (the pet steps back behind a
// fullscreen one there): the monitor that holds the largest part of the window is the one that
// holds the largest part of the pet, each the nearest one where none holds any of it (the
// pet's monitor as everything else places by it). Rectangles and monitors in one unit.
bool onPetsMonitor(const std::vector<ScreenArea>& monitors, const ScreenArea& window,
                   const ScreenArea& pet);

}  // namespace myu
