// The closing save in a folder that the system refuses to write: error 70 with its text, then
// the owner's question, and the old save stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kernel/UserInput.h"
#include "persistence/mdliniFile.h"
#include "petwindow/frmKivoMain.h"
#include "support/RefusedFolder.h"
#include "support/TestGame.h"

namespace myu {
namespace {

namespace fs = std::filesystem;

TEST(ReadOnlyFolderTest, TheClosingSaveShowsError70ThenAsksAndKeepsTheOldSave) {
  test::TestGame t;
  t.healthyPet("たろう", 50);
  frmKivoMain& w = t.game().form<frmKivoMain>();
  t.game().load(w);
  ASSERT_TRUE(fSave_UserData(t.game(), w.menuType));
  const std::string oldUser = t.bytes("user.ini");
  t.st().hp = 42;
  t.clearTranscript();

  test::RefusedFolder refused(t.folder);
  if (!refused.reason().empty()) GTEST_SKIP() << "no refused write: " << refused.reason();

  t.dialogs.answers = {1, 7};  // the error box, then No: the pet stays
  EXPECT_FALSE(userClose(w));
  const std::string shown = t.transcript();
  const auto error = shown.find("ｴﾗｰ番号 : 70\\r書き込みできません。");
  const auto question = shown.find("に書き込めないみたいです。");
  EXPECT_NE(error, std::string::npos) << shown;
  EXPECT_NE(question, std::string::npos) << shown;
  EXPECT_LT(error, question) << shown;
  EXPECT_EQ(shown.find("ｴﾗｰ番号 : 75"), std::string::npos) << shown;
  ASSERT_EQ(t.errors.size(), 1U);
  EXPECT_NE(t.errors[0].find("mdliniFile/fSave_UserData ErrorHandle:(70) - 書き込みできません。"),
            std::string::npos)
      << t.errors[0];
  EXPECT_EQ(t.bytes("user.ini"), oldUser);
  EXPECT_FALSE(t.exists("user.ini.tmp"));
  EXPECT_FALSE(t.exists("title.ini.tmp"));
}

}  // namespace
}  // namespace myu
