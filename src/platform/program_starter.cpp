#include "platform/program_starter.h"

#include "platform/command_line.h"
#include "platform/guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace platform {

namespace {

// A launcher's program word as an executable's absolute path, or empty when there is none.
QString findProgram(const QString& word)
{
    if (!word.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(word);
    const QFileInfo info(word);
    return info.isAbsolute() && info.isFile() && info.isExecutable() ? word : QString();
}

bool startInTerminal(const QString& program, const QStringList& arguments, const QString& folder)
{
    const QString terminal = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    if (terminal.isEmpty()) return false;
    return QProcess::startDetached(terminal, QStringList{QStringLiteral("-e"), program} + arguments,
                                   folder);
}

bool startLauncher(const QString& launcherPath)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::read(launcherPath);
    if (!entry || entry->hidden || entry->type != QLatin1String("Application")) return false;
    if (!entry->tryExec.isEmpty() && findProgram(entry->tryExec).isEmpty()) return false;
    std::optional<QStringList> words = entry->execWords(launcherPath);
    if (!words) return false;
    const QString program = findProgram(words->takeFirst());
    if (program.isEmpty()) return false;
    const QString folder = QFileInfo(entry->path).isDir() ? entry->path : QDir::homePath();
    if (entry->terminal) return startInTerminal(program, *words, folder);
    return QProcess::startDetached(program, *words, folder);
}

// The freedesktop MIME associations know when no application opens a type, which a helper such as
// xdg-open cannot tell its caller.
bool openWithDefaultApplication(const QString& file)
{
    GFile* location = g_file_new_for_path(QFile::encodeName(file).constData());
    gchar* uri = g_file_get_uri(location);
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri(uri, nullptr, &error);
    if (error) {
        qCWarning(lcVantor, "cannot open %s: %s", qUtf8Printable(file), error->message);
        g_error_free(error);
    }
    g_free(uri);
    g_object_unref(location);
    return opened;
}

bool startProgram(const CommandLine& command)
{
    const QString folder =
        command.foundOnPath ? QDir::homePath() : QFileInfo(command.file).absolutePath();
    return QProcess::startDetached(command.file, command.arguments, folder);
}

}  // namespace

bool ProgramStarter::start(const QString& commandLine)
{
    const CommandLine command = CommandLine::parse(commandLine);
    switch (command.kind) {
        case CommandKind::Program: return startProgram(command);
        case CommandKind::DesktopLauncher: return startLauncher(command.file);
        case CommandKind::Document: return openWithDefaultApplication(command.file);
        case CommandKind::Nothing: return false;
    }
    return false;
}

}  // namespace platform
