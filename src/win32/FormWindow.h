// The window of one core form on Win32. It makes a native child window for each control by
// its kind, mirrors the control data onto them at every sync(), runs one SetTimer timer per
// form timer, and hands the owner's clicks, double clicks, right clicks, typing, list choices,
// drops, keys and the close box to the form through kernel/UserInput.h. No game rule lives
// here.
//
//   Button              BUTTON, a push button
//   Option, Check       BUTTON, a radio button / a three-state check box (value 2 greyed)
//   TextBox             EDIT, one line or several, read-only when locked
//   Combo, DriveList    COMBOBOX: a drop-down with a text of its own / a drop-down list
//   List, DirList,      LISTBOX (the core's file browser gives the items)
//   FileList
//   Label, Picture,     STATIC, drawn by this view (owner-drawn): colours, transparency, the Img
//   Image, Chart        bitmaps, the label's close lines, the chart's polygon
//   Frame               a container window of ours, painting its own line and caption
//   Grid                SysListView32 in report mode, the first row of cells its header
//   Menu                a pop-up menu (TrackPopupMenu), opened when a top menu's value is 1
//
// Controls are stacked in the order the form adds them, later ones on top; a transparent
// label shows what lies beneath it (its container, the pictures before it).
//
// The core writes control fields directly, so the view keeps a copy of each control as its
// window last showed it and, at a sync, touches only the windows whose control differs from
// its copy (lastSynced() names them, for tests). A window the owner has just used is brought
// back to its control in full at the next sync.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Form.h"
#include "win32/Drawing.h"

namespace myu::win32 {

class WindowHost32;

class FormWindow {
 public:
  FormWindow(Form& form, WindowHost32& host);
  virtual ~FormWindow();
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  Form* form() const { return form_; }
  HWND hwnd() const { return hwnd_; }
  // Makes the window and the windows of every control (the host calls it once).
  void create();
  // The form has gone: the view stops touching it.
  void detach();
  // The form has closed: the window is hidden and destroyed (with this object) once none of
  // its own handlers is running any more.
  void release();
  // Copies the form's control data onto the windows (only what changed).
  void sync();
  // A sync whose show (if it shows the window) leaves the focus where it is.
  void syncQuietly() {
    showQuietly_ = true;
    sync();
    showQuietly_ = false;
  }
  const std::vector<std::string>& lastSynced() const { return lastSynced_; }
  // The native window of a control, or nothing.
  HWND control(const std::string& name) const;
  // The font a control's window shows its text in.
  HFONT fontOf(const std::string& name) const;
  // The dpi the window is laid out at.
  UINT dpi() const { return dpi_; }
  // Whether every line of a label, as drawn, lies inside it (true for other kinds).
  bool labelFits(const std::string& name) const;

  // The keys a dialog box handles, for the message loop: Tab and Shift+Tab in the order of the
  // controls on screen, Enter on a button (or on a folder list: open it), Escape as the close
  // box in forms that say so, the arrow keys in a group of option buttons, and the form's own
  // key handler. True when the message was used.
  bool dialogKey(const MSG& msg);

  // The form window's procedure (and the messages its containers hand on).
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
  // A control's own messages (mouse, drops, keys), before its class sees them.
  bool controlMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  static const wchar_t* const kClassName;

 protected:
  // Per-form views may add to the window a control gets.
  virtual void decorate(const Control& control, HWND hwnd);
  // Runs after an owner's click on a button has been handled.
  virtual void afterClick(const std::string& control);
  // How a label's lines sit: DT_LEFT, DT_CENTER or DT_RIGHT, spread over its height or not.
  virtual UINT labelAlign(const Control& control) const;
  virtual bool labelSpread(const Control& control) const;
  // Paints a chart; points in pixels inside the box.
  virtual void paintChart(HDC dc, const Control& control, const RECT& box,
                          const std::vector<POINT>& points);
  // The window was minimised (1), maximised (2) or brought back to normal (0).
  virtual void stateChanged(int state);

  // Runs an owner's action on the form, then lets every window catch up.
  void act(const std::function<void(Form&)>& action);
  // The same for an action on that control's window, which the owner has changed.
  void actOn(const std::string& control, const std::function<void(Form&)>& action);
  void touched(const std::string& control);

 private:
  struct Made {
    std::string name;
    HWND hwnd = nullptr;
    const Control* control = nullptr;
    std::optional<Control> shown;
    UINT dpi = 0;
    HFONT font = nullptr;
  };
  Made* made(HWND hwnd);
  Made* made(const std::string& name);
  const Made* made(const std::string& name) const;
  HWND makeWindow(const Control& c, HWND parent, int id);
  void syncControl(Made& m, const Control* was);
  bool syncIfChanged(Made& m);
  void syncWindow();
  void syncTimers();
  void showPopups();
  void popup(const std::string& menu);
  void command(HWND from, int code);
  LRESULT notify(const NMHDR& header);
  LRESULT colours(HDC dc, HWND from, UINT msg);
  // The window's own colour: the form's, or the system's window colour where the form keeps
  // the default white (as the Qt views show it), so that white controls stand out on it.
  std::uint32_t windowColour() const;
  // What a transparent control shows: the colour of the first opaque container round it.
  std::uint32_t colourBeneath(const Control& c);
  void draw(const DRAWITEMSTRUCT& item);
  // Paints a passive control's content into a box at (0, 0); `beneath`: what lies under a
  // transparent one first.
  void paintPassive(HDC dc, const Made& m, bool beneath);
  void paintBeneath(HDC dc, const Made& m);
  // A frame's line and caption.
  void paintFrame(HDC dc, const Made& m);
  void repaintOver(const Made& m);
  void dpiChanged(UINT dpi, const RECT& suggested);
  // The controls Tab stops at now, in the order they lie on screen: the visible, enabled ones,
  // a group of option buttons as one stop.
  std::vector<Made*> tabStops();
  // Moves the keyboard focus without the click an option button reports on getting it.
  void focus(HWND hwnd);

  Form* form_;
  WindowHost32& host_;
  HWND hwnd_ = nullptr;
  UINT dpi_ = 96;
  std::vector<Made> made_;
  std::map<HWND, size_t> byHwnd_;
  std::map<std::string, UINT_PTR> timers_;  // timer name → id (1..)
  std::map<UINT_PTR, int> timerOn_;         // timer id → the interval it runs at (0: stopped)
  std::vector<std::string> lastSynced_;
  int acting_ = 0;
  bool released_ = false;
  bool placed_ = false;
  bool syncing_ = false;
  bool focusing_ = false;
  bool showQuietly_ = false;  // the next show leaves the focus where it is
  bool holdShow_ = false;     // while it is made: a sync does not show it yet
  int appliedLeft_ = -1, appliedTop_ = -1, appliedWidth_ = -1, appliedHeight_ = -1;
  std::wstring appliedTitle_;
};

}  // namespace myu::win32
