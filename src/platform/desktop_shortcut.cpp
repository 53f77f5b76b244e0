#include "platform/desktop_shortcut.h"

#include "platform/command_line.h"
#include "platform/program_starter.h"
#include "platform/shell_icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace platform {

namespace {

constexpr int kMaxStemBytes = 200;  // room for " (nnn).desktop" within a file name's 255 bytes
constexpr int kMaxTries = 999;

// The marks that turn text right to left and back: in a file name they make "txt.exe" read as
// "exe.txt".
bool isBidiControl(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E)
           || (u >= 0x2066 && u <= 0x2069);
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

// Cuts the text to at most `bytes` bytes of UTF-8 without splitting a character.
QString cutToBytes(QString text, int bytes)
{
    while (text.toUtf8().size() > bytes) {
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return text;
}

// What the shortcut's launcher says: it starts what a click on the place starts, as a click starts
// it.
struct LauncherKeys {
    QStringList exec;  // the program as an absolute path (or a bare word), then its arguments
    QString path;
    QString tryExec;
    bool terminal = false;
};

// A launcher's own keys come along, and its program as the starter finds it; a launcher whose
// program is not there now keeps its Exec, which may work later.
std::optional<LauncherKeys> keysOfLauncher(const QString& launcher)
{
    const StartPlan plan = ProgramStarter::plan(launcher);
    const std::optional<DesktopEntry> entry = DesktopEntry::read(launcher);
    if (!entry) return std::nullopt;
    LauncherKeys keys;
    keys.path = entry->path;
    keys.tryExec = entry->tryExec;
    keys.terminal = entry->terminal;
    if (plan.outcome.starts()) {
        keys.exec = QStringList{plan.program} + plan.arguments;
        return keys;
    }
    const std::optional<QStringList> words = entry->execWords(launcher);
    if (!words) return std::nullopt;
    keys.exec = *words;
    return keys;
}

// A program that is not there now may be there later: the line as it reads, its program made
// absolute. A relative path, which never starts from a place, gives no shortcut.
std::optional<LauncherKeys> keysOfMissing(const QString& commandLine)
{
    std::optional<QStringList> words = splitShellWords(commandLine);
    if (!words || words->isEmpty()) return std::nullopt;
    QString& program = words->first();
    if (program.startsWith(QLatin1String("~/"))) program = QDir::homePath() + program.mid(1);
    if (program.contains(QLatin1Char('/')) && !QDir::isAbsolutePath(program)) return std::nullopt;
    LauncherKeys keys;
    keys.exec = *words;
    return keys;
}

std::optional<LauncherKeys> launcherKeys(const QString& commandLine)
{
    const CommandLine command = CommandLine::parse(commandLine);
    switch (command.kind) {
        case CommandKind::Program: {
            const StartPlan plan = ProgramStarter::plan(commandLine);
            LauncherKeys keys;
            keys.exec = QStringList{plan.program} + plan.arguments;
            keys.path = plan.folder;
            return keys;
        }
        case CommandKind::DesktopLauncher: return keysOfLauncher(command.file);
        case CommandKind::Document: {
            LauncherKeys keys;
            keys.exec = QStringList{QStringLiteral("xdg-open"), command.file};
            return keys;
        }
        case CommandKind::Nothing: break;
    }
    return keysOfMissing(commandLine);
}

bool needsQuotes(const QString& word)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (word.isEmpty()) return true;
    for (QChar c : word) {
        if (reserved.contains(c) || isControl(c)) return true;
    }
    return false;
}

QString quoteWord(const QString& word)
{
    QString text = word;
    text.replace(QLatin1Char('%'), QLatin1String("%%"));
    if (!needsQuotes(word)) return text;
    QString quoted = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString line(const QString& key, const QString& value)
{
    return key + QLatin1Char('=') + value + QLatin1Char('\n');
}

QByteArray launcherText(const QString& title, const LauncherKeys& keys, const QString& icon)
{
    QString text = QStringLiteral("[Desktop Entry]\nVersion=1.0\nType=Application\n");
    text += line(QStringLiteral("Name"), DesktopShortcut::escapeValue(title));
    text += line(QStringLiteral("Exec"), DesktopShortcut::execValue(keys.exec));
    if (!keys.tryExec.isEmpty())
        text += line(QStringLiteral("TryExec"), DesktopShortcut::escapeValue(keys.tryExec));
    if (!keys.path.isEmpty())
        text += line(QStringLiteral("Path"), DesktopShortcut::escapeValue(keys.path));
    if (!icon.isEmpty()) text += line(QStringLiteral("Icon"), DesktopShortcut::escapeValue(icon));
    text += line(QStringLiteral("Terminal"),
                 keys.terminal ? QStringLiteral("true") : QStringLiteral("false"));
    return text.toUtf8();
}

// Creates the file under the first free name; never opens one that exists (nor a link).
std::optional<QString> writeNewFile(const QString& folder, const QString& stem,
                                    const QByteArray& content, QString& failure)
{
    for (int n = 1; n <= kMaxTries; ++n) {
        const QString name = n == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem).arg(n);
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".desktop"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo(file.fileName()).exists() || QFileInfo(file.fileName()).isSymLink())
                continue;
            failure = file.errorString();
            return std::nullopt;
        }
        const bool written = file.write(content) == content.size() && file.flush();
        file.close();
        const bool executable =
            written
            && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                   | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                   | QFile::ExeOther);
        if (!executable) {
            failure = file.errorString();
            file.remove();
            return std::nullopt;
        }
        return file.fileName();
    }
    failure = QStringLiteral("every name for the shortcut is taken");
    return std::nullopt;
}

