#pragma once

// Private to the Win32 backend: the translation of our descriptions into the terms of
// the Windows API, and what its window procedures share.

#include <windows.h>

#include <string>

#include "platform/description.h"
#include "platform/types.h"

class TControl;

// Window classes of our own, registered once by the application object.
extern const wchar_t* const FormClass;
extern const wchar_t* const PanelClass;
extern const wchar_t* const ImageClass;
void RegisterWindowClasses();
LRESULT CALLBACK FormWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK PanelWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
LRESULT CALLBACK ImageWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

HINSTANCE ModuleInstance();

std::wstring Widen(const std::string& Utf8);
std::string Narrow(const std::wstring& Wide);
// A window's text (a caption, a label), in UTF-8.
std::string WindowText(HWND Window);

// A packed colour, or the system's colour for a colour of the desktop's palette.
COLORREF ToColorRef(TColor Color);
// One brush per colour for the life of the program.
HBRUSH BrushFor(TColor Color);

// The described font, its pixel height scaled from 96 to Dpi, built on Inherited for what
// the description leaves open. Fonts are made once and kept for the run.
HFONT FontFor(const TFontDesc& Font, HFONT Inherited, int Dpi);

// The component behind one of the program's child windows, or nullptr.
TControl* ControlOf(HWND Window);
void BindControl(HWND Window, TControl* Control);

// A child window of Class at the origin, with the font of its parent.
HWND MakeChildWindow(const wchar_t* Class, DWORD Style, HWND Parent);

// What the windows that hold controls (forms and panels) do alike: keep their alClient
// children filling them, route button clicks to the buttons' handlers, keep a font and a
// background for their children. Returns true when Message was handled into Result.
bool HandleContainerMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result);
// The background colour that a form or panel paints and its labels sit on.
void SetContainerColor(HWND Window, TColor Color);
