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
#include <utility>

#include "platform/qt/accessible_role.h"
#include "platform/qt/bitmap_storage.h"
#include "platform/qt/qt_support.h"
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
// A picture that takes presses is drawn in device pixels: each of its pixels a block of
// k x k (PictureBlockAt), the blocks starting at the first whole device pixel of the
// widget. At a fractional scale the toolkit would place the widget's pixels a fraction
// of a device pixel off and spread them as uneven blocks of 1 and 2. Where k is more than
// the scale (1.75 gives 2) the blocks reach past the widget's own pixels, and the parent
// shows that part. Other pictures (the swatch) scale with the layout, as the buttons
// around them do.
//
// A press belongs to the block under the pointer. The toolkit hands each widget its
// position rounded to whole pixels, and for the last row and column of the picture even
// hands the press to the parent. So the device pixel is taken from the unrounded position
// in the window, and the parent's presses are watched for those that lie on the picture.
class TImageWidget : public QWidget {
public:
  TImageWidget(QWidget* Parent, TImage& Owner) : QWidget(Parent), Owner_(Owner) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetAccessibleRole(this, QAccessible::Graphic);
    ReadDescriptionFrom(this, Owner);
    Parent->installEventFilter(this);
  }

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched != parent()) return false;
    if (Event->type() == QEvent::Paint) return PaintOverflow(static_cast<QPaintEvent*>(Event));
    const bool Double = Event->type() == QEvent::MouseButtonDblClick;
    if (Event->type() != QEvent::MouseButtonPress && !Double) return false;
    auto* Mouse = static_cast<QMouseEvent*>(Event);
    if (!rect().contains(PixelUnder(Mouse))) return false;
    Press(Mouse, Double);
    return true;
  }

  // Puts a changed picture on the screen, now or with the next paint.
  void Show(bool Now) {
    const QRect Beyond = Overflow();
    if (Now) {
      if (!Beyond.isEmpty()) parentWidget()->repaint(Beyond);
      repaint();
    } else {
      if (!Beyond.isEmpty()) parentWidget()->update(Beyond);
      update();
    }
  }

