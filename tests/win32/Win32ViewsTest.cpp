// The Win32 view layer on a real (Wine) desktop: every window of the game opens with a native
// window for each control and every text fits its control at the program's font; a sync
// touches only the controls that changed; a modal window returns when it closes; a box's
// answer comes back; the keys of a dialog box, drops, timers, a dpi change and the session
// messages reach the form as the Qt views deliver them; opaque and transparent controls show
// the colours they should.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "feeding/frmServe.h"
#include "friends/frmBattle.h"
#include "friends/frmFriend.h"
#include "kernel/FileBrowser.h"
#include "kernel/Game.h"
#include "kernel/UserInput.h"
#include "kernel/mdlMain.h"
#include "memorial/frmDeaD.h"
#include "memorial/frmDendou.h"
#include "persistence/mdliniFile.h"
#include "petwindow/frmKivoMain.h"
#include "petwindow/frmSplash.h"
#include "platform/Platform.h"
#include "platform/Sjis.h"
#include "platform/Twips.h"
#include "startup/frmFirstProfile.h"
#include "status/frmRoyalTitle.h"
#include "status/frmStatus.h"
#include "support/ViewTestPet.h"
#include "testsupport/Scripted.h"
#include "win32/FormWindow.h"
#include "win32/Services32.h"
#include "win32/SessionWatch.h"
#include "win32/Text.h"
#include "win32/Views32.h"
#include "win32/WindowHost32.h"
#include "words/LangForms.h"
#include "words/WordRecord.h"

using namespace myu;
using myu::win32::FormWindow;
using myu::win32::narrow;
using myu::win32::wide;

namespace {

namespace fs = std::filesystem;

// A game with the real window host in a copy of the built program folder (its pictures and
// food files).
struct Rig {
  std::ostringstream out;
  ScriptedDialogs dialogs{out};
  ScriptedClock clock;
  ScriptedRandom random{out};
  ScriptedShell shell{out, "Z:\\nonexistent"};
  ScriptedSession session{out};
  win32::WindowHost32 host;
  fs::path dir;
  std::unique_ptr<Game> game;

