// Which folder holds what: a program run from its own folder keeps everything there; an
// installed one reads PREFIX/share/myuruka and keeps the pet in the user's data folder, into
// which the sample food files are copied once. On Windows a copy with the installer's marker
// beside it keeps its pet in %APPDATA%\myuruka; an unpacked one keeps it beside the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "kernel/Pictures.h"
#include "kernel/ProgramFolders.h"
#include "kernel/mdlMain.h"
#include "persistence/mdliniFile.h"
#include "support/TestGame.h"

namespace myu {
namespace {

namespace fs = std::filesystem;

// Each test gets its own TestGame, and every folder it builds (program, share, home, application
// data) sits under that game's folder in "root", so no test reads or writes outside it.
class ProgramFoldersTest : public ::testing::Test {
 protected:
  // Only the executable folders are made here; whether root/usr/share/myuruka exists is left to
  // each test, because the installed cases turn on it.
  void SetUp() override {
    root = tg.folder / "root";
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "build" / "myuruka");
  }
  // Parent folders are made first because the stream alone does not create directories; binary
  // mode keeps the bytes as given, with no newline translation.
  void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // Every file and folder under a folder, with its size: what a write would change.
  static std::set<std::string> listing(const fs::path& folder) {
    // Each entry is a relative path and a size, or "dir", so two listings differ when a file is
    // added, removed or resized, but not when one is rewritten with content of the same length.
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
      out.insert(pathToUtf8(fs::relative(e.path(), folder)) + " " +
                 (e.is_regular_file() ? std::to_string(e.file_size()) : "dir"));
    return out;
  }
  // The whole file as raw bytes; a file that cannot be opened reads as an empty string.
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  test::TestGame tg;
  fs::path root;
};

TEST_F(ProgramFoldersTest, AnInstalledCopyIsAnExecutableBesideShareMyuruka) {
  fs::create_directories(root / "usr" / "share" / "myuruka");
  // Strings rather than paths because programFolders takes C strings for the XDG_DATA_HOME and
  // HOME values, and nullptr for one that is unset.
  const std::string home = (root / "home").string(), xdg = (root / "xdg").string();
  struct Case {
    const char* what;
    fs::path exe;
    const char* xdg;
    const char* home;
    bool installed;
    fs::path data, pet;
  };
  const fs::path bin = root / "usr" / "bin", build = root / "build" / "myuruka";
  const fs::path share = root / "usr" / "share" / "myuruka";
  // The pet folder comes from an absolute XDG value plus "myuruka", else from HOME plus
  // .local/share/myuruka, else is empty; a relative XDG value counts as unset.
  const Case cases[] = {
      {"build folder", build, xdg.c_str(), home.c_str(), false, build, build},
      {"installed, XDG_DATA_HOME", bin, xdg.c_str(), home.c_str(), true, share,
       root / "xdg" / "myuruka"},
      {"installed, HOME only", bin, nullptr, home.c_str(), true, share,
       root / "home" / ".local" / "share" / "myuruka"},
      {"installed, relative XDG_DATA_HOME is ignored", bin, "rel/data", home.c_str(), true, share,
       root / "home" / ".local" / "share" / "myuruka"},
      {"installed, no home at all", bin, nullptr, nullptr, true, share, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The exe field is the folder holding the program. For bin, "../share/myuruka" reaches
    // root/usr/share/myuruka, which exists, so the copy is installed. For build it reaches
    // root/build/share/myuruka, which does not, so data and pet both stay in the build folder.
    const ProgramFolders f = programFolders(c.exe, "../share/myuruka", c.xdg, c.home);
    EXPECT_EQ(f.installed, c.installed);
    EXPECT_EQ(f.data, c.data);
    EXPECT_EQ(f.pet, c.pet);
  }
  // A file of that name is not a data folder.
  write(root / "opt" / "share" / "myuruka", "x");
  fs::create_directories(root / "opt" / "bin");
  EXPECT_FALSE(
      programFolders(root / "opt" / "bin", "../share/myuruka", nullptr, home.c_str()).installed);
}

TEST_F(ProgramFoldersTest, TheSampleFoodFilesAreCopiedOnceWhenThePetFolderIsMade) {
  const fs::path share = root / "usr" / "share" / "myuruka";
  write(share / "おやつ.krp", "dishes");
  write(share / "お助けぺーじ.html", "<html>");
  write(share / "Img" / "Mof_IMG_0a.bmp", "BM");
  // Fields in order are data, pet and installed. The pet folder does not exist yet, so preparing
  // it is its first making.
  const ProgramFolders f{share, root / "home" / ".local" / "share" / "myuruka", true};
  std::string error;
  ASSERT_TRUE(preparePetFolder(f, error)) << error;
#ifndef _WIN32
  // The folder of the owner's personal data is the owner's alone.
  EXPECT_EQ(fs::status(f.pet).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
  // Only the sample .krp file is copied; the help page and the Img pictures stay in the data
  // folder.
  EXPECT_EQ(read(f.pet / "おやつ.krp"), "dishes");
  EXPECT_FALSE(fs::exists(f.pet / "お助けぺーじ.html"));
  EXPECT_FALSE(fs::exists(f.pet / "Img"));
  // Eaten up and deleted by the owner: it does not come back at the next start.
  fs::remove(f.pet / "おやつ.krp");
  ASSERT_TRUE(preparePetFolder(f, error));
  EXPECT_FALSE(fs::exists(f.pet / "おやつ.krp"));
  // A program folder is left as it is.
  const ProgramFolders own{root / "build" / "myuruka", root / "build" / "myuruka", false};
  EXPECT_TRUE(preparePetFolder(own, error));
}

TEST_F(ProgramFoldersTest, APetFolderThatCannotBeMadeIsToldInJapanese) {
  const fs::path share = root / "usr" / "share" / "myuruka";
  fs::create_directories(share);
  // A regular file stands where a parent folder is needed, so creating root/blocked/myuruka fails.
  write(root / "blocked", "a file where a folder should be");
  std::string error;
  EXPECT_FALSE(preparePetFolder({share, root / "blocked" / "myuruka", true}, error));
  EXPECT_NE(error.find("を作れませんでした"), std::string::npos) << error;
  // No folder known: the message names where the system looks for it.
  EXPECT_FALSE(preparePetFolder({share, {}, true}, error));
#ifdef _WIN32
  EXPECT_NE(error.find("APPDATA"), std::string::npos) << error;
#else
  EXPECT_NE(error.find("HOME"), std::string::npos) << error;
#endif
}

// The html page is never written here, so dataFile is expected to give the path in the data folder
// without the file existing.
TEST_F(ProgramFoldersTest, AGameFindsItsPicturesInTheDataFolderAndItsPetInThePetFolder) {
  const fs::path share = root / "usr" / "share" / "myuruka", pet = root / "pet";
  write(share / "Img" / "Mof_IMG_0a.bmp", "BM");
  fs::create_directories(pet);
  // The services point at the test game's own dialogs, clock, random source, shell, session and
  // windows, so dialogs and time stay under the test's control.
  Services s{&tg.dialogs, &tg.clock, &tg.random, tg.shell.get(), &tg.session, &tg.windows};
  Game g(ProgramFolders{share, pet, true}, s);
  EXPECT_EQ(existingPicture(g, "Mof_IMG_0a.bmp"), pathToUtf8(share / "Img" / "Mof_IMG_0a.bmp"));
  EXPECT_EQ(g.userIni(), pet / "user.ini");
  EXPECT_EQ(g.dataFile("お助けぺーじ.html"), share / u8path("お助けぺーじ.html"));
}

// The marker counts only as a regular file in the program's folder. The data folder is the
// program's folder in every case, and the pet goes to appData/myuruka only when installed with an
// absolute appData; otherwise an installed copy gets an empty pet path.
TEST_F(ProgramFoldersTest, OnWindowsTheInstallersMarkerSendsThePetToAppData) {
  const fs::path installed = root / "Programs" / "myuruka", unpacked = root / "zip" / "myuruka";
  const fs::path markedByAFolder = root / "odd" / "myuruka", appData = root / "AppData";
  write(installed / kInstalledMarker, "");
  fs::create_directories(unpacked);
  fs::create_directories(markedByAFolder / kInstalledMarker);
  struct Case {
    const char* what;
    fs::path exe, appData;
    bool installed;
    fs::path pet;
  };
  const Case cases[] = {
      {"unpacked from the zip", unpacked, appData, false, unpacked},
      {"installed", installed, appData, true, appData / "myuruka"},
      {"installed, no application-data folder", installed, {}, true, {}},
      {"installed, a relative application-data folder is ignored", installed, "rel", true, {}},
      {"a folder of the marker's name is no marker", markedByAFolder, appData, false,
       markedByAFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgramFolders f = windowsProgramFolders(c.exe, c.appData);
    EXPECT_EQ(f.installed, c.installed);
    EXPECT_EQ(f.data, c.exe);
    EXPECT_EQ(f.pet, c.pet);
  }
  std::string error;
  // An installed copy with no appData has an empty pet path, so preparing it fails with a message.
  EXPECT_FALSE(preparePetFolder(windowsProgramFolders(installed, {}), error));
  EXPECT_NE(error.find("ペットの住むフォルダが分かりません"), std::string::npos) << error;
}

TEST_F(ProgramFoldersTest, AnInstalledWindowsCopyNeverWritesIntoItsInstallFolder) {
  const fs::path install = root / "Programs" / "myuruka", appData = root / "AppData";
  write(install / kInstalledMarker, "");
  write(install / "myuruka.exe", "MZ");
  write(install / "おやつ.krp", "dishes");
  write(install / "Img" / "Mof_IMG_0a.bmp", "BM");
  write(install / "お助けぺーじ.html", "<html>");
  // A snapshot of names and sizes to compare after the game has saved and logged.
  const auto before = listing(install);

  const ProgramFolders f = windowsProgramFolders(install, appData);
  std::string error;
  ASSERT_TRUE(preparePetFolder(f, error)) << error;
  EXPECT_EQ(read(appData / "myuruka" / "おやつ.krp"), "dishes");
  // A pet that lives a while there: saved, and an error logged.
  Services s{&tg.dialogs, &tg.clock, &tg.random, tg.shell.get(), &tg.session, &tg.windows};
  {
    // The block ends the Game's lifetime before the application-data folder and the install folder
    // are inspected.
    Game g(f, s);
    g.st.petName = "モフ";
    g.st.userName = "あるじ";
    g.st.maxHp = g.st.hp = 100;
    std::int16_t menuType = 0;
    EXPECT_TRUE(fSave_UserData(g, menuType));
    // One OK answer is queued for the error box that ErrorHandle shows.
    tg.dialogs.answers.push_back(mb::kOk);
    ErrorHandle(g, 53, "ファイルが見つかりません。", "ミュルカ", "mdlMain/OPENDAT1 ErrorHandle");
    // Pictures are still read from the install folder even though nothing is written there.
    EXPECT_EQ(existingPicture(g, "Mof_IMG_0a.bmp"), pathToUtf8(install / "Img" / "Mof_IMG_0a.bmp"));
  }
  EXPECT_TRUE(fs::exists(appData / "myuruka" / "user.ini"));
  EXPECT_TRUE(fs::exists(appData / "myuruka" / "KivoError.log"));
  // The save file and the error log both land in appData/myuruka, and the install folder's listing
  // is unchanged.
  EXPECT_EQ(listing(install), before);
}

}  // namespace
}  // namespace myu
