#include "platform/form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>
#include <cmath>

#include "platform/control.h"
#include "platform/description.h"
#include "platform/qt/accessible_role.h"
#include "platform/qt/qt_support.h"

namespace {

// The window of a form: it reports a close and a change between minimised and not.
class TFormWidget : public QWidget {
public:
  explicit TFormWidget(TForm& Owner) : QWidget(nullptr, Qt::Window), Owner_(Owner) {}

protected:
  void closeEvent(QCloseEvent* Event) override {
    Event->accept();
    Owner_.CloseRequested();
  }

  void changeEvent(QEvent* Event) override {
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::WindowStateChange) Owner_.MinimisedChanged(isMinimized());
  }

private:
  TForm& Owner_;
};

// The picture that takes presses, which a window is then measured by; nullptr for none.
const TControlDesc* PictureOf(const TFormDesc& Form) {
  for (const TControlDesc& Control : Form.Controls)
    if (Control.Kind == TControlKind::Image && Control.OnMouseDown != nullptr) return &Control;
  return nullptr;
}

// A window around a picture is the picture, in whole blocks of k device pixels from the
// first whole device pixel of its place, and the described margin after it in blocks too;
// in the toolkit's units, rounded up to hold all of that. At a whole scale this is the
// described size. The ratio is the toolkit's when the window is made: on X, Xft.dpi as
// the server's resources held it when the program started, since the toolkit reads it
// only then.
int AroundPicture(int Client, int PictureAt, qreal Ratio) {
  const int K = PictureBlockAt(Ratio);
  const qreal Device = std::ceil(PictureAt * Ratio - 1.0 / 256) + (Client - PictureAt) * K;
  return static_cast<int>(std::ceil(Device / Ratio - 1.0 / 256));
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
    const qreal Ratio = Window->devicePixelRatioF();
    Window->resize(AroundPicture(Form.ClientWidth, Picture->Left, Ratio),
                   AroundPicture(Form.ClientHeight, Picture->Top, Ratio));
  } else {
    Window->resize(Form.ClientWidth, Form.ClientHeight);
  }
  SetBackground(Window, Form.Color);
  Window->setFont(ToQFont(Form.Font, Window->font()));
}

void TForm::ChainFocus(const std::vector<TControl*>& Order) {
  for (std::size_t I = 1; I < Order.size(); ++I) QWidget::setTabOrder(Order[I - 1]->Widget(), Order[I]->Widget());
}
