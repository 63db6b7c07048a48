// The INI reader and writer: the rules every save file relies on.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/IniFile.h"
#include "platform/VbError.h"
#include "support/TemporaryNames.h"
#include "support/TestGame.h"

namespace myu {
namespace {

// Each test builds its own TestGame, so a.ini and the IniStore start fresh every time.
class IniFileTest : public ::testing::Test {
 protected:
  test::TestGame t;
  // ini() returns the game's store by reference, so a Batch made on it governs the writes made
  // through later ini() calls.
  IniStore& ini() { return t.game().ini; }
  // file() names the same a.ini that t.put, t.putBytes, t.bytes and t.exists use, which is what
  // lets the tests compare files byte for byte.
  std::filesystem::path file() { return t.game().file("a.ini"); }
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  EXPECT_EQ(ini().getString(file(), "S", "K", "Error"), "Error");
  EXPECT_EQ(ini().getInt(file(), "S", "K", 30), 30);
  EXPECT_FALSE(t.exists("a.ini")) << "reading never creates the file";
  // Once the file exists, the lookup stays inside the named section: K is missing from S, and
  // Other lives in S, not T, so both reads give their defaults.
  t.put("a.ini", "[S]\r\nOther=1\r\n");
  EXPECT_EQ(ini().getString(file(), "S", "K", "Error"), "Error");
  EXPECT_EQ(ini().getInt(file(), "T", "Other", 4), 4);
}

// Reading stops at the first non-digit, so "1.05" gives 1 and "12abc" gives 12. A key that is
// present but has no digits ("abc", "", "True") gives 0, not the default 30. "99999999999" is held
// at 2147483647.
TEST_F(IniFileTest, IntegerReaderTakesTheLeadingDigits) {
  struct Case {
    const char* stored;
    std::int32_t expected;
  } cases[] = {
      {"12abc", 12}, {"abc", 0},
      {"", 0},       {"-5", -5},
      {" 42 ", 42},  {"1.05", 1},
      {"True", 0},   {"-2147483648", -2147483648LL},
      {"007", 7},    {"99999999999", 2147483647},
  };
  for (const auto& c : cases) {
    // Each case rewrites the whole file before reading, so no case sees a value left by an earlier
    // one.
    t.put("a.ini", std::string("[S]\r\nK=") + c.stored + "\r\n");
    EXPECT_EQ(ini().getInt(file(), "S", "K", 30), c.expected) << c.stored;
  }
}

TEST_F(IniFileTest, NegativeValuesReadBackNegative) {
  ini().write(file(), "PETPROFILE", "CONDITION", "-9");
  EXPECT_EQ(ini().getInt(file(), "PETPROFILE", "CONDITION", 0), -9);
  // The written form has no spaces around '=', and every line ends in CRLF.
  EXPECT_EQ(t.bytes("a.ini"), "[PETPROFILE]\r\nCONDITION=-9\r\n");
}

TEST_F(IniFileTest, LongEntryIsCutOnAWholeShiftJisCharacter) {
  // 253 ASCII bytes and one two-byte character: 255 bytes, one more than the buffer holds.
  std::string value(253, 'a');
  t.put("a.ini", "[S]\r\nK=" + value + "あ\r\n");
  // Only the ASCII run comes back; half of a two-byte character is never returned.
  EXPECT_EQ(ini().getString(file(), "S", "K", ""), value);
  // 254 bytes fit whole.
  t.put("a.ini", "[S]\r\nK=" + std::string(252, 'a') + "あ\r\n");
  EXPECT_EQ(ini().getString(file(), "S", "K", ""), std::string(252, 'a') + "あ");
}

TEST_F(IniFileTest, ValuesAreTrimmedAndNamesMatchWithoutCase) {
  // The spaces before and after the header, the key and the value are all dropped. Section and key
  // names then match in any case.
  t.put("a.ini", "  [Profile]  \r\n  name  =  太郎  \r\n");
  EXPECT_EQ(ini().getString(file(), "PROFILE", "Name", "Error"), "太郎");
  EXPECT_EQ(ini().getString(file(), "profile", "NAME", "Error"), "太郎");
}

TEST_F(IniFileTest, LineEndsMayBeLfOrCrLf) {
  // The last line has no line end at all and is still read.
  t.putBytes("a.ini", "[S]\nA=1\r\nB=2\nC=3");
  EXPECT_EQ(ini().getInt(file(), "S", "A", 0), 1);
  EXPECT_EQ(ini().getInt(file(), "S", "B", 0), 2);
  EXPECT_EQ(ini().getInt(file(), "S", "C", 0), 3);
}

// A new section goes to the end of the file, and a new key goes to the end of its own section:
// three lands after two, before [A].
TEST_F(IniFileTest, WritingCreatesTheFileReplacesValuesAndKeepsOrder) {
  ini().write(file(), "B", "two", "2");
  ini().write(file(), "A", "one", "1");
  ini().write(file(), "B", "three", "3");
  ini().write(file(), "b", "TWO", "22");  // replaces in place, the name keeps its first spelling
  EXPECT_EQ(t.bytes("a.ini"), "[B]\r\ntwo=22\r\nthree=3\r\n[A]\r\none=1\r\n");
}

TEST_F(IniFileTest, UntouchedLinesAreKeptByteForByte) {
  // The new key goes after the last non-blank line of S ("Junk line"), before the blank line that
  // leads to [T]. Everything else is copied unchanged.
  t.putBytes("a.ini", "; note\r\n[S]\r\n  K = old \r\nJunk line\r\n\r\n[T]\r\nX=1\r\n");
  ini().write(file(), "S", "New", "v");
  EXPECT_EQ(t.bytes("a.ini"),
            "; note\r\n[S]\r\n  K = old \r\nJunk line\r\nNew=v\r\n\r\n[T]\r\nX=1\r\n");
}

TEST_F(IniFileTest, TextsAreShiftJisInTheFile) {
  ini().write(file(), "PROFILE", "Sex", "♀");
  // The file holds two Shift-JIS bytes, yet the same text comes back on reading.
  EXPECT_EQ(t.bytes("a.ini"), "[PROFILE]\r\nSex=\x81\x8A\r\n");
  EXPECT_EQ(ini().getString(file(), "PROFILE", "Sex", ""), "♀");
}

TEST_F(IniFileTest, AValueWithLineBreaksStaysOnItsLine) {
  ini().write(file(), "PROFILE", "Mail", "a@b\r\n[PETPROFILE]\r\nHP=9999");
  EXPECT_EQ(ini().getInt(file(), "PETPROFILE", "HP", 30), 30);
  // Each CR and LF becomes a space, so CRLF turns into two spaces. The injected [PETPROFILE] stays
  // inside Mail, and the read of HP falls back to 30.
  EXPECT_EQ(t.bytes("a.ini"), "[PROFILE]\r\nMail=a@b  [PETPROFILE]  HP=9999\r\n");
}

TEST_F(IniFileTest, AFailedReplaceLeavesTheOldFile) {
  t.put("a.ini", "[S]\r\nK=old\r\n");
  // A directory where the temporary file would go: the write cannot happen, even as root.
  const test::KnownTemporaryNames known;
  std::filesystem::create_directory(t.folder / "a.ini.tmp-test");
  // Making the temporary file fails, so the write throws VbError before a.ini is touched.
  EXPECT_THROW(ini().write(file(), "S", "K", "new"), VbError);
  EXPECT_EQ(t.bytes("a.ini"), "[S]\r\nK=old\r\n");
}

TEST_F(IniFileTest, ABatchWritesNothingUntilCommitted) {
  t.put("a.ini", "[S]\r\nK=old\r\n");
  {
    // The batch lives only in this block. Leaving it uncommitted drops the held write.
    IniStore::Batch batch(ini());
    ini().write(file(), "S", "K", "new");
    EXPECT_EQ(ini().getString(file(), "S", "K", ""), "new") << "reads see the held write";
    EXPECT_EQ(t.bytes("a.ini"), "[S]\r\nK=old\r\n");
  }
  EXPECT_EQ(t.bytes("a.ini"), "[S]\r\nK=old\r\n") << "no commit, no write";
}

}  // namespace
}  // namespace myu

