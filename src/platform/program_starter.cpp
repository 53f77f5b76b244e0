#include "platform/program_starter.h"

#include "platform/command_line.h"
#include "platform/guard.h"
#include "platform/library_lookup.h"
#include "platform/process_spawn.h"
#include "platform/startup_notification.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

// GLib names a struct member "signals", which Qt defines as a keyword. Only GIO's types are used
// from the header: its functions are looked up when the first document opens.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

namespace platform {

namespace {

int handedOverCount = 0;

using Problem = StartOutcome::Problem;

StartOutcome failure(Problem problem, const QString& reason, const QString& missing = {})
{
    StartOutcome outcome;
    outcome.problem = problem;
    outcome.missing = missing;
    outcome.reason = reason;
    return outcome;
}

StartPlan refused(Problem problem, const QString& reason, const QString& missing = {})
{
    StartPlan plan;
    plan.outcome = failure(problem, reason, missing);
    return plan;
}

StartPlan run(const QString& program, const QStringList& arguments, const QString& folder)
{
    StartPlan plan;
    plan.program = program;
    plan.arguments = arguments;
    plan.folder = folder;
    return plan;
}

// A launcher's program word as an executable's absolute path, or empty when there is none.
QString findProgram(const QString& word)
{
    if (!word.contains(QLatin1Char('/'))) return QStandardPaths::findExecutable(word);
    const QFileInfo info(word);
    return info.isAbsolute() && info.isFile() && info.isExecutable() ? word : QString();
}

QString terminalEmulator()
{
    return QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
}

// The Exec of the launcher's action `actionId`, or nothing when it has no such action.
std::optional<QString> actionExec(const DesktopEntry& entry, const QString& actionId)
{
    for (const DesktopAction& action : entry.actions) {
        if (action.id == actionId) return action.exec;
    }
    return std::nullopt;
}

// Reads the launcher, and runs its Exec, or the Exec of its action `actionId` when one is named.
StartPlan readLauncher(const QString& launcherPath, const QString& actionId = {})
{
    std::optional<DesktopEntry> entry = DesktopEntry::read(launcherPath);
    if (!entry) {
        return refused(Problem::NotStartable,
                       QStringLiteral("the launcher cannot be read: ") + launcherPath);
    }
    if (!actionId.isEmpty()) {
        const std::optional<QString> exec = actionExec(*entry, actionId);
        if (!exec) {
            return refused(
                Problem::NotStartable,
                QStringLiteral("the launcher has no action %1: %2").arg(actionId, launcherPath));
        }
        entry->exec = *exec;
    }
    if (entry->hidden || entry->type != QLatin1String("Application")) {
        return refused(Problem::NotStartable, QStringLiteral("the launcher is hidden or starts no "
                                                             "application: ")
                                                  + launcherPath);
    }
    if (!entry->tryExec.isEmpty() && findProgram(entry->tryExec).isEmpty()) {
        return refused(
            Problem::Missing,
            QStringLiteral("the launcher's TryExec program is missing: ") + entry->tryExec,
            entry->tryExec);
    }
    std::optional<QStringList> words = entry->execWords(launcherPath);
    if (!words) {
        return refused(Problem::NotStartable,
                       QStringLiteral("the launcher's Exec cannot be read: ") + launcherPath);
    }
    const QString word = words->takeFirst();
    const QString program = findProgram(word);
    if (program.isEmpty()) {
        return refused(Problem::Missing,
                       QStringLiteral("the launcher's program is missing: ") + word, word);
    }
    if (entry->terminal && terminalEmulator().isEmpty()) {
        return refused(Problem::Missing, QStringLiteral("no terminal emulator for the launcher"),
                       QStringLiteral("x-terminal-emulator"));
    }
    StartPlan plan =
        run(program, *words, QFileInfo(entry->path).isDir() ? entry->path : QDir::homePath());
    plan.terminal = entry->terminal;
    plan.launcher = *entry;
    return plan;
}

// What is missing for a launcher is named by the launcher, not the place's line.
StartPlan launcherPlan(const QString& launcherPath, const QString& actionId = {})
{
    StartPlan plan = readLauncher(launcherPath, actionId);
    if (plan.outcome.problem == Problem::Missing) plan.outcome.launcher = launcherPath;
    return plan;
}

// What opens documents, from GIO loaded at the first document: GIO brings GObject, libmount,
// libblkid and libselinux with it, over a megabyte that a start which opens no document never
// needs.
struct Gio {
    decltype(&g_file_new_for_path) fileForPath = nullptr;
    decltype(&g_file_get_uri) fileUri = nullptr;
    decltype(&g_file_query_default_handler) defaultHandler = nullptr;
    decltype(&g_app_info_launch_default_for_uri) launchDefault = nullptr;
    decltype(&g_object_unref) unref = nullptr;
    decltype(&g_error_free) freeError = nullptr;
    decltype(&g_free) free = nullptr;
    decltype(&g_strdup) copy = nullptr;
    decltype(&g_object_new) newObject = nullptr;
    decltype(&g_type_register_static_simple) registerType = nullptr;
    decltype(&g_app_launch_context_get_type) launchContextType = nullptr;
    decltype(&g_app_launch_context_unsetenv) unsetLaunchVariable = nullptr;
    decltype(&g_app_info_get_executable) executable = nullptr;
    QString problem;  // why GIO cannot be used; empty when it can
};

Gio loadGio()
{
    Gio gio;
    QLibrary library(QStringLiteral("gio-2.0"), 0);
    // The library stays loaded for the rest of the process: QLibrary unloads only when asked.
    const bool complete =
        library.load() && resolve(library, "g_file_new_for_path", gio.fileForPath)
        && resolve(library, "g_file_get_uri", gio.fileUri)
        && resolve(library, "g_file_query_default_handler", gio.defaultHandler)
        && resolve(library, "g_app_info_launch_default_for_uri", gio.launchDefault)
        && resolve(library, "g_object_unref", gio.unref)
        && resolve(library, "g_error_free", gio.freeError) && resolve(library, "g_free", gio.free)
        && resolve(library, "g_strdup", gio.copy) && resolve(library, "g_object_new", gio.newObject)
        && resolve(library, "g_type_register_static_simple", gio.registerType)
        && resolve(library, "g_app_launch_context_get_type", gio.launchContextType)
        && resolve(library, "g_app_launch_context_unsetenv", gio.unsetLaunchVariable)
        && resolve(library, "g_app_info_get_executable", gio.executable);
    if (!complete) gio.problem = QStringLiteral("GIO cannot be used: ") + library.errorString();
    return gio;
}

const Gio& loadedGio()
{
    static const Gio loaded = loadGio();
    return loaded;
}

QString errorText(const Gio& gio, GError* error)
{
    if (!error) return {};
    const QString text = QString::fromUtf8(error->message);
    gio.freeError(error);
    return text;
}

// Asked the way GIO's own launch asks, so that the check and the start agree.
StartPlan documentPlan(const QString& file)
{
    const Gio& gio = loadedGio();
    if (!gio.problem.isEmpty()) return refused(Problem::NoApplication, gio.problem);
    GFile* location = gio.fileForPath(QFile::encodeName(file).constData());
    GError* error = nullptr;
    GAppInfo* application = gio.defaultHandler(location, nullptr, &error);
    gio.unref(location);
    if (!application) {
        return refused(
            Problem::NoApplication,
            QStringLiteral("no application opens %1: %2").arg(file, errorText(gio, error)));
    }
    gio.unref(application);
    StartPlan plan;
    plan.mode = StartPlan::Mode::Open;
    plan.program = file;
    return plan;
}

StartPlan programPlan(const CommandLine& command)
{
    return run(command.file, command.arguments,
               command.foundOnPath ? QDir::homePath() : QFileInfo(command.file).absolutePath());
}

SpawnRequest spawnRequest(const StartPlan& plan)
{
    SpawnRequest request;
    if (plan.terminal) {
        request.program = terminalEmulator();
        request.arguments = QStringList{QStringLiteral("-e"), plan.program} + plan.arguments;
    } else {
        request.program = plan.program;
        request.arguments = plan.arguments;
    }
    request.folder = plan.folder;
    const bool takesStartupId = !plan.launcher || plan.launcher->startupNotify;
    request.environment =
        childEnvironment(environ, takesStartupId ? newStartupId(plan.program) : QByteArray());
    return request;
}

StartOutcome runProcess(const StartPlan& plan)
{
    const int error = spawnDetached(spawnRequest(plan));
    if (error == 0) return {};
    return failure(Problem::Failed,
                   plan.program + QStringLiteral(": execv: ") + qt_error_string(error));
}

// GIO asks a launch context of this type for a startup id only for an application whose launcher
// takes one, and hands the id on in the environment or, to an application started over D-Bus, in
// its platform data.
char* launchContextStartupId(GAppLaunchContext*, GAppInfo* application, GList*)
{
    const Gio& gio = loadedGio();
    const QByteArray id = newStartupId(QString::fromUtf8(gio.executable(application)));
    return id.isEmpty() ? nullptr : gio.copy(id.constData());
}

void initLaunchContextClass(gpointer type, gpointer)
{
    static_cast<GAppLaunchContextClass*>(type)->get_startup_notify_id = launchContextStartupId;
}

GType launchContextType(const Gio& gio)
{
    static const GType type = gio.registerType(
        gio.launchContextType(), "VantorLaunchContext", sizeof(GAppLaunchContextClass),
        initLaunchContextClass, sizeof(GAppLaunchContext), nullptr, GTypeFlags(0));
    return type;
}

// Our own startup id and activation token were meant for our first window, not the application's.
GAppLaunchContext* newLaunchContext(const Gio& gio)
{
    auto* context = static_cast<GAppLaunchContext*>(gio.newObject(launchContextType(gio), nullptr));
    gio.unsetLaunchVariable(context, "DESKTOP_STARTUP_ID");
    gio.unsetLaunchVariable(context, "XDG_ACTIVATION_TOKEN");
    return context;
}

StartOutcome openWithDefaultApplication(const QString& file)
{
    const Gio& gio = loadedGio();
    if (!gio.problem.isEmpty()) return failure(Problem::Failed, gio.problem);
    GFile* location = gio.fileForPath(QFile::encodeName(file).constData());
    gchar* uri = gio.fileUri(location);
    GAppLaunchContext* context = newLaunchContext(gio);
    GError* error = nullptr;
    const bool opened = gio.launchDefault(uri, context, &error);
    StartOutcome outcome;
    if (!opened) {
        outcome = failure(Problem::Failed,
                          QStringLiteral("cannot open %1: %2").arg(file, errorText(gio, error)));
    }
    gio.unref(context);
    gio.free(uri);
    gio.unref(location);
    return outcome;
}

// The folder that holds `path`, or the nearest one above it that exists when it is gone too.
QString nearestFolderOf(const QString& path)
{
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath()) {
        folder = QFileInfo(folder).absolutePath();
    }
    return folder;
}

QStringList pathFolders()
{
    QStringList folders;
    const QStringList entries =
        QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        if (QDir::isAbsolutePath(entry)) folders << QDir::cleanPath(entry);
    }
    return folders;
}

