// The widgets of the game's own that a form view makes for some controls: a label with tight
// lines, a frame whose caption takes one tight line, a chart drawn from a polygon in twips.
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPolygon>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPainter;
class QTextLayout;

namespace myu::ui {

// A label whose lines sit closer than the font's own line spacing: Japanese fonts carry a
// tall line height, and the game's labels are sized for two or three lines of 9-point text.
// Each line keeps the label's horizontal alignment.
// The text is laid out once and kept until the text, the font, the width or the wrapping
// changes: a speech label over the pet's picture is painted again at every blink.
class CaptionLabel : public QLabel {
  Q_OBJECT

 public:
  explicit CaptionLabel(QWidget* parent = nullptr);
  ~CaptionLabel() override;
  // Lines spread over the label's height (up to the font's own spacing) instead of sitting
  // close: for labels sized for their lines in a large font.
  void setSpreadLines(bool on);
  // How many times the text has been laid out: for tests.
  int layoutCount() const { return layoutCount_; }
  // Whether every line of the text, as it is drawn, lies inside the label.
  bool textFits();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void layOut(double width);
  // The height of one line as drawn (spread: its share of the label's height).
  double lineHeight() const;

  bool spread_ = false;
  // The layout of each paragraph, and what it was made for.
  std::vector<std::unique_ptr<QTextLayout>> layouts_;
  int lineCount_ = 0;
  QString laidText_;
  QFont laidFont_;
  double laidWidth_ = -1;
  bool laidWrap_ = false;
  int layoutCount_ = 0;
};

// A frame with a caption (a group box) whose caption takes one tight line, as a label's
// lines do, so that the controls placed below the caption band never cover it, whatever the
// font's own line height; its line runs through the middle of the caption.
class CaptionFrame : public QGroupBox {
  Q_OBJECT

 public:
  using QGroupBox::QGroupBox;
  // Where the caption is drawn, inside the frame.
  QRect captionRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A widget painting a polygon given in twips. A per-form view may hand it a painter of its
// own (the status window's radar chart); the points reach the painter in pixels.
class ChartWidget : public QWidget {
  Q_OBJECT

 public:
  using Painter = std::function<void(QPainter&, const QPolygon&, const QSize&)>;

  using QWidget::QWidget;
  void setShape(std::vector<std::pair<int, int>> points, double dpi, unsigned fore, unsigned back);
  void setPainter(Painter painter);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<std::pair<int, int>> points_;
  double dpi_ = 96;
  unsigned fore_ = 0, back_ = 0xFFFFFF;
  Painter painter_;
};

}  // namespace myu::ui
