#include "platform/guard.h"

#include "platform/form.h"

#include <QObject>
#include <exception>

Q_LOGGING_CATEGORY(lcVantor, "vantor")

namespace platform {

namespace {

Form* owningForm(QObject* context)
{
    for (QObject* object = context; object; object = object->parent()) {
        if (auto* form = qobject_cast<Form*>(object)) return form;
    }
    return nullptr;
}

}  // namespace

QString reasonOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

bool guarded(QObject* context, const char* entry, const std::function<void()>& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        const QString reason = reasonOf(std::current_exception());
        Form* form = owningForm(context);
        const QString where = form ? QString::fromUtf8(form->metaObject()->className()) : QString();
        qCWarning(lcVantor, "%s %s failed: %s", qUtf8Printable(where), entry,
                  qUtf8Printable(reason));
        // Reporting may itself fail (a window half gone): that is logged, never passed to Qt.
        try {
            if (form) form->reportError(QString::fromUtf8(entry), reason);
        } catch (...) {
            qCWarning(lcVantor, "reporting the failure failed: %s",
                      qUtf8Printable(reasonOf(std::current_exception())));
        }
        return false;
    }
}

}  // namespace platform
