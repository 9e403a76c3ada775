/*
 * Turns a form's description into a live window and decides what closing and minimising it do.
 * Load makes the window first, then takes each described control through MakeComponent, Arrange
 * and AssignField before the form takes ownership of it. Handlers and fields are looked up by name
 * in Published, and a name that does not resolve throws EDescriptionError. Tab order and OnCreate
 * wait until every control exists. A throw partway through the controls leaves the window and the
 * components finished so far with the form.
 */
#include "platform/form.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/color_dialog.h"
#include "platform/description.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/published.h"
#include "platform/static_text.h"

// Building a form from its description is the same on every backend: components are made
// in the described order, each bound to its handlers by name and stored into its field.
// Only the windows and controls themselves are the backend's.

namespace {

// The result points into Published.Handlers, or is nullptr when no handler has that name;
// ResolveHandler copies from it rather than keeping the pointer.
const TPublishedHandler* FindHandler(const TPublished& Published, const std::string& Name) {
  auto It = std::find_if(Published.Handlers.begin(), Published.Handlers.end(),
                         [&](const TPublishedHandler& H) { return H.Name == Name; });
  return It == Published.Handlers.end() ? nullptr : &*It;
}

// The handler Name must be offered by the form class with the signature of the event. A
// copy, for the event to keep.
template <class TCall>
TCall ResolveHandler(const TFormDesc& Form, const TPublished& Published, const std::string& Event, const char* Name) {
  const TPublishedHandler* Handler = FindHandler(Published, Name);
  if (Handler == nullptr)
    throw EDescriptionError(Event + " of " + Form.Name + " names the handler \"" + Name +
                            "\", which the form does not have.");
  // The handler is stored under its own signature, so a mouse handler named for OnClick is found
  // by name but gives nullptr here.
  const TCall* Call = std::get_if<TCall>(&Handler->Call);
  if (Call == nullptr)
    throw EDescriptionError(Event + " of " + Form.Name + " names the handler \"" + Name +
                            "\", whose parameters do not suit that event.");
  return *Call;
}

using TFocusOrder = std::vector<std::pair<int, TControl*>>;

// The component Control describes, its events bound to the handlers of Owner.
std::unique_ptr<TObject> MakeComponent(TForm& Owner, const TFormDesc& Form, const TPublished& Published,
                                       const TControlDesc& Control, TNativeWidget* Parent) {
  const std::string Name = Control.Name;
  switch (Control.Kind) {
    case TControlKind::Panel: {
      auto Panel = std::make_unique<TPanel>(Parent);
      Panel->SetColor(Control.Color);
      return Panel;
    }
    case TControlKind::Image: {
      auto Image = std::make_unique<TImage>(Parent);
      Image->SetCursor(Control.Cursor);
      if (Control.OnMouseDown != nullptr) {
        auto Call =
            ResolveHandler<TPublishedHandler::TMouse>(Form, Published, Name + ".OnMouseDown", Control.OnMouseDown);
        // The event refers to the form and owns its copy of the handler. The form owns the control
        // in turn and cannot be copied or moved, so the reference holds while the control can
        // report presses.
        Image->OnMouseDown = [&Owner, Call = std::move(Call)](TObject* Sender, TMouseButton Button,
                                                              TShiftState Shift, int X, int Y) {
          Call(Owner, Sender, Button, Shift, X, Y);
        };
      }
      return Image;
    }
    case TControlKind::Button: {
      auto Button = std::make_unique<TButton>(Parent);
      Button->SetCaption(Control.Caption);
      if (Control.OnClick != nullptr) {
        auto Call = ResolveHandler<TPublishedHandler::TNotify>(Form, Published, Name + ".OnClick", Control.OnClick);
        Button->OnClick = [&Owner, Call = std::move(Call)](TObject* Sender) { Call(Owner, Sender); };
      }
      return Button;
    }
    case TControlKind::StaticText: {
      auto Text = std::make_unique<TStaticText>(Parent);
      Text->SetCaption(Control.Caption);
      return Text;
    }
    // A dialog takes no parent widget and is not a TControl, so Load neither arranges it nor lets
    // another control name it as parent.
    case TControlKind::ColorDialog: return std::make_unique<TColorDialog>();
  }
  // Each declared kind returns above, so only a value outside TControlKind gets here.
  throw EDescriptionError(Name + " of " + Form.Name + " is of no kind the platform knows.");
}

// Font, place, size, alignment, focus and the names a screen reader announces.
void Arrange(TControl& Visual, const TControlDesc& Control, TFocusOrder& FocusOrder) {
  // A font counts as described once it has a name or a height; a colour alone leaves the inherited
  // font in place.
  if (Control.Font.Name != nullptr || Control.Font.Height != 0) Visual.SetFont(Control.Font);
  Visual.SetBounds(Control.Left, Control.Top, Control.Width, Control.Height);
  // Fitting follows SetFont and SetBounds, since setting the bounds afterwards would put the
  // described size back. AutoSize has no effect on other kinds of control.
  if (Control.AutoSize)
    if (auto* Text = dynamic_cast<TStaticText*>(&Visual)) Text->FitToText();
  Visual.SetAlign(Control.Align);
  Visual.SetAccessibleText(Control.AccessibleName, Control.AccessibleDescription);
  Visual.SetTakesFocus(Control.TabOrder >= 0);
  if (Control.TabOrder >= 0) FocusOrder.emplace_back(Control.TabOrder, &Visual);
}

// Stores a plain pointer in the form's field of the same name; ownership stays with the caller.
// Assign answers false when the component is not of the field's type.
void AssignField(TForm& Owner, const TFormDesc& Form, const TPublished& Published, const TControlDesc& Control,
                 TObject* Component) {
  auto Field = std::find_if(Published.Fields.begin(), Published.Fields.end(),
                            [&](const TPublishedField& F) { return F.Name == Control.Name; });
  if (Field == Published.Fields.end())
    throw EDescriptionError(std::string("The component \"") + Control.Name + "\" of " + Form.Name +
                            " has no field in its form.");
  if (!Field->Assign(Owner, Component))
    throw EDescriptionError(std::string("The field ") + Control.Name + " of " + Form.Name +
                            " does not hold a component of the described kind.");
}

// The reverse of the check in AssignField: a field that no component names would otherwise be left
// unfilled without notice.
void CheckEveryFieldDescribed(const TFormDesc& Form, const TPublished& Published) {
  for (const TPublishedField& Field : Published.Fields) {
    if (std::none_of(Form.Controls.begin(), Form.Controls.end(),
                     [&](const TControlDesc& C) { return Field.Name == C.Name; }))
      throw EDescriptionError("The field " + Field.Name + " of " + Form.Name + " has no component in the description.");
  }
}

}  // namespace

