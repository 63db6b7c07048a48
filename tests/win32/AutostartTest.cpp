// Starting with Windows through the Run value, in a key of the tests' own under
// HKEY_CURRENT_USER (never the owner's start-up list), and the fullscreen decision.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "win32/Autostart.h"
#include "win32/Fullscreen.h"

namespace myu::win32 {
namespace {

// Exercises RunKeyAutostart, which ticks and clears this program's start-up value, and
// fullscreenInFront, which judges from ForegroundFacts whether another program fills the pet's
// monitor. The fixture wipes a private tree under HKEY_CURRENT_USER before and after each test and
// hands RunKeyAutostart its Run and Approved subkeys, so no test touches the real start-up list.
// The read and put helpers go straight to the registry, so a test can plant values the way other
// tools would and then check what setEnabled left behind. RunValueTest and FullscreenTest call a
// static or free function and need no registry set-up.
constexpr const wchar_t* kTestRoot = L"Software\\myuruka-tests";

class RunKeyAutostartTest : public ::testing::Test {
 protected:
  // Deleting in the constructor as well as the destructor clears leftovers from a run that stopped
  // midway, so each test starts with no tree; the result is ignored, so a tree that is already
  // gone does no harm.
  RunKeyAutostartTest() { RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot); }
  ~RunKeyAutostartTest() override { RegDeleteTreeW(HKEY_CURRENT_USER, kTestRoot); }

  static std::wstring runKey() { return std::wstring(kTestRoot) + L"\\Run"; }
  static std::wstring approvedKey() { return std::wstring(kTestRoot) + L"\\Approved"; }
  // The size is given in bytes, as RegGetValueW expects, so the whole 1024-character buffer is
  // offered; any failure, including a missing value, returns false and leaves value untouched.
  static bool read(const std::wstring& key, const wchar_t* name, std::wstring& value) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
      return false;
    value = buffer;
    return true;
  }
  // The length counts the terminating null, in bytes: a 3-character value is written as (3 + 1) *
  // 2 = 8 bytes. RegSetKeyValueW creates the subkey when it is missing, which lets put seed a Run
  // key that does not exist yet.
  static void put(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  }
};

TEST_F(RunKeyAutostartTest, TickingWritesTheQuotedPathAndClearingRemovesOnlyIt) {
  const std::wstring program = L"C:\\Program Files\\ミュルカ\\myuruka.exe";
  RunKeyAutostart a(program, runKey(), approvedKey());
  // A neighbouring value, so the test can check that clearing removes only this program's entry.
  put(runKey(), L"other", L"\"C:\\other.exe\"");
  EXPECT_FALSE(a.enabled());
  std::string message;
  // The written value is the path in quotes, which the space in Program Files needs; the value
  // name is myuruka.
  ASSERT_TRUE(a.setEnabled(true, message));
  std::wstring value;
  ASSERT_TRUE(read(runKey(), L"myuruka", value));
  EXPECT_EQ(value, L"\"C:\\Program Files\\ミュルカ\\myuruka.exe\"");
  EXPECT_TRUE(a.enabled());
  ASSERT_TRUE(a.setEnabled(false, message));
  EXPECT_FALSE(read(runKey(), L"myuruka", value));
  EXPECT_FALSE(a.enabled());
  EXPECT_TRUE(read(runKey(), L"other", value));
  // Clearing when nothing is there must still report success and leave message empty.
  EXPECT_TRUE(a.setEnabled(false, message));  // nothing there: no failure
  EXPECT_EQ(message, "");
}

