// Whether another program's fullscreen window is in front on the pet window's monitor, on
// Windows. The system sends nothing when a window goes fullscreen: the pet window asks on its
// one-second clock. The decision is a function of plain values (fullscreenInFront), the query
// of the system a thin wrapper around it (foregroundFacts).
#pragma once

#include <windows.h>

namespace myu::win32 {

struct Box {
  long left = 0, top = 0, right = 0, bottom = 0;
};

// What the system says about the foreground window now.
struct ForegroundFacts {
  bool present = false;      // a visible, not minimised foreground window
  bool ours = false;         // one of this program's windows
  bool shell = false;        // the desktop itself (its window covers the monitor too)
  bool captioned = false;    // it has a caption (WS_CAPTION)
  Box window;                // its rectangle
  Box monitor;               // the whole of the monitor that holds most of it
  bool petsMonitor = false;  // that monitor holds most of the pet window too
  // SHQueryUserNotificationState's answer (QUNS_*), 0 when it had none.
  int notificationState = 0;
};

// A window of another program, without a caption, covering the whole of its monitor, which is
// the pet window's; or the system's notification state says a fullscreen application
// (QUNS_BUSY, QUNS_RUNNING_D3D_FULL_SCREEN) runs in front on the pet's monitor, or the owner
// is presenting (QUNS_PRESENTATION_MODE).
bool fullscreenInFront(const ForegroundFacts& facts);

// The facts of the foreground window now, seen from the pet window.
ForegroundFacts foregroundFacts(HWND pet);

// Whether `window` lies above `below` among the top-level windows: met on the way up from
// `below` (GW_HWNDPREV).
bool liesAbove(HWND window, HWND below);

// Keeps the pet window behind the window in front that it stepped back for: when the pet lies
// above it, the pet goes just below it (that window as hWndInsertAfter, SWP_NOACTIVATE), which
// also takes it out of the topmost band. Leaving the band alone (HWND_NOTOPMOST) would put the
// pet at the top of the ordinary windows, above the very window it steps back for. Nothing
// for a window of the topmost band in front (the pet, out of the band, lies below it anyway)
// or one of ours. True when it moved the pet.
bool keepBehind(HWND pet, HWND front);

}  // namespace myu::win32
