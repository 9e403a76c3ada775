#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/types.h"

// The desktop's modal windows wait for a person. A test answers them through these
// instead, the same way on every backend; nothing is consulted unless a test sets one.

// Answers in place of the colour chooser opened on Preselected: the colour confirmed, or
// none for a cancel.
using TChooserStandIn = std::function<std::optional<TColor>(TColor Preselected)>;
void SetChooserStandIn(TChooserStandIn StandIn);
const TChooserStandIn& ChooserStandIn();

// Takes the title and message of an error message box in its place.
using TErrorBoxStandIn = std::function<void(const std::string& Title, const std::string& Message)>;
void SetErrorBoxStandIn(TErrorBoxStandIn StandIn);
const TErrorBoxStandIn& ErrorBoxStandIn();
