// The error numbers of a refused or failed file write, as the platform reports them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/DurableFile.h"
#include "platform/IniFile.h"
#include "platform/VbError.h"
#include "support/TemporaryNames.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <cerrno>
#endif

namespace myu {
namespace {

// Each platform error code in the table must map through fileErrorNumber to its number. On Windows
// the codes are Win32 errors and elsewhere errno values: denied access, write protection and
// sharing (or EACCES, EPERM, EROFS) give kPermissionDenied, a full disk gives kDiskFull, and a
// missing, wrong or overlong path gives kPathFileAccess.
TEST(FileErrorNumber, ARefusedWriteIs70AnUnusablePath75) {
  struct Case {
    int systemCode;
    int number;
  } cases[] = {
#ifdef _WIN32
      {ERROR_ACCESS_DENIED, err::kPermissionDenied},
      {ERROR_WRITE_PROTECT, err::kPermissionDenied},
      {ERROR_SHARING_VIOLATION, err::kPermissionDenied},
      {ERROR_DISK_FULL, err::kDiskFull},
      {ERROR_PATH_NOT_FOUND, err::kPathFileAccess},
      {ERROR_INVALID_NAME, err::kPathFileAccess},
      {ERROR_FILENAME_EXCED_RANGE, err::kPathFileAccess},
#else
      {EACCES, err::kPermissionDenied}, {EPERM, err::kPermissionDenied},
      {EROFS, err::kPermissionDenied},  {ENOSPC, err::kDiskFull},
      {ENOENT, err::kPathFileAccess},   {EISDIR, err::kPathFileAccess},
      {ENOTDIR, err::kPathFileAccess},  {ENAMETOOLONG, err::kPathFileAccess},
      {ELOOP, err::kPathFileAccess},
#endif
  };
  // SCOPED_TRACE prints the system code, so a failure names the code that mismatched.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.systemCode);
    EXPECT_EQ(fileErrorNumber(c.systemCode), c.number);
  }
  // The standard library's errors, in either category.
  EXPECT_EQ(fileErrorNumber(std::make_error_code(std::errc::permission_denied)),
            err::kPermissionDenied);
  // std::make_error_code puts std::errc values in the generic category, so the error_code overload
  // must also map that category.
  EXPECT_EQ(fileErrorNumber(std::make_error_code(std::errc::read_only_file_system)),
            err::kPermissionDenied);
  EXPECT_EQ(fileErrorNumber(std::make_error_code(std::errc::no_such_file_or_directory)),
            err::kPathFileAccess);
#ifndef _WIN32
  // Only outside Windows, since the system category there holds Win32 codes and an errno value
  // would not name the same error.
  EXPECT_EQ(fileErrorNumber(std::error_code(EROFS, std::system_category())),
            err::kPermissionDenied);
#endif
  // The same permission text appears in the logged line that ReadOnlyFolderTest expects for a
  // refused closing save.
  EXPECT_EQ(errorDescription(err::kPermissionDenied), "書き込みできません。");
  EXPECT_EQ(errorDescription(err::kPathFileAccess), "パス名が無効です。");
}

// The folder is expected not to exist. writeFileDurably must throw a VbError with kPathFileAccess
// rather than create the folder or fail silently.
TEST(FileErrorNumber, AFileInAMissingFolderCannotBeMadeAt75) {
  const auto folder = std::filesystem::temp_directory_path() / "myuruka-no-such-folder-here";
  try {
    writeFileDurably(folder / "a.tmp", "x");
    FAIL() << "a file was made in a missing folder";
  } catch (const VbError& e) {
    EXPECT_EQ(e.number(), err::kPathFileAccess);
  }
}

namespace fs = std::filesystem;

// A fresh folder of its own for each test.
class ReplacedFileTest : public ::testing::Test {
 protected:
  // The name comes from the fixture's address. remove_all first clears anything left under that
  // name by an earlier run.
  ReplacedFileTest() {
    folder = fs::temp_directory_path() /
             ("myuruka-durable-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // The error_code overload keeps a failed cleanup from throwing out of the destructor.
  ~ReplacedFileTest() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Binary mode writes the bytes unchanged, with no newline translation on Windows.
  static void write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Only the folder's top-level entries, sorted in a set, so a test can compare the whole folder
  // with an expected set.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
  }
  fs::path folder;
};

#ifndef _WIN32
// umask 077 would strip group and others bits from any new file. A new file ends up owner
// read/write only, while a replaced one keeps its earlier mode, e.g. 0644 stays readable by group
// and others.
TEST_F(ReplacedFileTest, AReplacedFileKeepsItsModeANewOneIsTheOwnersAlone) {
  // Even a umask that would take more away does not change the kept mode.
  const mode_t oldMask = ::umask(077);
  struct Case {
    const char* name;
    int before;  // -1: no file yet
    fs::perms after;
  } cases[] = {
      {"new.ini", -1, fs::perms::owner_read | fs::perms::owner_write},
      {"private.ini", 0600, fs::perms::owner_read | fs::perms::owner_write},
      {"shared.ini", 0644,
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
           fs::perms::others_read},
      {"group.ini", 0640, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
  };
  // Each case has its own file name, so cases in the shared folder do not affect each other.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder / c.name;
    if (c.before >= 0) {
      write(file, "old");
      ::chmod(file.c_str(), static_cast<mode_t>(c.before));
    }
    replaceFileAtomically(file, "new");
    EXPECT_EQ(read(file), "new");
    // Masking with perms::all compares only the permission bits.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, c.after);
  }
  ::umask(oldMask);
}

TEST_F(ReplacedFileTest, APlantedLinkNeverTakesTheSaveElsewhere) {
  const fs::path elsewhere = folder / "elsewhere";
  write(elsewhere, "someone else's");
  // The fixed name older versions wrote through: passed by now.
  fs::create_symlink(elsewhere, folder / "user.ini.tmp");
  replaceFileAtomically(folder / "user.ini", "saved");
  EXPECT_EQ(read(folder / "user.ini"), "saved");
  EXPECT_EQ(read(elsewhere), "someone else's");
  // A link at the very name the save draws is refused, not followed.
  const test::KnownTemporaryNames known;
  fs::create_symlink(elsewhere, folder / "user.ini.tmp-test");
  EXPECT_THROW(replaceFileAtomically(folder / "user.ini", "again"), VbError);
  EXPECT_EQ(read(folder / "user.ini"), "saved");
  EXPECT_EQ(read(elsewhere), "someone else's");
}
#endif

// Twenty writes beside user.ini. Each name must count as a temporary name of user.ini, sit in the
// same folder and differ from every other. names() equal to seen shows all twenty files remain and
// nothing else appears.
TEST_F(ReplacedFileTest, TemporaryNamesCannotBeGuessed) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const fs::path tmp = writeBeside(folder / "user.ini", "x");
    EXPECT_TRUE(isTemporaryNameOf(folder / "user.ini", tmp.filename()));
    EXPECT_EQ(tmp.parent_path(), folder);
    seen.insert(tmp.filename().string());
  }
  EXPECT_EQ(seen.size(), 20U);
  EXPECT_EQ(names(), seen);
}

