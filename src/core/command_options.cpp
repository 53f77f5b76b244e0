#include "core/command_options.h"

#include "platform/autostart.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void print(FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

}  // namespace

bool needsNoWindows(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "--help", "-v", "--version", "--autostart"}) {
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
    QCoreApplication::setApplicationName(QStringLiteral("Vantor III"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTOR_VERSION));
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
    parser.addOptions({myCategories, quickLaunch, autostart});
    parser.process(app);

    CommandOptions options;
    if (parser.isSet(myCategories)) options.request = StartRequest::MyCategories;
    if (parser.isSet(quickLaunch)) options.request = StartRequest::QuickLaunch;
    if (parser.isSet(autostart)) {
        const QString value = parser.value(autostart);
        if (value != QLatin1String("on") && value != QLatin1String("off")) {
            print(stderr, QStringLiteral("--autostart takes on or off, not \"%1\".").arg(value));
            std::exit(1);
        }
        options.autostart = value == QLatin1String("on");
    }
    return options;
}

int setAutostart(bool on)
{
    const QString entry = QDir::toNativeSeparators(platform::Autostart::entryPath());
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
