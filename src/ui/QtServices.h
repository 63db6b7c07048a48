// The platform services of the real program, on Qt: dialogs, the local clock, the random
// source and the shell. The session service (log off, restart, shut down) is not here: only
// the program itself has it (src/app), so no test can ever reach it.
#pragma once

#include <functional>

#include "platform/Platform.h"
#include "platform/SeededRandom.h"

namespace myu::ui {

class QtDialogs final : public Dialogs {
 public:
  // Run before a box shows, so the windows show what the handler changed up to then.
  std::function<void()> beforeShow;

  int msgBox(const std::string& prompt, int style, const std::string& title) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
};

class QtClock final : public Clock {
 public:
  DateTime now() override;
  std::int64_t nowMs() override;
};

// The random source of the real programs (platform/SeededRandom.h).
using QtRandom = SeededRandom;

// "open" through the desktop: 42 on success, 2 when the file does not exist, 31 when
// nothing could open it.
class QtShell final : public Shell {
 public:
  int open(const std::string& path, const std::string& workingDirectory) override;
  std::string desktopFolder() override;
};

}  // namespace myu::ui
