/*
 * The hall-of-fame window, which pages through dead-pet records one index at a time. The
 * constructor lays out a caption label and a value label for each Field and wires the three
 * buttons. Form_Load starts at record 1. HYOUJI_D fills the labels from GetDeadPet and enables
 * paging by reading the neighbouring indexes. Layout and filling both walk the same Field table,
 * which ties each value label to a DeadPetRecord member.
 */
#include "memorial/frmDendou.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "kernel/Pictures.h"
#include "kernel/mdlMain.h"
#include "persistence/mdliniFile.h"
#include "platform/Checked.h"
#include "platform/NameFit.h"

namespace myu {
namespace {
// The point size the two name values are refitted at by showName.
constexpr double kValueSize = 9;  // the values' labels, in points
}  // namespace

std::string hallPicturePath(Game& g, const std::string& model) {
  std::string prefix = "Oth";
  Select_Fpet_IMG(g, model, prefix);
  const auto file = g.dataFolder() / "Img" / (prefix + "_IMG_0a.bmp");
  std::error_code ec;
  // The directory search must give back exactly this name, letter case included.
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  // A file found under other letter case fails this comparison and gives an empty result. A
  // directory error ends the loop with no match.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
    if (entry.path().filename() == file.filename()) return pathToUtf8(file);
  return {};
}

std::array<frmDendou::Field, 10> frmDendou::fields() {
  return {{
      {lbl_D_name, D_name, "名前", &DeadPetRecord::petNAME},
      {lbl_D_model, D_model, "型", &DeadPetRecord::petMODEL},
      {lbl_D_ver, D_ver, "ver", &DeadPetRecord::petVER},
      {lbl_D_fday, D_fday, "命日", &DeadPetRecord::petFDAY},
      {lbl_D_day, D_day, "享年", &DeadPetRecord::petDAY},
      {lbl_D_deadtype, D_deadtype, "死因", &DeadPetRecord::deadTYPE},
      {lbl_D_type, D_type, "タイプ", &DeadPetRecord::petTYPE},
      {lbl_D_lang, D_lang, "覚えさせた言葉数", &DeadPetRecord::petLANG},
      {lbl_D_uname, D_uname, "飼い主名", &DeadPetRecord::userName},
      {lbl_D_utype, D_utype, "飼い主タイプ", &DeadPetRecord::userType},
  }};
}

frmDendou::frmDendou(Game& g) : Form(g, kName) {
  closeOnEscape = true;  // a secondary window: Escape does what its close box does
  me().caption = "ペット殿堂";
  me().width = 6600;
  me().height = 5400;
  place(Frame1, 120, 120, 6360, 4380).caption = "いにしえのペット";
  // The pet's pictures are wider than high: the box keeps their proportion and the picture
  // is fitted into it.
  place(D_pet_pic, 240, 360, 1440, 1170).stretch = true;
  int y = 360;
  // Each field's pair sits on its own row, 390 twips below the last, starting at 360, so the tenth
  // row lies at 360 + 9 × 390 = 3870.
  for (const Field& f : fields()) {
    place(f.caption, 1920, y, 1680, 255).caption = f.text;
    place(f.value, 3660, y, 2580, 255);
    y += 390;
  }
  struct Button {
    Control& button;
    const char* caption;
    int left;
  };
  for (const Button& b : {Button{prevBtn, "前へ", 120}, Button{nextBtn, "次へ", 1680},
                          Button{exitBtn, "殿堂から出る", 4440}})
    place(b.button, b.left, 4620, b.left == 4440 ? 2040 : 1440, 375).caption = b.caption;
  on(prevBtn, Event::Click, [this](const EventArgs&) {
    guarded(game_, "frmDendou/prevBtn_Click ", [&] {
      // The index moves first, then HYOUJI_D shows that record. If the step throws, guarded
      // reports it and nothing is shown.
      chk::subFrom(deadIndex, 1);
      HYOUJI_D();
    });
  });
  on(nextBtn, Event::Click, [this](const EventArgs&) {
    guarded(game_, "frmDendou/nextBtn_Click ", [&] {
      chk::addTo(deadIndex, 1);
      HYOUJI_D();
    });
  });
  // The exit button unloads the form as its close box does.
  on(exitBtn, Event::Click, [this](const EventArgs&) { game_.unload(*this); });
}

void frmDendou::Form_Load() {
  // Each time the window loads, paging starts again at record 1.
  deadIndex = 1;
  HYOUJI_D();
}

void frmDendou::Form_Unload() {
  // The opener is called back only if it set ownerShowsPresent.
  if (ownerShowsPresent) ownerShowsPresent();
}

void frmDendou::HYOUJI_D() {
  guarded(game_, "frmDendou/HYOUJI_D ", [&] {
    DeadPetRecord r;
    // A failed read leaves every label, the picture and both buttons as they were.
    if (GetDeadPet(game_, deadIndex, r) == 0) return;
    for (const Field& f : fields()) f.value.caption = r.*(f.member);
    // After the captions are set, the two names are refitted at the values' size.
    for (Control* name : {&D_name, &D_uname}) showName(*name, name->caption, kValueSize);
    const std::string picture = hallPicturePath(game_, r.petMODEL);
    // With no picture file found, the previous picture stays.
    if (!picture.empty()) D_pet_pic.picture = picture;

    DeadPetRecord next;
    // A neighbour counts only when GetDeadPet succeeds, and its button is then enabled unless the
    // name read is "Error". When the read returns 0, the button keeps its state.
    if (GetDeadPet(game_, chk::add<std::int32_t>(deadIndex, 1), next) != 0)
      nextBtn.enabled = next.petNAME != "Error";
    DeadPetRecord prev;
    if (GetDeadPet(game_, chk::sub<std::int32_t>(deadIndex, 1), prev) != 0)
      prevBtn.enabled = prev.petNAME != "Error";
  });
}

}  // namespace myu
