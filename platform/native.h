#pragma once

// The object that stands behind each window and control on the screen: a widget of the
// toolkit, a window handle, or a page element. Only its name is known here, so that what
// the program includes never pulls in the backend it runs on.
#if defined(FERGUSON_PLATFORM_QT)
class QWidget;
using TNativeWidget = QWidget;
#elif defined(FERGUSON_PLATFORM_WIN32)
struct HWND__;
using TNativeWidget = HWND__;  // TNativeWidget* is an HWND
#elif defined(FERGUSON_PLATFORM_WEB)
struct TWebElement;
using TNativeWidget = TWebElement;
#else
#error "No platform backend chosen: define FERGUSON_PLATFORM_QT, _WIN32 or _WEB"
#endif