// Desktops that ask before starting an unknown launcher take this mark as the user's consent.
void markTrusted(const QString& file)
{
    const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
    if (gio.isEmpty()) return;
    // Without a metadata service (no gvfs) gio says so; that is no concern of the user's.
    QProcess gioSet;
    gioSet.setProgram(gio);
    gioSet.setArguments(
        {QStringLiteral("set"), file, QStringLiteral("metadata::trusted"), QStringLiteral("true")});
    gioSet.setStandardOutputFile(QProcess::nullDevice());
    gioSet.setStandardErrorFile(QProcess::nullDevice());
    gioSet.startDetached();
}

}  // namespace

QString DesktopShortcut::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString DesktopShortcut::fileStem(const QString& title)
{
    QString stem;
    for (QChar c : title) {
        if (isBidiControl(c)) continue;
        if (c == QLatin1Char('/') || isControl(c)) {
            stem += QLatin1Char('_');
        } else if (c == QLatin1Char('.') && stem.endsWith(QLatin1Char('.'))) {
            continue;  // no ".." anywhere
        } else {
            stem += c;
        }
    }
    // A leading dot would hide the file; blanks at either end are easy to miss.
    while (stem.startsWith(QLatin1Char('.')) || stem.startsWith(QLatin1Char(' ')))
        stem.remove(0, 1);
    stem = cutToBytes(stem.trimmed(), kMaxStemBytes).trimmed();
    return stem.isEmpty() ? QStringLiteral("Program") : stem;
}

QString DesktopShortcut::escapeValue(const QString& value)
{
    QString escaped;
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar c = value[at];
        switch (c.unicode()) {
            case '\\': escaped += QLatin1String("\\\\"); break;
            case '\n': escaped += QLatin1String("\\n"); break;
            case '\t': escaped += QLatin1String("\\t"); break;
            case '\r': escaped += QLatin1String("\\r"); break;
            case ' ': escaped += at == 0 ? QLatin1String("\\s") : QLatin1String(" "); break;
            default:
                if (!isControl(c)) escaped += c;  // other control characters have no escape
                break;
        }
    }
    return escaped;
}

QString DesktopShortcut::execValue(const QStringList& words)
{
    QStringList quoted;
    for (const QString& word : words) quoted << quoteWord(word);
    return escapeValue(quoted.join(QLatin1Char(' ')));
}

DesktopShortcut::Result DesktopShortcut::create(const QString& title, const QString& commandLine)
{
    const std::optional<LauncherKeys> keys = launcherKeys(commandLine);
    if (!keys) return {{}, QStringLiteral("the command line names nothing to start")};
    const QString desktop = folder();
    if (desktop.isEmpty() || !QDir().mkpath(desktop)) {
        return {{}, QStringLiteral("the desktop folder cannot be made: ") + desktop};
    }
    QString failure;
    const std::optional<QString> file =
        writeNewFile(desktop, fileStem(title),
                     launcherText(title, *keys, ShellIcons::iconName(commandLine)), failure);
    if (!file) return {{}, failure};
    markTrusted(*file);
    return {*file, {}};
}

}  // namespace platform
