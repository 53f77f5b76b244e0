#pragma once

#include "core/start_request.h"

#include <QString>
#include <optional>

class QCoreApplication;

// What the command line asks for.
struct CommandOptions {
    StartRequest request = StartRequest::Usual;  // --my-categories, --quick-launch
    std::optional<bool> autostart;               // --autostart on|off
    std::optional<QString> exportFile;           // --export FILE ("-": the standard output)
    std::optional<QString> importFile;           // --import FILE
    bool replace = false;                        // --replace, with --import
    bool clearHistory = false;                   // --clear-history
};

// Whether the command line asks only for something done without windows (--help, --version,
// --autostart, --export, --import, --clear-history), so that it works without a display and beside
// a running copy.
bool needsNoWindows(int argc, char** argv);

// Reads the application's command line. --help and --version print and end the process, and an
// unknown option or a wrong value is reported and ends it with code 1, as command-line programs
// do.
CommandOptions readCommandOptions(QCoreApplication& app);

// Writes (on) or removes (off) the entry that starts the program at login, says so on the
// terminal and returns the exit code: 0 done, 1 failed.
int setAutostart(bool on);

// Writes the organiser to the file (or the standard output for "-"), says so on the terminal and
// returns the exit code: 0 written, 1 failed.
int exportOrganiserCommand(const QString& path);

// Reads the organiser file into the store (replacing what the store holds only when `replace`),
// reports what it did or why it did nothing, and returns the exit code: 0 imported, 1 refused or
// failed, in which case nothing was written.
int importOrganiserCommand(const QString& path, bool replace);

// Forgets the start history that Find ranks by, says so on the terminal and returns the exit code:
// 0 done, 1 the store could not be written.
int clearHistoryCommand();
