/*
 * Two modal windows work over the pet's word file. frmLangMean asks which of twelve meanings a
 * word being taught has, and passes the confirmed meaning to its onChosen callback. frmLangEdit
 * lists the learned words and their meanings from the pet's .dat record file, and lets the owner
 * rewrite or forget the selected record. For each action the editor reopens the file through
 * OpenDat and closes it afterwards. After a save or a forget it rebuilds the grid with
 * ShowLangList, so cells row i stands for record i of the file as last read.
 */
#include "words/LangForms.h"

#include <array>

#include "kernel/GameHelpers.h"
#include "kernel/mdlMain.h"
#include "platform/Checked.h"
#include "platform/FileNames.h"
#include "platform/IniFile.h"
#include "platform/RecordFile.h"
#include "platform/Sjis.h"
#include "words/LangSteps.h"
#include "words/WordRecord.h"
#include "words/mdlLang.h"

namespace myu {
namespace {

// Captions of options 1 to 12, where entry k-1 belongs to option k. The twelfth is the meaning
// that InputWord sends on to GetLangETC, so the owner can type a meaning of their own.
constexpr std::array<const char*, 12> kCaptions{
    "誉め言葉", "悪口",       "好きな人の名前", "嫌いな人の名前", "流行言葉",   "すて台詞",
    "キメ台詞", "呪いの言葉", "愛のささやき",   "お叱りの言葉",   "慰めの言葉", "その他"};

}  // namespace

// Maps option k to the meaning stored with a word, and gives an empty string for any k outside 1
// to 12. Options 3 and 4 are built around the owner's name instead of the caption: k = 3 with
// userName "太郎" gives "太郎の好きな人".
std::string meaningOfChoice(int k, const std::string& userName) {
  if (k < 1 || k > 12) return "";
  if (k == 3) return userName + "の好きな人";
  if (k == 4) return userName + "の嫌いな人";
  return kCaptions[static_cast<std::size_t>(k - 1)];
}

// ---------------------------------------------------------------- the meaning window

frmLangMean::frmLangMean(Game& g) : Form(g, kName) {
  closeOnEscape = true;  // a secondary window: Escape does what its close box does
  me().caption = "ミュルカ";
  me().width = 4200;
  me().height = 4450;  // the button whole, with a margin below it
  place(Frame1, 120, 120, 3900, 3300).caption = "教える言葉はどんな意味ですか？";
  // The options sit in two columns of six: 1 to 6 at x = 200 and 7 to 12 at x = 2000, each row 480
  // lower. So option 7 sits at (2000, 300) beside option 1, and option 6 sits at y = 300 + 5 * 480
  // = 2700.
  for (int k = 1; k <= 12; ++k)
    place(OptionL[k], k <= 6 ? 200 : 2000, 300 + ((k - 1) % 6) * 480, 1700, 360).caption =
        kCaptions[static_cast<std::size_t>(k - 1)];
  place(Command1, 1500, 3550, 1200, 400).caption = "Ｏ Ｋ";
  // Clicking any option asks at once for the window to unload, so the choice is checked and
  // confirmed in Form_QueryUnload.
  on(OptionL, Event::Click, [this](const EventArgs&) { game_.unload(*this); });
}

void frmLangMean::Form_Load() {
  game_.MsgBox("意味を選択してください", mb::kOkOnly);
}

// Returns false, after calling onChosen, only when an option is set and the owner answers Yes to
// its meaning. No option, any other answer or an error caught by guarded all give true.
bool frmLangMean::Form_QueryUnload() {
  return guarded(game_, "frmLangMean/Form_QueryUnload ", true, [&] {
    int chosen = 0;
    // If more than one option reads 1, the highest-numbered one wins.
    for (int k = 1; k <= 12; ++k)
      if (OptionL[k].value == 1) chosen = k;
    if (chosen == 0) {
      game_.MsgBox("どんな意味の言葉かってオレは聞いたてんだよ！ 怒！！", mb::kOkOnly);
      showPoseNow(game_, 2);
      return true;
    }
    showPoseNow(game_, 15);
    std::string meaning = meaningOfChoice(chosen, game_.st.userName);
    if (game_.MsgBox("『" + meaning + "』だね？", mb::kYesNo) != mb::kYes) return true;
    // When onChosen is empty the window still returns false, and the meaning goes nowhere.
    if (onChosen) onChosen(meaning);
    return false;
  });
}

// ---------------------------------------------------------------- the word-list editor

frmLangEdit::frmLangEdit(Game& g) : Form(g, kName) {
  closeOnEscape = true;  // a secondary window: Escape does what its close box does
  me().caption = "覚えた言葉一覧";
  me().width = 8000;
  me().height = 6200;
  place(msgLangList, 120, 120, 7700, 3900);
  // The word box matches the word column (5100) and the meaning box matches the meaning column
  // (2300); each box sits 420 below the one before.
  for (int i = 0; i < 2; ++i) place(txtLang[i], 120, 4150 + i * 420, i == 0 ? 5100 : 2300, 360);
  static const std::array<const char*, 3> kButtons{"覚えなおす", "忘れちまう", "終了"};
  for (int i = 0; i < 3; ++i)
    place(cmdExcute[i], 120 + i * 2000, 5100, 1800, 450).caption =
        kButtons[static_cast<std::size_t>(i)];
  // The buttons act by index: 0 rewrites the selected record, 1 forgets it, and 2 closes the file
  // and then the window.
  on(cmdExcute, Event::Click, [this](const EventArgs& a) {
    if (a.index == 0) SaveLangEdit();
    if (a.index == 1) Forget();
    if (a.index == 2) {
      game_.lang1.close();
      game_.unload(*this);
    }
  });
  // listIndex counts data rows from 0, while cells keeps its header at row 0. So listIndex 0 shows
  // cells[1], the first record, and a cleared selection (-1) gives row 0, which selectRow treats
  // as nothing chosen.
  auto follow = [this](const EventArgs&) { selectRow(msgLangList.listIndex + 1); };
  on(msgLangList, Event::Click, follow);
  on(msgLangList, Event::MouseUp, follow);
}

void frmLangEdit::Form_Load() {
  ShowLangList();
}

void frmLangEdit::Form_Unload() {
  game_.lang1.close();
}

// Closes any earlier handle, opens the pet's word file and returns its record count, which is also
// kept in langCount. An unusable pet name or a caught error gives 0; the unusable name also leaves
// lang1 closed. The callers close lang1 themselves once they are done with it.
std::int32_t frmLangEdit::OpenDat() {
  return guarded(game_, "frmLangEdit/OpenDat ", std::int32_t{0}, [&] {
    game_.lang1.close();
    if (!isUsableDataName(game_.st.petName)) return std::int32_t{0};
    game_.lang1 =
        RecordFile(game_.file(game_.st.petName + ".dat"), WordRecord::kLength, kMaxLanguageRecords);
    game_.lang1.open();
    langCount = game_.lang1.count();
    return langCount;
  });
}

// Gives the selected record number, which is 1-based and equal to its cells row. Gives 0 when
// nothing is selected or the selection lies past the list.
int frmLangEdit::selectedRow() {
  Control& grid = msgLangList;
  int row = grid.listIndex + 1;
  if (row < 1 || row >= static_cast<int>(grid.cells.size())) return 0;
  return row;
}

// A row outside the list only clears the selection and leaves the text boxes as they were. A row
// inside copies its word and meaning into the two boxes for editing.
void frmLangEdit::selectRow(int row) {
  Control& grid = msgLangList;
  if (row < 1 || row >= static_cast<int>(grid.cells.size())) {
    grid.listIndex = -1;
    return;
  }
  grid.listIndex = row - 1;
  txtLang[0].text = grid.cells[static_cast<std::size_t>(row)][0];
  txtLang[1].text = grid.cells[static_cast<std::size_t>(row)][1];
}

// The grid stays hidden and the save and forget buttons stay off until the file yields records. So
// a file with no records leaves only the header row and nothing to act on.
void frmLangEdit::ShowLangList() {
  guarded(game_, "frmLangEdit/ShowLangList ", [&] {
    Control& grid = msgLangList;
    grid.visible = false;
    cmdExcute[0].enabled = false;
    cmdExcute[1].enabled = false;
    grid.columnWidths = {5100, 2300};
    grid.cells = {{"覚えてる言葉", "その言葉の意味"}};
    grid.items.clear();
    grid.listIndex = -1;
    txtLang[0].text.clear();
    txtLang[1].text.clear();
    std::int32_t n = OpenDat();
    if (n == 0) return;
    // The file is read once, in one pass.
    game_.lang1.forEach(n, [&](std::int32_t, std::string_view bytes) {
      WordRecord r = WordRecord::unpack(bytes);
      // Rows are appended in record order after the header, which keeps cells[i] equal to record i
      // for selectedRow, SaveLangEdit and Forget.
      grid.cells.push_back({r.word, r.mean});
      grid.items.push_back(r.word);
      return true;
    });
    // Selects the first record, which fills the text boxes. The file is closed before the grid is
    // shown again.
    selectRow(1);
    game_.lang1.close();
    cmdExcute[0].enabled = true;
    cmdExcute[1].enabled = true;
    grid.visible = true;
  });
}

void frmLangEdit::SaveLangEdit() {
  guarded(game_, "frmLangEdit/SaveLangEdit ", [&] {
    // The row is read before OpenDat, which leaves the grid untouched.
    int row = selectedRow();
    std::int32_t n = OpenDat();
    const std::string& word = txtLang[0].text;
    const std::string& mean = txtLang[1].text;
    if (!fitsCp932(word) || !fitsCp932(mean)) {
      // Never stored altered: the record stays as it was.
      game_.lang1.close();
      game_.MsgBox(kCannotWriteText, mb::kOkOnly);
      return;
    }
    if (word.empty()) {
      // A word cannot be unlearned into nothing: refused as teaching refuses it.
      game_.lang1.close();
      game_.MsgBox(kEmptyWordText, mb::kOkOnly);
      return;
    }
    // Only a row that still names a record is written: with 5 records, row 6 writes nothing. The
    // record holds the meaning first and the word second, the same order InPutNewWord writes, with
    // the last two fields empty. ShowLangList then moves the selection back to row 1.
    if (n > 0 && row >= 1 && row <= n) {
      WordRecord r{txtLang[1].text, txtLang[0].text, "", ""};
      game_.lang1.write(row, r.pack());
    }
    game_.lang1.close();
    ShowLangList();
  });
}

void frmLangEdit::Forget() {
  guarded(game_, "frmLangEdit/Forget ", [&] {
    GameState& s = game_.st;
    int row = selectedRow();
    if (row == 0) {
      game_.MsgBox("選択されていません。", mb::kOkOnly);
      return;
    }
    const std::string& word = msgLangList.cells[static_cast<std::size_t>(row)][0];
    s.answer2 = static_cast<std::int16_t>(
        game_.MsgBox("[" + word + "] \r\n本当に忘れてしまってもいいですか？", mb::kOkCancel));
    // The answer is kept in answer2, and only Cancel stops here.
    if (s.answer2 == mb::kCancel) return;
    std::int32_t n = OpenDat();
    if (n == 0) return;
    // A grid read earlier can name a record the file no longer holds; in that case nothing is
    // removed.
    if (row > n) {
      game_.lang1.close();
      return;
    }
    // The shortened list is built whole and then put in place of the old file in one step:
    // a failure on the way leaves the old file as it was.
    std::string kept;
    game_.lang1.forEach(n, [&](std::int32_t i, std::string_view bytes) {
      // Every record except the chosen one is copied in order, so later records move down one
      // place. With 5 records and row 2, records 3 to 5 become 2 to 4.
      if (i != row) kept += bytes;
      return true;
    });
    // The path is taken before close, and the file is closed before it is replaced.
    std::filesystem::path file = game_.lang1.path();
    game_.lang1.close();
    replaceFileAtomically(file, kept);
    ShowLangList();
    game_.MsgBox(s.petName + "は何を忘れたのかすらも忘れてしまった。", mb::kOkOnly);
  });
}

}  // namespace myu
