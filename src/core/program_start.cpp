#include "core/program_start.h"

#include "core/module1.h"
#include "core/start_history.h"
#include "platform/message_box.h"
#include "platform/program_starter.h"
#include "platform/statement_errors.h"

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

bool StartProgramAsPlace(const QString& title, const QString& commandLine)
{
    platform::StatementErrors errors;
    PlayClickSound();
    platform::StartOutcome outcome;
    errors([&] {
        if (!commandLine.isEmpty()) outcome = platform::ProgramStarter::start(commandLine);
        if (outcome.broken()) throw std::runtime_error("the program could not be started");
    });
    if (errors.pending()) {
        platform::MessageBox(startFailureText(title, commandLine, outcome),
                             platform::MsgIcon::Exclamation, QStringLiteral("Vantor III"));
        return false;
    }
    if (commandLine.isEmpty()) return false;
    noteStart(commandLine);
    return true;
}
