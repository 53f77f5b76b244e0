#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Puts a launcher for a place's program on the user's desktop: a .desktop file in the XDG desktop
// folder (created when missing) that starts what a click on the place starts.
class DesktopShortcut {
public:
    struct Result {
        QString file;     // the launcher written; empty when nothing was written
        QString failure;  // why nothing was written
        bool created() const { return !file.isEmpty(); }
    };

    // Writes "<title>.desktop", or "<title> (2).desktop" and so on when the name is taken; an
    // existing file is never replaced. The file name is made from the title so that it cannot
    // leave the desktop folder, hide itself or read backwards (no "/", no "..", no control or
    // bidirectional control character, no leading dot). Name is the title and Exec what a click
    // on the place starts, both escaped as launchers require: a program by its absolute path with
    // its arguments and its working folder as Path; for a launcher, its program as the starter
    // finds it and its Path, TryExec and Terminal keys. Icon is the icon the shell shows for the
    // command line. The file is executable and, when gio is installed, marked trusted so that the
    // desktop starts it without asking. Fails, writing nothing, for an empty or unreadable command
    // line, a relative path, and a folder that cannot be written.
    static Result create(const QString& title, const QString& commandLine);

    // The desktop folder the launchers go to.
    static QString folder();

    // The file name (without ".desktop") a title gives.
    static QString fileStem(const QString& title);
    // A value of type string or localestring, escaped for a launcher file.
    static QString escapeValue(const QString& value);
    // Program and arguments as an Exec value, quoted and escaped for a launcher file.
    static QString execValue(const QStringList& words);
};

}  // namespace platform
