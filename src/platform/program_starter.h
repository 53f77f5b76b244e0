#pragma once

#include "platform/command_line.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// What became of a command line that was started, or would become of it.
struct StartOutcome {
    enum class Problem {
        None,           // it starts
        Empty,          // an empty line: nothing to start, and nothing wrong with it
        Missing,        // a program, launcher, launcher's program or document is not there
        NotStartable,   // it is there, but cannot start this way (a document with arguments, a
                        // hidden or malformed launcher, a line that cannot be read)
        NoApplication,  // an existing document or folder that no application opens
        Failed,         // everything is there, but the system would not start the process
    };
    Problem problem = Problem::None;
    QString missing;   // for Missing: the path or word that is not there
    QString launcher;  // the launcher that names what is missing, when a launcher does
    QString reason;    // why it does not start, in words for the log

    bool starts() const { return problem == Problem::None; }
    // Would not start, and there was something to start: the place is broken.
    bool broken() const { return problem != Problem::None && problem != Problem::Empty; }
};

// What start() would do with a line: run a program (in a terminal emulator when its launcher asks
// for one) or open a document with its default application; or the outcome that stops it.
struct StartPlan {
    enum class Mode { Run, Open };
    Mode mode = Mode::Run;
    QString program;  // Run: the executable's absolute path; Open: the document or folder
    QStringList arguments;
    QString folder;  // Run: the working folder
    bool terminal = false;
    std::optional<DesktopEntry> launcher;  // the launcher that asked for this run, if any
    StartOutcome outcome;
};

// Starts a place's command line as a new process with its window shown normally, and never waits
// for it. A program runs with its arguments in its own folder (in the home folder when it was
// found on PATH), with no shell, so no metacharacter does anything. A .desktop launcher runs its
// Exec in its Path (else the home folder), unless it is Hidden or its TryExec is missing;
// Terminal=true runs it in x-terminal-emulator. An existing document or folder opens with the
// default application of its type in the freedesktop MIME associations.
class ProgramStarter {
public:
    // Whether the line would start, decided exactly as start() decides it, without starting
    // anything: the one answer the missing badge, the link scanner and Repoint ask for. Reads a
    // launcher (a regular file only) and asks the MIME associations for a document's application;
    // never blocks on a pipe or device.
    static StartOutcome check(const QString& commandLine);
    // The whole decision behind check() and start().
    static StartPlan plan(const QString& commandLine);
    // The folders in which a change can change check()'s answer for the line: where the program,
    // the launcher, the launcher's program or the document lies (for one that is missing, the
    // nearest folder above it that exists), and every folder of PATH for a word looked up there.
    // Reads a launcher as check() does (a regular file only); opens nothing else.
    static QStringList foldersOf(const QString& commandLine);

    // Starts the line. On failure the outcome says why (the process's own error, the launcher's
    // refusal, what is missing), and the reason is logged.
    static StartOutcome start(const QString& commandLine);
    // Starts the action `actionId` (a [Desktop Action] group) of a launcher as start() starts the
    // launcher itself: the action's Exec, in the launcher's Path and terminal; refused as the
    // launcher would be, and when it has no such action.
    static StartOutcome startAction(const QString& launcherPath, const QString& actionId);
    // The number of starts handed to the system so far (a process to run, a document for its
    // application), whether the system then ran them or not: what tests count to see that
    // nothing started, without waiting for a process to show.
    static int handedOver();
};

}  // namespace platform
