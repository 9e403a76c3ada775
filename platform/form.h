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
  TForm();
  ~TForm() override;
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  TNativeWidget* Widget() const;

  bool Visible() const;
  // Shows or hides the window at once.
  void SetVisible(bool Visible);
  std::string Caption() const;

  // Builds the window and its components from Description, fills the fields and binds the
  // handlers that Published offers, runs OnCreate and shows the window if the description
  // says so. Throws EDescriptionError for a name that does not resolve.
  void Load(const TFormDesc& Description, const TPublished& Published);

  TNotifyEvent OnCreate;

private:
  // The backend's part of loading: the window itself, at its described place and client
  // size, with its caption, colour and font; and the keyboard focus moving through the
  // controls in Order.
  void MakeWindow(const TFormDesc& Description);
  void ChainFocus(const std::vector<class TControl*>& Order);

  std::vector<std::unique_ptr<TObject>> Components_;
  struct TImpl;  // the backend's window
  std::unique_ptr<TImpl> Impl_;
};
