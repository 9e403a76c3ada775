/*
 * Shows a raised panel that holds other controls. The window procedure offers a message to
 * HandleContainerMessage first, adds the bevel on WM_PAINT and leaves the rest to DefWindowProcW.
 * The constructor binds the TPanel to its window, so that ControlOf can lead from the handle back
 * to the object.
 */
#include "platform/panel.h"

#include <windows.h>

#include "platform/win32/layout.h"
#include "platform/win32/win32_support.h"

LRESULT CALLBACK PanelWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  LRESULT Result = 0;
  if (HandleContainerMessage(Window, Message, WParam, LParam, Result)) return Result;
  if (Message == WM_PAINT) {
    // The raised bevel, one layout pixel wide.
    PAINTSTRUCT Paint;
    HDC Dc = BeginPaint(Window, &Paint);
    RECT Edge;
    GetClientRect(Window, &Edge);
    // A pass draws one ring and shrinks Edge by a pixel a side, so a Width of 2 gives two nested
    // rings.
    for (int I = 0, Width = ToDevice(1, UnitsOf(Window)); I < Width; ++I) {
      DrawEdge(Dc, &Edge, BDR_RAISEDOUTER, BF_RECT);
      InflateRect(&Edge, -1, -1);
    }
    EndPaint(Window, &Paint);
    return 0;
  }
  return DefWindowProcW(Window, Message, WParam, LParam);
}

// WS_EX_CONTROLPARENT lets the focus move into the panel's own controls.
TPanel::TPanel(HWND Parent) : TControl(MakeChildWindow(PanelClass, WS_CLIPCHILDREN, Parent)) {
  SetWindowLongPtrW(Widget(), GWL_EXSTYLE, GetWindowLongPtrW(Widget(), GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  BindControl(Widget(), this);
}

void TPanel::SetColor(TColor Color) {
  SetContainerColor(Widget(), Color);
  // SetContainerColor only stores the colour; TRUE asks for an erase, which paints it.
  InvalidateRect(Widget(), nullptr, TRUE);
}
