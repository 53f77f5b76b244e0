#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace platform {

namespace {

constexpr char kRoleProperty[] = "vantorAccessibleRole";
constexpr char kFocusProperty[] = "vantorKeyFocus";

using NameSource = std::function<QString()>;

// The names that follow what their controls show, by control.
QHash<const QObject*, NameSource>& names()
{
    static QHash<const QObject*, NameSource> sources;
    return sources;
}

// A home-made control as Qt describes a widget, with the role it was given; it is focused while
// the keyboard stands on it inside its panel.
class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget* control, QAccessible::Role role) : QAccessibleWidget(control, role) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const auto name = names().constFind(widget());
            if (name != names().cend()) return (*name)();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        const QWidget* control = widget();
        state.focused = control->property(kFocusProperty).toBool();
        return state;
    }
};

QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    auto* control = qobject_cast<QWidget*>(object);
    if (!control) return nullptr;
    const QVariant role = control->property(kRoleProperty);
    if (!role.isValid()) return nullptr;
    return new RoleAccessible(control, QAccessible::Role(role.toInt()));
}

// Gives the control its role; a description that Qt made of it before is dropped, so that the
// next one has the role.
void setRole(QWidget* control, QAccessible::Role role)
{
    if (control->property(kRoleProperty).toInt() == int(role)) return;
    control->setProperty(kRoleProperty, int(role));
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control)) {
        if (made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

}  // namespace

void setAccessible(QWidget* control, QAccessible::Role role, const QString& name)
{
    setRole(control, role);
    if (control->accessibleName() != name) control->setAccessibleName(name);
}

void setAccessible(QWidget* control, QAccessible::Role role, std::function<QString()> name)
{
    setRole(control, role);
    if (!names().contains(control)) {
        QObject::connect(control, &QObject::destroyed, [control] { names().remove(control); });
    }
    names().insert(control, std::move(name));
}

AccessibleFocus& AccessibleFocus::instance()
{
    static AccessibleFocus focus;
    return focus;
}

void announceFocus(QWidget* control)
{
    control->setProperty(kFocusProperty, true);
    QAccessibleEvent event(control, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    emit AccessibleFocus::instance().moved(control);
}

void withdrawFocus(QWidget* control)
{
    control->setProperty(kFocusProperty, false);
}

void installAccessibility()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(roleFactory);
}

}  // namespace platform
