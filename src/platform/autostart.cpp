/*
 * Keeps the user's XDG autostart entry. It writes the entry in one step, reads it back to tell
 * whether it is on, and removes it.
 */
#include "platform/autostart.h"

#include "platform/desktop_shortcut.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

QString entryText(const QString& program)
{
    // Only Exec varies: DesktopShortcut::execValue quotes the program as the single command word.
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Vantor III\n"
               "Comment=Keep your programs in named categories and start them with one "
               "click\n"
               "Exec=%1\n"
               "Icon=org.example.VantorIII\n"
               "Terminal=false\n"
               "X-GNOME-Autostart-enabled=true\n")
        .arg(DesktopShortcut::execValue({program}));
}

}  // namespace

QString Autostart::entryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/autostart/vantor3.desktop");
}

bool Autostart::isOn()
{
    // Reading is capped at 64 KiB. A missing, unreadable or empty file counts as off.
    const QByteArray text = readRegularFile(entryPath(), 64 * 1024).value_or(QByteArray());
    if (text.isEmpty()) return false;
    for (const QByteArray& line : text.split('\n')) {
        // Spaces are stripped, so "Hidden = true" matches, but the match is case-sensitive:
        // "Hidden=True" still counts as on.
        if (line.trimmed().replace(' ', "") == "Hidden=true") return false;
    }
    return true;
}

QString Autostart::turnOn(const QString& program)
{
    const QString path = entryPath();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return QStringLiteral("cannot make the folder %1").arg(QFileInfo(path).path());
    }
    // QSaveFile replaces the entry only on commit, so a failed write leaves the earlier entry as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryText(program).toUtf8()) < 0
        || !file.commit()) {
        return file.errorString();
    }
    return {};
}

QString Autostart::turnOff()
{
    QFile file(entryPath());
    // A missing file counts as success.
    if (!file.exists() || file.remove()) return {};
    return file.errorString();
}

}  // namespace platform
