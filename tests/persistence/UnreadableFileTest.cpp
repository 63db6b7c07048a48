// A save file that is there but cannot be read (another user's file, a file another program
// holds) is never taken for an empty one: the write that depended on it does not happen, the
// owner is told in a box, and the file stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kernel/mdlMain.h"
#include "persistence/mdliniFile.h"
#include "support/TestGame.h"
#include "support/UnreadableFile.h"

namespace myu {
namespace {

namespace fs = std::filesystem;

// Two dead pets in the hall of fame.
const char* const kTwoDeadPets =
    "[1PROFILE]\r\nuserName=花子\r\npetNAME=いち\r\n"
    "[2PROFILE]\r\nuserName=花子\r\npetNAME=に\r\n";

bool anyTemporaryFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".tmp") != std::string::npos) return true;
  return false;
}

TEST(UnreadableFileTest, NoWriteReplacesAFileItCouldNotRead) {
  struct Case {
    const char* file;
    const char* label;
    std::function<bool(Game&)> write;
  } cases[] = {
      // A pet dies while the hall of fame cannot be read: the two dead pets stay.
      {"dead.ini", "mdliniFile/WriteDeadPet ", [](Game& g) { return WriteDeadPet(g); }},
      // Every save rewrites the titles.
      {"title.ini", "mdliniFile/WriteRoyalTitle ",
       [](Game& g) {
         std::int16_t menuType = 6;
         return fSave_UserData(g, menuType);
       }},
      // The profile from the status window rewrites part of user.ini.
      {"user.ini", "mdliniFile/WriteProfile ", [](Game& g) { return WriteProfile(g); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test::TestGame t;
    t.dialogs.autoMode = true;
    t.healthyPet("花子", 50);
    std::int16_t menuType = 6;
    ASSERT_TRUE(fSave_UserData(t.game(), menuType));
    t.put("dead.ini", kTwoDeadPets);
    const std::string before = t.bytes(c.file);
    t.st().hp = 12;
    t.st().titleFlags[3] = 9;
    t.errors.clear();
    t.clearTranscript();
    bool wrote = true;
    {
      test::UnreadableFile unreadable(t.folder / c.file);
      if (!unreadable.reason().empty()) GTEST_SKIP() << unreadable.reason();
      wrote = c.write(t.game());
    }
    EXPECT_FALSE(wrote);
    EXPECT_EQ(t.bytes(c.file), before);
    EXPECT_FALSE(anyTemporaryFile(t.folder));
    // One box for the owner, which names the file and says it stays as it is.
    ASSERT_EQ(t.errors.size(), 1U);
    EXPECT_NE(t.errors[0].find(std::string(c.label) + "ErrorHandle:(70) - 『" + c.file +
                               "』が読めないみたいです"),
              std::string::npos)
        << t.errors[0];
    EXPECT_NE(t.transcript().find("ファイルはそのままにしておきます。"), std::string::npos)
        << t.transcript();
  }
}

TEST(UnreadableFileTest, AnUnreadableHallOfFameIsReportedOnceNotReadAsEmpty) {
  test::TestGame t;
  t.dialogs.autoMode = true;
  t.put("dead.ini", kTwoDeadPets);
  test::UnreadableFile unreadable(t.folder / "dead.ini");
  if (!unreadable.reason().empty()) GTEST_SKIP() << unreadable.reason();
  DeadPetRecord r;
  EXPECT_EQ(GetDeadPet(t.game(), 1, r), 0);
  EXPECT_EQ(t.errors.size(), 1U);
}

// A save that cannot be read at the start (another user's file, or one far larger than a save)
// is told once as such, not also as a damaged save, and nothing begins a new pet over it.
TEST(UnreadableFileTest, ASaveThatCannotBeReadStopsTheStartWithOneBoxAndStays) {
  struct Case {
    const char* what;
    bool unreadable;
    std::size_t padding;
    const char* told;
  } cases[] = {
      {"unreadable", true, 0, "『user.ini』が読めないみたいです"},
      {"too large", false, std::size_t{2} << 20, "大きすぎて読み込めません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestGame t;
    t.dialogs.autoMode = true;
    t.healthyPet("花子", 50);
    std::int16_t menuType = 6;
    ASSERT_TRUE(fSave_UserData(t.game(), menuType));
    if (c.padding > 0) t.putBytes("user.ini", t.bytes("user.ini") + std::string(c.padding, '\n'));
    const std::string before = t.bytes("user.ini");
    t.errors.clear();
    t.clearTranscript();
    {
      std::unique_ptr<test::UnreadableFile> unreadable;
      if (c.unreadable) {
        unreadable = std::make_unique<test::UnreadableFile>(t.folder / "user.ini");
        if (!unreadable->reason().empty()) GTEST_SKIP() << unreadable->reason();
      }
      Main(t.game());
    }
    EXPECT_EQ(t.bytes("user.ini"), before);
    ASSERT_EQ(t.errors.size(), 1U);
    EXPECT_NE(t.errors[0].find(c.told), std::string::npos) << t.errors[0];
    EXPECT_EQ(t.transcript().find("壊れているみたい"), std::string::npos) << t.transcript();
    EXPECT_EQ(t.transcript().find("君はだれ？"), std::string::npos) << t.transcript();
  }
}

}  // namespace
}  // namespace myu
