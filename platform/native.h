#pragma once

// The object that stands behind each window and control on the screen: a widget of the
// toolkit, a window handle, or a page element. The backend names only its type, so that
// what the program includes never pulls in the backend's system.
#include FERGUSON_NATIVE_WIDGET
