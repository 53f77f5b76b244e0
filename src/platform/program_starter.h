#pragma once

#include <QString>

namespace platform {

// Starts a place's command line as a new process with its window shown normally, and never waits
// for it. A program runs with its arguments in its own folder (in the home folder when it was
// found on PATH), with no shell, so no metacharacter does anything. A .desktop launcher runs its
// Exec in its Path (else the home folder), unless it is Hidden or its TryExec is missing;
// Terminal=true runs it in x-terminal-emulator. An existing document or folder opens with the
// default application of its type in the freedesktop MIME associations. Returns false when nothing
// could be started or opened: an empty or unknown line, a missing or non-executable file, a bad
// launcher, a document with arguments, a type that no application opens, or an application that
// could not be started.
class ProgramStarter {
public:
    static bool start(const QString& commandLine);
};

}  // namespace platform
