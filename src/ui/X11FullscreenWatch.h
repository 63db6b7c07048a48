// Whether a fullscreen window of another program is the active window on the pet window's
// monitor, on an X11 display (also XWayland): the root window's _NET_ACTIVE_WINDOW and that
// window's _NET_WM_STATE_FULLSCREEN, followed by the property-change and configure events the
// X server sends, never by polling. The watch has an X connection of its own, so that the
// events it asks for never change what Qt's connection receives.
//
// A fullscreen window covers its monitor: the pet window is on that monitor when its centre
// lies inside the fullscreen window. Over native Wayland, or where no X display answers, there
// is no watch and nothing changes.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace myu::ui {

class FullscreenWatch : public QObject {
  Q_OBJECT

 public:
  // Looks again now (the pet window moved or showed again).
  virtual void recheck() = 0;
};

// A watch for the pet window `pet`, calling `report` with true when such a window comes in
// front and false when it goes; nothing when the display is not an X11 one.
std::unique_ptr<FullscreenWatch> watchFullscreen(QWidget& pet, std::function<void(bool)> report);

}  // namespace myu::ui