protected:
  // The widget paints every pixel itself, so the toolkit does not paint the parent's
  // background under the picture first.
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    QImage* const Screen = UpToDate();
    if (Screen == nullptr) {
      Painter.fillRect(rect(), palette().window());
      return;
    }
    const QPointF At = PictureAt(Painter, QPointF(0, 0));
    const QRectF Shown(At, Screen->deviceIndependentSize());
    const QRect Inside(QPoint(static_cast<int>(std::ceil(Shown.left())), static_cast<int>(std::ceil(Shown.top()))),
                       QPoint(static_cast<int>(std::floor(Shown.right())) - 1,
                              static_cast<int>(std::floor(Shown.bottom())) - 1));
    for (const QRect& Part : QRegion(rect()) - QRegion(Inside)) Painter.fillRect(Part, palette().window());
    Painter.drawImage(At, *Screen);
    if (Owner_.KeyboardCursor().Shown()) PaintKeyboardCursor(Painter, At);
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
  bool InBlocks() const { return static_cast<bool>(Owner_.OnMouseDown); }

  // The first whole device pixel at or after a device position, allowing for the
  // rounding of a scaled position.
  static int GridStart(qreal Device) { return static_cast<int>(std::ceil(Device - Slack)); }
  // The device pixel a device position lies on, the same allowance made.
  static int DevicePixel(qreal Device) { return static_cast<int>(std::floor(Device + Slack)); }
  static constexpr qreal Slack = 1.0 / 256;

  // The screen's copy of the bitmap, its rows fetched since the last paint brought up to
  // date, at the size it is shown; nullptr before the picture has a bitmap. The storage
  // keeps the copy in the screen's own format, so that drawing it is a plain copy.
  QImage* UpToDate() {
    TBitmap::TStorage* const Storage = Owner_.HasBitmap() ? Owner_.Bitmap().Storage() : nullptr;
    if (Storage == nullptr) return nullptr;
    TBitmap& Bitmap = Owner_.Bitmap();
    QImage& Screen = Storage->Screen;
    const TBitmap::TRowRange Rows = Bitmap.TakeFetchedRows();
    for (int Row = Rows.First; Row <= Rows.Last; ++Row)
      ConvertRow(Bitmap.Bits() + Row * Bitmap.BytesPerLine(),
                 reinterpret_cast<std::uint32_t*>(Screen.scanLine(Row)), Bitmap.Width());
    if (InBlocks()) {
      const qreal Ratio = devicePixelRatioF();
      Screen.setDevicePixelRatio(Ratio / PictureBlockAt(Ratio));
    }
    return &Screen;
  }

  // Where Painter draws the picture, in its own pixels, with this widget at Offset of
  // what it paints: on the first whole device pixel of the widget. The painter's own
  // mapping to device pixels is the window's on the screen, the widget's alone in a grab.
  QPointF PictureAt(const QPainter& Painter, QPointF Offset) const {
    if (!InBlocks()) return Offset;
    const QTransform ToDevice = Painter.deviceTransform();
    const QPointF Start = ToDevice.map(Offset);
    return (QPointF(GridStart(Start.x()), GridStart(Start.y())) - QPointF(ToDevice.dx(), ToDevice.dy())) /
           ToDevice.m11();
  }

  // The part of the parent, in its pixels, that the picture's blocks cover beyond this
  // widget; empty where the blocks fit in the widget.
  QRect Overflow() const {
    if (!InBlocks() || !Owner_.HasBitmap()) return {};
    const qreal Ratio = devicePixelRatioF();
    const int K = PictureBlockAt(Ratio);
    if (K <= Ratio) return {};
    const QPointF Origin = QPointF(mapTo(window(), QPoint(0, 0))) * Ratio;
    const QPointF InWindow = QPointF(GridStart(Origin.x()), GridStart(Origin.y())) / Ratio;
    const QSizeF Size = QSizeF(Owner_.Bitmap().Width(), Owner_.Bitmap().Height()) * K / Ratio;
    return QRectF(InWindow - QPointF(parentWidget()->mapTo(window(), QPoint(0, 0))), Size).toAlignedRect();
  }

  // The parent paints itself, then the picture's blocks beyond this widget, which paints
  // its own part after.
  bool PaintOverflow(QPaintEvent* Event) {
    const QRect Beyond = Overflow();
    if (Beyond.isEmpty()) return false;
    QObject* const Parent = parent();
    Parent->event(Event);
    QImage* const Screen = UpToDate();
    QPainter Painter(parentWidget());
    Painter.setClipRegion(Event->region().intersected(Beyond) - QRegion(geometry()));
    Painter.drawImage(PictureAt(Painter, pos()), *Screen);
    return true;
  }

  // A black square round the cursor's pixel inside a white one, seen on any colour; the
  // pixel itself stays visible.
  // Drawn in picture pixels from where the picture is, whatever the size of its blocks.
  void PaintKeyboardCursor(QPainter& Painter, QPointF At) {
    const int X = Owner_.KeyboardCursor().X(), Y = Owner_.KeyboardCursor().Y();
    Painter.translate(At);
    if (InBlocks()) {
      const qreal Ratio = devicePixelRatioF();
      const qreal Scale = PictureBlockAt(Ratio) / Ratio;
      Painter.scale(Scale, Scale);
    }
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Qt::white, 1));
    Painter.drawRect(X - 5, Y - 5, 10, 10);
    Painter.setPen(QPen(Qt::black, 1));
    Painter.drawRect(X - 4, Y - 4, 8, 8);
  }

  // The picture pixel whose block holds the device pixel under the pointer; a press off
  // the picture gives one outside 0 to the picture's size.
  QPoint PixelUnder(const QMouseEvent* Event) const {
    const QPointF InWindow = Event->scenePosition();
    if (!InBlocks()) {
      const QPointF At = mapFrom(window(), InWindow);
      return {static_cast<int>(std::floor(At.x())), static_cast<int>(std::floor(At.y()))};
    }
    const qreal Ratio = devicePixelRatioF();
    const int K = PictureBlockAt(Ratio);
    const QPointF Origin = QPointF(mapTo(window(), QPoint(0, 0))) * Ratio;
    const auto Pixel = [&](qreal Position, qreal Start) {
      const int FromStart = DevicePixel(Position * Ratio) - GridStart(Start);
      return FromStart >= 0 ? FromStart / K : -1 - (-1 - FromStart) / K;
    };
    return {Pixel(InWindow.x(), Origin.x()), Pixel(InWindow.y(), Origin.y())};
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

// While no assistive technology is active nothing reads the description, and the
// picture's accessible interface reads it from the control, written then.
void TImage::DescribeWhenRead(std::function<std::string()> Write) {
  if (QAccessible::isActive())
    Describe(Write());
  else
    LeaveUnwritten(std::move(Write));
}

void TImage::ShowNow() { static_cast<TImageWidget*>(Widget())->Show(true); }

void TImage::ShowChange() { static_cast<TImageWidget*>(Widget())->Show(false); }

void TImage::ShowKeyboardCursor() { static_cast<TImageWidget*>(Widget())->Show(false); }
