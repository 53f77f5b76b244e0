/*
 * Turns the command line into a CommandOptions value and carries out the tasks that end without a
 * window: autostart, export, import and clearing the start history. needsNoWindows scans the raw
 * arguments before any Qt application exists. readCommandOptions then parses them with
 * QCommandLineParser and ends the process with code 1 on a bad value or on conflicting tasks. Each
 * task function reports on the standard output or error and returns the process exit code. Store
 * failures arrive as platform::StoreError and become a message and code 1.
 */
#include "core/command_options.h"

#include "core/organiser_file.h"
#include "core/start_history.h"
#include "platform/autostart.h"
#include "platform/settings_store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void print(FILE* stream, const QString& text)
{
    // qPrintable converts the text with the local 8-bit encoding; the newline is added here so
    // that callers pass bare text.
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

// Only one of the tasks that end at once, and --replace only with an import.
void checkOneTask(const CommandOptions& options)
{
    // Each requested task counts 1, so "--export a --import b" gives 2 and ends the process.
    const int tasks = int(options.autostart.has_value()) + int(options.exportFile.has_value())
                      + int(options.importFile.has_value()) + int(options.clearHistory);
    if (tasks > 1) {
        print(stderr, QStringLiteral("--autostart, --export, --import and --clear-history go one "
                                     "at a time."));
        // std::exit ends the process at once with code 1, before any window or store work.
        std::exit(1);
    }
    if (options.replace && !options.importFile) {
        print(stderr, QStringLiteral("--replace goes with --import."));
        std::exit(1);
    }
}

QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

}  // namespace

bool needsNoWindows(int argc, char** argv)
{
    // Runs on the raw arguments, before the parser exists. An argument matches an option exactly
    // or as option=value: "--export=out.json" matches, "--exporter" does not. A single match among
    // all the arguments is enough.
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-v", "--version", "--autostart", "--export",
                                   "--import", "--replace", "--clear-history"}) {
            const size_t length = std::strlen(option);
            if (std::strncmp(argv[i], option, length) == 0
                && (argv[i][length] == '\0' || argv[i][length] == '=')) {
                return true;
            }
        }
    }
    return false;
}

