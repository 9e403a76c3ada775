#include "platform/control.h"

#include <QAccessible>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/qt/qt_support.h"
#include "platform/qt/spoken_note.h"

namespace {

// Keeps one child filling its parent's rectangle.
class TClientAligner : public QObject {
public:
  TClientAligner(QWidget* Child) : QObject(Child), Child_(Child) { Child->parentWidget()->installEventFilter(this); }

  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == Child_->parentWidget() && Event->type() == QEvent::Resize)
      Child_->setGeometry(Child_->parentWidget()->rect());
    return false;
  }

private:
  QWidget* Child_;
};

}  // namespace

int TControl::Left() const { return Widget_->x(); }
int TControl::Top() const { return Widget_->y(); }
int TControl::Width() const { return Widget_->width(); }
int TControl::Height() const { return Widget_->height(); }

void TControl::SetBounds(int Left, int Top, int Width, int Height) { Widget_->setGeometry(Left, Top, Width, Height); }
void TControl::SetWidth(int Width) { Widget_->resize(Width, Widget_->height()); }
void TControl::SetHeight(int Height) { Widget_->resize(Widget_->width(), Height); }

void TControl::SetAlign(TAlign Align) {
  if (Align == Align_) return;
  Align_ = Align;
  if (Align == TAlign::alClient) {
    new TClientAligner(Widget_);
    Widget_->setGeometry(Widget_->parentWidget()->rect());
  } else {
    // The aligner has no meta-object of its own, so only a dynamic_cast tells it apart
    // from the widget's other children.
    for (QObject* Child : Widget_->children()) {
      if (auto* Aligner = dynamic_cast<TClientAligner*>(Child)) {
        delete Aligner;
        break;
      }
    }
  }
}

void TControl::SetFont(const TFontDesc& Font) { Widget_->setFont(ToQFont(Font, Widget_->font())); }

void TControl::SetAccessibleText(const char* Name, const char* Description) {
  if (Description != nullptr) Description_ = Description;
  if (Name != nullptr) Widget_->setAccessibleName(QString::fromUtf8(Name));
  if (Description != nullptr) Widget_->setAccessibleDescription(QString::fromUtf8(Description));
}

void TControl::SetTakesFocus(bool TakesFocus) { Widget_->setFocusPolicy(TakesFocus ? Qt::StrongFocus : Qt::NoFocus); }

// The toolkit announces the change of description itself, but a screen reader need not
// speak it; so the text is also sent to be spoken as it is: from Qt 6.8 as an
// announcement, before that as a notification.
void TControl::Describe(const std::string& Description) {
  Unwritten_ = nullptr;
  Description_ = Description;
  const QString Text = QString::fromUtf8(Description);
  Widget_->setAccessibleDescription(Text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  if (Widget_->hasFocus() && QAccessible::isActive()) {
    QAccessibleAnnouncementEvent Event(Widget_, Text);
    QAccessible::updateAccessibility(&Event);
  }
#else
  if (Widget_->hasFocus() && QAccessible::isActive()) ShowSpokenNote(Widget_, Text);
#endif
}

void TControl::SetFocus() { Widget_->setFocus(Qt::OtherFocusReason); }
