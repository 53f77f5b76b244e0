#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// The icon the desktop shows for a place's command line, read through CommandLine::parse: a
// .desktop file's Icon= (theme name or picture file); for a program, with or without arguments,
// the Icon= of an installed .desktop entry that starts it (found by the basename of its Exec or
// TryExec), else a theme icon named after the program; else the MIME type's theme icon, its
// generic icon, and last a stock one (executable, folder or plain text). The pixmap is exactly
// 32 x 32 (large) or 16 x 16 (small), drawn transparently; it is null when the line names
// nothing that can start: an empty line, a missing file or program, a launcher or document given
// arguments. Found icons are cached by path and size (a missing file is looked up again
// next time); the installed entries are read once, on first need. Never touches the network.
class ShellIcons {
public:
    static QPixmap large(const QString& path);  // 32 x 32
    static QPixmap small(const QString& path);  // 16 x 16
    // The same icon as an Icon= value for a launcher (a theme name or a picture file), found the
    // same way but also for a program with arguments; empty when the theme has none.
    static QString iconName(const QString& path);
    // Forgets the cached icons and the installed entries (after the icon theme or
    // XDG_DATA_DIRS changed).
    static void clearCache();
};

}  // namespace platform
