#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// What a place's command line names. The icon look-up, the program start and the link scanner all
// read a command line through parse(), so they never disagree.
enum class CommandKind {
    Nothing,          // empty line, or a program that cannot be found
    Program,          // an executable file (by path, or a word found on PATH), maybe with arguments
    DesktopLauncher,  // a .desktop file
    Document,         // an existing file or folder that is not a program: opened by its default
                      // application
};

struct CommandLine {
    CommandKind kind = CommandKind::Nothing;
    QString file;           // the program, launcher or document, as an absolute path when known
    QStringList arguments;  // arguments after the program
    bool hasArguments() const { return !arguments.isEmpty(); }

    // Reads a command line: a path naming an existing file counts as a whole, spaces and all;
    // otherwise the line is split with shell-like quoting (no shell runs) and its first word
    // is looked up on PATH when it holds no slash.
    static CommandLine parse(const QString& line);
};

}  // namespace platform
