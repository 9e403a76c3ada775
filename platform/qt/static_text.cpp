/*
 * Wraps a QLabel as the text control, with the label itself holding the caption.
 */
#include "platform/static_text.h"

#include <QLabel>

TStaticText::TStaticText(QWidget* Parent) : TControl(new QLabel(Parent)) {
  // Qt would otherwise guess the format and render a caption that looks like markup.
  static_cast<QLabel*>(Widget())->setTextFormat(Qt::PlainText);
}

std::string TStaticText::Caption() const { return static_cast<QLabel*>(Widget())->text().toStdString(); }

void TStaticText::SetCaption(const std::string& Caption) {
  static_cast<QLabel*>(Widget())->setText(QString::fromStdString(Caption));
}

void TStaticText::FitToText() { Widget()->resize(Widget()->sizeHint()); }
