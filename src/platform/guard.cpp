/*
 * Runs each handler from Qt inside a try block and keeps, for as long as it runs, a stack of
 * "Window.Handler" names that runningHandler() and logHandledFailure() read from the top. A
 * failure is logged with its reason, then handed to the owning Form's reportError(), which gets
 * only the readable part. Nested entries, such as those run inside a modal box, push onto the same
 * static stack and pop in reverse order.
 */
#include "platform/guard.h"

#include "platform/form.h"
#include "platform/settings_store.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <vector>

Q_LOGGING_CATEGORY(lcVantor, "vantor")

namespace platform {

namespace {

Form* owningForm(QObject* context)
{
    // Walks up the parents so that a control's handler is reported by its window; a null context
    // or one outside any Form gives nullptr.
    for (QObject* object = context; object; object = object->parent()) {
        if (auto* form = qobject_cast<Form*>(object)) return form;
    }
    return nullptr;
}

// "Form3.Picture3_Click"; the bare entry when no window owns it.
QString placeOf(const Form* form, const QString& entry)
{
    if (!form) return entry;
    return QString::fromUtf8(form->metaObject()->className()) + QLatin1Char('.') + entry;
}

// The guarded entries that run now, innermost last (a modal box runs entries inside another).
std::vector<QString>& runningEntries()
{
    static std::vector<QString> entries;
    return entries;
}

// Pushes on construction and pops on destruction, so the stack stays balanced even when the
// handler throws.
class RunningEntry {
public:
    explicit RunningEntry(const QString& where) { runningEntries().push_back(where); }
    ~RunningEntry() { runningEntries().pop_back(); }
    RunningEntry(const RunningEntry&) = delete;
    RunningEntry& operator=(const RunningEntry&) = delete;
};

// reportError() runs user-facing code while things may be half torn down, so anything it throws is
// caught here and only logged.
void report(Form* form, const QString& entry, const QString& readableReason) noexcept
{
    // Reporting may itself fail (a window half gone): that is logged, never passed to Qt.
    try {
        if (form) form->reportError(entry, readableReason);
    } catch (...) {
        qCWarning(lcVantor, "reporting the failure failed: %s",
                  qUtf8Printable(reasonOf(std::current_exception())));
    }
}

}  // namespace

QString reasonOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Anything not derived from std::exception has no what() to read.
        return QStringLiteral("unknown error");
    }
}

QString readableReasonOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const StoreError& e) {
        // Only an Unavailable store error gives a reason the user can act on; other store kinds
        // and every other exception fall through to the empty result.
        if (e.kind() == StoreError::Kind::Unavailable) return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return {};
}

QString asSentence(const QString& reason)
{
    QString sentence = reason;
    while (sentence.endsWith(QLatin1Char('.'))) sentence.chop(1);
    if (sentence.isEmpty()) return sentence;
    sentence[0] = sentence[0].toUpper();
    return sentence + QLatin1Char('.');
}

QString runningHandler()
{
    return runningEntries().empty() ? QString() : runningEntries().back();
}

void logHandledFailure(const QString& reason)
{
    const QString where = runningHandler();
    if (where.isEmpty())
        qCWarning(lcVantor, "a step failed: %s", qUtf8Printable(reason));
    else
        qCWarning(lcVantor, "%s went on after a failed step: %s", qUtf8Printable(where),
                  qUtf8Printable(reason));
}

bool guarded(QObject* context, const QString& entry, const std::function<void()>& handler) noexcept
{
    // Taken before the handler runs: it may unload the window or delete the control.
    const QPointer<Form> form = owningForm(context);
    const QString where = placeOf(form, entry);
    try {
        // Declared inside the try, so it is popped before the catch runs, and during reporting
        // runningHandler() no longer names this entry.
        const RunningEntry running(where);
        handler();
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        qCWarning(lcVantor, "%s failed: %s", qUtf8Printable(where),
                  qUtf8Printable(reasonOf(error)));
        // When the handler deleted its window, the QPointer is null and report() shows nothing.
        report(form, entry, readableReasonOf(error));
        return false;
    }
}

}  // namespace platform