TEST_F(RunKeyAutostartTest, TheInstallersValueAndTheTaskManagersSwitch) {
  RunKeyAutostart a(L"C:\\pet\\myuruka.exe", runKey(), approvedKey());
  // The installer's value for this very program, written its own way: ticked.
  put(runKey(), L"myuruka", L"\"c:/PET/./Myuruka.EXE\"");
  EXPECT_TRUE(a.enabled());
  // Switched off in the Task Manager: clear; ticking switches it on and writes this program.
  const unsigned char off[12] = {3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  RegSetKeyValueW(HKEY_CURRENT_USER, approvedKey().c_str(), L"myuruka", REG_BINARY, off,
                  sizeof off);
  EXPECT_FALSE(a.enabled());
  std::string message;
  // Ticking after the switch clears the off state as well as rewriting the Run value in this
  // program's own form.
  ASSERT_TRUE(a.setEnabled(true, message));
  EXPECT_TRUE(a.enabled());
  std::wstring value;
  ASSERT_TRUE(read(runKey(), L"myuruka", value));
  EXPECT_EQ(value, L"\"C:\\pet\\myuruka.exe\"");
  // Written by hand with a variable in it (REG_EXPAND_SZ): read as the system expands it.
  SetEnvironmentVariableW(L"MYURUKA_TEST_PET", L"C:\\pet");
  const std::wstring expand = L"\"%MYURUKA_TEST_PET%\\myuruka.exe\"";
  RegSetKeyValueW(HKEY_CURRENT_USER, runKey().c_str(), L"myuruka", REG_EXPAND_SZ, expand.c_str(),
                  static_cast<DWORD>((expand.size() + 1) * sizeof(wchar_t)));
  // The variable is set in this process only, so the expansion that enabled sees uses the test's
  // own environment.
  EXPECT_TRUE(a.enabled());
  struct Case {
    unsigned char first;
    bool off;
  } cases[] = {{2, false}, {6, false}, {3, true}, {7, true}, {1, true}};
  // Each case passes a single byte, so the table pins which first bytes alone count as switched
  // off.
  for (const Case& c : cases) EXPECT_EQ(RunKeyAutostart::approvedSaysOff(&c.first, 1), c.off);
  // A null pointer with length zero stands for no Approved data and must read as not off.
  EXPECT_FALSE(RunKeyAutostart::approvedSaysOff(nullptr, 0));
}

// The installed copy's entry, seen from a portable copy elsewhere: not ticked, and clearing
// the tick leaves it; ticking makes the entry this copy's.
TEST_F(RunKeyAutostartTest, AnotherCopysEntryIsNotThisCopys) {
  RunKeyAutostart portable(L"D:\\持ち歩き\\myuruka\\myuruka.exe", runKey(), approvedKey());
  const std::wstring installed =
      L"\"C:\\Users\\taro\\AppData\\Local\\Programs\\myuruka\\myuruka.exe\"";
  put(runKey(), L"myuruka", installed);
  // A value naming another copy's path is not this copy's tick, and setEnabled(false) returns true
  // without deleting it.
  EXPECT_FALSE(portable.enabled());
  std::string message;
  EXPECT_TRUE(portable.setEnabled(false, message));
  std::wstring value;
  ASSERT_TRUE(read(runKey(), L"myuruka", value));
  EXPECT_EQ(value, installed);
  // Ticking replaces the other copy's entry with this copy's quoted path.
  ASSERT_TRUE(portable.setEnabled(true, message));
  EXPECT_TRUE(portable.enabled());
  ASSERT_TRUE(read(runKey(), L"myuruka", value));
  EXPECT_EQ(value, L"\"D:\\持ち歩き\\myuruka\\myuruka.exe\"");
}

// The cases cover leading spaces, trailing arguments, letter case, forward slashes, a .. segment
// and an unquoted path; an unquoted value matches only when nothing follows it, and an opening
// quote without a closing one never matches.
TEST(RunValueTest, AValueStartsThisProgramOnlyWhenItsFirstWordIsItsPath) {
  const std::wstring program = L"C:\\Program Files\\ミュルカ\\myuruka.exe";
  struct Case {
    const wchar_t* value;
    bool starts;
  } cases[] = {
      {L"\"C:\\Program Files\\ミュルカ\\myuruka.exe\"", true},
      {L"  \"c:\\program files\\ミュルカ\\MYURUKA.exe\" /minimised", true},
      {L"\"C:/Program Files/ミュルカ/myuruka.exe\"", true},
      {L"\"C:\\Program Files\\x\\..\\ミュルカ\\myuruka.exe\"", true},
      {L"C:\\Program Files\\ミュルカ\\myuruka.exe", true},  // unquoted, nothing after it
      {L"\"D:\\Program Files\\ミュルカ\\myuruka.exe\"", false},
      {L"\"C:\\Program Files\\ミュルカ\\myuruka.exe.bak\"", false},
      {L"\"C:\\Program Files\\ミュルカ\\myuruka.exe", false},  // no closing quote
      {L"C:\\Program", false},
      {L"", false},
      {L"   ", false},
  };
  int row = 0;
  // row numbers each case in the failure output, since the values alone are hard to tell apart.
  for (const Case& c : cases)
    EXPECT_EQ(RunKeyAutostart::startsProgram(c.value, program), c.starts) << "case " << row++;
}

TEST_F(RunKeyAutostartTest, AWriteTheRegistryRefusesGivesTheMessageAndChangesNothing) {
  // A key that lives only until the session ends cannot hold a lasting key: the Run key
  // beneath it cannot be made.
  HKEY volatileKey = nullptr;
  const std::wstring parent = std::wstring(kTestRoot) + L"\\Volatile";
  // The registry refuses a lasting subkey under a volatile key, so making Run beneath this one
  // fails inside setEnabled.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, parent.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, &volatileKey, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(volatileKey);
  RunKeyAutostart a(L"C:\\pet\\myuruka.exe", parent + L"\\Run", approvedKey());
  std::string message;
  EXPECT_FALSE(a.setEnabled(true, message));
  // rfind from position 0 returns 0 only when message starts with this text, so only the fixed
  // opening lines, up to where the error number begins, are checked.
  EXPECT_EQ(message.rfind("ログイン時に起動する設定を書き込めませんでした。\r\n"
                          "レジストリに書き込めないみたいです。（エラー番号：",
                          0),
            0U)
      << message;
  // The failed write must leave nothing ticked.
  EXPECT_FALSE(a.enabled());
}

// base is a borderless window exactly filling the pet's monitor; each case changes one or two of
// its facts.
TEST(FullscreenTest, AnotherProgramsWindowCoveringThePetsMonitorWithoutACaption) {
  ForegroundFacts base;
  base.present = true;
  base.window = {0, 0, 1920, 1080};
  base.monitor = {0, 0, 1920, 1080};
  base.petsMonitor = true;
  struct Case {
    const char* what;
    void (*change)(ForegroundFacts&);
    bool inFront;
  } cases[] = {
      {"a borderless window over the whole monitor", [](ForegroundFacts&) {}, true},
      {"larger than the monitor",
       [](ForegroundFacts& f) {
         // A window overhanging the monitor by 8 pixels on every side still counts as covering it.
         f.window = {-8, -8, 1928, 1088};
       },
       true},
      {"with a caption (a maximised window)", [](ForegroundFacts& f) { f.captioned = true; },
       false},
      {"a pixel short", [](ForegroundFacts& f) { f.window.bottom = 1079; }, false},
      {"on another monitor", [](ForegroundFacts& f) { f.petsMonitor = false; }, false},
      {"our own window", [](ForegroundFacts& f) { f.ours = true; }, false},
      {"the desktop", [](ForegroundFacts& f) { f.shell = true; }, false},
      {"no foreground window", [](ForegroundFacts& f) { f.present = false; }, false},
      {"a captioned window, the system says a fullscreen game runs",
       [](ForegroundFacts& f) {
         f.captioned = true;
         // In these cases the notification state decides instead of the caption, but only on the
         // pet's monitor; presentation mode counts even with no foreground window.
         f.notificationState = 3;
       },
       true},
      {"busy (a fullscreen application)",
       [](ForegroundFacts& f) {
         f.captioned = true;
         f.notificationState = 2;
       },
       true},
      {"busy, but on another monitor",
       [](ForegroundFacts& f) {
         f.petsMonitor = false;
         f.notificationState = 2;
       },
       false},
      {"presentation mode, whatever is in front",
       [](ForegroundFacts& f) {
         f.present = false;
         f.notificationState = 4;
       },
       true},
      {"accepts notifications",
       [](ForegroundFacts& f) {
         f.captioned = true;
         f.notificationState = 5;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copying base for each case keeps one case's change out of the next.
    ForegroundFacts f = base;
    c.change(f);
    EXPECT_EQ(fullscreenInFront(f), c.inFront);
  }
}

}  // namespace
}  // namespace myu::win32