// Where a path or a word that a line names is looked for.
QStringList foldersOfName(const QString& name)
{
    if (name.isEmpty()) return {};
    if (!name.contains(QLatin1Char('/'))) return pathFolders();
    return QDir::isAbsolutePath(name) ? QStringList{nearestFolderOf(name)} : QStringList{};
}

}  // namespace

QStringList ProgramStarter::foldersOf(const QString& commandLine)
{
    const CommandLine command = CommandLine::parse(commandLine);
    QStringList folders = foldersOfName(command.missing);
    if (command.foundOnPath) folders << pathFolders();
    if (!command.file.isEmpty()) folders << nearestFolderOf(command.file);
    if (command.kind == CommandKind::DesktopLauncher) {
        const StartPlan launched = readLauncher(command.file);
        if (!launched.program.isEmpty()) folders << nearestFolderOf(launched.program);
        folders << foldersOfName(launched.outcome.missing);
    }
    folders.removeDuplicates();
    return folders;
}

StartPlan ProgramStarter::plan(const QString& commandLine)
{
    const CommandLine command = CommandLine::parse(commandLine);
    switch (command.kind) {
        case CommandKind::Program: return programPlan(command);
        case CommandKind::DesktopLauncher: return launcherPlan(command.file);
        case CommandKind::Document: return documentPlan(command.file);
        case CommandKind::Nothing: break;
    }
    if (command.why.isEmpty()) return refused(Problem::Empty, {});
    const Problem problem = command.missing.isEmpty() ? Problem::NotStartable : Problem::Missing;
    const QString reason = command.missing.isEmpty()
                               ? command.why
                               : command.why + QStringLiteral(": ") + command.missing;
    return refused(problem, reason, command.missing);
}

StartOutcome ProgramStarter::check(const QString& commandLine)
{
    return plan(commandLine).outcome;
}

namespace {

// Hands a plan to the system; `what` names it in the log.
StartOutcome startPlanned(const StartPlan& planned, const QString& what)
{
    StartOutcome outcome = planned.outcome;
    if (outcome.starts()) {
        ++handedOverCount;
        outcome = planned.mode == StartPlan::Mode::Open
                      ? openWithDefaultApplication(planned.program)
                      : runProcess(planned);
    }
    if (outcome.broken()) {
        qCWarning(lcVantor, "cannot start %s: %s", qUtf8Printable(what),
                  qUtf8Printable(outcome.reason));
    }
    return outcome;
}

}  // namespace

StartOutcome ProgramStarter::start(const QString& commandLine)
{
    return startPlanned(plan(commandLine), commandLine);
}

StartOutcome ProgramStarter::startAction(const QString& launcherPath, const QString& actionId)
{
    return startPlanned(launcherPlan(launcherPath, actionId),
                        QStringLiteral("%1 (action %2)").arg(launcherPath, actionId));
}

int ProgramStarter::handedOver()
{
    return handedOverCount;
}

}  // namespace platform
