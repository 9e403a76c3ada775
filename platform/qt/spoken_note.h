#pragma once

// Private to the Qt backend: a short text for a screen reader to speak now, for toolkits
// that cannot send an announcement of their own.

#include <QString>
#include <QWidget>

// Shows Text to a screen reader as a notification that belongs to Source.
void ShowSpokenNote(QWidget* Source, const QString& Text);
