#pragma once

// Private to the platform: the page elements behind the windows and controls, and the
// calls into the page's script (page.js) that make and change them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

// What the page reports of an element, one event at a time.
enum class TWebEventKind : std::int32_t { Click = 1, Press = 2, Close = 3, Key = 4, Focus = 5 };

struct TWebEvent {
  std::int32_t Target;  // the element's number in the page
  TWebEventKind Kind;
  std::int32_t Button;  // a TMouseButton for a press, a TPictureKey for a key, 1 or 0 for focus
                        // gained or lost
  std::int32_t Shift;   // a TShiftState for a press or a key
  std::int32_t X;       // for a press, the pixel of the element under the pointer
  std::int32_t Y;
};

// One element of the page, known by its number there. An element owns the elements made
// inside it; destroying one takes it and them out of the page.
struct TWebElement {
  TWebElement(std::int32_t Id, TWebElement* Parent);
  ~TWebElement();
  TWebElement(const TWebElement&) = delete;
  TWebElement& operator=(const TWebElement&) = delete;

  // A new element of the given kind inside this one, owned by it.
  TWebElement* MakeChild(const char* Kind);

  const std::int32_t Id;
  TWebElement* const Parent;
  // The element's box in its parent, kept here, as the page lays out nothing that is hidden.
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool FillsParent = false;
  std::string Text;  // what the page shows of it: a caption, a label's text
  std::function<void(const TWebEvent&)> OnEvent;

private:
  std::vector<std::unique_ptr<TWebElement>> Children_;
};

// Moves and sizes the element on the page to its kept box, and its children that fill it.
void PlaceElement(TWebElement& Element);
// Shows Text in the element and keeps it.
void SetElementText(TWebElement& Element, const std::string& Text);
// Hands an event to the element it names; an element that has gone takes none.
void DispatchWebEvent(const TWebEvent& Event);
// The CSS colour for a packed colour or a colour of the palette.
std::string CssColor(TColor Color);

// The page's side, in page.js.
extern "C" {
std::int32_t fc_init(const char* Title);
std::int32_t fc_make(std::int32_t Parent, const char* Kind);
void fc_release(std::int32_t Id);
void fc_place(std::int32_t Id, int Left, int Top, int Width, int Height);
void fc_set_style(std::int32_t Id, const char* Property, const char* Value);
void fc_set_text(std::int32_t Id, const char* Text);
void fc_set_attribute(std::int32_t Id, const char* Name, const char* Value);
void fc_set_name(std::int32_t Id, const char* Name);
void fc_set_visible(std::int32_t Id, int Visible);
// A new aria-description, put also into the polite live region when it replaces one.
void fc_describe(std::int32_t Id, const char* Description);
void fc_focus(std::int32_t Id);
// Shows the keyboard cursor over the canvas at its pixel (X, Y), or hides it.
void fc_show_cursor(std::int32_t Canvas, int X, int Y, int Shown);
void fc_append(std::int32_t Parent, std::int32_t Child);
int fc_text_width(std::int32_t Id);
int fc_text_height(std::int32_t Id);
// Shows Width x Height pixels, R, G, B, A bytes row after row, on the canvas.
void fc_put_pixels(std::int32_t Canvas, const std::uint8_t* Pixels, int Width, int Height);
// Waits, letting the page run, until the page has an event; then writes it to Event.
void fc_next_event(TWebEvent* Event);
// Lets the page run until its next task, then goes on.
void fc_yield();
// Waits for the chooser: the chosen packed colour when confirmed, -1 when cancelled.
std::int32_t fc_choose_color(std::int32_t Initial);
// Waits for the message box to be closed.
void fc_message_box(const char* Title, const char* Message);
}
