#pragma once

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
        } catch (const std::exception& error) {
            pending_ = true;
            last_ = QString::fromUtf8(error.what());
        } catch (...) {
            pending_ = true;
            last_ = QStringLiteral("unknown error");
        }
        return false;
    }

    bool pending() const { return pending_; }
    const QString& lastError() const { return last_; }
    void clear()
    {
        pending_ = false;
        last_.clear();
    }

private:
    bool pending_ = false;
    QString last_;
};

}  // namespace platform