// Removed: the bare .tmp suffix and .tmp- followed by letters or digits. Kept: an empty suffix, a
// suffix with a dot, 33 letters, another file's name and a longer name ending the same way.
TEST_F(ReplacedFileTest, LeftoversOfInterruptedSavesAreRemovedAndNothingElse) {
  const std::set<std::string> leftovers = {"user.ini.tmp", "user.ini.tmp-Ab3xYz901Qwe",
                                           "user.ini.tmp-1"};
  const std::set<std::string> kept = {"user.ini",
                                      "user.ini.tmpl",
                                      "user.ini.tmp-",
                                      "user.ini.tmp-a.b",
                                      "title.ini.tmp-abc",
                                      "xuser.ini.tmp",
                                      "user.ini.tmp-" + std::string(33, 'a')};
  for (const auto& n : leftovers) write(folder / n, "half");
  for (const auto& n : kept) write(folder / n, "keep");
  // A folder of a leftover's name is no leftover of ours; a link is removed, not what it names.
  fs::create_directory(folder / "user.ini.tmp-dir");
#ifndef _WIN32
  write(folder / "target", "keep");
  fs::create_symlink(folder / "target", folder / "user.ini.tmp-link");
#endif
  // Only names derived from the listed file match, which is why title.ini.tmp-abc stays.
  removeStaleTemporaryFiles({folder / "user.ini"});
  std::set<std::string> expected = kept;
  expected.insert("user.ini.tmp-dir");
#ifndef _WIN32
  expected.insert("target");
  EXPECT_EQ(read(folder / "target"), "keep");
#endif
  // The directory stays, and outside Windows so does the link's target with its content unchanged.
  EXPECT_EQ(names(), expected);
}

}  // namespace
}  // namespace myu

namespace myu {
namespace {

// current() drops to the shorter time while a FileRetryTime lives, a nested longer one cannot
// raise it, and leaving scope restores kNormalMs.
TEST(FileRetryTimeTest, TheEndOfASessionShortensTheTriesAndOnlyWhileItLasts) {
  EXPECT_EQ(FileRetryTime::current(), FileRetryTime::kNormalMs);
  {
    const FileRetryTime shorter(FileRetryTime::kSessionEndMs);
    EXPECT_EQ(FileRetryTime::current(), FileRetryTime::kSessionEndMs);
    // A longer time inside never lengthens it.
    const FileRetryTime inner(FileRetryTime::kNormalMs * 5);
    EXPECT_EQ(FileRetryTime::current(), FileRetryTime::kSessionEndMs);
  }
  EXPECT_EQ(FileRetryTime::current(), FileRetryTime::kNormalMs);
  EXPECT_LT(FileRetryTime::kSessionEndMs, FileRetryTime::kNormalMs);
}

}  // namespace
}  // namespace myu
