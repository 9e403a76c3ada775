#pragma once

#include <windows.h>

#include <vector>

// What the Win32 backend's tests read of the screen.

// What a window shows on the screen, Width x Height screen pixels from its client corner,
// row by row.
std::vector<COLORREF> Screen(HWND Window, int Width, int Height);
