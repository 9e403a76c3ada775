#include "platform/color_dialog.h"

#include <cstdint>

#include "platform/web/web_element.h"

// The page's chooser is a modal dialog: everything else on the page is inert while it is
// open, and the handler waits here until it is closed.
std::optional<TColor> TColorDialog::Choose() {
  const std::int32_t Chosen = fc_choose_color(static_cast<std::int32_t>(Color & 0xFFFFFF));
  if (Chosen < 0) return std::nullopt;
  return static_cast<TColor>(Chosen);
}
