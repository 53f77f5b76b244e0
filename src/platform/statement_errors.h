#pragma once

#include "platform/guard.h"

#include <QString>
#include <exception>
#include <utility>

namespace platform {

// Runs a handler statement by statement: a statement that throws is skipped, the handler goes on,
// and the failure stays pending so that the handler can report it at its end.
class StatementErrors {
public:
    // Runs one statement; returns false when it failed.
    template <class Statement>
    bool operator()(Statement&& statement) noexcept
    {
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (...) {
            failedWith(std::current_exception());
        }
        return false;
    }

    // Runs one statement that the handler goes on from only when it throws an `Error` (a store
    // error that the window reports in its own words); any other error goes on to the caller.
    template <class Error, class Statement>
    bool onlySkipping(Statement&& statement)
    {
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (const Error&) {
            failedWith(std::current_exception());
        }
        return false;
    }

    // A statement found its work impossible without an exception (a corrupt value, say): the
    // failure is pending as if it had thrown. Its reason goes to the log only.
    void markFailed(const QString& reason)
    {
        logHandledFailure(reason);
        pending_ = true;
        readable_.clear();
    }

    bool pending() const { return pending_; }
    // The reason of the last failure when a user can act on it (see readableReasonOf()); empty
    // when it speaks of our own code. The log has every reason.
    const QString& lastReadableError() const { return readable_; }

private:
    void failedWith(const std::exception_ptr& error)
    {
        markFailed(reasonOf(error));
        readable_ = readableReasonOf(error);
    }

    bool pending_ = false;
    QString readable_;
};

}  // namespace platform
