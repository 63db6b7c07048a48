// One copy per pet folder: the lock lies in the pet folder itself, so no one else can take it
// first; a read-only pet folder locks in the fallback folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/InstanceLock.h"
#include "support/RefusedFolder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace myu {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
 protected:
  InstanceLockTest()
      : root(fs::temp_directory_path() /
             ("myuruka-lock-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    fs::remove_all(root);
    fs::create_directories(pet);
    fs::create_directories(runtime);
    fs::create_directories(other);
  }
  ~InstanceLockTest() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
  fs::path pet = root / "pet";
  fs::path runtime = root / "runtime";
  fs::path other = root / "other";
};

TEST_F(InstanceLockTest, OneCopyPerPetFolderAndTheLockGoesWithIt) {
  {
    PetFolderLock first(pet, runtime);
    EXPECT_FALSE(first.alreadyRunning());
    EXPECT_EQ(first.lockFile(), pet / PetFolderLock::kFileName);
    // The same folder however it is written, as another session or machine would reach it.
    PetFolderLock again(pet / "." / "", runtime);
    EXPECT_TRUE(again.alreadyRunning());
    PetFolderLock elsewhere(other, runtime);
    EXPECT_FALSE(elsewhere.alreadyRunning());
    EXPECT_FALSE(first.alreadyRunning()) << "the answer stays";
  }
  // A copy that ended (or crashed: the system drops its lock) leaves the folder free; the file
  // it left does not keep the next one out.
  EXPECT_TRUE(fs::exists(pet / PetFolderLock::kFileName));
  PetFolderLock next(pet, runtime);
  EXPECT_FALSE(next.alreadyRunning());
}

TEST_F(InstanceLockTest, AReadOnlyPetFolderLocksInTheFallbackFolder) {
  test::RefusedFolder refused(pet);
  if (!refused.reason().empty()) GTEST_SKIP() << "no refused write: " << refused.reason();
  PetFolderLock first(pet, runtime);
  EXPECT_FALSE(first.alreadyRunning());
  EXPECT_EQ(first.lockFile(), runtime / fallbackLockName(pet));
  PetFolderLock again(pet, runtime);
  EXPECT_TRUE(again.alreadyRunning());
  // Without a fallback folder nothing is known: the pet starts.
  PetFolderLock nowhere(pet);
  EXPECT_FALSE(nowhere.alreadyRunning());
}

#ifndef _WIN32
TEST_F(InstanceLockTest, ALockFileSomeoneElseMadeDoesNotKeepThePetOut) {
  // Another user's file in the pet's place (a folder others may write): not trusted, and the
  // lock is taken in the fallback folder instead.
  std::ofstream(pet / PetFolderLock::kFileName) << "";
  if (::chown((pet / PetFolderLock::kFileName).c_str(), 65534, 65534) != 0)
    GTEST_SKIP() << "no other user's file can be made here";
  PetFolderLock first(pet, runtime);
  EXPECT_FALSE(first.alreadyRunning());
  EXPECT_EQ(first.lockFile(), runtime / fallbackLockName(pet));
  PetFolderLock again(pet, runtime);
  EXPECT_TRUE(again.alreadyRunning());
}
#endif

#ifdef _WIN32
TEST(SessionMutexTest, AMutexThatIsThereOrRefusedMeansRunning) {
  struct Case {
    bool gotHandle;
    unsigned long error;
    bool running;
  } cases[] = {
      {true, ERROR_SUCCESS, false},
      {true, ERROR_ALREADY_EXISTS, true},
      // The first copy runs elevated: its mutex is there, this copy may not open it.
      {false, ERROR_ACCESS_DENIED, true},
      {false, ERROR_INVALID_HANDLE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(sessionMutexSaysRunning(c.gotHandle, c.error), c.running);
  }
}
#endif

}  // namespace
}  // namespace myu
