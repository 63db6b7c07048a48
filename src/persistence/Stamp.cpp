// The integrity stamps of user.ini and title.ini.
#include <cstdio>

#include "kernel/mdlMain.h"
#include "persistence/mdliniFile.h"
#include "platform/Checked.h"

namespace myu {
namespace {
constexpr const char* kAnyStamp = "8261";  // accepted in place of either stamp

// Both stamps use (sum + 1) × factor − 1000, made non-negative. For sum 10 and factor 7: 11 × 7 =
// 77, 77 − 1000 = −923, stamp 923. Each chk step raises on int32 overflow instead of wrapping, and
// stampOrNone relies on that.
std::int32_t stampOf(std::int32_t sum, std::int32_t factor) {
  std::int32_t v =
      chk::sub<std::int32_t>(chk::mul<std::int32_t>(chk::add<std::int32_t>(sum, 1), factor), 1000);
  return v < 0 ? chk::mul<std::int32_t>(v, -1) : v;
}
}  // namespace

std::int32_t statusStampValue(const GameState& s) {
  std::int32_t sum = 0;
  for (std::int32_t v : {s.mp, s.hp, s.maxHp, s.maxHp, s.brain, s.power, s.defense, s.speed, s.luck,
                         s.happy, s.manpuku})
    chk::addTo(sum, v);
  return stampOf(sum, 7);
}

std::int32_t titleStampValue(const GameState& s) {
  std::int32_t sum = 0;
  for (std::int32_t v : s.titleFlags) chk::addTo(sum, v);
  return stampOf(sum, 13);
}

std::string stampText(std::int32_t value) {
  char buf[16];
  // Prints the value's bits in uppercase hex: 923 becomes "39B". A 16-byte buffer holds the eight
  // digits at most plus the terminator.
  std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(value));
  return buf;
}

bool WriteProtect(Game& g) {
  return guarded(g, "mdliniFile/WriteProtect ", false, [&] {
    IniStore::Batch batch(g.ini);
    // Both stamps come from g.st at the moment of the call. Inside fSave_UserData this step runs
    // after WriteProfile's ClampStatus, so each stamp matches the values just written.
    g.ini.write(g.userIni(), "PASSWORD", "PASSCODE2", stampText(statusStampValue(g.st)));
    g.ini.write(g.titleIni(), "PASSWORD", "PASSCODE2", stampText(titleStampValue(g.st)));
    batch.commit();
    return true;
  });
}

namespace {
// A stamp of values that no save of ours can hold (its sum overflows) matches nothing.
template <typename F>
std::string stampOrNone(F value, const GameState& s) {
  try {
    return stampText(value(s));
  } catch (const VbError& e) {
    if (e.number() != err::kOverflow) throw;
  }
  return {};
}
}  // namespace

bool ChackProfile(Game& g) {
  return guarded(g, "mdliniFile/ChackProfile ", false, [&] {
    // A missing PASSCODE2 reads as kAnyStamp and passes. An empty status stamp, left by an
    // overflow, passes only through kAnyStamp.
    std::string stored = readStringA(g, "PASSWORD", "PASSCODE2", kAnyStamp, g.userIni());
    const std::string status = stampOrNone(statusStampValue, g.st);
    // A failed user.ini check returns at once, so title.ini is not read.
    if ((status.empty() || stored != status) && stored != kAnyStamp) return false;
    stored = readStringA(g, "PASSWORD", "PASSCODE2", kAnyStamp, g.titleIni());
    const std::string titles = stampOrNone(titleStampValue, g.st);
    return (!titles.empty() && stored == titles) || stored == kAnyStamp;
  });
}

}  // namespace myu
