// The pet's flight: its window bounces around the monitor it was on when the flight started.
#include "events/mdlEvent.h"
#include "kernel/Game.h"
#include "kernel/mdlMain.h"
#include "platform/Checked.h"
#include "platform/Screens.h"

namespace myu {

void Event_WindowMoveStart(Game& g) {
  guarded(g, "mdlEvent/Event_WindowMoveStart ", [&] {
    PetWindowPort& w = g.petWindow();
    // Not over another program's fullscreen window: the pet stays where it is.
    if (!w.mayFly()) return;
    w.setNormalState();
    w.showPose(7);
    FlightSteps& f = w.flight();
    // Each axis gets a step drawn between 10 and 400, and each sign flips when a draw from 1 to 2
    // comes out other than 1, so the flight can start in any of four diagonal directions.
    f.stepY = RandomBetween(g, 10, 400);
    f.stepX = RandomBetween(g, 10, 400);
    if (RandomBetween(g, 1, 2) != 1) f.stepY = -f.stepY;
    if (RandomBetween(g, 1, 2) != 1) f.stepX = -f.stepX;
    f.rounds = 0;
    // The monitor is pinned only when the window exists, so later rounds bounce inside that one
    // screen even while the window straddles another.
    if (const Form* window = w.window()) {
      f.monitor = g.windows().screenOf(*window);
      f.hasMonitor = true;
    }
    w.setFlying(true);
  });
}

// Moves the window one step and reflects it off each edge it reaches. Every reflection adds one to
// moveRounds. Returns false only when there is no window, and true after a step.
bool Event_WindowMoveRound(Game& g, std::int32_t& moveRounds) {
  return guarded(g, "mdlEvent/Event_WindowMoveRound ", false, [&] {
    Form* window = g.petWindow().window();
    if (window == nullptr) return false;
    Control& me = window->me();
    FlightSteps& w = g.petWindow().flight();
    const ScreenArea screen = w.hasMonitor ? w.monitor : g.windows().screenOf(*window);
    // The edges are summed in 64 bits so that top plus height cannot overflow an int.
    const std::int64_t bottom = static_cast<std::int64_t>(screen.top) + screen.height;
    const std::int64_t right = static_cast<std::int64_t>(screen.left) + screen.width;
    // How far the window reaches on that monitor (its size at the monitor's scale).
    const std::int64_t across = extentOn(screen, me.width), down = extentOn(screen, me.height);
    me.top = chk::add<int>(me.top, w.stepY);
    me.left = chk::add<int>(me.left, w.stepX);
    // When the top edge reaches or passes the screen's top, the vertical step is negated and the
    // window is put one unit inside. The other three edges work the same way.
    if (me.top <= screen.top) {
      w.stepY = chk::sub<std::int32_t>(0, w.stepY);
      chk::addTo(moveRounds, 1);
      me.top = screen.top + 1;
    }
    // The window's extent on that monitor is used here, so the window ends one unit above the
    // bottom edge.
    if (me.top + down >= bottom) {
      w.stepY = chk::sub<std::int32_t>(0, w.stepY);
      chk::addTo(moveRounds, 1);
      me.top = chk::narrow<int>(bottom - down - 1);
    }
    if (me.left <= screen.left) {
      w.stepX = chk::sub<std::int32_t>(0, w.stepX);
      chk::addTo(moveRounds, 1);
      me.left = screen.left + 1;
    }
    if (me.left + across >= right) {
      w.stepX = chk::sub<std::int32_t>(0, w.stepX);
      chk::addTo(moveRounds, 1);
      me.left = chk::narrow<int>(right - across - 1);
    }
    // In about 3 rounds out of 100, the flight restarts with fresh random steps and the bounce
    // count goes back to zero.
    if (RandomBetween(g, 1, 100) <= 3) {
      moveRounds = 0;
      Event_WindowMoveStart(g);
    }
    return true;
  });
}

}  // namespace myu
