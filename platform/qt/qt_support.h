#pragma once

// Private to the platform: the translation of our descriptions into Qt's terms.

#include <QColor>
#include <QFont>
#include <QWidget>

#include "platform/description.h"
#include "platform/types.h"

// A packed colour, or the desktop palette's colour for a system colour.
QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);

// The named font at the given character height, or the desktop's nearest sans font
// where the named one is not installed.
QFont ToQFont(const TFontDesc& Font, const QFont& Inherited);

void SetBackground(QWidget* Widget, TColor Color);

// How many device pixels wide a picture pixel is at a device pixel ratio: the shared
// rule of platform/picture_scale.h.
int PictureBlockAt(qreal DevicePixelRatio);
