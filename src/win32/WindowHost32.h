// Real windows for the game's forms on Win32: a FormWindow per shown form, modal forms in a
// nested message loop with every other window of ours disabled, the monitors in twips, the
// always-on-top band, pauses, and the message loop itself with the keys of a dialog box.
#pragma once

#include <windows.h>

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace myu {
class Game;
}

namespace myu::win32 {

class FormWindow;

class WindowHost32 final : public WindowHost {
 public:
  using ViewFactory = std::function<FormWindow*(Form&, WindowHost32&)>;

  WindowHost32();
  ~WindowHost32() override;
  WindowHost32(const WindowHost32&) = delete;
  WindowHost32& operator=(const WindowHost32&) = delete;

  void formShown(Form& form, bool modal) override;
  void formHidden(Form& form) override;
  void formClosed(Form& form) override;
  void runModal(Form& form) override;
  ScreenArea screenOf(const Form& form) override;
  std::vector<ScreenArea> screens() override;
  void setOnTop(Form& form, bool onTop) override;
  void sleep(int milliseconds) override;
  void waitResponsive(int milliseconds) override;

  // A view class of its own for the form of that name (the default is a plain FormWindow).
  void registerView(const std::string& formName, ViewFactory factory);
  // Mirrors every open form onto its window; called after each event the owner causes.
  void syncAll();
  FormWindow* viewOf(const Form& form) const;
  // The program ends when that form closes (the pet window), and only then.
  void quitWhenClosed(const Form& form) { quitWith_ = &form; }
  bool quitAsked() const { return quitAsked_; }
  // The game whose windows these are: boxes shown before the pet window opens go onto the
  // monitor of its saved position.
  void setGame(Game& game) { game_ = &game; }

  // Runs the message loop until the program is asked to end; returns the exit code.
  int run();
  // One message of a loop: the keys of a dialog box first, then the window's own handling.
  void dispatch(MSG& msg);

  // The window a new box belongs to: the one the game says it opens from (Game::boxOwner);
  // without a game, the innermost modal window of ours, else the active one, else the pet
  // window, else any other shown one; never `except`, never a hidden one. Nothing when none is
  // on screen.
  HWND ownerWindow(HWND except = nullptr) const;
  // The window a form's window opens from (Game::ownerOf) when it is on screen; else as
  // ownerWindow.
  HWND ownerOf(const Form& form, HWND except) const;
  // Whether what opens now opens without taking the focus: the pet's own clock opens it
  // (Game::openingByClock) while a window of another program has the focus. It shows without
  // being activated and flashes its taskbar button until the owner looks.
  bool opensQuietly(bool byClock) const;
  // The same for a box opening now.
  bool boxOpensQuietly() const;
  // Whether the window in the foreground is one of this program's (tests put their own).
  std::function<bool()> foregroundIsOurs;
  // The window whose taskbar button was last made to flash (for tests).
  HWND lastFlashed() const { return lastFlashed_; }
  void flash(HWND window);
  // The work area of the monitor a new window or box opens on: the owner's, else the pet
  // window's saved place, else the primary monitor's.
  RECT ownerWorkArea(HWND except = nullptr) const;
  // The tooltip of a control's window (none for an empty text).
  void setTooltip(HWND form, HWND control, const std::string& text);
  // Disables every window of ours but `except` for a modal window or box; returns those it
  // disabled, for enableAgain.
  std::vector<HWND> disableOthers(HWND except);
  static void enableAgain(const std::vector<HWND>& windows);

  // A view is being destroyed.
  void forget(FormWindow* view);

 private:
  FormWindow* ensureView(Form& form);
  void endModal(const Form& form);

  std::map<const Form*, FormWindow*> views_;
  // Views of closed forms whose windows are still to be destroyed (on a message posted to
  // them): the host destroys those left when it ends, so that none outlives it.
  std::set<FormWindow*> released_;
  std::map<std::string, ViewFactory> factories_;
  struct Modal {
    const Form* form;
    bool ended = false;
  };
  std::list<Modal> modals_;
  std::map<HWND, HWND> tooltips_;  // form window → its tooltip window
  const Form* quitWith_ = nullptr;
  bool quitAsked_ = false;
  Game* game_ = nullptr;
  HWND lastFlashed_ = nullptr;
};

}  // namespace myu::win32
