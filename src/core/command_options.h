#pragma once

#include "core/start_request.h"

#include <optional>

class QCoreApplication;

// What the command line asks for.
struct CommandOptions {
    StartRequest request = StartRequest::Usual;  // --my-categories, --quick-launch
    std::optional<bool> autostart;               // --autostart on|off
};

// Whether the command line asks only for something done without windows (--help, --version,
// --autostart), so that it works without a display.
bool needsNoWindows(int argc, char** argv);

// Reads the application's command line. --help and --version print and end the process, and an
// unknown option or a wrong value is reported and ends it with code 1, as command-line programs
// do.
CommandOptions readCommandOptions(QCoreApplication& app);

// Writes (on) or removes (off) the entry that starts the program at login, says so on the
// terminal and returns the exit code: 0 done, 1 failed.
int setAutostart(bool on);
