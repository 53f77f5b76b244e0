#include "core/program_start.h"

#include "core/module1.h"
#include "core/start_history.h"
#include "platform/message_box.h"
#include "platform/program_starter.h"
#include "platform/statement_errors.h"

#include <functional>
#include <stdexcept>

namespace {

// The message for a place that did not start. Where a launcher names a missing program, that
// program is what the user looks for, not the launcher.
QString startFailureText(const QString& title, const QString& path,
                         const platform::StartOutcome& outcome)
{
    if (outcome.problem == platform::StartOutcome::Problem::NoApplication) {
        return QStringLiteral("No application is set to open ") + title
               + QStringLiteral(" in the location ") + path
               + QStringLiteral(". Choose one for this type of file in your file manager.");
    }
    const QString location = outcome.launcher.isEmpty() ? path : outcome.missing;
    return QStringLiteral("The program ") + title + QStringLiteral(" in the location ") + location
           + QStringLiteral(
               " was not found, you should check to see if this program still "
               "exists.");
}

}  // namespace

namespace {

// The click sound, the start, and the message when it does not start; `where` is what the message
// names as the program's location. An empty line starts nothing and says nothing.
bool startWithMessage(const QString& title, const QString& where,
                      const std::function<platform::StartOutcome()>& start)
{
    platform::StatementErrors errors;
    PlayClickSound();
    platform::StartOutcome outcome;
    errors([&] {
        if (!where.isEmpty()) outcome = start();
        if (outcome.broken()) throw std::runtime_error("the program could not be started");
    });
    if (errors.pending()) {
        platform::MessageBox(startFailureText(title, where, outcome),
                             platform::MsgIcon::Exclamation, QStringLiteral("Vantor III"));
        return false;
    }
    if (where.isEmpty()) return false;
    noteStart(where);
    return true;
}

}  // namespace

bool StartProgramAsPlace(const QString& title, const QString& commandLine)
{
    return startWithMessage(title, commandLine,
                            [&] { return platform::ProgramStarter::start(commandLine); });
}

bool StartLauncherAction(const QString& title, const QString& launcher, const QString& actionId)
{
    return startWithMessage(
        title, launcher, [&] { return platform::ProgramStarter::startAction(launcher, actionId); });
}
