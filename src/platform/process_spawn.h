#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// A program to run as a process of its own.
struct SpawnRequest {
    QString program;  // an absolute path: nothing is looked up, and no shell runs
    QStringList arguments;
    QString folder;                       // the working folder
    std::vector<QByteArray> environment;  // "NAME=value" entries
};

// Starts the program and never waits for it: in a session of its own, so that it outlives us,
// with every signal at its default and none blocked, input from /dev/null, our output and error
// streams, and no other file of ours open. The process is reaped when it ends, without a signal
// handler and without touching any other child. Returns 0, or the system's error number when the
// program could not be run (its folder could not be entered, or the system refused to execute it).
int spawnDetached(const SpawnRequest& request);

}  // namespace platform
