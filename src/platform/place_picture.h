#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// The picture a place shows for its command line, `size` pixels square (32 or 16): the "missing"
// badge for a line that would not start (ProgramStarter::check, the test the link scanner makes);
// else the shell icon (ShellIcons); else nothing (an empty line, or a file the desktop has no icon
// for). Reads no file but a regular one.
QPixmap placePicture(const QString& commandLine, int size);

// The "missing" badge alone, `size` pixels square; the same pixmap each time for one size.
QPixmap missingBadge(int size);
// Whether `shown` is the badge that missingBadge(size) gives.
bool showsMissingBadge(const QPixmap& shown, int size);

}  // namespace platform
