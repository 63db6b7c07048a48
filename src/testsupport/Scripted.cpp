/*
 * Stands in for the platform's services in tests: every call writes one transcript line to the
 * shared stream and answers from queues the script fills, else from a default, else by throwing
 * ScriptFailure. Dialog answers and random draws are taken from the front of their queues in call
 * order. A queued draw is checked against its bounds, and an unqueued one comes from a seeded
 * engine. ScriptedServices points the window host at its own clock, so sleeps move time on, and
 * forFolder hands out pointers to its members, which must outlive the returned Services.
 */
#include "testsupport/Scripted.h"

#include <cstdio>
#include <filesystem>

#include "kernel/Game.h"
#include "platform/Form.h"
#include "platform/Screens.h"

namespace myu {

// Works byte by byte on unsigned char, so UTF-8 bytes (all 0x80 or above) pass through unchanged;
// only control bytes and DEL become \xHH, e.g. byte 0x01 gives \x01.
std::string quoteText(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

namespace {
// The default button of a style: 256 makes the second button the default.
int defaultAnswer(int style) {
  // The low three bits pick the button set, e.g. a yes/no style with kDefaultButton2 set answers
  // kNo.
  int buttons = style & 7;
  bool second = (style & mb::kDefaultButton2) != 0;
  switch (buttons) {
    case mb::kOkCancel:
      return second ? mb::kCancel : mb::kOk;
    case mb::kYesNoCancel:
    case mb::kYesNo:
      return second ? mb::kNo : mb::kYes;
    case mb::kCancelTryContinue:
      return second ? mb::kTryAgain : mb::kCancel;
    // Any other button set, plain OK included, answers kOk.
    default:
      return mb::kOk;
  }
}
}  // namespace

int ScriptedDialogs::msgBox(const std::string& prompt, int style, const std::string& title) {
  // The hook runs before an answer is taken, so a test may queue the answer from inside it.
  if (onBox) onBox(prompt);
  out_ << "msgbox style=" << style << " title=" << quoteText(title)
       << " text=" << quoteText(prompt);
  int answer = 0;
  // A queued answer wins over auto mode and is returned even if the style has no such button.
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else if (autoMode) {
    answer = defaultAnswer(style);
  } else {
    // The line is finished before throwing so the transcript shows which box stopped the run.
    out_ << " -> (no answer queued)\n";
    throw ScriptFailure("a message box came with no answer queued");
  }
  out_ << " -> " << answer << "\n";
  return answer;
}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) {
  if (onBox) onBox(prompt);
  out_ << "input title=" << quoteText(title) << " prompt=" << quoteText(prompt)
       << " default=" << quoteText(defaultText);
  std::string answer;
  if (!inputs.empty()) {
    // A queued nullopt (cancelled) and auto mode both answer an empty string, not defaultText.
    answer = inputs.front().value_or("");
    inputs.pop_front();
  } else if (!autoMode) {
    out_ << " -> (no answer queued)\n";
    throw ScriptFailure("an input box came with no answer queued");
  }
  out_ << " -> " << quoteText(answer) << "\n";
  return answer;
}

std::int32_t ScriptedRandom::between(std::int32_t lo, std::int32_t hi) {
  std::int32_t value = 0;
  if (!queued.empty()) {
    value = queued.front();
    queued.pop_front();
    // Bounds are taken in either order, so between(6, 1) accepts 1 to 6; the failing draw is
    // always written, trace or not.
    if (value < std::min(lo, hi) || value > std::max(lo, hi)) {
      out_ << "random " << lo << ".." << hi << " -> " << value << " (outside the bounds)\n";
      throw ScriptFailure("a queued random value lies outside the bounds asked for");
    }
  } else {
    // The platform's rule: Int(r × (hi − lo + 1) + lo) with r uniform in [0, 1).
    double r = std::generate_canonical<double, 32>(engine_);
    double v = r * (static_cast<double>(hi) - lo + 1) + lo;
    // Widened to 64 bits so a value near the 32-bit limits fits before it is floored.
    auto wide = static_cast<std::int64_t>(v);
    // The cast truncates toward zero, so a negative non-integer is stepped down to its floor, e.g.
    // -2.5 truncates to -2 and becomes -3; lo 1, hi 6, r 0.5 gives 4.0 and stays 4.
    if (static_cast<double>(wide) > v) --wide;
    value = static_cast<std::int32_t>(wide);
  }
  if (trace) out_ << "random " << lo << ".." << hi << " -> " << value << "\n";
  return value;
}

int ScriptedShell::open(const std::string& path, const std::string& workingDirectory) {
  (void)workingDirectory;
  std::error_code ec;
  // Nothing is opened: an existing path answers 42, anything else 2, and a failing check counts as
  // missing rather than throwing.
  int result = std::filesystem::exists(u8path(path), ec) ? 42 : 2;
  out_ << "shell open " << quoteText(path) << " -> " << result << "\n";
  return result;
}

std::string ScriptedShell::desktopFolder() {
  return desktop_;
}

int ScriptedSession::request(Request what) {
  // Starts at "logoff" so a request outside the listed cases still prints a name.
  const char* name = "logoff";
  switch (what) {
    case Request::LogOff:
      name = "logoff";
      break;
    case Request::Reboot:
      name = "reboot";
      break;
    case Request::Shutdown:
      name = "shutdown";
      break;
    case Request::ForceLogOff:
      name = "force";
      break;
  }
  out_ << "session " << name << " -> " << result << "\n";
  return result;
}

void ScriptedWindowHost::formShown(Form& form, bool modal) {
  out_ << "open " << form.name() << (modal ? " modal" : "") << "\n";
}

void ScriptedWindowHost::formHidden(Form& form) {
  out_ << "hide " << form.name() << "\n";
}

void ScriptedWindowHost::formClosed(Form& form) {
  out_ << "close " << form.name() << "\n";
}

void ScriptedWindowHost::runModal(Form& form) {
  // Without a pump a modal form returns at once instead of blocking.
  if (pump) pump(form);
}

ScreenArea ScriptedWindowHost::screenOf(const Form& form) {
  const Control& me = form.me();
  // The form's own rectangle picks among the screens listed with the primary first.
  return monitorOf(screens(), me.left, me.top, me.width, me.height);
}

std::vector<ScreenArea> ScriptedWindowHost::screens() {
  std::vector<ScreenArea> all{screen};
  all.insert(all.end(), monitors.begin(), monitors.end());
  return all;
}

bool ScriptedWindowHost::placesWindow(const Form&) {
  return placing;
}

void ScriptedWindowHost::setOnTop(Form& form, bool onTop) {
  // Only the flag changes; there is no window to raise.
  form.onTop = onTop;
}

bool ScriptedAutostart::setEnabled(bool on, std::string& message) {
  // The outcome is written before it is applied; a failing write leaves present as it was.
  out_ << "autostart " << (on ? "on" : "off") << " -> "
       << (failing ? "failed" : (on ? "written" : "removed")) << "\n";
  if (failing) {
    message = kFailure;
    return false;
  }
  present = on;
  return true;
}

void ScriptedWindowHost::sleep(int milliseconds) {
  // Without a clock a sleep returns at once and time stands still.
  if (clock != nullptr) clock->advanceMs(milliseconds);
}

ScriptedServices::ScriptedServices(std::ostream& out)
    : dialogs(out), random(out), session(out), windows(out), autostart(out), out_(out) {
  // Links the host's sleeps to this object's clock; the pointer stays good as long as this object
  // lives.
  windows.clock = &clock;
}

Services ScriptedServices::forFolder(const std::filesystem::path& folder) {
  // Each call makes a new shell, replacing any made by an earlier call; its desktop is the
  // folder's "Desktop" as UTF-8, which need not exist.
  shell = std::make_unique<ScriptedShell>(out_, pathToUtf8(folder / "Desktop"));
  return Services{&dialogs, &clock,   &random,   shell.get(),
                  &session, &windows, &instance, &autostart};
}

}  // namespace myu
