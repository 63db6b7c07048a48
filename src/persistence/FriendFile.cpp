// Reading a friend's pet file. Nothing is ever written to it.
#include "kernel/mdlMain.h"
#include "persistence/mdliniFile.h"

namespace myu {

// Fills u from the PROFILE section of the friend's file. A missing key reads as "Error", and
// nothing here checks for that marker, so the call still returns true with the marker left in u.
bool GetFriendProfile(Game& g, const std::string& path, FriendUser& u) {
  return guarded(g, "mdliniFile/GetFriendProfile ", false, [&] {
    IniStore::Batch batch(g.ini);
    const auto f = u8path(path);
    u.Name = readStringA(g, "PROFILE", "Name", "Error", f);
    u.Mail = readStringA(g, "PROFILE", "Mail", "Error", f);
    u.Sex = readStringA(g, "PROFILE", "Sex", "Error", f);
    u.Age = readStringA(g, "PROFILE", "Age", "Error", f);
    u.Type = readStringA(g, "PROFILE", "Type", "Error", f);
    return true;
  });
}

bool GetFriendPetProfile(Game& g, const std::string& path, FriendPet& p) {
  return guarded(g, "mdliniFile/GetFriendPetProfile ", false, [&] {
    IniStore::Batch batch(g.ini);
    const auto f = u8path(path);
    // Reads go straight to getInt without the limits numWithin applies to the owner's own save, so
    // a value arrives exactly as stored.
    auto num = [&](const char* key, std::int32_t def) {
      return g.ini.getInt(f, "PETPROFILE", key, def);
    };
    p.PetName = readStringA(g, "PETPROFILE", "PetName", "Error", f);
    p.POWER = num("POWER", 0);
    p.DEFENSE = num("DEFENSE", 0);
    p.SPEED = num("SPEED", 0);
    p.LUCK = num("LUCK", 0);
    p.MAXHP = num("MAXHP", 30);
    p.MAXMP = num("MAXMP", 30);
    p.HP = num("HP", 30);
    p.MP = num("MP", 30);
    p.CONDITION = num("CONDITION", 0);
    p.BRAIN = num("BRAIN", 0);
    // VER is read as an integer and then converted, so p.VER never has a fractional part.
    p.VER = static_cast<float>(num("VER", 1));
    p.TYPE = readStringA(g, "PETPROFILE", "TYPE", "なし", f);
    p.MODEL = readStringA(g, "PETPROFILE", "MODEL", "ポンコツ", f);
    return true;
  });
}

bool GetFriendTime(Game& g, const std::string& path, FriendTime& t) {
  return guarded(g, "mdliniFile/GetFriendTime ", false, [&] {
    IniStore::Batch batch(g.ini);
    const auto f = u8path(path);
    // One timestamp is taken before both reads, so a file that lacks both keys gets the same START
    // and LASTTIME.
    const std::string now = g.now().format();
    t.START = readStringA(g, "TIME", "START", now, f);
    t.LASTTIME = readStringA(g, "TIME", "LASTTIME", now, f);
    return true;
  });
}

}  // namespace myu
