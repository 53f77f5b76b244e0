#include "platform/program_starter.h"

#include "platform/command_line.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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
        case CommandKind::Document:
            return QDesktopServices::openUrl(QUrl::fromLocalFile(command.file));
        case CommandKind::Nothing: return false;
    }
    return false;
}

}  // namespace platform
