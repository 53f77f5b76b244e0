#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

// What a place's command line names. The icon look-up, the program start and the link scanner all
// read a command line through parse(), so they never disagree.
enum class CommandKind {
    Nothing,          // empty line, a program that cannot be found, or a document with arguments
    Program,          // an executable file (by path, or a word found on PATH), maybe with arguments
    DesktopLauncher,  // a .desktop file
    Document,         // an existing file or folder that is not a program: opened by its default
                      // application
};

struct CommandLine {
    CommandKind kind = CommandKind::Nothing;
    QString file;              // the program, launcher or document, as an absolute path when known
    QStringList arguments;     // arguments after the program
    bool foundOnPath = false;  // the program was a bare word looked up on PATH
    // For Nothing: the path or word that names nothing, when something is missing (empty when
    // what the line names is there but cannot be started, or the line cannot be read).
    QString missing;
    // For Nothing: why, in words for the log (empty for an empty line).
    QString why;
    bool hasArguments() const { return !arguments.isEmpty(); }

    // Reads a command line. An absolute path naming an existing file or folder counts as a whole,
    // spaces and all (a leading "~/" stands for the home folder, and a file:// URL for its local
    // path). Otherwise the line is split with shell-like quoting (no shell runs, so ; | $() ` and
    // globs are plain text) and its first word is looked up on PATH when it holds no slash; a
    // relative path with a slash names nothing. An existing document, folder or launcher followed
    // by more words names nothing: when the line read whole is an absolute path, that path is what
    // is missing (a program with a space in its path, deleted). There is no wildcard matching.
    // Never fails and never opens a file: what cannot be read is Nothing.
    static CommandLine parse(const QString& line);
};

// Splits a line into words the way a POSIX shell quotes them, and nothing more: blanks separate
// words, '...' keeps everything literal, "..." keeps all but \" \\ \$ \` escapes, and a backslash
// outside quotes takes the next character literally. Returns nothing for an unterminated quote or
// a trailing backslash.
std::optional<QStringList> splitShellWords(const QString& line);

// One [Desktop Action id] group of a launcher: a further thing it offers to start ("New Private
// Window"), with its own Name (localised as the entry's), Icon and Exec.
struct DesktopAction {
    QString id;
    QString name;
    QString icon;
    QString exec;
};

// A .desktop file: the keys of its [Desktop Entry] group that starting, icons, drops and the
// installed-application index read, with the value escapes (\s \n \t \r \\) already undone, and
// its actions. Name, GenericName, Comment, Keywords and an action's Name are as the desktop shows
// them: Key[xx] for the user's language by the locale rules of launchers (LANGUAGE, else LC_ALL,
// LC_MESSAGES, LANG; lang_COUNTRY@MODIFIER before lang_COUNTRY before lang@MODIFIER before lang),
// else the plain key. Lists (Keywords, Categories, OnlyShowIn, NotShowIn) are split at unescaped
// ';', empty items dropped.
struct DesktopEntry {
    QString type;
    QString name;
    QString genericName;
    QString comment;
    QStringList keywords;
    QStringList categories;
    QString icon;
    QString exec;
    QString tryExec;
    QString path;
    QStringList onlyShowIn;
    QStringList notShowIn;
    bool hidden = false;
    bool noDisplay = false;
    bool terminal = false;
    // False only when StartupNotify=false says the program takes no startup id.
    bool startupNotify = true;
    // The actions named by Actions= that have a group with a Name, in the order Actions= gives.
    std::vector<DesktopAction> actions;

    // Returns nothing when the file is not a regular file, cannot be read, is larger than 1 MB
    // or has no [Desktop Entry] group.
    static std::optional<DesktopEntry> read(const QString& file);

    // Exec as program and arguments: quoting undone, %% made %, %i made "--icon <Icon>", %c the
    // name, %k the launcher's own path, and every other field code (%f %F %u %U and the
    // deprecated ones) dropped, since a place passes no files. Returns nothing for a malformed or
    // empty Exec.
    std::optional<QStringList> execWords(const QString& launcherPath) const;
};

}  // namespace platform
