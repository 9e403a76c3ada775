#include "platform/form.h"

#include "platform/control.h"
#include "platform/description.h"
#include "platform/web/web_element.h"

// A window is a framed box on the page at its described place: a title bar with the
// caption and a close button, and the client area at the described size.
struct TForm::TImpl {
  std::unique_ptr<TWebElement> Frame;
  TWebElement* Client = nullptr;
  std::string Caption;
  bool Visible = false;
};

TForm::TForm() : Impl_(std::make_unique<TImpl>()) {}

TForm::~TForm() = default;

TWebElement* TForm::Widget() const { return Impl_->Client; }

bool TForm::Visible() const { return Impl_->Visible; }

void TForm::SetVisible(bool Visible) {
  Impl_->Visible = Visible;
  fc_set_visible(Impl_->Frame->Id, Visible ? 1 : 0);
}

std::string TForm::Caption() const { return Impl_->Caption; }

// A box on the page has no minimise button and is never minimised.
bool TForm::Minimised() const { return false; }

void TForm::SetMinimised(bool) {}

// Each window is built in a task of the page's own, after the page has shown what was
// built before: the start is a few short tasks instead of one long one, during which the
// page could not answer.
void TForm::MakeWindow(const TFormDesc& Form) {
  fc_yield();
  Impl_->Frame = std::make_unique<TWebElement>(fc_make(0, "window"), nullptr);
  Impl_->Caption = Form.Caption;
  TWebElement& Frame = *Impl_->Frame;
  fc_set_text(Frame.Id, Form.Caption);
  Frame.Left = Form.Left;
  Frame.Top = Form.Top;
  PlaceElement(Frame);
  Frame.OnEvent = [this](const TWebEvent& Event) {
    if (Event.Kind == TWebEventKind::Close) CloseRequested();
  };

  TWebElement* Client = Frame.MakeChild("client");
  Impl_->Client = Client;
  Client->Width = Form.ClientWidth;
  Client->Height = Form.ClientHeight;
  PlaceElement(*Client);
  fc_set_style(Client->Id, "background-color", CssColor(Form.Color).c_str());
  if (Form.Font.Name != nullptr) fc_set_style(Client->Id, "font-family", ("\"" + std::string(Form.Font.Name) + "\", \"DejaVu Sans\", sans-serif").c_str());
  if (Form.Font.Height < 0) fc_set_style(Client->Id, "font-size", (std::to_string(-Form.Font.Height) + "px").c_str());
  fc_set_style(Client->Id, "color", CssColor(Form.Font.Color).c_str());
}

// The page moves the focus through its elements in their order in the page, so the
// controls that take it are put there in their tab order.
void TForm::ChainFocus(const std::vector<TControl*>& Order) {
  for (TControl* Control : Order) fc_append(Control->Widget()->Parent->Id, Control->Widget()->Id);
}
