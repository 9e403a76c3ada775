/*
 * Roles and describing controls are stored as properties on the widget itself. When Qt first asks
 * for a widget's accessible object, the factory builds it from them. Qt keeps that object, so
 * properties set later do not reach it.
 */
#include "platform/qt/accessible_role.h"

#include <QAccessibleWidget>
#include <QString>
#include <QVariant>

namespace {

constexpr const char* RoleProperty = "fergusonAccessibleRole";
constexpr const char* DescribedByProperty = "fergusonDescribedBy";

// The control outlives its widget: a form deletes its windows before its components.
class TRoleInterface : public QAccessibleWidget {
public:
  TRoleInterface(QWidget* Widget, QAccessible::Role Role, const TControl* DescribedBy)
      : QAccessibleWidget(Widget, Role), DescribedBy_(DescribedBy) {}

  QString text(QAccessible::Text Kind) const override {
    // Asks the control at every query, so a description left unwritten is needed only once it is
    // read.
    if (Kind == QAccessible::Description && DescribedBy_ != nullptr)
      return QString::fromStdString(DescribedBy_->AccessibleDescription());
    return QAccessibleWidget::text(Kind);
  }

private:
  const TControl* DescribedBy_;
};

QAccessibleInterface* RoleFactory(const QString&, QObject* Object) {
  if (!Object->isWidgetType()) return nullptr;
  const QVariant Role = Object->property(RoleProperty);
  // Null lets Qt try its other factories, so a widget without a role keeps its usual interface.
  if (!Role.isValid()) return nullptr;
  const auto* DescribedBy = static_cast<const TControl*>(Object->property(DescribedByProperty).value<const void*>());
  return new TRoleInterface(static_cast<QWidget*>(Object), static_cast<QAccessible::Role>(Role.toInt()), DescribedBy);
}

}  // namespace

void SetAccessibleRole(QWidget* Widget, QAccessible::Role Role) { Widget->setProperty(RoleProperty, int(Role)); }

void ReadDescriptionFrom(QWidget* Widget, const TControl& Control) {
  // The pointer type must match the one RoleFactory reads, or the factory gets null.
  Widget->setProperty(DescribedByProperty, QVariant::fromValue(static_cast<const void*>(&Control)));
}

void InstallAccessibleRoles() { QAccessible::installFactory(RoleFactory); }
