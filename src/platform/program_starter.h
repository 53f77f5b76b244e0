#pragma once

#include <QString>

namespace platform {

// Starts a place's command line as a new process with its window shown normally: a program runs
// as it is (no shell, so no metacharacter does anything), a .desktop launcher runs its Exec, an
// existing document or folder opens with the user's default application. Returns false when
// nothing could be started or opened.
class ProgramStarter {
public:
    static bool start(const QString& commandLine);
};

}  // namespace platform
