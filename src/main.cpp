/*
 * Starts the program. Commands that need no window run on a QCoreApplication and exit with their
 * result. Otherwise it builds the GUI application and claims the single running copy for this
 * display. A later start hands its request word over and exits, while the first start listens for
 * such words and shows the splash.
 */
#include "core/command_options.h"
#include "core/splash.h"
#include "core/start_request.h"
#include "platform/application.h"
#include "platform/single_instance.h"
#include "platform/window_system.h"

#include <QApplication>
#include <cstdio>

namespace {

int runWithoutWindows(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const CommandOptions options = readCommandOptions(app);
    // Only the first command present runs, in this order.
    if (options.autostart) return setAutostart(*options.autostart);
    if (options.exportFile) return exportOrganiserCommand(*options.exportFile);
    if (options.importFile) return importOrganiserCommand(*options.importFile, options.replace);
    if (options.clearHistory) return clearHistoryCommand();
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (needsNoWindows(argc, argv)) return runWithoutWindows(argc, argv);
    // This must come before QApplication, which picks its platform when it is constructed.
    platform::preferX11(argc, argv);
    QApplication app(argc, argv);
    const CommandOptions options = readCommandOptions(app);
    platform::initApplication(app);

    // One copy per user and display: a later start hands its request over and ends.
    platform::SingleInstance instance(platform::displayKey(
        QGuiApplication::platformName(), platform::currentWindowSystemEnvironment()));
    // The key is built from the platform name and the window-system environment, so each display
    // gets its own copy.
    switch (instance.claim(wordOf(options.request))) {
        case platform::SingleInstance::Claim::HandedOver: return 0;
        case platform::SingleInstance::Claim::NoAnswer:
            std::fputs("Vantor III is running but does not answer.\n", stderr);
            return 1;
        case platform::SingleInstance::Claim::Running: break;
    }
    // Words that name no request are ignored.
    QObject::connect(&instance, &platform::SingleInstance::requested, [](const QString& word) {
        if (const auto request = requestFromWord(word)) bringForward(*request);
    });

    platform::Forms::get<Splash>();
    // Usual needs no call here. Other requests wait in bringForward until the splash is gone.
    if (options.request != StartRequest::Usual) bringForward(options.request);
    return app.exec();
}
