#pragma once

#include <span>

#include "platform/types.h"

// Declarative window descriptions: each form keeps one beside its class, and the
// application object builds the window from it.

struct TFontDesc {
  const char* Name = nullptr;  // nullptr: the parent's font
  int Height = 0;              // negative: character height in pixels
  TColor Color = clWindowText;
};

enum class TControlKind { Panel, Image, Button, StaticText, ColorDialog };

struct TControlDesc {
  const char* Name;
  TControlKind Kind;
  const char* Parent = nullptr;  // nullptr: the form itself
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  const char* Caption = "";
  TAlign Align = TAlign::alNone;
  TColor Color = clBtnFace;
  TCursor Cursor = TCursor::crDefault;
  TFontDesc Font = {};
  bool AutoSize = false;
  int TabOrder = -1;  // -1: takes no keyboard focus
  const char* OnClick = nullptr;
  const char* OnMouseDown = nullptr;
  // What assistive technology announces; a control with a caption is named by it.
  const char* AccessibleName = nullptr;
  const char* AccessibleDescription = nullptr;
};

struct TFormDesc {
  const char* Name;
  const char* Caption;
  int Left;  // outer top-left corner on the screen
  int Top;
  int ClientWidth;
  int ClientHeight;
  TColor Color;
  TFontDesc Font;
  bool Visible;
  const char* OnCreate = nullptr;
  std::span<const TControlDesc> Controls = {};
};