void TForm::CloseRequested() {
  if (Application.MainForm() == this) {
    Application.Terminate();
  } else {
    SetVisible(false);
  }
}

void TForm::MinimisedChanged(bool Minimised) {
  // A form minimised by the loop below may report back here; not being the main form, it goes no
  // further.
  if (Application.MainForm() != this) return;
  // Forms already in the wanted state are skipped.
  for (TForm* Other : Application.Forms())
    if (Other != this && Other->Visible() && Other->Minimised() != Minimised) Other->SetMinimised(Minimised);
}

void TForm::Load(const TFormDesc& Form, const TPublished& Published) {
  SetName(Form.Name);
  // Must come before the controls, because Widget() is nullptr until the window exists.
  MakeWindow(Form);

  // Holds only the controls built so far, so a parent has to be described before its children.
  std::map<std::string, TNativeWidget*> Parents;
  TFocusOrder FocusOrder;
  for (const TControlDesc& Control : Form.Controls) {
    TNativeWidget* Parent = Widget();
    if (Control.Parent != nullptr) {
      auto It = Parents.find(Control.Parent);
      if (It == Parents.end())
        throw EDescriptionError(std::string(Control.Name) + " of " + Form.Name + " names the parent \"" +
                                Control.Parent + "\", which comes nowhere before it.");
      Parent = It->second;
    }
    std::unique_ptr<TObject> Component = MakeComponent(*this, Form, Published, Control, Parent);
    Component->SetName(Control.Name);
    if (auto* Visual = dynamic_cast<TControl*>(Component.get())) {
      Arrange(*Visual, Control, FocusOrder);
      Parents[Control.Name] = Visual->Widget();
    }
    // Has to precede the push_back, which moves the component away and would leave nullptr to
    // assign.
    AssignField(*this, Form, Published, Control, Component.get());
    Components_.push_back(std::move(Component));
  }
  CheckEveryFieldDescribed(Form, Published);
  // Controls with equal TabOrder keep their described order: A, B and C with orders 2, 0 and 2 are
  // chained as B, A, C.
  std::stable_sort(FocusOrder.begin(), FocusOrder.end(),
                   [](const auto& A, const auto& B) { return A.first < B.first; });
  std::vector<TControl*> Order;
  for (const auto& Entry : FocusOrder) Order.push_back(Entry.second);
  ChainFocus(Order);

  if (Form.OnCreate != nullptr) {
    // Resolved outside the guard, so a wrong name makes Load throw, while an error inside the
    // handler is left to the guard.
    auto Call = ResolveHandler<TPublishedHandler::TNotify>(Form, Published, "OnCreate", Form.OnCreate);
    OnCreate = [this, Call = std::move(Call)](TObject* Sender) { Call(*this, Sender); };
    // By now all fields are filled, and the window is shown only afterwards, so the handler can
    // finish setting up the controls first.
    Application.Guard([this] { OnCreate(this); });
  }
  if (Form.Visible) SetVisible(true);
}
