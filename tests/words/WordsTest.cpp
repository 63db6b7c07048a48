// The language file's records, the word tests of teaching, and the word-list editor.
#include <gtest/gtest.h>

#include "kernel/UserInput.h"
#include "support/TemporaryNames.h"
#include "support/TestGame.h"
#include "words/LangForms.h"
#include "words/LangSteps.h"
#include "words/WordRecord.h"
#include "words/mdlLang.h"

namespace myu {
namespace {

// Each record packs to 60 bytes with the meaning in the first 20. Here the word is 21 one-byte
// letters followed by ten kana that take two bytes each.
TEST(WordRecordFormat, PacksPaddedAndCutOnWholeCharacters) {
  WordRecord r{"悪口", std::string(21, 'a') + "あいうえおかきくけこ", "", ""};
  std::string bytes = r.pack();
  ASSERT_EQ(bytes.size(), 60u);
  // The meaning's encoded bytes fill the front of its 20-byte field, and blanks fill the rest.
  EXPECT_EQ(bytes.substr(0, 20), "\x88\xab\x8c\xfb" + std::string(16, ' '));
  // 21 + 20 bytes do not fit; the last character is dropped whole and a blank pads.
  EXPECT_EQ(bytes.back(), ' ');
  WordRecord back = WordRecord::unpack(bytes);
  EXPECT_EQ(back.mean, "悪口");
  // Dropping こ leaves 21 + 9 × 2 = 39 bytes of word, and the one padding blank brings that to 40.
  // Reading trims the blank away again.
  EXPECT_EQ(back.word, std::string(21, 'a') + "あいうえおかきくけ");
  // The raw meaning keeps its 16 padding blanks; only the trimmed meaning loses them.
  EXPECT_EQ(back.rawMean.size(), std::string("悪口").size() + 16);
}

TEST(WordRecordFormat, ReadsCutAtNulAndTrimsBothEnds) {
  // Building a std::string from this literal stops at its embedded NUL, so only the two blanks,
  // "ab" and 13 blanks are copied.
  std::string bytes = "  ab\0zz" + std::string(13, ' ');
  // The NUL is written in by index, over the blank just after "ab", so reading the meaning must
  // stop there.
  bytes[4] = '\0';
  bytes += std::string(3, ' ') + "word" + std::string(33, ' ');
  WordRecord r = WordRecord::unpack(bytes);
  // Leading blanks are trimmed from both fields as well as trailing ones: "   word" reads back as
  // "word".
  EXPECT_EQ(r.mean, "ab");
  EXPECT_EQ(r.word, "word");
}

TEST(WordTests, NumericAsThePlatformReadsIt) {
  // Signs, a decimal point at either end, a comma after a digit and an exponent written with E or
  // D all count as numbers.
  for (const char* yes : {"123", " 12 ", "-3", "+1.5", "1,000", "1e5", "3.", ".5", "2D3"})
    EXPECT_TRUE(isNumericText(yes)) << yes;
  // An empty string, a lone sign, a bare or unfinished exponent, a second decimal point and a
  // leading comma do not.
  for (const char* no : {"", "abc", "1a", "e5", "1e", "-", "1.2.3", ",1"})
    EXPECT_FALSE(isNumericText(no)) << no;
  // Only the first character decides: full-width digits and kana count as double-byte, while
  // half-width katakana, ASCII and an emoji do not.
  EXPECT_TRUE(startsDoubleByte("１２３"));
  EXPECT_TRUE(startsDoubleByte("あa"));
  EXPECT_FALSE(startsDoubleByte("ｱｲｳ"));
  EXPECT_FALSE(startsDoubleByte("abc"));
  EXPECT_FALSE(startsDoubleByte("😀"));
}

struct WordsFixture : ::testing::Test {
  test::TestGame tg;
  GameState& s = tg.st();
  std::vector<std::string>& errors = tg.errors;
  void SetUp() override {
    s.petName = "モフ";
    s.userName = "太郎";
  }
  // Every word is stored with the meaning 悪口, as one packed record each, in the file named after
  // the pet set in SetUp.
  void words(std::initializer_list<const char*> list) {
    std::string bytes;
    for (const char* w : list) bytes += WordRecord{"悪口", w, "", ""}.pack();
    tg.putBytes("モフ.dat", bytes);
  }
  std::vector<std::string> stored() {
    std::vector<std::string> out;
    std::string b = tg.bytes("モフ.dat");
    // Steps one 60-byte record at a time and ignores a trailing partial record.
    for (std::size_t i = 0; i + 60 <= b.size(); i += 60)
      out.push_back(WordRecord::unpack(std::string_view(b).substr(i, 60)).word);
    return out;
  }
};

TEST_F(WordsFixture, QuestionOffersEachMatchInTurn) {
  words({"いぬ", "こいぬ", "ねこ"});
  // Dialog answers are consumed in order, and the later emptiness check proves the question asked
  // for every one of them.
  tg.dialogs.answers = {1, 7, 1, 7, 1, 1};
  tg.dialogs.inputs.push_back("いぬ");
  EXPECT_TRUE(AnserWordMean(tg.game()));
  EXPECT_NE(tg.transcript().find("ズバリ『悪口』っでしょう？"), std::string::npos);
  EXPECT_NE(tg.transcript().find("そんな言葉わかりましぇん～"), std::string::npos);
  EXPECT_TRUE(tg.dialogs.answers.empty());
  // Happiness starts at zero so the second round's gain can be read as an exact value.
  s.happy = 0;
  tg.dialogs.answers = {1, 6, 1};
  tg.dialogs.inputs.push_back("ねこ");
  EXPECT_FALSE(AnserWordMean(tg.game()));
  EXPECT_EQ(s.happy, 15);
  EXPECT_EQ(s.brain, 6);
}

TEST_F(WordsFixture, EditorDeletesAndRewrites) {
  words({"いち", "に", "さん"});
  tg.dialogs.autoMode = true;
  showLangEdit(tg.game());
  // The form is looked up by name after it is shown; a form of another type casts to null and
  // stops the test.
  auto* f = dynamic_cast<frmLangEdit*>(tg.game().findForm("frmLangEdit"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->ctl("msgLangList").visible);
  EXPECT_EQ(f->ctl("msgLangList").columnWidths, (std::vector<int>{5100, 2300}));
  EXPECT_EQ(f->ctl("txtLang(0)").text, "いち");
  // The first row is selected on opening (its word is in the text box), so the delete button
  // removes いち.
  userClick(*f, "cmdExcute(1)");
  EXPECT_EQ(stored(), (std::vector<std::string>{"に", "さん"}));
  EXPECT_NE(tg.transcript().find("モフは何を忘れたのかすらも忘れてしまった。"), std::string::npos);
  // After the delete, row 1 holds the last remaining word, さん.
  userSelect(*f, "msgLangList", 1);
  EXPECT_EQ(f->ctl("txtLang(0)").text, "さん");
  userType(*f, "txtLang(0)", "よん");
  userClick(*f, "cmdExcute(0)");
  EXPECT_EQ(stored(), (std::vector<std::string>{"に", "よん"}));
  // A correction the file cannot hold, or an empty word, is refused with the pet's words; the
  // file stays as it was, byte for byte.
  const struct {
    const char* word;
    const char* message;
  } refused[] = {{"よん😀", kCannotWriteText}, {"", kEmptyWordText}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.word);
    const std::string before = tg.bytes("モフ.dat");
    // The transcript is cleared on each round so the search sees only this attempt's dialogs.
    tg.clearTranscript();
    userSelect(*f, "msgLangList", 1);
    userType(*f, "txtLang(0)", r.word);
    userClick(*f, "cmdExcute(0)");
    EXPECT_EQ(tg.bytes("モフ.dat"), before);
    // The transcript logs a message box as its text followed by the answer it got, here 1.
    EXPECT_NE(tg.transcript().find(std::string("text=\"") + r.message + "\" -> 1"),
              std::string::npos)
        << tg.transcript();
  }
  userClick(*f, "cmdExcute(2)");
  EXPECT_TRUE(errors.empty());
}

TEST_F(WordsFixture, EditorKeepsTheOldFileWhenTheNewOneCannotBeWritten) {
  words({"いち", "に"});
  const test::KnownTemporaryNames known;
  // With the known temporary names in force, a non-empty folder takes the name the rewrite writes
  // its new file under, so that write fails.
  std::filesystem::create_directories(tg.folder / u8path("モフ.dat.tmp-test") / "x");
  tg.dialogs.autoMode = true;
  showLangEdit(tg.game());
  auto* f = dynamic_cast<frmLangEdit*>(tg.game().findForm("frmLangEdit"));
  ASSERT_NE(f, nullptr);
  userClick(*f, "cmdExcute(1)");
  // The failed delete leaves both records and reports exactly one error tagged with the form and
  // the Forget step.
  EXPECT_EQ(stored(), (std::vector<std::string>{"いち", "に"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("frmLangEdit/Forget "), std::string::npos);
}

TEST_F(WordsFixture, EmptyFileShowsNoGrid) {
  tg.dialogs.autoMode = true;
  showLangEdit(tg.game());
  auto* f = dynamic_cast<frmLangEdit*>(tg.game().findForm("frmLangEdit"));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->ctl("msgLangList").visible);
  EXPECT_FALSE(f->ctl("cmdExcute(0)").enabled);
  EXPECT_FALSE(f->ctl("cmdExcute(1)").enabled);
  // Opening the editor creates the words file even when there is nothing to list.
  EXPECT_TRUE(tg.exists("モフ.dat"));
}

TEST_F(WordsFixture, MeaningWindowWithoutAHostGivesUpInsteadOfLooping) {
  tg.dialogs.autoMode = true;
  LangWork w;
  // A fresh work record with no window to answer it must end the input with false instead of
  // waiting forever.
  EXPECT_FALSE(InputWord(tg.game(), w));
}

}  // namespace
}  // namespace myu
