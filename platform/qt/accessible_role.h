#pragma once

// Private to the Qt backend: the role a screen reader is given for a widget that the
// toolkit would otherwise offer as an anonymous filler (a plain window, a picture, a
// frame).

#include <QAccessible>
#include <QWidget>

#include "platform/control.h"

// Gives Widget the role Role from now on.
void SetAccessibleRole(QWidget* Widget, QAccessible::Role Role);

// Makes a screen reader read the description of Widget, which has a role set above, from
// Control, so that the control may leave it to be written when read.
void ReadDescriptionFrom(QWidget* Widget, const TControl& Control);

// Makes the toolkit ask for the roles set above; once, before the first window.
void InstallAccessibleRoles();
