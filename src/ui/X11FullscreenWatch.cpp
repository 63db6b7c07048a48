/*
 * Watches the X server for a fullscreen window of another program in front on the pet's monitor,
 * over its own xcb connection, and reports each change as a bool. It listens for changes to the
 * root window's _NET_ACTIVE_WINDOW and moves its event mask to each new active window, so that
 * window's _NET_WM_STATE, moves, unmaps and destroys arrive too. A socket notifier drains the
 * events, and recheck reads the active window's state and both rectangles again. The report fires
 * only when the answer flips, starting from false.
 */
#include "ui/X11FullscreenWatch.h"

#include <QGuiApplication>

#ifdef MYURUKA_HAS_XCB
#include <unistd.h>
#include <xcb/xcb.h>

#include <QScreen>
#include <QSocketNotifier>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "kernel/ViewRules.h"
#endif

namespace myu::ui {

#ifdef MYURUKA_HAS_XCB
namespace {

struct Rect {
  int x, y, width, height;
};

// Deleter for xcb replies, which are malloc'd and freed with std::free.
template <typename T>
struct Freed {
  void operator()(T* p) const {
    std::free(p);
  }  // NOLINT(cppcoreguidelines-no-malloc): xcb's replies
};
template <typename T>
using Reply = std::unique_ptr<T, Freed<T>>;

class X11FullscreenWatch final : public FullscreenWatch {
 public:
  X11FullscreenWatch(xcb_connection_t* c, int screen, QWidget& pet,
                     std::function<void(bool)> report)
      : c_(c), pet_(&pet), report_(std::move(report)) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
    activeAtom_ = atom("_NET_ACTIVE_WINDOW");
    stateAtom_ = atom("_NET_WM_STATE");
    fullscreenAtom_ = atom("_NET_WM_STATE_FULLSCREEN");
    pidAtom_ = atom("_NET_WM_PID");
    // Property changes on the root include _NET_ACTIVE_WINDOW, which announces a new active
    // window.
    select(root_, XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_flush(c_);
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(c_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    // A first check at once, so an already fullscreen window is reported without waiting for an
    // event.
    recheck();
  }
  ~X11FullscreenWatch() override { xcb_disconnect(c_); }
  X11FullscreenWatch(const X11FullscreenWatch&) = delete;
  X11FullscreenWatch& operator=(const X11FullscreenWatch&) = delete;

  void recheck() override {
    if (xcb_connection_has_error(c_) != 0) return;
    // A hidden pet window is on no monitor: what it knew stays until it shows again.
    if (pet_ == nullptr || !pet_->isVisible()) return;
    const xcb_window_t active = windowProperty(root_, activeAtom_).value_or(XCB_WINDOW_NONE);
    if (active != watched_) {
      // The old window's events are switched off, so only the current active window is heard.
      if (watched_ != XCB_WINDOW_NONE) select(watched_, XCB_EVENT_MASK_NO_EVENT);
      watched_ = active;
      // Its state, and where it is (the desktop tells a client its frame moved).
      if (watched_ != XCB_WINDOW_NONE)
        select(watched_, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }
    bool inFront = false;
    // The pet's own window, or one carrying this process's id in _NET_WM_PID, never counts as
    // another program's fullscreen window.
    if (active != XCB_WINDOW_NONE && !ours(active) && fullscreen(active)) {
      const auto f = rectOnRoot(active);
      const auto p = rectOnRoot(static_cast<xcb_window_t>(pet_->winId()));
      // A window whose geometry cannot be read, such as one already destroyed, leaves inFront
      // false.
      if (f && p)
        inFront = onPetsMonitor(monitors(), ScreenArea{f->x, f->y, f->width, f->height},
                                ScreenArea{p->x, p->y, p->width, p->height});
    }
    // Sends the event-mask changes made above.
    xcb_flush(c_);
    if (inFront != inFront_) {
      inFront_ = inFront;
      report_(inFront);
    }
  }

 private:
  void readEvents() {
    // A look may read more events off the connection: on until none is left that matters.
    for (;;) {
      bool relevant = false;
      // The round trips in recheck can pull events into xcb's queue rather than leaving them on
      // the socket, and the notifier would not fire for those; hence the outer loop until a pass
      // finds nothing relevant.
      while (xcb_generic_event_t* raw = xcb_poll_for_event(c_)) {
        const Reply<xcb_generic_event_t> e(raw);
        // The top bit marks an event sent by another client; masking it treats such events like
        // the server's own.
        switch (e->response_type & 0x7f) {
          case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(raw);
            if ((p->window == root_ && p->atom == activeAtom_) ||
                (p->window == watched_ && p->atom == stateAtom_))
              relevant = true;
            break;
          }
          case XCB_CONFIGURE_NOTIFY:
          case XCB_UNMAP_NOTIFY:
          case XCB_DESTROY_NOTIFY:
            relevant = true;
            break;
          default:
            break;  // errors of a window gone meanwhile, and what is not asked for
        }
      }
      // A broken connection would keep the socket readable forever, so the notifier is turned off.
      if (xcb_connection_has_error(c_) != 0) {
        notifier_->setEnabled(false);
        return;
      }
      if (!relevant) return;
      recheck();
    }
  }

  xcb_atom_t atom(const char* name) {
    const Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }

  void select(xcb_window_t w, std::uint32_t mask) {
    xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &mask);
  }

