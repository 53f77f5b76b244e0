#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// The picture a place shows for its command line, `size` pixels square (32 or 16): the shell
// icon (ShellIcons); for a line whose program part names nothing that exists (by
// commandTargetExists, the test the link scanner makes) the "missing" badge over the empty icon;
// else nothing (an empty line, or a file the desktop has no icon for). Opens no file.
QPixmap placePicture(const QString& commandLine, int size);

// The "missing" badge alone, `size` pixels square.
QPixmap missingBadge(int size);

}  // namespace platform
