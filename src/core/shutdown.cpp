#include "core/shutdown.h"

#include "core/module1.h"
#include "platform/form.h"
#include "platform/guard.h"
#include "platform/process_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

namespace {

// Takes the session's end, which arrives as a Quit event to the application.
class SessionEnd : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
        platform::guarded(nullptr, "Session_End", [] {
            Module1::ExitConfirmed = true;
            ShutDown();
        });
        return true;
    }
};

}  // namespace

void ShutDown()
{
    // A window asked during the unloads may call it again; the first call finishes the job.
    if (platform::Forms::shuttingDown()) return;
    platform::Forms::beginShutdown();
    for (const char* name : kShutDownOrder) {
        platform::Forms::unload(QLatin1String(name));
    }
    Module1::ExitConfirmed = false;
    platform::endProcess();
}

void EndWithTheSession()
{
    static QPointer<SessionEnd> filter;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || filter) return;
    filter = new SessionEnd(app);
    app->installEventFilter(filter);
}
