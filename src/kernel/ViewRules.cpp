/*
 * Decisions both views share, each a small function of a form's or control's data. They cover a
 * window's size and visibility, its title and colour, which controls take drops and clicks, what
 * keys mean, cursors, label line heights, high-density picture files, caption shrinking and a
 * monitor comparison. Every form parameter is const, so none of these changes a form; the views
 * apply the answers.
 */
#include "kernel/ViewRules.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/Platform.h"
#include "platform/Screens.h"

namespace myu {

std::optional<TwipsSize> insideSize(const Control& me) {
  // A zero or negative side means the form has no size of its own. Otherwise the frame is taken
  // off and each side floored at 15 twips, so a 6600 by 5400 form gives 6530 by 5030.
  if (me.width <= 0 || me.height <= 0) return std::nullopt;
  // At least one pixel at 96 dpi each way.
  return TwipsSize{std::max(me.width - kFrameWidthTwips, 15),
                   std::max(me.height - kFrameHeightTwips, 15)};
}

bool windowShows(const Form& form) {
  return form.shown && form.me().visible && !form.closed;
}

bool opensInTheMiddle(const Control& me, bool placed) {
  return !placed && me.left == 0 && me.top == 0;
}

std::string titleOr(const std::string& title) {
  return title.empty() ? std::string(kAppTitle) : title;
}

std::optional<std::uint32_t> ownWindowColour(const Control& me) {
  // The default is read once from a default-constructed Control, so it follows whatever Control{}
  // sets.
  static const std::uint32_t kDefault = Control{}.backColor;
  if (me.backColor == kDefault) return std::nullopt;
  return me.backColor;
}

bool takesDrops(const Form& form, const std::string& control) {
  // The first part of splitControlName is checked as well, so a handler on the whole array counts
  // too.
  return form.hasHandler(control, Event::DragDrop) ||
         form.hasHandler(splitControlName(control).first, Event::DragDrop);
}

int runningInterval(const Form::Timer& timer) {
  // A negative interval counts as no interval.
  return timer.enabled && timer.interval > 0 ? timer.interval : 0;
}

bool watchedForClicks(Kind kind) {
  return kind == Kind::Label || kind == Kind::Picture || kind == Kind::Image ||
         kind == Kind::Frame || kind == Kind::Chart;
}

bool rightClickReachesForm(Kind kind) {
  return watchedForClicks(kind) || kind == Kind::List || kind == Kind::DirList ||
         kind == Kind::FileList;
}

KeyAction keyAction(const Form& form, Kind focused, Key key, bool modified, bool dropped) {
  switch (key) {
    case Key::Enter:
      if (modified) return KeyAction::None;
      if (focused == Kind::Button) return KeyAction::Press;
      if (focused == Kind::DirList) return KeyAction::Open;
      return KeyAction::None;
    case Key::Escape:
      // With the list of a combo or drive list open, Escape is left to that control. Otherwise
      // Escape closes only forms that set closeOnEscape, wherever the focus is.
      if (dropped && (focused == Kind::Combo || focused == Kind::DriveList)) return KeyAction::None;
      return form.closeOnEscape ? KeyAction::Close : KeyAction::None;
    case Key::Left:
    case Key::Up:
      // Arrows move only between option buttons, and only with no modifier held.
      return focused == Kind::Option && !modified ? KeyAction::Previous : KeyAction::None;
    case Key::Right:
    case Key::Down:
      return focused == Kind::Option && !modified ? KeyAction::Next : KeyAction::None;
    case Key::Other:
      break;
  }
  return KeyAction::None;
}

bool formTakesTyping(const Form& form, Kind focused) {
  return form.hasHandler("Me", Event::KeyPress) && focused != Kind::TextBox &&
         focused != Kind::Combo;
}

std::string cursorPicture(const Form& form, int n) {
  if (n < 0) return {};
  // Cursor n maps to the control named imgIcon(n). A negative n or a missing control gives an
  // empty picture.
  const Control* icon = form.find("imgIcon(" + std::to_string(n) + ")");
  return icon != nullptr ? icon->picture : std::string();
}

StockCursor stockCursor(int n) {
  static constexpr StockCursor kShapes[] = {StockCursor::Cross, StockCursor::No, StockCursor::Hand};
  // The double modulo wraps any n, negatives included, into 0 to 2. For example, -1 gives 2 (Hand)
  // and 4 gives 1 (No).
  return kShapes[(n % 3 + 3) % 3];
}

double labelLineHeight(double fontHeight, double points, double dpi) {
  // The result is the larger of 72% of the font's height and its point size in pixels plus 5%. At
  // 96 dpi, 9 points give 12.6, so a font 16 pixels high (11.52 after scaling) is drawn at 12.6.
  return std::max(fontHeight * 0.72, points * dpi / 72.0 * 1.05);
}

double spreadLineHeight(double tight, double lineSpacing, double labelHeight, int lines) {
  if (lines <= 1) return tight;
  // Several lines spread over the label, never tighter than tight and never looser than
  // lineSpacing. With tight 12.6 and spacing 18, a 40-pixel label of 2 lines gives max(12.6,
  // min(18, 20)) = 18.
  return std::max(tight, std::min(lineSpacing, labelHeight / lines));
}

std::string hiDpiTwin(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "@2x";
  return path.substr(0, dot) + "@2x" + path.substr(dot);
}

std::string pictureFileFor(const std::string& path, double scale) {
  if (scale <= 1.0 || path.empty()) return path;
  const std::string twin = hiDpiTwin(path);
  std::error_code error;
  // The bytes are handed over as UTF-8 through u8string. An error from the check (error set)
  // counts as no twin.
  const std::u8string name(twin.begin(), twin.end());
  return std::filesystem::is_regular_file(std::filesystem::path(name), error) ? twin : path;
}

int captionRoom(int buttonWidth, double dpi) {
  if (dpi <= 0) dpi = 96;
  // The margin scales with dpi and is rounded. A button 120 wide at 144 dpi leaves 120 -
  // lround(12) = 108. A dpi of 0 or less counts as 96.
  return buttonWidth - static_cast<int>(std::lround(2 * kCaptionMargin * dpi / 96.0));
}

double fittedCaptionSize(double size, int room, const std::function<double(double)>& widthAt) {
  // The size shrinks by half a point until the text fits or kSmallestCaption is reached. The
  // smallest size is returned even if the text still does not fit, and a start at or below it is
  // returned untouched.
  while (size > kSmallestCaption) {
    if (widthAt(size) <= room) break;
    size = std::max(kSmallestCaption, size - 0.5);
  }
  return size;
}

bool onPetsMonitor(const std::vector<ScreenArea>& monitors, const ScreenArea& window,
                   const ScreenArea& pet) {
  if (monitors.empty()) return true;
  // Each rectangle is mapped to a monitor by monitorOf, and the two monitors are compared field by
  // field. With no monitors known the answer is true.
  const ScreenArea a = monitorOf(monitors, window.left, window.top, window.width, window.height);
  const ScreenArea b = monitorOf(monitors, pet.left, pet.top, pet.width, pet.height);
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

}  // namespace myu
