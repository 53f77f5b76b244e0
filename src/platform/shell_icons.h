#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// The icon the desktop shows for a file: a .desktop file's Icon=, the icon of an installed
// .desktop entry that starts the program, a theme icon named after the program, else the MIME
// type's icon. Returns a null pixmap for a missing file or a command line with arguments.
// Cached by path; never blocks on the network.
class ShellIcons {
public:
    static QPixmap large(const QString& path);  // 32 x 32
    static QPixmap small(const QString& path);  // 16 x 16
    static void clearCache();
};

}  // namespace platform
