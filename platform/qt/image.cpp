#include "platform/image.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cmath>

#include "platform/application.h"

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
  void paintEvent(QPaintEvent*) override {
    if (!Owner_.HasBitmap()) return;
    TBitmap& Bitmap = Owner_.Bitmap();
    if (Bitmap.Width() == 0 || Bitmap.Height() == 0) return;
    const QImage View(Bitmap.Bits(), Bitmap.Width(), Bitmap.Height(), Bitmap.BytesPerLine(), QImage::Format_BGR888);
    QPainter Painter(this);
    Painter.drawImage(0, 0, View);
  }

  void mousePressEvent(QMouseEvent* Event) override { Press(Event, false); }
  void mouseDoubleClickEvent(QMouseEvent* Event) override { Press(Event, true); }

private:
  QPoint PixelUnder(const QMouseEvent* Event) const {
    const QPointF At = mapFrom(window(), Event->scenePosition());
    return {static_cast<int>(std::floor(At.x())), static_cast<int>(std::floor(At.y()))};
  }

  void Press(QMouseEvent* Event, bool Double) {
    const QPoint Pixel = PixelUnder(Event);
    if (!rect().contains(Pixel)) {
      Event->ignore();
      return;
    }
    TMouseButton Button;
    switch (Event->button()) {
      case Qt::LeftButton: Button = TMouseButton::mbLeft; break;
      case Qt::RightButton: Button = TMouseButton::mbRight; break;
      case Qt::MiddleButton: Button = TMouseButton::mbMiddle; break;
      case Qt::BackButton: Button = TMouseButton::mbExtra1; break;
      case Qt::ForwardButton: Button = TMouseButton::mbExtra2; break;
      default: return;
    }
    Event->accept();
    if (!Owner_.OnMouseDown) return;
    const TShiftState Shift = ShiftOf(Event, Double);
    Application.Guard([&] { Owner_.OnMouseDown(&Owner_, Button, Shift, Pixel.x(), Pixel.y()); });
  }

  TImage& Owner_;
};

TImage::TImage(QWidget* Parent) : TControl(new TImageWidget(Parent, *this)) {}

void TImage::SetCursor(TCursor Cursor) {
  Widget()->setCursor(Cursor == TCursor::crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void TImage::ShowNow() { Widget()->repaint(); }

void TImage::ShowChange() { Widget()->update(); }