CommandOptions readCommandOptions(QCoreApplication& app)
{
    // Name and version are set before process(), so that --help and --version print them.
    QCoreApplication::setApplicationName(QStringLiteral("Vantor III"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
    // process() below handles --help, --version and unknown options itself and ends the process,
    // so code after it sees only valid options.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Keeps your programs in named categories and starts them with one click. A start while "
        "Vantor III runs brings its window to the front."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption myCategories(QStringLiteral("my-categories"),
                                          QStringLiteral("Open My Categories."));
    const QCommandLineOption quickLaunch(QStringLiteral("quick-launch"),
                                         QStringLiteral("Open the quick launch bar."));
    const QCommandLineOption autostart(
        QStringLiteral("autostart"),
        QStringLiteral("Start Vantor III when you log in (on) or not (off), then end."),
        QStringLiteral("on|off"));
    const QCommandLineOption exportFile(
        QStringLiteral("export"),
        QStringLiteral("Write every category, its places and the options to FILE (- for the "
                       "terminal), then end. The password is not written."),
        QStringLiteral("FILE"));
    const QCommandLineOption importFile(
        QStringLiteral("import"),
        QStringLiteral("Read categories, places and options from FILE written by --export, then "
                       "end. When that would replace a category or place that holds something "
                       "else, nothing is imported unless --replace is given."),
        QStringLiteral("FILE"));
    const QCommandLineOption replace(
        QStringLiteral("replace"),
        QStringLiteral("With --import: replace categories and places that hold something else."));
    const QCommandLineOption clearHistory(
        QStringLiteral("clear-history"),
        QStringLiteral("Forget which programs were started how often, which Find ranks by, then "
                       "end."));
    parser.addOptions(
        {myCategories, quickLaunch, autostart, exportFile, importFile, replace, clearHistory});
    parser.process(app);

    CommandOptions options;
    // Both flags may be given; the later check wins, so "--my-categories --quick-launch" asks for
    // QuickLaunch.
    if (parser.isSet(myCategories)) options.request = StartRequest::MyCategories;
    if (parser.isSet(quickLaunch)) options.request = StartRequest::QuickLaunch;
    if (parser.isSet(autostart)) {
        const QString value = parser.value(autostart);
        // Only lower-case on and off are accepted; "On" is refused with code 1.
        if (value != QLatin1String("on") && value != QLatin1String("off")) {
            print(stderr, QStringLiteral("--autostart takes on or off, not \"%1\".").arg(value));
            std::exit(1);
        }
        options.autostart = value == QLatin1String("on");
    }
    if (parser.isSet(exportFile)) options.exportFile = parser.value(exportFile);
    if (parser.isSet(importFile)) options.importFile = parser.value(importFile);
    options.replace = parser.isSet(replace);
    options.clearHistory = parser.isSet(clearHistory);
    // Conflicts are checked only after every option is read, so the result does not depend on the
    // order of the arguments.
    checkOneTask(options);
    return options;
}

int setAutostart(bool on)
{
    // The entry path is taken before the change, so that a failure message can name it too.
    const QString entry = QDir::toNativeSeparators(platform::Autostart::entryPath());
    // turnOn and turnOff return empty text on success and a description of the failure otherwise.
    const QString failure =
        on ? platform::Autostart::turnOn(QCoreApplication::applicationFilePath())
           : platform::Autostart::turnOff();
    if (!failure.isEmpty()) {
        print(stderr, QStringLiteral("Could not change %1: %2").arg(entry, failure));
        return 1;
    }
    print(stdout, on ? QStringLiteral("Vantor III will start when you log in (%1).").arg(entry)
                     : QStringLiteral("Vantor III will not start when you log in."));
    return 0;
}

int exportOrganiserCommand(const QString& path)
{
    QByteArray text;
    try {
        // The whole organiser is built in memory before anything is written, so a store that
        // cannot be read leaves no partial file behind.
        text = exportOrganiser();
    } catch (const platform::StoreError& error) {
        print(stderr,
              QStringLiteral("Nothing was exported: the settings store cannot be read (%1).")
                  .arg(QString::fromUtf8(error.what())));
        return 1;
    }
    if (path == QLatin1String("-")) {
        // For "-" the bytes go to the standard output unchanged, and the exit code follows whether
        // flushing succeeds.
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // Returns empty text on success and the reason for the failure otherwise.
    const QString failure = writeOrganiserFile(path, text);
    if (!failure.isEmpty()) {
        print(stderr,
              QStringLiteral("Nothing was exported to %1: %2.").arg(shownPath(path), failure));
        return 1;
    }
    print(stdout, QStringLiteral("Exported the organiser to %1 (without the password).")
                      .arg(shownPath(path)));
    return 0;
}

int importOrganiserCommand(const QString& path, bool replace)
{
    // A missing, oversized or unreadable file is reported with its problem before the store is
    // touched.
    const OrganiserFileText file = readOrganiserFile(path);
    if (!file.text) {
        print(
            stderr,
            QStringLiteral("Nothing was imported from %1: %2.").arg(shownPath(path), file.problem));
        return 1;
    }
    OrganiserImport result;
    try {
        result =
            importOrganiser(*file.text, replace ? ReplaceRule::anything() : ReplaceRule::nothing());
    } catch (const platform::StoreError& error) {
        print(stderr, QStringLiteral("Nothing was imported from %1: the settings store cannot be "
                                     "written (%2).")
                          .arg(shownPath(path), QString::fromUtf8(error.what())));
        return 1;
    }
    // Refused carries a reason found while reading the file, and WouldReplace carries the entries
    // that would be overwritten; in both cases nothing was written.
    switch (result.outcome) {
        case OrganiserImport::Outcome::Imported:
            print(stdout, QStringLiteral("From %1:\n%2").arg(shownPath(path), result.report()));
            return 0;
        case OrganiserImport::Outcome::Refused:
            print(stderr, QStringLiteral("Nothing was imported from %1: %2.")
                              .arg(shownPath(path), result.reason));
            return 1;
        case OrganiserImport::Outcome::WouldReplace:
            print(stderr, QStringLiteral("Nothing was imported from %1: it would replace what "
                                         "this computer holds in %2. To replace them, import "
                                         "again with --replace.")
                              .arg(shownPath(path), describeEntries(result.entries)));
            return 1;
    }
    // Reached only for an outcome value outside the three cases, which counts as a failure.
    return 1;
}

int clearHistoryCommand()
{
    try {
        // A store failure is caught here, so the command ends with a message and code 1 rather
        // than an uncaught exception.
        clearStartHistory();
    } catch (const platform::StoreError& error) {
        print(stderr, QStringLiteral("Could not clear the start history: %1")
                          .arg(QString::fromUtf8(error.what())));
        return 1;
    }
    print(stdout, QStringLiteral("The start history is cleared."));
    return 0;
}
