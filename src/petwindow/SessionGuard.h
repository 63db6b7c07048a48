// The pet's side of the session around the program, for both programs' session watches: while
// the session goes on, a save it asks for (the session manager's commit, a sleep, standby, a
// display turned off) saves the pet without a box; once the session ends the pet's end runs
// once (saved, or its death written during the funeral) and nothing is saved after it.
#pragma once

namespace myu {

class Game;

class SessionGuard {
 public:
  explicit SessionGuard(Game& game) : game_(game) {}

  // A save the session asks for: nothing once the session is ending, or without a pet window.
  void save();
  // The session ends: true the first time, when the pet's end has run and the host must end
  // the program now; false every later time.
  bool end();
  bool ending() const { return ending_; }

 private:
  Game& game_;
  bool ending_ = false;
};

}  // namespace myu
