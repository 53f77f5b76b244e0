#pragma once

#include <QLoggingCategory>
#include <QString>
#include <functional>

class QObject;

Q_DECLARE_LOGGING_CATEGORY(lcVantor)

namespace platform {

// Runs one entry from Qt into our code (a deferred task's tick, a control event, a popup item, a
// selection click, a button's signal, load, activate, query-unload). An exception never reaches
// Qt's event loop: it is logged with its reason under "vantor" as "Form3.Picture3_Click failed:
// …", and the window that owns `context` (the nearest Form among its parents) tells the user in
// words what could not be done. `entry` is the handler's name (see handlerName()), for the log
// only. Returns false when the handler failed.
bool guarded(QObject* context, const QString& entry, const std::function<void()>& handler) noexcept;

// The window and handler that run now, as logs name them ("Form3.RefreshTimer_Timer"); empty
// outside every guarded entry.
QString runningHandler();

// Logs a failure that the running handler goes on from (a statement skipped, a store error that
// the window reports in its own words), naming the window and handler.
void logHandledFailure(const QString& reason);

// The reason an exception gives, for logs.
QString reasonOf(const std::exception_ptr& error);
// The reason when a user can act on it: the store could not be opened, read or written ("cannot
// write <file>: database is locked"). Empty for any other failure, whose reason speaks of our own
// code.
QString readableReasonOf(const std::exception_ptr& error);
// A reason as a sentence of its own: "cannot write …" becomes "Cannot write ….".
QString asSentence(const QString& reason);

}  // namespace platform
