#include "platform/form.h"

#include <emscripten.h>

#include <string>

#include "platform/control.h"
#include "platform/description.h"
#include "platform/picture_scale.h"
#include "platform/web/web_element.h"

namespace {

// A window measured in its picture's pixels: one that shows a picture taking presses.
bool InPictures(const TFormDesc& Form) {
  for (const TControlDesc& Control : Form.Controls)
    if (Control.Kind == TControlKind::Image && Control.OnMouseDown != nullptr) return true;
  return false;
}

}  // namespace

// The page asks for the size of a picture pixel in device pixels whenever its device pixel
// ratio or its width changes, the ratio given as a fraction; the page only carries it out.
extern "C" EMSCRIPTEN_KEEPALIVE int fc_picture_block(int DevicePixels, int LayoutPixels, int PictureWidth,
                                                     int AvailableWidth) {
  return PictureBlockWithin(DevicePixels, LayoutPixels, PictureWidth, AvailableWidth);
}

// A window is a framed box on the page at its described place: a title bar with the
// caption and a close button, and the client area at the described size. A window that
// shows a picture is measured in the picture's pixels, whose size the page asks for.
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
  if (InPictures(Form)) fc_set_attribute(Frame.Id, "data-picture-width", std::to_string(Form.ClientWidth).c_str());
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
