#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/native.h"
#include "platform/object.h"
#include "platform/types.h"

struct TFormDesc;
struct TPublished;

// A top-level window built from its description. Closing it hides it, unless it is the
// application's main form, whose closing ends the program.
class TForm : public TObject {
public:
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Builds the window and its components from Description, fills the fields and binds the
  // handlers that Published offers, runs OnCreate and shows the window if the description
  // says so. Throws EDescriptionError for a name that does not resolve.
  void Load(const TFormDesc& Description, const TPublished& Published);

  TNotifyEvent OnCreate;

  // What a backend reports of the window; the rules here decide what follows.
  // The system asks to close it: the main form's closing ends the program, any other
  // form is only hidden.
  void CloseRequested();
  // The system minimised (true) or restored (false) it: the main form takes the other
  // shown forms with it; hidden forms stay hidden.
  void MinimisedChanged(bool Minimised);

  // ---- What each backend provides (platform/<backend>/) ----
  // A form with no window yet; destroying it takes its window and controls off the screen.
  TForm();
  ~TForm() override;
  // The window's client area, the parent of the form's controls; nullptr before Load.
  TNativeWidget* Widget() const;
  bool Visible() const;
  // Shows or hides the window at once.
  void SetVisible(bool Visible);
  bool Minimised() const;
  std::string Caption() const;

private:
  // The window itself, at its described place and client size, with its caption, colour
  // and font, reporting closes and minimising through CloseRequested and MinimisedChanged.
  void MakeWindow(const TFormDesc& Description);
  // The keyboard focus moves through the controls in Order.
  void ChainFocus(const std::vector<class TControl*>& Order);
  // Minimises or restores the window without taking the focus.
  void SetMinimised(bool Minimised);
  // The backend's record of the window.
  struct TImpl;

  std::vector<std::unique_ptr<TObject>> Components_;
  std::unique_ptr<TImpl> Impl_;
};
