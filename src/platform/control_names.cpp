#include "platform/control_names.h"

#include "platform/form.h"

#include <QVariant>

namespace platform {

namespace {

// Where a control array keeps its name and a member its index, beside the object name.
constexpr char kArrayName[] = "vantorArrayName";
constexpr char kArrayIndex[] = "vantorArrayIndex";

}  // namespace

void nameControl(QObject* control, const QString& name)
{
    control->setObjectName(name);
}

void nameControl(QObject* control, const QString& arrayName, int index)
{
    control->setObjectName(arrayName + QLatin1Char('_') + QString::number(index));
    control->setProperty(kArrayName, arrayName);
    control->setProperty(kArrayIndex, index);
}

QString handlerName(const QObject* control, const char* event)
{
    // A window's own events are the form's: "Form_MouseMove".
    if (qobject_cast<const Form*>(control)) return QStringLiteral("Form_") + QLatin1String(event);
    const QString name = control ? control->objectName() : QString();
    if (name.isEmpty()) return QLatin1String(event);
    const QVariant index = control->property(kArrayIndex);
    if (!index.isValid()) return name + QLatin1Char('_') + QLatin1String(event);
    return control->property(kArrayName).toString() + QLatin1Char('_') + QLatin1String(event)
           + QLatin1Char('(') + QString::number(index.toInt()) + QLatin1Char(')');
}

}  // namespace platform