  Rig() {
    dialogs.autoMode = true;
    win32::registerViews(host);
    dir = fs::temp_directory_path() / ("myuruka-win32-" + std::to_string(GetCurrentProcessId()) +
                                       "-" + std::to_string(++count));
    fs::remove_all(dir);
    fs::create_directories(dir / "Img");
    const fs::path from = u8path(MYURUKA_PROGRAM_DIR);
    for (const auto& e : fs::directory_iterator(from / "Img")) fs::copy(e.path(), dir / "Img");
    for (const auto& e : fs::directory_iterator(from))
      if (e.path().extension() == ".krp") fs::copy(e.path(), dir);
    game =
        std::make_unique<Game>(dir, Services{&dialogs, &clock, &random, &shell, &session, &host});
    test::viewTestPet(game->st);
  }
  ~Rig() {
    game.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  FormWindow* view(Form& f) { return host.viewOf(f); }
  static inline int count = 0;
};

// Lets the windows handle what is waiting for them.
void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

std::string className(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return narrow(name);
}

std::string windowText(HWND hwnd) {
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  return narrow(text);
}

// The native class each kind of control gets.
std::string classFor(Kind kind) {
  switch (kind) {
    case Kind::Button:
    case Kind::Option:
    case Kind::Check:
      return "Button";
    case Kind::TextBox:
      return "Edit";
    case Kind::Combo:
    case Kind::DriveList:
      return "ComboBox";
    case Kind::List:
    case Kind::DirList:
    case Kind::FileList:
      return "ListBox";
    case Kind::Frame:
      return "MyurukaFrame";
    case Kind::Grid:
      return "SysListView32";
    default:
      return "Static";
  }
}

// What of a window's controls is wrong: a missing or wrong native window, a text wider or
// taller than its control at the program's font.
std::vector<std::string> faultsOf(Form& form, FormWindow& view) {
  std::vector<std::string> faults;
  for (const auto& name : form.controlOrder()) {
    const Control& c = form.ctl(name);
    if (name == "Me" || c.kind == Kind::Menu) continue;
    HWND w = view.control(name);
    const std::string where = form.name() + "." + name;
    if (w == nullptr || IsWindow(w) == 0) {
      faults.push_back(where + ": no window");
      continue;
    }
    if (className(w) != classFor(c.kind))
      faults.push_back(where + ": a " + className(w) + " for a " + std::string(kindName(c.kind)));
    if (((GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) != 0) != c.visible)
      faults.push_back(where + ": shown when hidden or hidden when shown");
    if (IsWindowVisible(w) == 0) continue;
    if (!view.labelFits(name)) faults.push_back(where + ": its text does not fit");
    if ((c.kind == Kind::Button || c.kind == Kind::Option || c.kind == Kind::Check) &&
        !c.caption.empty()) {
      RECT r{};
      GetClientRect(w, &r);
      int room = r.right - r.left;
      if (c.kind != Kind::Button)
        room -= MulDiv(GetSystemMetrics(SM_CXMENUCHECK) + 4, static_cast<int>(view.dpi()), 96);
      HDC dc = GetDC(w);
      HGDIOBJ old = SelectObject(dc, view.fontOf(name));
      const std::wstring caption = wide(c.caption);
      SIZE size{};
      GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      SelectObject(dc, old);
      ReleaseDC(w, dc);
      if (size.cx > room)
        faults.push_back(where + ": \"" + c.caption + "\" is " + std::to_string(size.cx) +
                         " pixels wide in " + std::to_string(room));
      if (tm.tmAscent + tm.tmDescent > r.bottom - r.top)
        faults.push_back(where + ": its text is taller than it");
    }
  }
  return faults;
}

// With MYURUKA_SHOTS set to a folder, the window as it is on screen goes there as NAME.bmp.
void shoot(HWND hwnd, const std::string& name) {
  const char* folder = std::getenv("MYURUKA_SHOTS");
  if (folder == nullptr || *folder == '\0') return;
  RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  pump();
  RECT r{};
  GetWindowRect(hwnd, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
  HGDIOBJ old = SelectObject(mem, bm);
  BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  SelectObject(mem, old);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  const DWORD stride = ((static_cast<DWORD>(w) * 3 + 3) / 4) * 4;
  std::vector<char> pixels(static_cast<size_t>(stride) * static_cast<size_t>(h));
  GetDIBits(mem, bm, 0, static_cast<UINT>(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  DeleteObject(bm);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(u8path(std::string(folder) + "/" + name + ".bmp"), std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(Win32Views, TheProgramFontWritesJapanese) {
  // The font chosen is one the system has, and it has the glyphs of the game's texts (Wine with
  // fonts-noto-cjk, or Windows' own Japanese UI fonts): no empty boxes.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, win32::uiFont(9, false, 96));
  const std::wstring text = L"ミュルカ行動メニュー";
  WORD glyphs[16] = {};
  const DWORD n = GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs,
                                   GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  ASSERT_EQ(n, text.size());
  for (size_t i = 0; i < text.size(); ++i)
    EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for character " << i << " in "
                                 << narrow(win32::uiFontFace());
  // Smoothed as the owner set the system (DEFAULT_QUALITY), never forced to ClearType.
  for (const bool bold : {false, true}) {
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(win32::uiFont(11, bold, 144), sizeof lf, &lf), int{sizeof lf});
    EXPECT_EQ(lf.lfQuality, DEFAULT_QUALITY);
  }
}

// A file in code page 932, as the game writes its own.
void putCp932(const fs::path& path, const std::string& utf8) {
  const auto bytes = toCp932(utf8);
  ASSERT_TRUE(bytes.has_value()) << utf8;
  std::ofstream(path, std::ios::binary)
      .write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

// What of a window on screen is wrong at 100 % and, after a change of dpi, at 200 %.
std::vector<std::string> faultsAtBothScales(Form& f, FormWindow& view) {
  std::vector<std::string> faults = faultsOf(f, view);
  shoot(view.hwnd(), f.name());
  // The same window moved to a monitor at 200 %: laid out again, every text still fits.
  RECT r{};
  GetWindowRect(view.hwnd(), &r);
  RECT twice{r.left, r.top, r.left + 2 * (r.right - r.left), r.top + 2 * (r.bottom - r.top)};
  SendMessageW(view.hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&twice));
  for (auto& fault : faultsOf(f, view)) faults.push_back("200 %: " + std::move(fault));
  return faults;
}

// At 100 % and, after a change of dpi, at 200 %; then the windows that show the pet's and the
// owner's names with the longest names the first profile accepts.
TEST(Win32Views, EveryWindowOpensWithAllItsControlsAndEveryTextFits) {
  Rig rig;
  rig.game->st.petMessage = "ぴーちゃんはなかよしになりたいな";
  rig.game->st.userType = "あなたはどんなひと？";
  {
    // Words for the word list's grid.
    std::ofstream words(rig.dir / u8path("ぴーちゃん.dat"), std::ios::binary);
    for (const auto& [mean, word] :
         {std::pair<std::string, std::string>{"挨拶", "おはよう"}, {"悪口", "おたんこなす"}})
      words << WordRecord{mean, word, "", ""}.pack();
  }
  std::vector<std::string> faults;
  int windows = 0;
  auto look = [&](Form& f) {
    rig.game->show(f);
    rig.host.syncAll();
    pump();
    FormWindow* view = rig.view(f);
    if (view == nullptr || IsWindowVisible(view->hwnd()) == 0) {
      faults.push_back(f.name() + ": no window on screen");
    } else {
      ++windows;
      if (f.name() == frmLangEdit::kName &&
          ListView_GetItemCount(view->control("msgLangList")) != 2)
        faults.push_back("frmLangEdit.msgLangList: not the two words in its rows");
      for (auto& fault : faultsAtBothScales(f, *view)) faults.push_back(std::move(fault));
    }
    if (f.loaded) rig.game->unload(f);
    pump();
  };
  look(rig.game->form<frmKivoMain>());
  look(rig.game->form<frmSplash>());
  look(rig.game->form<frmFirstProfile>());
  look(rig.game->form<frmStatus>());
  look(rig.game->form<frmRoyalTitle>());
  look(rig.game->form<frmServe>());
  look(rig.game->form<frmFriend>());
  look(rig.game->form<frmBattle>());
  look(rig.game->form<frmDendou>());
  look(rig.game->form<frmLangEdit>());
  look(rig.game->form<frmLangMean>());
  look(rig.game->form<frmDeaD>());
  EXPECT_EQ(windows, 12);

  // The longest names the first profile accepts, wherever a pet's or an owner's name stands
  // alone: the pet window, the status window, the hall of fame, the friends window and the battle.
  static std::function<void()> inBattle;
  for (const auto& names : test::kLongestNames) {
    ASSERT_EQ(toCp932(names.pet)->size(), 30U);
    ASSERT_EQ(toCp932(names.owner)->size(), 30U);
    GameState& s = rig.game->st;
    s.petName = names.pet;
    s.userName = names.owner;
    const fs::path friends = rig.dir / u8path("ともだち");
    fs::create_directories(friends);
    putCp932(friends / "friend.kvo", std::string("[PROFILE]\r\nName=") + names.owner +
                                         "\r\n[PETPROFILE]\r\nPetName=" + names.pet +
                                         "\r\nMODEL=モフリーノ\r\nMAXHP=100\r\nHP=100\r\n");
    putCp932(rig.dir / "dead.ini", std::string("[1PROFILE]\r\nuserName=") + names.owner +
                                       "\r\npetNAME=" + names.pet + "\r\npetMODEL=モフリーノ\r\n");
    const size_t before = faults.size();
    look(rig.game->form<frmKivoMain>());
    look(rig.game->form<frmStatus>());
    look(rig.game->form<frmDendou>());
    auto& friendsWindow = rig.game->form<frmFriend>();
    rig.game->show(friendsWindow);
    userType(friendsWindow, "Dir1", narrow(friends.wstring()));
    const auto& files = friendsWindow.ctl("File1").items;
    const auto at = std::find(files.begin(), files.end(), "friend.kvo");
    ASSERT_NE(at, files.end()) << joined(files);
    userSelect(friendsWindow, "File1", static_cast<int>(at - files.begin()));
    EXPECT_EQ(friendsWindow.ctl("F_name").caption, names.pet);
    look(friendsWindow);
    // The battle is modal: it is looked at from inside its own loop.
    int battles = 0;
    inBattle = [&] {
      Form* battle = rig.game->findForm(frmBattle::kName);
      if (battle == nullptr) return;
      battle->timer("Timer1")->enabled = false;
      rig.host.syncAll();
      pump();
      if (FormWindow* view = rig.view(*battle)) {
        ++battles;
        for (auto& fault : faultsAtBothScales(*battle, *view)) faults.push_back(std::move(fault));
      }
      rig.game->unload(*battle);
    };
    SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      inBattle();
    });
    BattleFoe foe;
    foe.maxHp = foe.hp = 100, foe.name = names.pet, foe.model = "モフリーノ";
    rig.game->form<frmBattle>().Battle_INI(foe);
    EXPECT_EQ(battles, 1);
    for (size_t i = before; i < faults.size(); ++i)
      faults[i] = std::string(names.pet) + " / " + names.owner + ": " + faults[i];
  }
  inBattle = nullptr;
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(Win32Views, ASyncTouchesOnlyTheControlsThatChanged) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  FormWindow* view = rig.view(pet);
  ASSERT_NE(view, nullptr);
  view->sync();
  EXPECT_TRUE(view->lastSynced().empty()) << joined(view->lastSynced());

  pet.Command5.caption = "おしまい";
  pet.fldFrontBack.value = 2;
  pet.fldMENU[3].value = 1;
  view->sync();
  std::vector<std::string> synced = view->lastSynced();
  std::sort(synced.begin(), synced.end());
  EXPECT_EQ(synced, (std::vector<std::string>{"Command5", "fldFrontBack", "fldMENU(3)"}));
  EXPECT_EQ(windowText(view->control("Command5")), "おしまい");
  EXPECT_EQ(SendMessageW(view->control("fldFrontBack"), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  EXPECT_EQ(SendMessageW(view->control("fldMENU(3)"), BM_GETCHECK, 0, 0), BST_CHECKED);

  // Hidden in the form, hidden on screen; and nothing else touched.
  pet.Command6.visible = false;
  view->sync();
  EXPECT_EQ(view->lastSynced(), std::vector<std::string>{"Command6"});
  EXPECT_FALSE(IsWindowVisible(view->control("Command6")));
  rig.game->unload(pet);
}

// The colour a control shows on screen at (x, y) of its own, after it has been drawn.
COLORREF pixelOf(HWND control, int x, int y) {
  UpdateWindow(GetAncestor(control, GA_ROOT));
  pump();
  HDC dc = GetDC(control);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(control, dc);
  return c;
}

std::string rgbText(COLORREF c) {
  return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," +
         std::to_string(GetBValue(c));
}

// An opaque label or chart is filled with its own colour (white by default) and stands out on
// a window that keeps the default colour (the system's window colour, as the Qt views show
// it); the radar chart's outline is filled white. A transparent label shows the colour of its
// container: the pink of the pet window.
TEST(Win32Views, OpaqueControlsAreFilledAndTransparentOnesShowTheirContainer) {
  Rig rig;
  const COLORREF white = RGB(255, 255, 255), pink = RGB(255, 192, 192);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(rgbText(face), rgbText(white));
  const struct {
    const char* control;  // "Me": the window
    int dx, dy;           // from the left or top, or (negative) from the right or bottom
    COLORREF want;
  } status[] = {{"Me", 3, 3, face},            // the window
                {"hp", -3, -3, white},         // a value, right of its text
                {"lbl_hp", -3, 2, white},      // its caption
                {"Picture1", 3, 20, white}},   // the chart's box
      pet[] = {{"Me", -3, -3, pink},           // the window, beneath the pink frame
               {"Label1", -3, 2, pink},        // 体調, transparent on the frame
               {"Label3", -3, 2, pink},        // HP
               {"fldPETname", -3, -3, pink}};  // the pet's name
  auto check = [&](Form& form, const auto& cases) {
    rig.game->show(form);
    rig.host.syncAll();
    pump();
    FormWindow* view = rig.view(form);
    ASSERT_NE(view, nullptr);
    for (const auto& c : cases) {
      HWND w = std::string(c.control) == "Me" ? view->hwnd() : view->control(c.control);
      ASSERT_NE(w, nullptr) << c.control;
      RECT r{};
      GetClientRect(w, &r);
      const int x = c.dx >= 0 ? c.dx : r.right + c.dx, y = c.dy >= 0 ? c.dy : r.bottom + c.dy;
      EXPECT_EQ(rgbText(pixelOf(w, x, y)), rgbText(c.want)) << form.name() << "." << c.control;
    }
  };
  auto& statusForm = rig.game->form<frmStatus>();
  check(statusForm, status);
  // Inside the outline octagon, between its axes.
  HWND chart = rig.view(statusForm)->control("Picture1");
  RECT r{};
  GetClientRect(chart, &r);
  EXPECT_EQ(rgbText(pixelOf(chart, r.right / 2 + 5, r.bottom / 2 - 12)), rgbText(white));
  rig.game->unload(statusForm);
  pump();
  check(rig.game->form<frmKivoMain>(), pet);
}

// A small form of the test's own, for the owner's actions.
class Playground final : public Form {
 public:
  static constexpr const char* kName = "frmPlayground";
  explicit Playground(Game& g) : Form(g, kName) {
    place(me(), 0, 0, 6000, 5000);
    place(Frame1, 120, 120, 2400, 1500).caption = "えらぶ";
    for (int i = 0; i < 3; ++i)
      place(Choice[i], 120, 300 + i * 360, 2000, 300).caption = "えらぶ" + std::to_string(i);
    on(Choice, Event::Click, [this](const EventArgs& a) { chosen.push_back(a.index); });
    place(Go, 2700, 1200, 1200, 375).caption = "いく";
    on(Go, Event::Click, [this](const EventArgs&) { ++goes; });
    place(Other, 2700, 1700, 1200, 375).caption = "ほか";
    on(Other, Event::Click, [this](const EventArgs&) { ++others; });
    place(Name, 2700, 200, 2000, 300);
    place(Files, 120, 1800, 2400, 1500);
    on(Files, Event::DragDrop, [this](const EventArgs& a) { dropped = a.files; });
    place(Face, 2700, 2400, 1500, 600).caption = "かお";
    on(Face, Event::MouseDown, [this](const EventArgs& a) { buttons.push_back(a.button); });
    place(Words, 120, 3400, 4000, 1000);
    Words.cells = {{"意味", "言葉"}, {"挨拶", "おはよう"}, {"悪口", "ぷんぷん"}};
    Words.columnWidths = {1500, 2000};
    on(Words, Event::Click, [this](const EventArgs&) { rows.push_back(Words.listIndex); });
    Tick.enabled = false;
    // A pop-up menu, asked for by a double click on the label.
    Pop.visible = false;
    const char* entries[4] = {"あ", "-", "う", "え"};
    for (int i = 0; i < 4; ++i) Pops[i].caption = entries[i];
    Pops[2].value = 1;
    on(Pops, Event::Click, [this](const EventArgs& a) { picked.push_back(a.index); });
    on(Face, Event::DblClick, [this](const EventArgs&) { Pop.value = 1; });
    on(Files, Event::MouseDown, [this](const EventArgs& a) { listButtons.push_back(a.button); });
    on(Go, Event::MouseDown, [this](const EventArgs& a) { goButtons.push_back(a.button); });
    place(Narrow, 4100, 1200, 900, 375).caption = "詳細ステータスを見る";
  }

  Control& Frame1 = add(Kind::Frame, "Frame1");
  ControlArray Choice = addArray(Kind::Option, "Choice", 3, Frame1);
  Control& Go = add(Kind::Button, "Go");
  Control& Other = add(Kind::Button, "Other");
  Control& Name = add(Kind::TextBox, "Name");
  Control& Files = add(Kind::FileList, "Files");
  Control& Face = add(Kind::Label, "Face");
  Control& Words = add(Kind::Grid, "Words");
  Timer& Tick = addTimer("Tick", 20, [this] { tick(); });
  Control& Pop = add(Kind::Menu, "Pop");
  ControlArray Pops = addArray(Kind::Menu, "Pops", 4, Pop);
  Control& Narrow = add(Kind::Button, "Narrow");

  void tick() {
    ++ticks;
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    // A pause inside a tick keeps the windows answering: the timer comes due meanwhile.
    if (pauseInTick != nullptr) pauseInTick->waitResponsive(80);
    --depth;
  }

  std::vector<int> chosen;
  int goes = 0, others = 0;
  std::vector<std::string> dropped;
  std::vector<int> buttons, listButtons, goButtons;
  std::vector<int> rows;
  std::vector<int> picked;
  int ticks = 0, depth = 0, maxDepth = 0;
  WindowHost* pauseInTick = nullptr;
};

MSG keyDown(HWND hwnd, WPARAM key) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = key;
  return msg;
}

TEST(Win32Views, TheKeysOfADialogBoxReachTheForm) {
  Rig rig;
  auto& f = rig.game->form<Playground>();
  rig.game->show(f);
  FormWindow* view = rig.view(f);
  ASSERT_NE(view, nullptr);
  SetForegroundWindow(view->hwnd());
  pump();

  // Enter presses the button that has the focus.
  SetFocus(view->control("Other"));
  MSG enter = keyDown(view->control("Other"), VK_RETURN);
  rig.host.dispatch(enter);
  EXPECT_EQ(f.others, 1);
  EXPECT_EQ(f.goes, 0);

  // Tab goes to the next control on screen; a group of option buttons is one stop, and
  // getting there chooses nothing.
  SetFocus(view->control("Name"));
  MSG tab = keyDown(view->control("Name"), VK_TAB);
  rig.host.dispatch(tab);
  EXPECT_EQ(GetFocus(), view->control("Choice(0)")) << className(GetFocus());
  EXPECT_TRUE(f.chosen.empty());
  MSG tabAgain = keyDown(view->control("Choice(0)"), VK_TAB);
  rig.host.dispatch(tabAgain);
  EXPECT_EQ(GetFocus(), view->control("Go")) << className(GetFocus());

  // The arrow keys choose the next option of the group, wrapping round, and run its click.
  f.Choice[1].value = 1;
  rig.host.syncAll();
  SetFocus(view->control("Choice(1)"));
  MSG down = keyDown(view->control("Choice(1)"), VK_DOWN);
  rig.host.dispatch(down);
  MSG again = keyDown(view->control("Choice(2)"), VK_DOWN);
  rig.host.dispatch(again);
  EXPECT_EQ(f.chosen, (std::vector<int>{2, 0}));
  EXPECT_EQ(f.Choice[0].value, 1);
  EXPECT_EQ(f.Choice[2].value, 0);
  EXPECT_EQ(SendMessageW(view->control("Choice(0)"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(GetFocus(), view->control("Choice(0)"));

  // Escape is the close box only in a form that says so.
  MSG escape = keyDown(view->control("Go"), VK_ESCAPE);
  SetFocus(view->control("Go"));
  rig.host.dispatch(escape);
  pump();
  EXPECT_FALSE(f.closed);
  f.closeOnEscape = true;
  rig.host.dispatch(escape);
  pump();
  EXPECT_EQ(rig.game->findForm(Playground::kName), nullptr);
}

// Escape does what the close box does in the secondary windows, and nothing in the pet window,
// the first profile, the battle and the funeral, where a stray key must not end anything.
TEST(Win32Views, EscapeIsTheCloseBoxInTheSecondaryWindowsOnly) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  pump();
  // Whether the form is on screen and whether the pet window is, after a key or the close box.
  struct State {
    bool open, petShown;
    bool operator==(const State&) const = default;
  };
  auto state = [&](const std::string& name) {
    const Form* f = rig.game->findForm(name);
    return State{f != nullptr && f->shown && f->me().visible && !f->closed,
                 pet.shown && pet.me().visible};
  };
  // Shows the form, then lets `close` act on its window.
  auto after = [&](Form& f, const std::function<void(HWND)>& close) {
    const std::string name = f.name();
    rig.game->show(f);
    rig.host.syncAll();
    pump();
    FormWindow* view = rig.view(f);
    if (view == nullptr) return State{false, false};
    SetForegroundWindow(view->hwnd());
    SetFocus(view->hwnd());
    close(view->hwnd());
    pump();
    const State s = state(name);
    if (Form* still = rig.game->findForm(name)) rig.game->unload(*still);
    if (!pet.shown) rig.game->show(pet);
    pump();
    return s;
  };
  auto escape = [&](HWND hwnd) {
    MSG key = keyDown(GetFocus() != nullptr ? GetFocus() : hwnd, VK_ESCAPE);
    rig.host.dispatch(key);
  };
  auto closeBox = [](HWND hwnd) { SendMessageW(hwnd, WM_CLOSE, 0, 0); };
  const struct {
    std::function<Form&()> form;
    bool closes;
  } cases[] = {
      {[&]() -> Form& { return rig.game->form<frmServe>(); }, true},
      {[&]() -> Form& { return rig.game->form<frmStatus>(); }, true},
      {[&]() -> Form& { return rig.game->form<frmLangEdit>(); }, true},
      {[&]() -> Form& { return pet; }, false},
      {[&]() -> Form& { return rig.game->form<frmFirstProfile>(); }, false},
      {[&]() -> Form& { return rig.game->form<frmBattle>(); }, false},
      {[&]() -> Form& { return rig.game->form<frmDeaD>(); }, false},
  };
  for (const auto& c : cases) {
    Form& f = c.form();
    const std::string name = f.name();
    EXPECT_EQ(f.closeOnEscape, c.closes) << name;
    const State byEscape = after(f, escape);
    EXPECT_EQ(byEscape.open, !c.closes) << name;
    if (c.closes) {
      const State byCloseBox = after(c.form(), closeBox);
      EXPECT_TRUE(byEscape == byCloseBox) << name;
    }
  }
  if (pet.loaded) rig.game->unload(pet);
}

TEST(Win32Views, TypingMouseDropsAndTheGridReachTheForm) {
  Rig rig;
  auto& f = rig.game->form<Playground>();
  rig.game->show(f);
  FormWindow* view = rig.view(f);
  ASSERT_NE(view, nullptr);

  // Typing in a text box is the control's text, in UTF-8.
  SetWindowTextW(view->control("Name"), L"ぴよ丸");
  EXPECT_EQ(f.Name.text, "ぴよ丸");
  // A right click on a label is a mouse down with button 2.
  SendMessageW(view->control("Face"), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
  EXPECT_EQ(f.buttons, std::vector<int>{2});
  // As in the Qt view: one on a list reaches the form too, one on a button does not.
  SendMessageW(view->control("Files"), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
  SendMessageW(view->control("Go"), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
  SendMessageW(view->control("Go"), WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
  EXPECT_EQ(f.listButtons, std::vector<int>{2});
  EXPECT_TRUE(f.goButtons.empty());

  // Files dropped onto a file list: their paths in UTF-8.
  const std::wstring names(L"C:\\えさ\\ごはん.krp\0C:\\b.krp\0\0", 24);
  HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size() * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
         names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  SendMessageW(view->control("Files"), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  EXPECT_EQ(f.dropped, (std::vector<std::string>{"C:\\えさ\\ごはん.krp", "C:\\b.krp"}));

  // The grid: the first row of cells is the header, the others its rows; a click chooses one.
  HWND grid = view->control("Words");
  EXPECT_EQ(Header_GetItemCount(ListView_GetHeader(grid)), 2);
  EXPECT_EQ(ListView_GetItemCount(grid), 2);
  wchar_t cell[64] = {};
  ListView_GetItemText(grid, 1, 1, cell, 64);
  EXPECT_EQ(narrow(cell), "ぷんぷん");
  EXPECT_EQ(ListView_GetColumnWidth(grid, 1), twipsToPixels(2000, view->dpi()));
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = grid;
  click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(grid));
  click.hdr.code = NM_CLICK;
  click.iItem = 1;
  SendMessageW(view->hwnd(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(f.rows, std::vector<int>{1});
  rig.game->unload(f);
}

// A caption wider than its button is drawn smaller, in half points, never below 6 points (the
// Qt view's smallest size), and the button keeps 4 pixels a side for it, as the Qt view does.
TEST(Win32Views, ALongCaptionShrinksButNeverBelowSixPointsWithTheQtViewsMargins) {
  Rig rig;
  auto& f = rig.game->form<Playground>();
  rig.game->show(f);
  FormWindow* view = rig.view(f);
  ASSERT_NE(view, nullptr);
  const auto points = [&](const char* name) {
    LOGFONTW lf{};
    GetObjectW(view->fontOf(name), sizeof lf, &lf);
    return -lf.lfHeight * 72.0 / view->dpi();
  };
  EXPECT_NEAR(points("Go"), 9, 0.1);
  const double size = points("Narrow");
  EXPECT_LT(size, 9);
  EXPECT_GE(size, 6 - 0.1) << "readable";
  HWND narrow = view->control("Narrow");
  RECT client{};
  GetClientRect(narrow, &client);
  const int room = client.right - 2 * MulDiv(4, static_cast<int>(view->dpi()), 96);
  HDC dc = GetDC(narrow);
  HGDIOBJ old = SelectObject(dc, view->fontOf("Narrow"));
  SIZE ext{};
  const std::wstring caption = wide(f.Narrow.caption);
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &ext);
  SelectObject(dc, old);
  ReleaseDC(narrow, dc);
  EXPECT_TRUE(size < 6.1 || ext.cx <= room) << ext.cx << " in " << room;
  // The edge and the text margin together leave the caption its room.
  RECT margin{};
  ASSERT_TRUE(SendMessageW(narrow, BCM_GETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin)));
  EXPECT_EQ(margin.left + GetSystemMetricsForDpi(SM_CXEDGE, view->dpi()),
            MulDiv(4, static_cast<int>(view->dpi()), 96));
  EXPECT_EQ(margin.right, margin.left);
  rig.game->unload(f);
}

TEST(Win32Views, APopUpMenuOpensWhenAskedForAndItsChoiceIsAClick) {
  Rig rig;
  auto& f = rig.game->form<Playground>();
  rig.game->show(f);
  FormWindow* view = rig.view(f);
  ASSERT_NE(view, nullptr);
  static HWND window = nullptr;
  static int menus = 0;
  window = view->hwnd();
  menus = 0;
  // Inside the menu's own loop: the owner goes down past the separator to the third entry.
  SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (FindWindowW(L"#32768", nullptr) != nullptr) ++menus;
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN})
      PostMessageW(window, WM_KEYDOWN, key, 0);
  });
  SendMessageW(view->control("Face"), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(4, 4));
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(f.Pop.value, 0);
  EXPECT_EQ(f.picked, std::vector<int>{3});
  rig.game->unload(f);
}

// The pet window's pop-up menu ticks "手前表示切り替え" while the window is on top.
// A window that opens another with a click, and with its clock.
class Owned32 final : public Form {
 public:
  static constexpr const char* kName = "frmOwned32";
  explicit Owned32(Game& g) : Form(g, kName) { place(me(), 0, 0, 3000, 2000); }
};

class Opener32 final : public Form {
 public:
  static constexpr const char* kName = "frmOpener32";
  explicit Opener32(Game& g) : Form(g, kName) {
    place(me(), 0, 0, 4000, 3000);
    place(Open, 120, 120, 1200, 375).caption = "ひらく";
    on(Open, Event::Click, [this](const EventArgs&) { game().show(game().form<Owned32>()); });
    Clock.enabled = false;
  }
  Control& Open = add(Kind::Button, "Open");
  Timer& Clock = addTimer("Clock", 60000, [this] { game().show(game().form<Owned32>()); });
};

// Where a window lies in the z-order: 0 the top one.
int zIndex(HWND window) {
  int i = 0;
  for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT), ++i)
    if (w == window) return i;
  return -1;
}

// A window opened from another belongs to it and shows above it, and above the on-top pet: it
// goes into the top band before it shows. One the pet's own clock opens while another program
// has the focus leaves the focus there and flashes; an owner's click opens it in front.
TEST(Win32Views, AWindowOpensAboveTheWindowItOpensFromAndTheOnTopPet) {
  Rig rig;
  rig.host.setGame(*rig.game);
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  rig.host.setOnTop(pet, true);
  auto& opener = rig.game->form<Opener32>();
  rig.game->show(opener);
  FormWindow* openerView = rig.view(opener);
  FormWindow* petView = rig.view(pet);
  ASSERT_NE(openerView, nullptr);
  EXPECT_EQ(GetWindow(openerView->hwnd(), GW_OWNER), petView->hwnd());
  EXPECT_LT(zIndex(openerView->hwnd()), zIndex(petView->hwnd()));

  // The owner's click: through the button's own message.
  rig.host.foregroundIsOurs = [] { return true; };
  SendMessageW(openerView->control("Open"), BM_CLICK, 0, 0);
  pump();
  auto* owned = static_cast<Owned32*>(rig.game->findForm(Owned32::kName));
  ASSERT_NE(owned, nullptr);
  HWND h = rig.view(*owned)->hwnd();
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_EQ(GetWindow(h, GW_OWNER), openerView->hwnd());
  EXPECT_LT(zIndex(h), zIndex(openerView->hwnd()));
  EXPECT_LT(zIndex(h), zIndex(petView->hwnd())) << "above the on-top pet";
  EXPECT_EQ(GetActiveWindow(), h);
  EXPECT_EQ(rig.host.lastFlashed(), nullptr);
  rig.game->unload(*owned);
  pump();

  // The clock's tick, another program in front: shown, not activated, flashing.
  SetActiveWindow(openerView->hwnd());
  rig.host.foregroundIsOurs = [] { return false; };
  opener.Clock.enabled = true;
  rig.host.syncAll();
  SendMessageW(openerView->hwnd(), WM_TIMER, 1, 0);
  pump();
  owned = static_cast<Owned32*>(rig.game->findForm(Owned32::kName));
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(owned->openedByClock);
  h = rig.view(*owned)->hwnd();
  EXPECT_TRUE(IsWindowVisible(h));
  EXPECT_NE(GetActiveWindow(), h) << "the focus stays where it was";
  EXPECT_EQ(rig.host.lastFlashed(), h);
  EXPECT_LT(zIndex(h), zIndex(petView->hwnd())) << "above the on-top pet all the same";
  rig.game->unload(*owned);
  rig.game->unload(opener);
  rig.game->unload(pet);
  pump();  // the closed windows go while their host is still there
}

TEST(Win32Views, ThePopUpMenuTicksOnTopWhileThePetIsOnTop) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  FormWindow* view = rig.view(pet);
  ASSERT_NE(view, nullptr);
  static std::vector<int> ticks;  // per menu opened: 1 ticked, 0 not, -1 no such entry
  ticks.clear();
  auto open = [&] {
    // Inside the menu's own loop: read the entry's state, then close the menu.
    SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      HWND menuWindow = FindWindowW(L"#32768", nullptr);
      auto menu = reinterpret_cast<HMENU>(
          menuWindow != nullptr ? SendMessageW(menuWindow, MN_GETHMENU, 0, 0) : 0);
      int tick = -1;
      for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        if (narrow(text) == "手前表示切り替え")
          tick = (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
      }
      ticks.push_back(tick);
      EndMenu();
    });
    SendMessageW(view->control("Picture1"), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
    SendMessageW(view->control("Picture1"), WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
    pump();
  };
  // (Wine keeps WS_EX_TOPMOST out of the window's style: the form's flag says where it is.)
  open();
  const bool wasOnTop = pet.onTop;
  // The entry itself, as the owner chooses it, twice.
  userClick(pet, "mnuMENUs(4)");
  rig.host.syncAll();
  open();
  const bool thenOnTop = pet.onTop;
  userClick(pet, "mnuMENUs(4)");
  rig.host.syncAll();
  open();
  ASSERT_EQ(ticks.size(), 3U);
  EXPECT_EQ(ticks[0], wasOnTop ? 1 : 0);
  EXPECT_NE(wasOnTop, thenOnTop);
  EXPECT_EQ(ticks[1], thenOnTop ? 1 : 0);
  EXPECT_EQ(ticks[2], ticks[0]);
  EXPECT_EQ(pet.onTop, wasOnTop);
  rig.game->unload(pet);
}

TEST(Win32Views, ATimerTickIsNeverEnteredTwice) {
  Rig rig;
  auto& f = rig.game->form<Playground>();
  f.pauseInTick = &rig.host;
  rig.game->show(f);
  f.Tick.enabled = true;
  rig.host.syncAll();
  rig.host.waitResponsive(400);
  f.Tick.enabled = false;
  rig.host.syncAll();
  EXPECT_GE(f.ticks, 2);
  EXPECT_EQ(f.maxDepth, 1);
  rig.game->unload(f);
}

TEST(Win32Views, AModalWindowDisablesTheOthersAndReturnsWhenItCloses) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  HWND petWindow = rig.view(pet)->hwnd();
  auto& titles = rig.game->form<frmRoyalTitle>();
  static Game* game = nullptr;
  static BOOL petEnabledInside = TRUE;
  static bool closedByTimer = false;
  game = rig.game.get();
  petEnabledInside = TRUE;
  closedByTimer = false;
  static HWND petHwnd = nullptr;
  petHwnd = petWindow;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    petEnabledInside = IsWindowEnabled(petHwnd);
    if (Form* t = game->findForm(frmRoyalTitle::kName)) {
      closedByTimer = true;
      game->unload(*t);
    }
  });
  ASSERT_NE(timer, 0U);
  rig.game->show(titles, true);  // returns once the timer has closed it
  EXPECT_TRUE(closedByTimer);
  EXPECT_FALSE(petEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(petWindow));
  EXPECT_EQ(rig.game->findForm(frmRoyalTitle::kName), nullptr);
  rig.game->unload(pet);
}

// Presses a button of the first box or window of that class and title that opens on the
// desktop (from another thread, as the owner would), after checking its captions.
class Presser {
 public:
  Presser(const wchar_t* cls, std::wstring title, int button, std::wstring text = L"")
      : thread_([=, this] {
          for (int i = 0; i < 200 && !found_; ++i) {
            HWND box = FindWindowW(cls, title.c_str());
            if (box != nullptr && IsWindowVisible(box)) {
              GetWindowRect(box, &rect_);
              found_ = true;
              wchar_t caption[64] = {};
              GetDlgItemTextW(box, IDYES, caption, 64);
              yes_ = narrow(caption);
              GetDlgItemTextW(box, IDNO, caption, 64);
              no_ = narrow(caption);
              if (!text.empty())
                SendMessageW(FindWindowExW(box, nullptr, L"Edit", nullptr), WM_SETTEXT, 0,
                             reinterpret_cast<LPARAM>(text.c_str()));
              PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
            }
            Sleep(50);
          }
        }) {}
  ~Presser() { join(); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  Presser(const Presser&) = delete;
  Presser& operator=(const Presser&) = delete;
  bool found() const { return found_; }
  std::string yes() const { return yes_; }
  std::string no() const { return no_; }
  RECT rect() const { return rect_; }

 private:
  RECT rect_{};
  std::atomic<bool> found_{false};
  std::string yes_, no_;
  std::thread thread_;
};

TEST(Win32Views, ABoxsAnswerReachesTheGame) {
  Rig rig;
  win32::Win32Dialogs dialogs(rig.host);
  int answer = 0;
  std::string yes, no;
  {
    Presser presser(L"#32770", L"確認ウインドウ", IDNO);
    answer = dialogs.msgBox("はい？", mb::kYesNo + mb::kQuestion, "確認ウインドウ");
    presser.join();
    yes = presser.yes();
    no = presser.no();
  }
  EXPECT_EQ(answer, mb::kNo);
  // The game's own captions, whatever the system's language.
  EXPECT_EQ(yes, "はい");
  EXPECT_EQ(no, "いいえ");

  // The text-input box: OK gives the text typed, キャンセル the empty text.
  std::string typed;
  {
    Presser presser(win32::Win32Dialogs::kInputClass, L"なまえ", IDOK, L"ぴよ丸");
    typed = dialogs.inputBox("ペットの名前は？", "なまえ", "ぴよ");
  }
  EXPECT_EQ(typed, "ぴよ丸");
  {
    Presser presser(win32::Win32Dialogs::kInputClass, L"なまえ", IDCANCEL, L"ぴよ丸");
    typed = dialogs.inputBox("ペットの名前は？", "なまえ", "ぴよ");
  }
  EXPECT_EQ(typed, "");
}

// A window or box without a place of its own opens with its middle on the pet window's monitor,
// within a tenth of its size of the monitor's middle: the about window, the titles window, the
// status window and a message box; and a window hidden and shown again (going on top hides
// and shows a window on some desktops) comes back there, not to the corner.
TEST(Win32Views, WindowsWithoutAPlaceOfTheirOwnOpenInTheMiddleOfThePetsMonitor) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  pet.me().left = 150, pet.me().top = 150;  // near the corner
  rig.host.syncAll();
  pump();
  HWND petWindow = rig.view(pet)->hwnd();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(petWindow, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& m = monitor.rcMonitor;
  auto offMiddle = [&](const RECT& r, const std::string& what) {
    const long dx = (r.left + r.right) / 2 - (m.left + m.right) / 2;
    const long dy = (r.top + r.bottom) / 2 - (m.top + m.bottom) / 2;
    if (std::abs(dx) <= (m.right - m.left) / 10 && std::abs(dy) <= (m.bottom - m.top) / 10)
      return std::string();
    return what + ": its middle is " + std::to_string(dx) + ", " + std::to_string(dy) +
           " pixels from the monitor's (window at " + std::to_string(r.left) + ", " +
           std::to_string(r.top) + ")\n";
  };
  std::string faults;
  for (Form* f :
       std::initializer_list<Form*>{&rig.game->form<frmSplash>(), &rig.game->form<frmRoyalTitle>(),
                                    &rig.game->form<frmStatus>()}) {
    RECT r{};
    rig.game->show(*f);
    rig.host.syncAll();
    pump();
    GetWindowRect(rig.view(*f)->hwnd(), &r);
    faults += offMiddle(r, f->name());
    // Hidden, on top and back, shown again.
    rig.game->hide(*f);
    pump();
    PRE_VIEW(*rig.game, f->onTop ? 0 : 1, *f);
    PRE_VIEW(*rig.game, f->onTop ? 0 : 1, *f);
    rig.game->show(*f);
    rig.host.syncAll();
    pump();
    GetWindowRect(rig.view(*f)->hwnd(), &r);
    faults += offMiddle(r, f->name() + " shown again");
    rig.game->unload(*f);
    pump();
  }
  win32::Win32Dialogs dialogs(rig.host);
  Presser presser(L"#32770", L"確認ウインドウ", IDOK);
  dialogs.msgBox("はい？", 0, "確認ウインドウ");
  presser.join();
  EXPECT_TRUE(presser.found());
  faults += offMiddle(presser.rect(), "the message box");
  EXPECT_EQ(faults, "");
  rig.game->unload(pet);
}

// The text-input box is laid out at the dpi of its monitor, and again when Windows moves it to
// one of another scale (WM_DPICHANGED): its buttons twice as wide at 200 %, its font twice as
// tall, at the place Windows suggests.
TEST(Win32Views, TheInputBoxFollowsTheScaleOfItsMonitor) {
  Rig rig;
  win32::Win32Dialogs dialogs(rig.host);
  struct Seen {
    RECT box{}, ok{}, boxAfter{}, okAfter{};
    LONG fontBefore = 0, fontAfter = 0;
    std::atomic<bool> found{false};
  } seen;
  auto fontHeight = [](HWND w) {
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(w, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  };
  std::thread presser([&] {
    for (int i = 0; i < 200 && !seen.found; ++i) {
      HWND box = FindWindowW(win32::Win32Dialogs::kInputClass, L"おおきさ");
      if (box != nullptr && IsWindowVisible(box)) {
        HWND ok = GetDlgItem(box, IDOK);
        GetWindowRect(box, &seen.box);
        GetWindowRect(ok, &seen.ok);
        seen.fontBefore = fontHeight(ok);
        RECT suggested{100, 80, 100 + 2 * (seen.box.right - seen.box.left),
                       80 + 2 * (seen.box.bottom - seen.box.top)};
        SendMessageW(box, WM_DPICHANGED, MAKEWPARAM(192, 192),
                     reinterpret_cast<LPARAM>(&suggested));
        GetWindowRect(box, &seen.boxAfter);
        GetWindowRect(ok, &seen.okAfter);
        seen.fontAfter = fontHeight(ok);
        seen.found = true;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
      Sleep(50);
    }
  });
  const std::string typed = dialogs.inputBox("ペットの名前は？", "おおきさ", "ぴよ");
  presser.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(typed, "ぴよ");
  const LONG okWidth = seen.ok.right - seen.ok.left;
  EXPECT_EQ(okWidth, MulDiv(96, static_cast<int>(GetDpiForSystem()), 96));
  EXPECT_EQ(seen.okAfter.right - seen.okAfter.left, 192);
  EXPECT_EQ(seen.boxAfter.left, 100);
  EXPECT_EQ(seen.boxAfter.top, 80);
  EXPECT_GT(seen.boxAfter.right - seen.boxAfter.left, seen.box.right - seen.box.left);
  EXPECT_NEAR(seen.fontAfter, 2 * seen.fontBefore, 1);
}

TEST(Win32Views, MessageBoxStylesBecomeTheirFlags) {
  struct Case {
    int style;
    UINT flags;
  } cases[] = {
      {0, MB_OK},
      {mb::kOkCancel + mb::kExclamation, MB_OKCANCEL | MB_ICONEXCLAMATION},
      {mb::kYesNoCancel + mb::kQuestion, MB_YESNOCANCEL | MB_ICONQUESTION},
      {mb::kYesNo + mb::kCritical + mb::kDefaultButton2, MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2},
      {mb::kCancelTryContinue + mb::kInformation, MB_CANCELTRYCONTINUE | MB_ICONASTERISK},
      {mb::kDefaultButton2, MB_OK},  // no second button to be the default
  };
  for (const Case& c : cases)
    EXPECT_EQ(win32::Win32Dialogs::messageBoxFlags(c.style) & ~(MB_SETFOREGROUND | MB_TOPMOST),
              c.flags)
        << "style " << c.style;
}

// The pet window's panel after "メニュー表示切り替え" back to the full panel: the frame of the
// behaviour options is painted wherever its options leave it uncovered (no black bars), and
// "詳細ステータスを見る" keeps a readable size, as in the Qt view.
TEST(Win32Views, TheFullPanelAfterASwitchIsPaintedWholeWithReadableCaptions) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  FormWindow* view = rig.view(pet);
  ASSERT_NE(view, nullptr);
  // To the picture alone and back, as the pop-up menu's entry does.
  for (int i = 0; i < 2; ++i) {
    userClick(pet, "mnuMENUs(0)");
    rig.host.syncAll();
    pump();
  }
  ASSERT_TRUE(pet.Frame3.visible);
  ASSERT_TRUE(IsWindowVisible(view->control("Frame3")));
  HWND frame = view->control("Frame3");
  ASSERT_NE(frame, nullptr);
  // Every child window of the frame is one of its options: nothing covers the frame whole.
  std::vector<HWND> options;
  for (int i = 0; i < 6; ++i)
    options.push_back(view->control("fldMENU(" + std::to_string(i) + ")"));
  for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    EXPECT_NE(std::find(options.begin(), options.end(), child), options.end())
        << className(child) << " inside the frame";
  RedrawWindow(view->hwnd(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // Between two option buttons the frame shows its own colour.
  RECT a{};
  GetWindowRect(view->control("fldMENU(0)"), &a);
  POINT between{a.right + 1, (a.top + a.bottom) / 2};
  for (int i = 1; i < 6; ++i) {
    RECT other{};
    GetWindowRect(view->control("fldMENU(" + std::to_string(i) + ")"), &other);
    ASSERT_FALSE(PtInRect(&other, between)) << "the point lies on an option";
  }
  ScreenToClient(frame, &between);
  HDC dc = GetDC(frame);
  const COLORREF seen = GetPixel(dc, between.x, between.y);
  ReleaseDC(frame, dc);
  const std::uint32_t back = pet.Frame3.backColor;
  EXPECT_EQ(seen, RGB((back >> 16) & 0xFF, (back >> 8) & 0xFF, back & 0xFF))
      << std::hex << seen << " at " << std::dec << between.x << "," << between.y;

  LOGFONTW lf{};
  GetObjectW(view->fontOf("Command8"), sizeof lf, &lf);
  const double points = -lf.lfHeight * 72.0 / view->dpi();
  std::cout << "詳細ステータスを見る: " << points << " pt\n";
  EXPECT_GE(points, 6 - 0.1);
  rig.game->unload(pet);
}

TEST(Win32Views, ADpiChangeLaysTheWindowOutAgain) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  FormWindow* view = rig.view(pet);
  ASSERT_NE(view, nullptr);
  HFONT before = view->fontOf("Command5");
  RECT suggested{200, 100, 200 + 760, 100 + 560};
  SendMessageW(view->hwnd(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(view->dpi(), 192U);
  RECT r{};
  GetWindowRect(view->control("Command5"), &r);
  EXPECT_EQ(r.right - r.left, twipsToPixels(1305, 192));
  EXPECT_NE(view->fontOf("Command5"), before);
  GetWindowRect(view->hwnd(), &r);
  EXPECT_EQ(r.left, 200);
  // A place is 15 twips a pixel of the system's screen at any scale; only the size doubled.
  EXPECT_EQ(pet.me().left, 3000);
  EXPECT_EQ(pet.me().top, 1500);
  rig.game->unload(pet);
}

// Left and Top are 15 twips a pixel of the system's screen, whatever the window's dpi: a
// window is made at its place, a move by the owner is saved at that scale, and a place given by
// the game is where the window goes, at 100 % and after a change to 200 %.
TEST(Win32Views, APlaceIsFifteenTwipsAPixelAtAnyScale) {
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  pet.me().left = 4500, pet.me().top = 3000;
  rig.game->show(pet);
  rig.host.syncAll();
  pump();
  HWND h = rig.view(pet)->hwnd();
  RECT r{};
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  // Moved by the owner (a move Windows reports).
  SetWindowPos(h, nullptr, 420, 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  pump();
  EXPECT_EQ(pet.me().left, 6300);
  EXPECT_EQ(pet.me().top, 2400);
  // On a monitor of 200 % (as Windows tells it), then moved by the game.
  GetWindowRect(h, &r);
  RECT twice{r.left, r.top, r.left + 2 * (r.right - r.left), r.top + 2 * (r.bottom - r.top)};
  SendMessageW(h, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&twice));
  EXPECT_EQ(pet.me().left, 6300);
  pet.me().left = 1515, pet.me().top = 1500;
  rig.host.syncAll();
  pump();
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 101);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(rig.view(pet)->dpi(), 192U);
  rig.game->unload(pet);
}

TEST(Win32Views, TheSessionMessagesSaveThePet) {
  int saves = 0, ends = 0;
  win32::SessionWatch watch([&] { ++saves; }, [&] { ++ends; });
  ASSERT_NE(watch.hwnd(), nullptr);
  // A log-off is never held up, and asking saves nothing yet.
  EXPECT_EQ(SendMessageW(watch.hwnd(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_EQ(saves + ends, 0);
  // A log-off called off ends nothing.
  SendMessageW(watch.hwnd(), WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF);
  EXPECT_EQ(ends, 0);
  SendMessageW(watch.hwnd(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_EQ(saves, 1);
  // The broadcast and the registration both bring it: one save a suspend.
  SendMessageW(watch.hwnd(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_EQ(saves, 1);
  SendMessageW(watch.hwnd(), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_EQ(saves, 1);
  SendMessageW(watch.hwnd(), WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_EQ(saves, 2);
  SendMessageW(watch.hwnd(), WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
  SendMessageW(watch.hwnd(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_EQ(ends, 1);
}

// The display's state (GUID_CONSOLE_DISPLAY_STATE): a save each time it turns off, none while
// it stays off, dims or comes on; other settings and short data are passed over.
TEST(Win32Views, TheDisplayTurningOffSavesThePetOnce) {
  int saves = 0;
  win32::SessionWatch watch([&] { ++saves; }, [] {});
  ASSERT_NE(watch.hwnd(), nullptr);
  constexpr GUID kDisplay = {
      0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
  constexpr GUID kBattery = {
      0xa7ad8041, 0xb45a, 0x4cae, {0x87, 0xa3, 0xee, 0xcb, 0xb4, 0x68, 0xa9, 0xe1}};
  auto send = [&](const GUID& guid, DWORD state, DWORD length = sizeof(DWORD)) {
    struct {
      POWERBROADCAST_SETTING head;
      DWORD more;
    } setting{};
    setting.head.PowerSetting = guid;
    setting.head.DataLength = length;
    std::memcpy(setting.head.Data, &state, sizeof state);
    return SendMessageW(watch.hwnd(), WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                        reinterpret_cast<LPARAM>(&setting));
  };
  struct Step {
    const char* what;
    const GUID* guid;
    DWORD state, length;
    int savesAfter;
  } steps[] = {
      {"on, as it is told at once", &kDisplay, 1, 4, 0},
      {"dimmed", &kDisplay, 2, 4, 0},
      {"off", &kDisplay, 0, 4, 1},
      {"off again", &kDisplay, 0, 4, 1},
      {"the battery at 0 %", &kBattery, 0, 4, 1},
      {"on", &kDisplay, 1, 4, 1},
      {"off with too little data", &kDisplay, 0, 2, 1},
      {"off once more", &kDisplay, 0, 4, 2},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(send(*s.guid, s.state, s.length), TRUE) << s.what;
    EXPECT_EQ(saves, s.savesAfter) << s.what;
  }
  // What the system took: Wine 8 has neither registration; Windows 8 and later both.
  std::printf("registered for suspends: %s, for the display: %s\n",
              watch.hearsSuspend() ? "yes" : "no", watch.hearsDisplay() ? "yes" : "no");
}

TEST(Win32Views, OneCopyPerPetFolder) {
  const fs::path folder = fs::temp_directory_path() / "myuruka-lock-test";
  win32::MutexInstanceLock first(folder);
  win32::MutexInstanceLock again(fs::path(folder.wstring() + L"\\"));
  win32::MutexInstanceLock upper(fs::path(folder.wstring() + L"\\..\\MYURUKA-LOCK-TEST"));
  win32::MutexInstanceLock other(fs::temp_directory_path() / "myuruka-lock-other");
  EXPECT_EQ(first.name().rfind(L"Local\\myuruka-", 0), 0U);
  EXPECT_FALSE(first.alreadyRunning());
  EXPECT_TRUE(again.alreadyRunning());
  EXPECT_TRUE(upper.alreadyRunning());
  EXPECT_FALSE(other.alreadyRunning());
}

// The monitors at 15 twips a pixel of the system's screen, each with its dpi (Xvfb has one).
TEST(Win32Views, TheMonitorsComeInTwipsThePrimaryFirst) {
  win32::WindowHost32 host;
  const std::vector<ScreenArea> screens = host.screens();
  ASSERT_FALSE(screens.empty());
  EXPECT_EQ(screens.front().left, 0);
  EXPECT_EQ(screens.front().top, 0);
  EXPECT_EQ(screens.front().width, 15 * GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(screens.front().height, 15 * GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(screens.front().dpi, static_cast<int>(GetDpiForSystem()));
}

// The drive list is the system's list of drives, none of them looked into (GetLogicalDrives,
// GetDriveTypeW): the tests' drive M:, whose folder is missing (cmake/wine-xvfb-run.sh), is
// listed like the others and no system box asks for a disk; chosen, it gets the game's own
// answer and the list goes back to the drive of the open folder.
TEST(Win32Views, TheDriveListLooksIntoNoDrive) {
  win32::prepareProcess();
  EXPECT_NE(GetErrorMode() & SEM_FAILCRITICALERRORS, 0U);
  const DWORD drives = GetLogicalDrives();
  std::vector<std::string> letters;
  for (int i = 0; i < 26; ++i)
    if ((drives & (1U << i)) != 0)
      letters.push_back(std::string(1, static_cast<char>('A' + i)) + ":");
  const bool missing = (drives & (1U << ('M' - 'A'))) != 0;
  std::printf("drives %s; M: (its folder missing) %s, its type %u\n", joined(letters).c_str(),
              missing ? "listed by the system" : "not listed by the system",
              GetDriveTypeW(L"M:\\"));
  Rig rig;
  auto& serve = rig.game->form<frmServe>();
  const ULONGLONG start = GetTickCount64();
  rig.game->show(serve);
  rig.host.syncAll();
  pump();
  std::printf("the feeding window with its drive list took %llu ms\n",
              static_cast<unsigned long long>(GetTickCount64() - start));
  // Every drive of the system, by its letter.
  std::vector<std::string> listed;
  for (const std::string& line : serve.Drive1.items) listed.push_back(line.substr(0, 2));
  EXPECT_EQ(joined(listed), joined(letters));
  EXPECT_EQ(serve.Drive1.text, "C:");
  EXPECT_EQ(FindWindowW(L"#32770", nullptr), nullptr) << "a system box is open";
  if (missing) {
    const auto m = std::find(listed.begin(), listed.end(), "M:");
    EXPECT_EQ(serve.Drive1.items[static_cast<size_t>(m - listed.begin())], "M: みつからない");
    userSelect(serve, "Drive1", static_cast<int>(m - listed.begin()));
    rig.host.syncAll();
    EXPECT_NE(rig.out.str().find("えっと、そのディレクトリはほんとに有効かめ？"), std::string::npos)
        << rig.out.str();
    EXPECT_EQ(serve.Drive1.text, "C:");
    EXPECT_EQ(FindWindowW(L"#32770", nullptr), nullptr) << "a system box is open";
  }
  rig.game->unload(serve);
  pump();
}

// The icon holds the sizes Windows asks for at the common scales, and every form window has it
// large and small, each at the system's size.
TEST(Win32Views, TheWindowsWearTheProgramsIconInEverySize) {
  HRSRC group = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_GROUP_ICON);
  ASSERT_NE(group, nullptr);
  const auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
  ASSERT_NE(dir, nullptr);
  // GRPICONDIR: three WORDs, the last the count; then entries of 14 bytes, the width first (0
  // for 256).
  WORD count = 0;
  std::memcpy(&count, dir + 4, sizeof count);
  std::set<int> sizes;
  for (WORD i = 0; i < count; ++i) sizes.insert(dir[6 + 14 * i] == 0 ? 256 : dir[6 + 14 * i]);
  EXPECT_EQ(sizes, (std::set<int>{16, 20, 24, 32, 40, 48, 64, 128, 256}));
  Rig rig;
  auto& pet = rig.game->form<frmKivoMain>();
  rig.game->show(pet);
  HWND h = rig.view(pet)->hwnd();
  auto widthOf = [](HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || GetIconInfo(icon, &info) == 0) return 0;
    BITMAP bm{};
    GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    return static_cast<int>(bm.bmWidth);
  };
  EXPECT_EQ(widthOf(reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICONSM))),
            GetSystemMetrics(SM_CXSMICON));
  EXPECT_EQ(widthOf(reinterpret_cast<HICON>(GetClassLongPtrW(h, GCLP_HICON))),
            GetSystemMetrics(SM_CXICON));
  rig.game->unload(pet);
}

// COM runs on the program's thread, apartment-threaded, before the shell opens anything.
TEST(Win32Views, ComIsReadyBeforeTheShellOpensAnything) {
  win32::prepareProcess();
  APTTYPE type{};
  APTTYPEQUALIFIER qualifier{};
  ASSERT_EQ(CoGetApartmentType(&type, &qualifier), S_OK);
  EXPECT_TRUE(type == APTTYPE_STA || type == APTTYPE_MAINSTA) << type;
  // Asked a second time, it stays as it is.
  win32::prepareProcess();
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
}

// A pet folder deeper than MAX_PATH (the manifest is longPathAware): the pet is saved there and
// read back.
TEST(Win32Views, APetFolderDeeperThanMaxPathKeepsItsPet) {
  const fs::path top =
      fs::temp_directory_path() / ("myuruka-deep-" + std::to_string(GetCurrentProcessId()));
  fs::path deep = top;
  while (deep.wstring().size() <= MAX_PATH + 20) deep /= L"とても深いフォルダの中のフォルダ";
  std::error_code ec;
  fs::create_directories(deep, ec);
  ASSERT_FALSE(ec) << ec.message();
  std::ostringstream out;
  ScriptedDialogs dialogs{out};
  dialogs.autoMode = true;
  ScriptedClock clock;
  ScriptedRandom random{out};
  ScriptedShell shell{out, "Z:\\nonexistent"};
  ScriptedSession session{out};
  ScriptedWindowHost windows{out};
  const Services services{&dialogs, &clock, &random, &shell, &session, &windows};
  {
    Game game(deep, services);
    test::viewTestPet(game.st);
    std::int16_t menuType = 0;
    EXPECT_TRUE(fSave_UserData(game, menuType)) << out.str();
    EXPECT_TRUE(fs::exists(deep / "user.ini"));
    Game again(deep, services);
    EXPECT_TRUE(GetUserProfile(again)) << out.str();
    EXPECT_EQ(again.st.petName, game.st.petName);
  }
  fs::remove_all(top, ec);
}

}  // namespace
