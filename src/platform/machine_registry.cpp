/*
 * Answers registry-style reads from a plain INI file: lookUp joins root name and key path into one
 * normalised key, finds the file and takes the first value with that name in that key. For the
 * system information command only, an installed program stands in when the file is silent. read
 * then rejects what is missing or too long, and the file is found and read afresh on every call.
 */
#include "platform/machine_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace platform {

namespace {

const QLatin1Char keySeparator('\\');

QString rootName(std::uint32_t root)
{
    // Only the local machine root has a name; for any other root, lookUp sees an empty name and
    // reports nothing found.
    return root == MachineRegistry::LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QString();
}

// "HKEY_LOCAL_MACHINE\Software\X\" and " hkey_local_machine\SOFTWARE\X" address the same key.
QString normalisedKey(QString key)
{
    key = key.trimmed();
    while (key.startsWith(keySeparator)) key.remove(0, 1);
    while (key.endsWith(keySeparator)) key.chop(1);
    // Both the section names in the file and the asked key pass through here, so they then compare
    // as plain strings.
    return key.toCaseFolded();
}

QString machineFile()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // The default applies when the variable is unset or empty alike.
    if (dirs.isEmpty()) dirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isRelativePath(dir)) continue;  // invalid under the XDG base directory rules
        const QString path = QDir(dir).filePath(QStringLiteral("vantor3/machine.ini"));
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

bool isComment(const QString& line)
{
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

bool isSection(const QString& line)
{
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// The first value with this name in a section with this key; the file is read line by line, with
// no escapes, quotes or lists, so backslashes in keys and values stay as written.
std::optional<QString> storedValue(const QString& path, const QString& key, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QString text = QString::fromUtf8(file.readAll());
    // A leading byte order mark would otherwise spoil a section header on the first line.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    bool inKey = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || isComment(line)) continue;
        if (isSection(line)) {
            // Each header sets inKey afresh, so a later section repeating the key is read too; the
            // first matching name in the file wins.
            inKey = normalisedKey(line.mid(1, line.size() - 2)) == key;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inKey || equals < 0) continue;
        if (line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            // A line such as `PATH = /usr/bin/x ` yields "/usr/bin/x"; nothing after the '='
            // yields a found empty string.
            return line.mid(equals + 1).trimmed();
        }
    }
    return std::nullopt;
}

bool isSystemInformationCommand(const QString& key, const QString& name)
{
    static const QString commandKey = normalisedKey(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"));
    return key == commandKey && name.compare(QLatin1String("PATH"), Qt::CaseInsensitive) == 0;
}

// Programs that show the machine's hardware and system, then the desktops' system monitors.
std::optional<QString> installedSystemInformationProgram()
{
    static const char* const programs[] = {
        "hardinfo2",           "hardinfo",          "kinfocenter", "gnome-system-monitor",
        "mate-system-monitor", "xfce4-taskmanager", "lxtask",
    };
    for (const char* program : programs) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(program));
        if (!path.isEmpty()) return path;
    }
    return std::nullopt;
}

std::optional<QString> lookUp(std::uint32_t root, const QString& keyPath, const QString& name)
{
    const QString rootText = rootName(root);
    if (rootText.isEmpty()) return std::nullopt;
    const QString key = normalisedKey(rootText + keySeparator + keyPath);
    const QString path = machineFile();
    std::optional<QString> found;
    if (!path.isEmpty()) found = storedValue(path, key, name.trimmed());
    // The fallback runs only when the file gives no value; an empty value in the file counts as
    // given and suppresses it.
    if (!found && isSystemInformationCommand(key, name.trimmed())) {
        found = installedSystemInformationProgram();
    }
    return found;
}

}  // namespace

bool MachineRegistry::read(std::uint32_t root, const QString& keyPath, const QString& valueName,
                           QString& value)
{
    const std::optional<QString> found = lookUp(root, keyPath, valueName);
    // The limit counts UTF-8 bytes, so 1024 ASCII characters pass while 513 two-byte characters
    // (1026 bytes) fail.
    if (!found || found->toUtf8().size() > MaxValueBytes) {
        value.clear();
        return false;
    }
    value = *found;
    return true;
}

}  // namespace platform
