// The pet the view tests show on both view layers (Qt and Win32): たろう's ぴーちゃん, a
// wild モフリーノ of twelve days, with every field the windows show set. Qt-free.
#pragma once

#include "kernel/GameState.h"

namespace myu::test {

inline void viewTestPet(GameState& s) {
  s.userName = "たろう";
  s.userSex = "男";
  s.userAge = "20";
  s.userType = "いいひと";
  s.userMail = "taro@example.jp";
  s.petName = "ぴーちゃん";
  s.petModel = "モフリーノ";
  s.petType = "わいるど";
  s.petVer = 1.5F;
  s.startTime = "2025/12/20 10:00:00";
  s.lastTime = "2026/01/01 09:00:00";
  s.maxHp = 300, s.hp = 240, s.maxMp = 200, s.mp = 120;
  s.power = 45, s.defense = 38, s.speed = 52, s.luck = 20;
  s.brain = 64, s.happy = 70, s.manpuku = 55, s.condition = 1;
}

// The longest names the first profile accepts (30 bytes of code page 932), of the widest
// characters: the text-fit tests of both view layers lay out every window where a pet's or an
// owner's name stands alone with each pair.
struct LongestNames {
  const char* pet;
  const char* owner;
};
inline constexpr LongestNames kLongestNames[] = {
    {"ぴよぴよぴよぴよぴよぴよぴよぴ", "たろうたろうたろうたろうたろう"},
    {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
    {"ＷＷＷＷＷＷＷＷＷＷＷＷＷＷＷ", "ｳｲﾝﾀﾞﾑｳｲﾝﾀﾞﾑｳｲﾝﾀﾞﾑｳｲﾝﾀﾞﾑｳｲﾝﾀﾞﾑ"}};

}  // namespace myu::test
