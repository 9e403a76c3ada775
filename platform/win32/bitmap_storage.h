#pragma once

#include <windows.h>

#include "platform/bitmap.h"

// The rows are a top-down device-independent bitmap of 24 bits per pixel, selected into a
// memory device context of its own, so that GDI can draw into it and copy from it.
struct TBitmap::TStorage {
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ Previous = nullptr;
};