namespace myu {
namespace {

// Files far larger than the game ever writes, or of more lines than it writes, are refused
// whole with error 7 and a text for the owner, and never rewritten; the hall of fame has room
// for many thousands of dead pets.
TEST(IniFileLimitsTest, AFileBeyondItsLimitsIsRefusedWholeAndLeftAsItIs) {
  // dead.ini is checked against kHallOfFameLimits and the other names against kSaveLimits. So a
  // dead.ini four times the save byte limit is accepted, while a save file with exactly
  // kSaveLimits.lines lines is refused.
  struct Case {
    const char* name;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"user.ini", std::string(IniStore::kSaveLimits.lines - 1, '\n'), false},
      {"user.ini", std::string(IniStore::kSaveLimits.lines, '\n'), true},
      {"title.ini", "[S]\r\nK=" + std::string(IniStore::kSaveLimits.bytes, 'x'), true},
      {"friend.kvo", std::string(IniStore::kSaveLimits.lines * 2, '\n'), true},
      // 16 MiB of blank lines once took 886 MB and 12 s.
      {"dead.ini", std::string(std::size_t{16} << 20, '\n'), true},
      {"dead.ini", std::string(IniStore::kHallOfFameLimits.lines - 1, '\n'), false},
      {"dead.ini", "[1PROFILE]\r\nK=" + std::string(IniStore::kSaveLimits.bytes * 4, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.bytes.size()) + " bytes");
    test::TestGame t;
    t.putBytes(c.name, c.bytes);
    const auto file = t.game().file(c.name);
    // An accepted file is only read. It has no S/K, so "none" shows that the read succeeded.
    if (!c.refused) {
      EXPECT_EQ(t.game().ini.getString(file, "S", "K", "none"), "none");
      continue;
    }
    try {
      t.game().ini.write(file, "S", "K", "v");
      // Reaching this line means the refused file was written.
      ADD_FAILURE() << "written";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), err::kOutOfMemory);
      EXPECT_EQ(e.description(),
                std::string("ファイル『") + c.name +
                    "』が大きすぎて読み込めません。ファイルはそのままにしておきます。");
    }
    // Both paths must leave the original bytes: reading never rewrites, and a refused write
    // changes nothing.
    EXPECT_EQ(t.bytes(c.name), c.bytes);
  }
}

}  // namespace
}  // namespace myu
