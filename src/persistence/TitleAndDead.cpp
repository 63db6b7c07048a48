// title.ini (the royal titles) and dead.ini (the record of dead pets).
#include <optional>

#include "kernel/mdlMain.h"
#include "persistence/mdliniFile.h"

namespace myu {

// Loads each flag listed in kTitleKeys into g.st.titleFlags at the same index; a missing key reads
// as 0.
bool GetRoyalTitle(Game& g) {
  return guarded(g, "mdliniFile/GetRoyalTitle ", false, [&] {
    IniStore::Batch batch(g.ini);
    for (size_t i = 0; i < kTitleKeys.size(); ++i) {
      // A flag is a small count: read into a range in which the title stamp cannot overflow.
      constexpr std::int32_t kFlagLimit = 1'000'000;
      std::int32_t v = g.ini.getInt(g.titleIni(), kTitleKeys[i].section, kTitleKeys[i].key, 0);
      // Clamps to ±kFlagLimit: a stored 2,000,000 becomes 1,000,000 and −5,000,000 becomes
      // −1,000,000, so titleStampValue's sum of these flags stays far smaller than an overflowing
      // one.
      g.st.titleFlags[i] = v > kFlagLimit ? kFlagLimit : v < -kFlagLimit ? -kFlagLimit : v;
    }
    return true;
  });
}

// Writes every flag back as decimal text, keyed by the same kTitleKeys index GetRoyalTitle reads
// from.
bool WriteRoyalTitle(Game& g) {
  return guarded(g, "mdliniFile/WriteRoyalTitle ", false, [&] {
    IniStore::Batch batch(g.ini);
    for (size_t i = 0; i < kTitleKeys.size(); ++i)
      g.ini.write(g.titleIni(), kTitleKeys[i].section, kTitleKeys[i].key,
                  std::to_string(g.st.titleFlags[i]));
    batch.commit();
    return true;
  });
}

namespace {
// One section per dead pet, numbered from 1: sectionOf(3) gives "3PROFILE".
std::string sectionOf(std::int32_t n) {
  return std::to_string(n) + "PROFILE";
}
}  // namespace

bool WriteDeadPet(Game& g) {
  return guarded(g, "mdliniFile/WriteDeadPet ", false, [&] {
    IniStore::Batch batch(g.ini);
    const auto f = g.deadIni();
    std::int32_t n = 1;
    // Stops at the first n whose section has no userName, read as "Error". With records 1 and 2
    // present, n ends at 3, and the new record is appended there.
    for (;; ++n) {
      // A hall of fame that cannot be read raises here: the new pet is never written over it.
      if (readStringA(g, sectionOf(n), "userName", "Error", f) == "Error") break;
    }
    // The count of words from OPENDAT1 is written below as petLANG, followed by the "コ" suffix.
    std::int32_t words = OPENDAT1(g);
    const DateTime now = g.now();
    auto& s = g.st;
    std::string days = "生存日数不明";
    // When startTime does not parse, days keeps the marker for an unknown survival time; otherwise
    // it holds the day count followed by "日".
    if (auto born = DateTime::parse(s.startTime))
      days = std::to_string(daysBetween(*born, now)) + "日";
    const std::string sec = sectionOf(n);
    g.ini.write(f, sec, "userName", s.userName);
    g.ini.write(f, sec, "userType", s.userType);
    g.ini.write(f, sec, "petNAME", s.petName);
    g.ini.write(f, sec, "petDAY", days);
    g.ini.write(f, sec, "petTYPE", s.petType);
    g.ini.write(f, sec, "petVER", formatSingle(s.petVer));
    g.ini.write(f, sec, "petLANG", std::to_string(words) + "コ");
    // petFDAY is the time of writing, the same now the day count is measured to.
    g.ini.write(f, sec, "petFDAY", now.format());
    g.ini.write(f, sec, "deadTYPE", s.deadType);
    g.ini.write(f, sec, "petMODEL", s.petModel);
    batch.commit();
    return true;
  });
}

// Fills r from section n and returns 1 whenever the reads complete. For a section that does not
// exist the result is still 1, with userName and petNAME set to "Error" and the other fields set
// to their fallback texts.
std::int32_t GetDeadPet(Game& g, std::int32_t n, DeadPetRecord& r) {
  return guarded(g, "mdliniFile/GetDeadPet ", std::int32_t{0}, [&] {
    IniStore::Batch batch(g.ini);
    const auto f = g.deadIni();
    const std::string sec = sectionOf(n);
    r.userName = readStringA(g, sec, "userName", "Error", f);
    r.userType = readStringA(g, sec, "userType", "ｼｰｸﾚｯﾄ", f);
    r.petNAME = readStringA(g, sec, "petNAME", "Error", f);
    r.petDAY = readStringA(g, sec, "petDAY", "生存日数不明", f);
    r.petTYPE = readStringA(g, sec, "petTYPE", "つかみどころなし", f);
    r.petVER = readStringA(g, sec, "petVER", "不明", f);
    r.petLANG = readStringA(g, sec, "petLANG", "不明", f);
    r.petFDAY = readStringA(g, sec, "petFDAY", "享年不明", f);
    r.deadTYPE = readStringA(g, sec, "deadTYPE", "原因不明", f);
    r.petMODEL = readStringA(g, sec, "petMODEL", "ポンコツ", f);
    return std::int32_t{1};
  });
}

}  // namespace myu
