#pragma once

#include <cstdint>
#include <functional>

// A colour as the platform takes it: red + 256 * green + 65536 * blue, top byte 0.
// A value with the top bit set names a colour of the desktop's palette instead.
using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clWindowText = 0x80000008;

// The desktop's palette colours the program names; any other colour of the palette falls
// back to the windows' background.
enum class TSystemColor { ButtonFace, WindowText, WindowBackground };
// The palette colour Color names; false for a packed colour.
constexpr bool IsSystemColor(TColor Color) { return (Color & 0x80000000u) != 0; }
constexpr TSystemColor SystemColorOf(TColor Color) {
  return Color == clBtnFace ? TSystemColor::ButtonFace
         : Color == clWindowText ? TSystemColor::WindowText
                                 : TSystemColor::WindowBackground;
}

constexpr TColor PackColor(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return TColor{R} + 256 * TColor{G} + 65536 * TColor{B};
}

enum class TAlign { alNone, alClient };
enum class TCursor { crDefault, crCross };
// The extra buttons are the side buttons of many mice (back and forward).
enum class TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra1, mbExtra2 };

// Modifier keys and buttons held during a mouse event, and whether it is the second
// press of a double click.
enum TShiftFlag : std::uint8_t {
  ssShift = 1 << 0,
  ssAlt = 1 << 1,
  ssCtrl = 1 << 2,
  ssLeft = 1 << 3,
  ssRight = 1 << 4,
  ssMiddle = 1 << 5,
  ssDouble = 1 << 6,
};
using TShiftState = std::uint8_t;

class TObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
