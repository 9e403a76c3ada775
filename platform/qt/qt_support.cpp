/*
 * Translates packed colours, font descriptions and pixel ratios into Qt's terms. Colours pass
 * through ToQColor on their way into a widget's palette, and FromQColor packs them back. Nothing
 * here keeps state: system colours are looked up in the application's palette at each call.
 */
#include "platform/qt/qt_support.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

#include "platform/picture_scale.h"

QColor ToQColor(TColor Color) {
  if (IsSystemColor(Color)) {
    const QPalette Palette = QApplication::palette();
    switch (SystemColorOf(Color)) {
      case TSystemColor::ButtonFace: return Palette.color(QPalette::Button);
      case TSystemColor::WindowText: return Palette.color(QPalette::WindowText);
      case TSystemColor::WindowBackground: return Palette.color(QPalette::Window);
    }
  }
  // Red is the low byte: 0x0000FF gives QColor(255, 0, 0).
  return QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF);
}

TColor FromQColor(const QColor& Color) {
  return PackColor(static_cast<std::uint8_t>(Color.red()), static_cast<std::uint8_t>(Color.green()),
                   static_cast<std::uint8_t>(Color.blue()));
}

QFont ToQFont(const TFontDesc& Font, const QFont& Inherited) {
  QFont Result = Inherited;
  if (Font.Name != nullptr) {
    Result.setFamilies({QString::fromUtf8(Font.Name), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    Result.setStyleHint(QFont::SansSerif);
  }
  // Only a negative height sets a size: -13 gives 13 pixels, while zero or more keeps the
  // inherited size.
  if (Font.Height < 0) Result.setPixelSize(-Font.Height);
  return Result;
}

void SetBackground(QWidget* Widget, TColor Color) {
  QPalette Palette = Widget->palette();
  Palette.setColor(QPalette::Window, ToQColor(Color));
  Widget->setPalette(Palette);
  // Without this, a plain child widget would show its parent's background instead of the new
  // Window colour.
  Widget->setAutoFillBackground(true);
}

// The ratio as a fraction over 960: exact for every whole DPI (d / 96 is 10d / 960) and
// for the scale factors people type.
int PictureBlockAt(qreal DevicePixelRatio) {
  constexpr int Over = 960;
  // A ratio of 1.25 is passed on as 1200 over 960.
  return PictureBlock(static_cast<int>(std::lround(DevicePixelRatio * Over)), Over);
}
