#include "platform/canvas.h"

#include <windows.h>

#include "platform/win32/bitmap_storage.h"
#include "platform/win32/win32_support.h"

// GDI's own rectangle, which leaves out the right column and the bottom row.
void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  TBitmap::TStorage* Storage = Bitmap_.Storage();
  if (Storage == nullptr) return;
  HPEN OutlinePen = CreatePen(PS_SOLID, 1, ToColorRef(Pen.Color));
  HBRUSH FillBrush = CreateSolidBrush(ToColorRef(Brush.Color));
  HGDIOBJ OldPen = SelectObject(Storage->Dc, OutlinePen);
  HGDIOBJ OldBrush = SelectObject(Storage->Dc, FillBrush);
  ::Rectangle(Storage->Dc, X1, Y1, X2, Y2);
  SelectObject(Storage->Dc, OldBrush);
  SelectObject(Storage->Dc, OldPen);
  DeleteObject(FillBrush);
  DeleteObject(OutlinePen);
  GdiFlush();  // the rows are read and written directly from here on
  if (Bitmap_.OnChange) Bitmap_.OnChange();
}
