#pragma once

#include <functional>

// The platform calls that can fail inside a handler, named where the platform makes them.
enum class TFaultSite {
  ColorChooserOpens,  // the colour chooser is about to open
  Repaint,            // a picture is about to be put on the screen
};

// Consulted at each site before the call is made; throwing from it makes the call fail
// with that error. Nothing is consulted unless a hook is set, and only the tests set one,
// to see what the program does when the desktop refuses a call.
using TFaultHook = std::function<void(TFaultSite Site)>;
void SetFaultHook(TFaultHook Hook);

// Runs the hook, if any, for Site.
void AtFaultSite(TFaultSite Site);
