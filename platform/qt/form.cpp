#include "platform/form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPoint>
#include <QScreen>
#include <QShowEvent>
#include <QSize>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "platform/control.h"
#include "platform/description.h"
#include "platform/qt/accessible_role.h"
#include "platform/qt/qt_support.h"

namespace {

// A window around a picture is the picture, in whole blocks of k device pixels from the
// first whole device pixel of its place, and the described margin after it in blocks too;
// in the toolkit's units, rounded up to hold all of that. At a whole scale this is the
// described size. The ratio is the toolkit's for the screen the window is on; on X with
// Xft.dpi as the server's resources held it when the program started, since the toolkit
// reads them only then.
int AroundPicture(int Client, int PictureAt, qreal Ratio) {
  const int K = PictureBlockAt(Ratio);
  const qreal Device = std::ceil(PictureAt * Ratio - 1.0 / 256) + (Client - PictureAt) * K;
  return static_cast<int>(std::ceil(Device / Ratio - 1.0 / 256));
}

// The window of a form: it reports a close and a change between minimised and not. A
// window around a picture is sized by it, again whenever its scale changes (moved to a
// screen of another scale, or its screen's DPI changed), since k and the toolkit's units
// change with it. The picture itself keeps its pixels.
class TFormWidget : public QWidget {
public:
  explicit TFormWidget(TForm& Owner) : QWidget(nullptr, Qt::Window), Owner_(Owner) {}

  // The described client size and the picture's place in it.
  void HoldPicture(QSize Client, QPoint PictureAt) {
    Client_ = Client;
    PictureAt_ = PictureAt;
    HoldsPicture_ = true;
    FitPicture();
  }

protected:
  void closeEvent(QCloseEvent* Event) override {
    Event->accept();
    Owner_.CloseRequested();
  }

  void changeEvent(QEvent* Event) override {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::WindowStateChange) Owner_.MinimisedChanged(isMinimized());
  }

#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  bool event(QEvent* Event) override {
    if (Event->type() == QEvent::DevicePixelRatioChange) FitPictureSoon();
    return QWidget::event(Event);
  }
#else
  // Before Qt 6.6 the toolkit sends no event for a new ratio. The ratio follows the
  // window's screen and that screen's DPI, which the window's handle, made when the
  // window is first shown, reports.
  void showEvent(QShowEvent* Event) override {
    QWidget::showEvent(Event);
    if (WatchesScreen_) return;
    WatchesScreen_ = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* Screen) {
      WatchDpi(Screen);
      FitPictureSoon();
    });
    WatchDpi(windowHandle()->screen());
    FitPicture();
  }
#endif

private:
  // Once the toolkit has done with the change that brought the new ratio: a size set while
  // it reports a move to another screen gives way to the size the move reports.
  void FitPictureSoon() {
    QMetaObject::invokeMethod(this, [this] { FitPicture(); }, Qt::QueuedConnection);
  }

  void FitPicture() {
    const qreal Ratio = devicePixelRatioF();
    if (!HoldsPicture_ || Ratio == FittedRatio_) return;
    FittedRatio_ = Ratio;
    const QSize Fitted(AroundPicture(Client_.width(), PictureAt_.x(), Ratio),
                       AroundPicture(Client_.height(), PictureAt_.y(), Ratio));
    // The toolkit may itself have asked the window system for a size on the new screen,
    // which arrives after this fit; so the window system is asked for the fitted size
    // even where the widget already has it, for it to come last.
    QWindow* const Handle = windowHandle();
    if (Handle != nullptr && size() == Fitted) {
      Handle->resize(Fitted);
    } else {
      resize(Fitted);
    }
  }

#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
  void WatchDpi(QScreen* Screen) {
    disconnect(DpiWatch_);
    DpiWatch_ = connect(Screen, &QScreen::logicalDotsPerInchChanged, this, [this] { FitPictureSoon(); });
  }

  bool WatchesScreen_ = false;
  QMetaObject::Connection DpiWatch_;
#endif
  TForm& Owner_;
  bool HoldsPicture_ = false;
  QSize Client_;
  QPoint PictureAt_;
  qreal FittedRatio_ = 0;
};

// The picture that takes presses, which a window is then measured by; nullptr for none.
const TControlDesc* PictureOf(const TFormDesc& Form) {
  for (const TControlDesc& Control : Form.Controls)
    if (Control.Kind == TControlKind::Image && Control.OnMouseDown != nullptr) return &Control;
  return nullptr;
}

}  // namespace

struct TForm::TImpl {
  TFormWidget* Widget = nullptr;
};

TForm::TForm() : Impl_(std::make_unique<TImpl>()) {}

TForm::~TForm() { delete Impl_->Widget; }

QWidget* TForm::Widget() const { return Impl_->Widget; }

bool TForm::Visible() const { return Impl_->Widget != nullptr && Impl_->Widget->isVisible(); }

void TForm::SetVisible(bool Visible) { Impl_->Widget->setVisible(Visible); }

std::string TForm::Caption() const { return Impl_->Widget->windowTitle().toStdString(); }

bool TForm::Minimised() const { return Impl_->Widget->isMinimized(); }

void TForm::SetMinimised(bool Minimised) {
  if (Minimised) {
    Impl_->Widget->showMinimized();
  } else {
    Impl_->Widget->showNormal();
  }
}

void TForm::MakeWindow(const TFormDesc& Form) {
  auto* Window = new TFormWidget(*this);
  Impl_->Widget = Window;
  // The role first: a newer toolkit makes the window's accessible object as soon as the
  // title is set, and that object keeps the role it was made with.
  SetAccessibleRole(Window, QAccessible::Window);  // a frame named by its caption
  Window->setWindowTitle(QString::fromUtf8(Form.Caption));
  Window->move(Form.Left, Form.Top);
  if (const TControlDesc* Picture = PictureOf(Form)) {
    Window->HoldPicture(QSize(Form.ClientWidth, Form.ClientHeight), QPoint(Picture->Left, Picture->Top));
  } else {
    Window->resize(Form.ClientWidth, Form.ClientHeight);
  }
  SetBackground(Window, Form.Color);
  Window->setFont(ToQFont(Form.Font, Window->font()));
}

void TForm::ChainFocus(const std::vector<TControl*>& Order) {
  for (std::size_t I = 1; I < Order.size(); ++I) QWidget::setTabOrder(Order[I - 1]->Widget(), Order[I]->Widget());
}
