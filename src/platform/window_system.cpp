/*
 * Chooses the window system before Qt starts and names the display once it runs. preferX11()
 * gathers the environment and command line, asks preferredPlatform() for a platform list and
 * writes it into QT_QPA_PLATFORM. displayKey() turns the platform and display into a key fit for
 * names.
 */
#include "platform/window_system.h"

#include <QRegularExpression>
#include <cstring>

namespace platform {

QByteArray preferredPlatform(const WindowSystemEnvironment& environment)
{
    if (!environment.qpaPlatform.isEmpty() || environment.platformArgument) return {};
    if (environment.x11Display.isEmpty()) return {};
    // Qt tries the list in order, so wayland is used only when xcb cannot start.
    return environment.waylandDisplay.isEmpty() ? QByteArrayLiteral("xcb")
                                                : QByteArrayLiteral("xcb;wayland");
}

WindowSystemEnvironment currentWindowSystemEnvironment()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

void preferX11(int argc, char** argv)
{
    WindowSystemEnvironment environment = currentWindowSystemEnvironment();
    for (int i = 1; i < argc; ++i) {
        // Only the flag's presence counts; its value is left to Qt.
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            environment.platformArgument = true;
        }
    }
    const QByteArray platform = preferredPlatform(environment);
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
}

QString displayKey(const QString& platformName, const WindowSystemEnvironment& environment)
{
    QString key;
    if (platformName == QLatin1String("xcb")) {
        key = QString::fromLocal8Bit(environment.x11Display);
        // host:display.screen names one display for every screen
        static const QRegularExpression screen(QStringLiteral("\\.[0-9]+$"));
        const qsizetype colon = key.lastIndexOf(QLatin1Char(':'));
        // The screen suffix is removed only after the last colon, so dots in a host name stay:
        // "unix:0.1" becomes "unix:0", then ":0" below, and "_0" after the last step.
        if (colon >= 0) key = key.left(colon) + key.mid(colon).remove(screen);
        if (key.startsWith(QLatin1String("unix:"))) key.remove(0, 4);
    } else if (platformName.startsWith(QLatin1String("wayland"))) {
        key = QString::fromLocal8Bit(environment.waylandDisplay);
        if (key.isEmpty()) key = QStringLiteral("wayland-0");
    }
    if (key.isEmpty()) key = platformName;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    key.replace(unsafe, QStringLiteral("_"));
    return key;
}

}  // namespace platform
