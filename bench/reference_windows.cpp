/*
 * Builds two top-level Qt windows by direct calls, with every position, size, caption and font
 * written out as a constant. CreateReferenceWindows makes the panel and then the drawing window,
 * gives each child its parent at construction, and shows each window once its children are in
 * place. Only the two top-level pointers are handed back, since Qt's parent links reach the rest;
 * DestroyReferenceWindows takes the same structure to tear both down.
 */
#include "reference_windows.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

// Shows an image unscaled from its top-left corner.
class TPictureWidget : public QWidget {
public:
  TPictureWidget(QWidget* Parent, int Width, int Height, QColor Fill)
      : QWidget(Parent), Picture_(Width, Height, QImage::Format_BGR888) {
    Picture_.fill(Fill);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    Painter.drawImage(0, 0, Picture_);
  }

private:
  QImage Picture_;
};

// The palette colour alone would not show on a child such as the frame, which leaves its
// background to its parent unless auto-fill is on.
void Fill(QWidget* Widget, const QColor& Color) {
  QPalette Palette = Widget->palette();
  Palette.setColor(QPalette::Window, Color);
  Widget->setPalette(Palette);
  Widget->setAutoFillBackground(true);
}

// Families are tried in list order, so the later two serve where Name is not installed; size is in
// pixels, so screen resolution does not change it.
QFont FontOf(const QFont& Inherited, const char* Name, int PixelSize) {
  QFont Result = Inherited;
  Result.setFamilies({QString::fromUtf8(Name), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  Result.setStyleHint(QFont::SansSerif);
  Result.setPixelSize(PixelSize);
  return Result;
}

QPushButton* Button(QWidget* Parent, const char* Caption, int Left, int Top, int Width, int Height) {
  auto* Made = new QPushButton(QString::fromUtf8(Caption), Parent);
  Made->setGeometry(Left, Top, Width, Height);
  return Made;
}

}  // namespace

TReferenceWindows CreateReferenceWindows() {
  TReferenceWindows Windows;

  auto* Panel = new QWidget(nullptr, Qt::Window);
  Panel->setWindowTitle(QStringLiteral("Control Panel"));
  Panel->move(92, 70);
  Panel->resize(218, 131);
  Fill(Panel, QApplication::palette().color(QPalette::Button));
  Panel->setFont(FontOf(Panel->font(), "MS Sans Serif", 10));
  Button(Panel, "Clear", 13, 7, 66, 26);
  Button(Panel, "Exit", 98, 7, 65, 26);
  auto* Hint = new QLabel(QStringLiteral("Set Points by Mouse"), Panel);
  Hint->setFont(FontOf(Hint->font(), "MS Sans Serif", 15));
  Hint->setGeometry(20, 46, 126, 20);
  // Replaces the 126 x 20 size with the text's own and keeps the corner at 20, 46. It has to
  // follow setFont, because the hint is measured in the current font.
  Hint->resize(Hint->sizeHint());
  Button(Panel, "Curve Color", 8, 70, 81, 25);
  auto* Swatch = new TPictureWidget(Panel, 81, 25, QColor(0, 0, 200));
  Swatch->setGeometry(96, 72, 81, 25);
  Panel->show();
  Windows.Panel = Panel;

  auto* Drawing = new QWidget(nullptr, Qt::Window);
  Drawing->setWindowTitle(QStringLiteral("Ferguson Curve"));
  Drawing->move(321, 69);
  Drawing->resize(502, 502);
  Fill(Drawing, Qt::white);
  auto* Frame = new QFrame(Drawing);
  Frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Frame->setLineWidth(1);
  Fill(Frame, Qt::white);
  // Needs the window's resize above: the frame takes all 502 x 502 pixels, and its 1-pixel border
  // leaves 1 + 500 + 1, exactly the picture's place.
  Frame->setGeometry(Drawing->rect());
  auto* Picture = new TPictureWidget(Frame, 500, 500, Qt::white);
  Picture->setGeometry(1, 1, 500, 500);
  Picture->setCursor(Qt::CrossCursor);
  Drawing->show();
  Windows.Drawing = Drawing;
  return Windows;
}

// Deleting a window deletes its children too. The pointers are then nulled, so a second call with
// the same structure does nothing.
void DestroyReferenceWindows(TReferenceWindows& Windows) {
  delete Windows.Drawing;
  delete Windows.Panel;
  Windows = {};
}
