#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// What decides the window system the program runs on.
struct WindowSystemEnvironment {
    QByteArray qpaPlatform;         // QT_QPA_PLATFORM
    QByteArray x11Display;          // DISPLAY
    QByteArray waylandDisplay;      // WAYLAND_DISPLAY
    bool platformArgument = false;  // -platform on the command line
};

// The windows need X11's placement and stacking (a bar kept above other windows, windows placed
// where they belong, captions in the window manager's title bars), so the program runs on X11,
// under Wayland through XWayland, whenever an X display is there; the user's own choice
// (QT_QPA_PLATFORM or -platform) always wins. Returns the platform list to use, or nothing to
// leave Qt's choice alone. With both displays the native Wayland platform stays as the fallback
// for an X display that cannot be reached.
QByteArray preferredPlatform(const WindowSystemEnvironment& environment);

// Reads the environment and the command line and sets QT_QPA_PLATFORM as preferredPlatform()
// says; call before the application object exists.
void preferX11(int argc, char** argv);

// Names the display the program shows its windows on, for telling running copies apart: the X
// display without its screen number (":0.0" and ":0" are one), the Wayland display, or the
// platform's name ("offscreen"). Only letters, digits, "-", "_" and "." are kept.
QString displayKey(const QString& platformName, const WindowSystemEnvironment& environment);

// The environment as it is now.
WindowSystemEnvironment currentWindowSystemEnvironment();

}  // namespace platform
