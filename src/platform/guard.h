#pragma once

#include <QLoggingCategory>
#include <QString>
#include <functional>

class QObject;

Q_DECLARE_LOGGING_CATEGORY(lcVantor)

namespace platform {

// Runs one entry from Qt into our code (a deferred task's tick, a control event, a popup item, a
// selection click, a button's signal, load, activate, query-unload). An exception never reaches
// Qt's event loop: it is logged with its reason under "vantor", and the window that owns
// `context` (the nearest Form among its parents) reports it as its own error. Returns false when
// the handler failed.
bool guarded(QObject* context, const char* entry, const std::function<void()>& handler) noexcept;

// The reason an exception gives, for logs and messages.
QString reasonOf(const std::exception_ptr& error);

}  // namespace platform
