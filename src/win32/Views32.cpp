#include "win32/Views32.h"

#include <vector>

#include "memorial/frmDeaD.h"
#include "petwindow/frmKivoMain.h"
#include "startup/frmFirstProfile.h"
#include "status/RadarChart.h"
#include "status/frmStatus.h"
#include "win32/FormWindow.h"
#include "win32/Fullscreen.h"
#include "win32/WindowHost32.h"

namespace myu::win32 {
namespace {

// The pet window: its pop-up menu is asked for inside the right-button handler and opened
// once that has returned; the window state (normal, minimised, maximised) goes to the form.
// Once a second it looks whether another program's fullscreen window is in front on its
// monitor (the system sends nothing when one starts) and tells the form when that changes.
class KivoMainWindow final : public FormWindow {
 public:
  KivoMainWindow(frmKivoMain& form, WindowHost32& host) : FormWindow(form, host), pet_(&form) {
    form.onPopupMenu = [&form] { form.mnuMENU.value = 1; };
    fullscreenTimer_ = SetTimer(nullptr, 0, kFullscreenCheckMs, &fullscreenTick);
    watching().push_back(this);
  }
  ~KivoMainWindow() override {
    KillTimer(nullptr, fullscreenTimer_);
    std::erase(watching(), this);
    if (form() != nullptr) pet_->onPopupMenu = nullptr;
  }
  KivoMainWindow(const KivoMainWindow&) = delete;
  KivoMainWindow& operator=(const KivoMainWindow&) = delete;

 protected:
  void stateChanged(int state) override { pet_->windowState = state; }

 private:
  static constexpr UINT kFullscreenCheckMs = 1000;

  static std::vector<KivoMainWindow*>& watching() {
    static std::vector<KivoMainWindow*> windows;
    return windows;
  }
  static void CALLBACK fullscreenTick(HWND /*hwnd*/, UINT /*msg*/, UINT_PTR id, DWORD /*time*/) {
    for (KivoMainWindow* w : watching())
      if (w->fullscreenTimer_ == id) w->checkFullscreen();
  }
  void checkFullscreen() {
    // A hidden pet window is on no monitor: what it knew stays until it shows again.
    if (form() == nullptr || hwnd() == nullptr || IsWindowVisible(hwnd()) == 0) return;
    const bool inFront = fullscreenInFront(foregroundFacts(hwnd()));
    if (inFront != pet_->isFullscreenInFront())
      act([inFront](Form& f) { static_cast<frmKivoMain&>(f).fullscreenInFront(inFront); });
    // Out of the band, the pet lies just below that window, and stays there while it is in
    // front.
    if (inFront && pet_->isFullscreenInFront()) keepBehind(hwnd(), GetForegroundWindow());
  }

  frmKivoMain* pet_;
  UINT_PTR fullscreenTimer_ = 0;
};

// The first profile: after its button has run, the focus goes to the field the form names.
class FirstProfileWindow final : public FormWindow {
 public:
  FirstProfileWindow(frmFirstProfile& form, WindowHost32& host)
      : FormWindow(form, host), profile_(&form) {}

 protected:
  void afterClick(const std::string& /*control*/) override {
    HWND w = control(profile_->focus);
    if (w == nullptr || IsWindowVisible(w) == 0) return;
    SetFocus(w);
    SendMessageW(w, EM_SETSEL, 0, -1);
  }

 private:
  frmFirstProfile* profile_;
};

// The status window: the personality chart in Picture1 as a radar chart. The form gives
// sixteen points: the outline octagon first, then the values, in the same directions.
class StatusWindow32 final : public FormWindow {
 public:
  using FormWindow::FormWindow;

 protected:
  void paintChart(HDC dc, const Control& control, const RECT& box,
                  const std::vector<POINT>& points) override {
    if (control.name != "Picture1") {
      FormWindow::paintChart(dc, control, box, points);
      return;
    }
    std::vector<std::pair<int, int>> at;
    at.reserve(points.size());
    for (const POINT& point : points) at.emplace_back(point.x, point.y);
    const RadarDrawing drawing = radarDrawing(at, box.right - box.left, box.bottom - box.top);
    for (const RadarShape& shape : drawing.shapes) {
      std::vector<POINT> corners;
      for (const auto& [x, y] : shape.corners) corners.push_back(POINT{x, y});
      HPEN pen = CreatePen(PS_SOLID, shape.edgeWidth, colorOf(shape.edge));
      HBRUSH brush = CreateSolidBrush(colorOf(shape.fill));
      HGDIOBJ oldPen = SelectObject(dc, pen);
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      Polygon(dc, corners.data(), static_cast<int>(corners.size()));
      SelectObject(dc, oldBrush);
      SelectObject(dc, oldPen);
      DeleteObject(brush);
      DeleteObject(pen);
    }
    for (const RadarLine& line : drawing.lines) {
      HPEN pen = CreatePen(PS_SOLID, 1, colorOf(line.colour));
      HGDIOBJ old = SelectObject(dc, pen);
      MoveToEx(dc, line.x1, line.y1, nullptr);
      LineTo(dc, line.x2, line.y2);
      SelectObject(dc, old);
      DeleteObject(pen);
    }
    if (drawing.dot) SetPixel(dc, drawing.dotX, drawing.dotY, colorOf(drawing.dotColour));
  }
};

// The death window: the lines of the story centred, the two-line ones spread over their
// height.
class DeathWindow final : public FormWindow {
 public:
  using FormWindow::FormWindow;

 protected:
  UINT labelAlign(const Control& /*control*/) const override { return DT_CENTER; }
  bool labelSpread(const Control& /*control*/) const override { return true; }
};

}  // namespace

void registerViews(WindowHost32& host) {
  host.registerView(frmKivoMain::kName, [](Form& f, WindowHost32& h) -> FormWindow* {
    return new KivoMainWindow(static_cast<frmKivoMain&>(f), h);
  });
  host.registerView(frmFirstProfile::kName, [](Form& f, WindowHost32& h) -> FormWindow* {
    return new FirstProfileWindow(static_cast<frmFirstProfile&>(f), h);
  });
  host.registerView(frmStatus::kName, [](Form& f, WindowHost32& h) -> FormWindow* {
    return new StatusWindow32(f, h);
  });
  host.registerView(frmDeaD::kName,
                    [](Form& f, WindowHost32& h) -> FormWindow* { return new DeathWindow(f, h); });
}

}  // namespace myu::win32
