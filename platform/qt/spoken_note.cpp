#include "platform/qt/spoken_note.h"

#include "platform/qt/accessible_role.h"

namespace {

constexpr const char* NoteName = "fergusonSpokenNote";

}  // namespace

// Orca 43 drops a change of description sent by Qt 6.4 (the event carries the object,
// not the text), but speaks a notification as it appears. The note is a child without
// size, so it is never seen, takes no presses and no focus; hiding and showing it again
// makes it appear anew with each text.
void ShowSpokenNote(QWidget* Source, const QString& Text) {
  auto* Note = Source->findChild<QWidget*>(QString::fromLatin1(NoteName), Qt::FindDirectChildrenOnly);
  if (Note == nullptr) {
    Note = new QWidget(Source);
    Note->setObjectName(QString::fromLatin1(NoteName));
    Note->setFocusPolicy(Qt::NoFocus);
    Note->setAttribute(Qt::WA_TransparentForMouseEvents);
    Note->setGeometry(0, 0, 0, 0);
    SetAccessibleRole(Note, QAccessible::Notification);
  }
  Note->hide();
  Note->setAccessibleName(Text);
  Note->show();
}
