#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QCoreApplication;

namespace platform {

// What lets a started program's first window take the focus: the window manager grants it to a
// window whose startup id carries a time no older than the user's last action. The time is that
// of the latest press or release of a key or mouse button the application received (on X11 the X
// server's own time of the event), watched from watchUserInput() on.
void watchUserInput(QCoreApplication& app);

// A fresh startup id for a program about to start, "<us>-<pid>-<host>-<program>-<n>_TIME<time>"
// (without "_TIME<time>" before the user's first action), or empty where the window system takes
// none: Wayland, where only a token from the compositor would do.
QByteArray newStartupId(const QString& program);

// The environment a started program gets: ours without the startup id and activation token that
// were meant for our own first window, with DESKTOP_STARTUP_ID set to `startupId` when there is
// one. Each entry is "NAME=value".
std::vector<QByteArray> childEnvironment(const char* const* ours, const QByteArray& startupId);

}  // namespace platform
