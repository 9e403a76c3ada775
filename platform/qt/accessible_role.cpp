#include "platform/qt/accessible_role.h"

#include <QAccessibleWidget>
#include <QVariant>

namespace {

constexpr const char* RoleProperty = "fergusonAccessibleRole";

QAccessibleInterface* RoleFactory(const QString&, QObject* Object) {
  if (!Object->isWidgetType()) return nullptr;
  const QVariant Role = Object->property(RoleProperty);
  if (!Role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(Object), static_cast<QAccessible::Role>(Role.toInt()));
}

}  // namespace

void SetAccessibleRole(QWidget* Widget, QAccessible::Role Role) { Widget->setProperty(RoleProperty, int(Role)); }

void InstallAccessibleRoles() { QAccessible::installFactory(RoleFactory); }
