#include "platform/image.h"

#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QWidget>
#include <cmath>

#include "platform/qt/accessible_role.h"
#include "platform/qt/bitmap_storage.h"
#include "platform/qt/screen_rows.h"

namespace {

TShiftState ShiftOf(const QMouseEvent* Event, bool Double) {
  TShiftState Shift = 0;
  const Qt::KeyboardModifiers Keys = Event->modifiers();
  if (Keys & Qt::ShiftModifier) Shift |= ssShift;
  if (Keys & Qt::AltModifier) Shift |= ssAlt;
  if (Keys & Qt::ControlModifier) Shift |= ssCtrl;
  const Qt::MouseButtons Held = Event->buttons();
  if (Held & Qt::LeftButton) Shift |= ssLeft;
  if (Held & Qt::RightButton) Shift |= ssRight;
  if (Held & Qt::MiddleButton) Shift |= ssMiddle;
  if (Double) Shift |= ssDouble;
  return Shift;
}

}  // namespace

// The widget owns nothing: it shows the bitmap of its TImage and hands presses back.
//
// A press belongs to the pixel under the pointer. The toolkit hands each widget its
// position rounded to whole pixels, which on a screen scaled by 2 is half a pixel off for
// every other device pixel, and for the last row and column of the picture even hands the
// press to the parent. So the position is taken from the unrounded one in the window, and
// the parent's presses are watched for those that lie on the picture.
class TImageWidget : public QWidget {
public:
  TImageWidget(QWidget* Parent, TImage& Owner) : QWidget(Parent), Owner_(Owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetAccessibleRole(this, QAccessible::Graphic);
    Parent->installEventFilter(this);
  }

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    const bool Double = Event->type() == QEvent::MouseButtonDblClick;
    if (Watched != parent() || (Event->type() != QEvent::MouseButtonPress && !Double)) return false;
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    if (!rect().contains(PixelUnder(Mouse))) return false;
    Press(Mouse, Double);
    return true;
  }

protected:
  // The bitmap's storage keeps the screen's copy of its rows, in the screen's own format
  // so that drawing it is a plain copy; only the rows fetched since the last paint can
  // differ from the bitmap. The widget paints every pixel itself, so the toolkit does not
  // paint the parent's background under the picture first.
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    TBitmap::TStorage* const Storage = Owner_.HasBitmap() ? Owner_.Bitmap().Storage() : nullptr;
    QRegion Uncovered(rect());
    if (Storage != nullptr) {
      TBitmap& Bitmap = Owner_.Bitmap();
      QImage& Screen = Storage->Screen;
      const TBitmap::TRowRange Rows = Bitmap.TakeFetchedRows();
      for (int Row = Rows.First; Row <= Rows.Last; ++Row)
        ConvertRow(Bitmap.Bits() + Row * Bitmap.BytesPerLine(),
                   reinterpret_cast<std::uint32_t*>(Screen.scanLine(Row)), Bitmap.Width());
      Painter.drawImage(0, 0, Screen);
      Uncovered -= QRect(0, 0, Bitmap.Width(), Bitmap.Height());
    }
    for (const QRect& Part : Uncovered) Painter.fillRect(Part, palette().window());
    if (Owner_.KeyboardCursor().Shown()) PaintKeyboardCursor(Painter);
  }

  void keyPressEvent(QKeyEvent* Event) override {
    TPictureKey Key;
    switch (Event->key()) {
      case Qt::Key_Left: Key = TPictureKey::Left; break;
      case Qt::Key_Right: Key = TPictureKey::Right; break;
      case Qt::Key_Up: Key = TPictureKey::Up; break;
      case Qt::Key_Down: Key = TPictureKey::Down; break;
      case Qt::Key_Space: Key = TPictureKey::Space; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: Key = TPictureKey::Enter; break;
      default: QWidget::keyPressEvent(Event); return;
    }
    // A held key sets one point, as a held mouse button does.
    const bool Sets = Key == TPictureKey::Space || Key == TPictureKey::Enter;
    if (!(Sets && Event->isAutoRepeat()))
      Owner_.KeyPressed(Key, (Event->modifiers() & Qt::ShiftModifier) ? TShiftState{ssShift} : TShiftState{0});
    Event->accept();
  }

  void focusInEvent(QFocusEvent* Event) override {
    QWidget::focusInEvent(Event);
    Owner_.FocusChanged(true);
  }

  void focusOutEvent(QFocusEvent* Event) override {
    QWidget::focusOutEvent(Event);
    Owner_.FocusChanged(false);
  }

  void mousePressEvent(QMouseEvent* Event) override { Press(Event, false); }
  void mouseDoubleClickEvent(QMouseEvent* Event) override { Press(Event, true); }

private:
  // A black square round the cursor's pixel inside a white one, seen on any colour; the
  // pixel itself stays visible.
  void PaintKeyboardCursor(QPainter& Painter) {
    const int X = Owner_.KeyboardCursor().X(), Y = Owner_.KeyboardCursor().Y();
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Qt::white, 1));
    Painter.drawRect(X - 5, Y - 5, 10, 10);
    Painter.setPen(QPen(Qt::black, 1));
    Painter.drawRect(X - 4, Y - 4, 8, 8);
  }

  QPoint PixelUnder(const QMouseEvent* Event) const {
    const QPointF At = mapFrom(window(), Event->scenePosition());
    return {static_cast<int>(std::floor(At.x())), static_cast<int>(std::floor(At.y()))};
  }

  // A press off the picture, or of a button the program does not know, goes on to the
  // parent.
  void Press(QMouseEvent* Event, bool Double) {
    TMouseButton Button;
    switch (Event->button()) {
      case Qt::LeftButton: Button = TMouseButton::mbLeft; break;
      case Qt::RightButton: Button = TMouseButton::mbRight; break;
      case Qt::MiddleButton: Button = TMouseButton::mbMiddle; break;
      case Qt::BackButton: Button = TMouseButton::mbExtra1; break;
      case Qt::ForwardButton: Button = TMouseButton::mbExtra2; break;
      default: Event->ignore(); return;
    }
    const QPoint Pixel = PixelUnder(Event);
    Event->setAccepted(Owner_.Pressed(Button, ShiftOf(Event, Double), Pixel.x(), Pixel.y()));
  }

  TImage& Owner_;
};

TImage::TImage(QWidget* Parent) : TControl(new TImageWidget(Parent, *this)) {}

void TImage::SetCursor(TCursor Cursor) {
  Widget()->setCursor(Cursor == TCursor::crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TImage::ShowNow() { Widget()->repaint(); }

void TImage::ShowChange() { Widget()->update(); }

void TImage::ShowKeyboardCursor() { Widget()->update(); }