  // Asks for one 32-bit item only; anything not in 32-bit format or shorter than 4 bytes gives
  // nullopt.
  std::optional<std::uint32_t> windowProperty(xcb_window_t w, xcb_atom_t property) {
    const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, property, XCB_ATOM_ANY, 0, 1), nullptr));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
  }

  bool ours(xcb_window_t w) {
    return w == static_cast<xcb_window_t>(pet_->winId()) ||
           windowProperty(w, pidAtom_) == static_cast<std::uint32_t>(::getpid());
  }

  bool fullscreen(xcb_window_t w) {
    const Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, w, stateAtom_, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (!r || r->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    const int count = xcb_get_property_value_length(r.get()) / 4;
    for (int i = 0; i < count; ++i)
      if (atoms[i] == fullscreenAtom_) return true;
    return false;
  }

  // The monitors in the X server's pixels: Qt keeps a screen's corner where the server has
  // it and divides only its size by the screen's scale.
  static std::vector<ScreenArea> monitors() {
    std::vector<ScreenArea> out;
    for (const QScreen* screen : QGuiApplication::screens()) {
      const QRect g = screen->geometry();
      const qreal ratio = screen->devicePixelRatio();
      out.push_back(ScreenArea{g.x(), g.y(), static_cast<int>(std::lround(g.width() * ratio)),
                               static_cast<int>(std::lround(g.height() * ratio))});
    }
    return out;
  }

  // The window's origin translated onto the root gives its place on the desktop; its size comes
  // from its geometry.
  std::optional<Rect> rectOnRoot(xcb_window_t w) {
    const Reply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr));
    if (!g || !t) return std::nullopt;
    return Rect{t->dst_x, t->dst_y, g->width, g->height};
  }

  xcb_connection_t* c_;
  QPointer<QWidget> pet_;
  std::function<void(bool)> report_;
  QSocketNotifier* notifier_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_window_t watched_ = XCB_WINDOW_NONE;
  xcb_atom_t activeAtom_ = XCB_ATOM_NONE, stateAtom_ = XCB_ATOM_NONE,
             fullscreenAtom_ = XCB_ATOM_NONE, pidAtom_ = XCB_ATOM_NONE;
  // Last reported answer, so report_ fires only on a change.
  bool inFront_ = false;
};

}  // namespace
#endif

// Returns nullptr when built without xcb, when Qt runs on another platform, or when the connection
// fails; the watch owns its connection and closes it when destroyed.
std::unique_ptr<FullscreenWatch> watchFullscreen(QWidget& pet, std::function<void(bool)> report) {
#ifdef MYURUKA_HAS_XCB
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  // The display Qt opened.
  const QByteArray display = qgetenv("DISPLAY");
  int screen = 0;
  // An empty DISPLAY passes null, leaving the choice of display to xcb.
  xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screen);
  if (c == nullptr) return nullptr;
  if (xcb_connection_has_error(c) != 0) {
    xcb_disconnect(c);
    return nullptr;
  }
  return std::make_unique<X11FullscreenWatch>(c, screen, pet, std::move(report));
#else
  (void)pet;
  (void)report;
  return nullptr;
#endif
}

}  // namespace myu::ui
