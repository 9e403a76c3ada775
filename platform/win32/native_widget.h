#pragma once

// Each window and control is a window of the system: TNativeWidget* is an HWND.
struct HWND__;
using TNativeWidget = HWND__;
