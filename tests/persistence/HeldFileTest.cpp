// Windows: a save that meets user.ini held by another program without sharing (a scanner, a
// backup, a sync client) tries again for about a second: a short hold lets the save land, a
// long one ends in a clear failure with the old file whole.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>

#include "persistence/mdliniFile.h"
#include "platform/DurableFile.h"
#include "support/TestGame.h"

namespace myu {
namespace {

// The helper program holding the file for the time given; ends it on leaving.
class Holder {
 public:
  Holder(const std::filesystem::path& file, int milliseconds, bool shareReading) {
    std::wstring line = L"\"" + std::filesystem::path(MYURUKA_HOLD_FILE).wstring() + L"\" \"" +
                        file.wstring() + L"\" " + std::to_wstring(milliseconds) +
                        (shareReading ? L" read" : L"");
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE write = nullptr;
    CreatePipe(&read_, &write, &inherit, 0);
    SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = write;
    si.hStdError = write;
    started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                              nullptr, nullptr, &si, &pi_) != 0;
    CloseHandle(write);
    // It holds the file once it says so.
    char said[8] = {};
    DWORD got = 0;
    held_ = started_ && ReadFile(read_, said, 4, &got, nullptr) != 0 &&
            std::string(said, got) == "held";
  }
  ~Holder() {
    if (started_) {
      TerminateProcess(pi_.hProcess, 0);
      WaitForSingleObject(pi_.hProcess, 5000);
      CloseHandle(pi_.hProcess);
      CloseHandle(pi_.hThread);
    }
    CloseHandle(read_);
  }
  bool held() const { return held_; }

 private:
  HANDLE read_ = nullptr;
  PROCESS_INFORMATION pi_{};
  bool started_ = false, held_ = false;
};

class HeldFileTest : public ::testing::Test {
 protected:
  HeldFileTest() {
    t.dialogs.autoMode = true;
    t.healthyPet("花子", 50);
    std::int16_t menuType = 6;
    EXPECT_TRUE(fSave_UserData(t.game(), menuType));
    before = t.bytes("user.ini");
    t.st().hp = 37;
  }
  bool save() {
    std::int16_t menuType = 6;
    return fSave_UserData(t.game(), menuType);
  }
  test::TestGame t;
  std::string before;
};

// Held without sharing, the save's reading waits; held for reading only (a scanner that lets
// others read), the reading goes through and the rename waits.
constexpr bool kSharings[] = {false, true};

TEST_F(HeldFileTest, AFileHeldForHalfASecondIsSavedOnceLetGo) {
  for (bool shareReading : kSharings) {
    SCOPED_TRACE(shareReading ? "sharing reading" : "no sharing");
    t.st().hp = shareReading ? 38 : 37;
    Holder holder(t.folder / "user.ini", 500, shareReading);
    ASSERT_TRUE(holder.held());
    EXPECT_TRUE(save()) << t.transcript();
    EXPECT_NE(t.text("user.ini").find("HP=" + std::to_string(t.st().hp)), std::string::npos);
    EXPECT_TRUE(t.errors.empty());
  }
}

TEST_F(HeldFileTest, AFileHeldForTenSecondsFailsClearlyAndStaysWhole) {
  struct Case {
    bool shareReading;
    const char* shown;
  } cases[] = {
      {false, "ErrorHandle:(70) - 『user.ini』が読めないみたいです"},
      {true, "mdliniFile/fSave_UserData ErrorHandle:(70) - 書き込みできません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    t.errors.clear();
    {
      Holder holder(t.folder / "user.ini", 10000, c.shareReading);
      ASSERT_TRUE(holder.held());
      const auto start = std::chrono::steady_clock::now();
      EXPECT_FALSE(save());
      // Tried again for about a second before the failure is told.
      EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    }  // the holder is ended here, before its ten seconds
    ASSERT_EQ(t.errors.size(), 1U);
    EXPECT_NE(t.errors[0].find(c.shown), std::string::npos) << t.errors[0];
    EXPECT_EQ(t.bytes("user.ini"), before);
    for (const auto& entry : std::filesystem::directory_iterator(t.folder))
      EXPECT_EQ(entry.path().filename().wstring().find(L".tmp"), std::wstring::npos);
  }
}

}  // namespace
}  // namespace myu
#endif
