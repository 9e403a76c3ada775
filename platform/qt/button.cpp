/*
 * Wraps a push button that the constructor creates and hands to TControl, which is why each cast
 * of Widget() back to QPushButton holds.
 */
#include "platform/button.h"

#include <QPushButton>

TButton::TButton(QWidget* Parent) : TControl(new QPushButton(Parent)) {
  auto* Button = static_cast<QPushButton*>(Widget());
  Button->setAutoDefault(false);
  QObject::connect(Button, &QPushButton::clicked, Button, [this] { Clicked(); });
}

std::string TButton::Caption() const { return static_cast<QPushButton*>(Widget())->text().toStdString(); }

void TButton::SetCaption(const std::string& Caption) {
  static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(Caption));
}

// Emits clicked as a user's press does, so Clicked() runs; a disabled button ignores it.
void TButton::Click() { static_cast<QPushButton*>(Widget())->click(); }
