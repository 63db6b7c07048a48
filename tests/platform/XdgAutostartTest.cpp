// The autostart entry of the XDG desktops: what is written, what counts as ticked, what
// clearing removes, and a folder that refuses the write.
#include "platform/XdgAutostart.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "support/RefusedFolder.h"

#ifndef _WIN32

namespace myu {
namespace {

namespace fs = std::filesystem;

class XdgAutostartTest : public ::testing::Test {
 protected:
  XdgAutostartTest() {
    std::random_device rd;
    home = fs::temp_directory_path() / ("myuruka-autostart-" + std::to_string(rd()));
    fs::create_directories(home);
  }
  ~XdgAutostartTest() override {
    std::error_code ec;
    fs::permissions(home / "autostart", fs::perms::owner_all, ec);
    fs::remove_all(home, ec);
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path home;
};

#ifndef _WIN32
TEST_F(XdgAutostartTest, APlantedLinkAtTheOldTemporaryNameIsNeverWrittenThrough) {
  // The fixed name older versions wrote the entry through, planted as a link to a file of
  // someone else's; and a leftover of an interrupted write.
  const fs::path folder = home / "autostart";
  write(home / "elsewhere", "someone else's");
  fs::create_directories(folder);
  fs::create_symlink(home / "elsewhere", folder / ".org.myuruka.Myuruka.desktop.new");
  write(folder / "org.myuruka.Myuruka.desktop.tmp-Ab12", "half");
  XdgAutostart a(folder, "/opt/pet/myuruka");
  std::string message;
  ASSERT_TRUE(a.setEnabled(true, message)) << message;
  EXPECT_TRUE(a.enabled());
  EXPECT_EQ(read(home / "elsewhere"), "someone else's");
  EXPECT_FALSE(fs::exists(folder / "org.myuruka.Myuruka.desktop.tmp-Ab12"));
  // The entry is the owner's alone.
  EXPECT_EQ(fs::status(folder / "org.myuruka.Myuruka.desktop").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}
#endif

TEST_F(XdgAutostartTest, TickingWritesTheEntryAndClearingRemovesOnlyIt) {
  const fs::path folder = home / "autostart";  // not there yet: made by the first tick
  XdgAutostart a(folder, "\"/opt/pet/myuruka\"");
  EXPECT_FALSE(a.enabled());
  std::string message;
  ASSERT_TRUE(a.setEnabled(true, message));
  EXPECT_EQ(read(folder / "org.myuruka.Myuruka.desktop"),
            "[Desktop Entry]\nType=Application\nName=ミュルカ\n"
            "Comment=デスクトップに住んで、リアルタイムで育つふわふわの小鳥\n"
            "Exec=\"/opt/pet/myuruka\"\nIcon=myuruka\nTerminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
  EXPECT_TRUE(a.enabled());
  // Another program's entry beside it, and no temporary file left.
  write(folder / "other.desktop", "[Desktop Entry]\n");
  ASSERT_TRUE(a.setEnabled(true, message));  // again: the same entry
  ASSERT_TRUE(a.setEnabled(false, message));
  EXPECT_FALSE(a.enabled());
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"other.desktop"});
  EXPECT_EQ(message, "");
  // Clearing what is not there is no failure.
  EXPECT_TRUE(a.setEnabled(false, message));
}

TEST_F(XdgAutostartTest, TheTickFollowsTheEntryAsTheDesktopReadsIt) {
  const fs::path folder = home / "autostart";
  const fs::path entry = folder / "org.myuruka.Myuruka.desktop";
  XdgAutostart a(folder, "myuruka");
  struct Case {
    const char* text;
    bool ticked;
  } cases[] = {
      {"[Desktop Entry]\nExec=myuruka\n", true},
      {"[Desktop Entry]\nExec=myuruka\nHidden=true\n", false},
      {"[Desktop Entry]\r\nX-GNOME-Autostart-enabled = false\r\n", false},
      {"[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n[Desktop Action x]\nHidden=true\n", true},
      {"", true},  // an empty entry is an entry all the same
      {"\xff\xfe garbage \x01\n[[[\n=\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    write(entry, c.text);
    EXPECT_EQ(a.enabled(), c.ticked);
  }
  // A folder in the entry's place: not ticked, ticking fails and leaves it, clearing leaves it.
  fs::remove(entry);
  fs::create_directories(entry / "inside");
  EXPECT_FALSE(a.enabled());
  std::string message;
  EXPECT_FALSE(a.setEnabled(true, message));
  EXPECT_EQ(message, "ログイン時に起動する設定を書き込めませんでした。\r\nフォルダ「" +
                         folder.string() + "」に書き込めないみたいです。");
  EXPECT_TRUE(a.setEnabled(false, message));
  EXPECT_TRUE(fs::is_directory(entry / "inside"));
}

TEST_F(XdgAutostartTest, AFolderThatRefusesWritesGivesTheMessageAndChangesNothing) {
  const fs::path folder = home / "autostart";
  fs::create_directories(folder);
  XdgAutostart a(folder, "myuruka");
  for (const bool there : {false, true}) {
    SCOPED_TRACE(there ? "entry there, clearing" : "no entry, ticking");
    if (there) write(folder / XdgAutostart::kFileName, a.entryText());
    const std::string before = read(folder / XdgAutostart::kFileName);
    std::string message;
    {
      test::RefusedFolder refused(folder);
      if (!refused.reason().empty()) GTEST_SKIP() << refused.reason();
      EXPECT_FALSE(a.setEnabled(!there, message));
      EXPECT_EQ(a.enabled(), there);
    }
    EXPECT_EQ(message, std::string("ログイン時に起動する設定を") + (there ? "消せ" : "書き込め") +
                           "ませんでした。\r\nフォルダ「" + folder.string() +
                           "」に書き込めないみたいです。");
    EXPECT_EQ(read(folder / XdgAutostart::kFileName), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              there ? 1 : 0);
  }
}

TEST(XdgAutostartFolderTest, ConfigHomeOrHome) {
  EXPECT_EQ(xdgAutostartFolder("/x/conf", "/home/a"), fs::path("/x/conf/autostart"));
  EXPECT_EQ(xdgAutostartFolder(nullptr, "/home/a"), fs::path("/home/a/.config/autostart"));
  EXPECT_EQ(xdgAutostartFolder("relative", "/home/a"), fs::path("/home/a/.config/autostart"));
  EXPECT_EQ(xdgAutostartFolder(nullptr, nullptr), fs::path());
}

// The Exec value for a program run from its folder: its path as one quoted argument, which
// desktop-file-validate accepts and a desktop splits back into the same path.
TEST_F(XdgAutostartTest, ExecQuotesThePathAsDesktopEntriesDo) {
  struct Case {
    std::string path, exec;
  } cases[] = {
      {"/opt/pet/myuruka", R"("/opt/pet/myuruka")"},
      {"/home/太郎/ペット 1/myuruka", R"("/home/太郎/ペット 1/myuruka")"},
      {"/a/$HOME/`x`/\"q\"/myuruka", R"("/a/\\$HOME/\\`x\\`/\\"q\\"/myuruka")"},
      {"/a/b\\c/100%/myuruka", R"("/a/b\\\\c/100%%/myuruka")"},
      {"/a/it's;(x)&y|z/myuruka", R"("/a/it's;(x)&y|z/myuruka")"},
  };
  const bool validator = std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto exec = autostartExec(c.path, false, "/usr/bin");
    ASSERT_TRUE(exec.has_value());
    EXPECT_EQ(*exec, c.exec);
    if (!validator) continue;
    XdgAutostart a(home / "autostart", *exec);
    std::string message;
    ASSERT_TRUE(a.setEnabled(true, message));
    const std::string command =
        "desktop-file-validate '" + a.file().string() + "' >'" + (home / "out").string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << read(home / "out");
    EXPECT_EQ(read(home / "out").find("error"), std::string::npos) << read(home / "out");
  }
  EXPECT_FALSE(autostartExec("/a/b\nc/myuruka", false, nullptr).has_value());
  if (!validator) GTEST_SKIP() << "desktop-file-validate is not installed (scripts/deps test)";
}

TEST_F(XdgAutostartTest, AnInstalledProgramIsStartedByItsCommandWhenThePathFindsIt) {
  const fs::path bin = home / "prefix" / "bin";
  const fs::path program = bin / "myuruka";
  write(program, "#!/bin/sh\n");
  const fs::path other = home / "other" / "myuruka";
  write(other, "#!/bin/sh\n");
  const std::string quoted = "\"" + program.string() + "\"";
  struct Case {
    bool installed;
    std::string path;
    std::string exec;
  } cases[] = {
      {true, "/nowhere:" + bin.string(), "myuruka"},
      {true, bin.string() + "/../bin", "myuruka"},  // another spelling of the same folder
      {true, "/nowhere", quoted},                   // not on the path: its full path
      {true, other.parent_path().string() + ":" + bin.string(), quoted},  // another comes first
      {false, bin.string(), quoted},  // run from its folder: always the path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(autostartExec(program, c.installed, c.path.c_str()).value_or("?"), c.exec);
  }
  EXPECT_EQ(autostartExec(program, true, nullptr).value_or("?"), quoted);
}

}  // namespace
}  // namespace myu

#endif
