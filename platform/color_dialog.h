#pragma once

#include <optional>

#include "platform/object.h"
#include "platform/types.h"

// The desktop's colour chooser, modal for the whole program.
class TColorDialog : public TObject {
public:
  // Preselected when the chooser opens; replaced by the choice only when it is confirmed.
  TColor Color = clBlack;

  // Opens the chooser and waits for it; true when the user confirmed a colour. A chooser
  // that cannot open is reported to the user and counts as not confirmed.
  bool Execute();

private:
  // ---- What each backend provides (platform/<backend>/) ----
  // Opens the desktop's chooser on Color, modal for every form, and waits for it; the
  // colour chosen when confirmed, none when cancelled.
  std::optional<TColor> Choose();
};
