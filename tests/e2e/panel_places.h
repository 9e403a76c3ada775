#pragma once

#include <QPoint>

// Points in the control panel's client area that lie on its controls, for clicks from
// outside the program, and the swatch's top-left corner.
inline const QPoint ClearButton(13 + 10, 7 + 10);
inline const QPoint ExitButton(98 + 10, 7 + 10);
inline const QPoint ColorButton(8 + 10, 70 + 10);
inline const QPoint SwatchAt(96, 72);
