/*
 * Links the session watch to the pet window found by name. save() asks for a quiet save until
 * end() has run, and end() sets ending_ first, so the window's end runs only once.
 */
#include "petwindow/SessionGuard.h"

#include "kernel/Game.h"
#include "petwindow/frmKivoMain.h"

namespace myu {

namespace {
frmKivoMain* pet(Game& game) {
  return static_cast<frmKivoMain*>(game.findForm(frmKivoMain::kName));
}
}  // namespace

void SessionGuard::save() {
  if (ending_) return;
  // Does nothing when no pet window is found.
  if (frmKivoMain* p = pet(game_)) p->saveWithoutAsking();
}

bool SessionGuard::end() {
  if (ending_) return false;
  ending_ = true;
  if (frmKivoMain* p = pet(game_)) p->endWithSession();
  return true;
}

}  // namespace myu
