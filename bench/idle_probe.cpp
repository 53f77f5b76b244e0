// Idle probe: the CPU time the whole process uses while it idles with the main menu on screen (its
// clock ticking) and the quick launch bar open without its function panel (reloading its twenty
// icons every 2 s), as a share of one core.
//   idle_probe [seconds]      default 60
#include "core/category_keys.h"
#include "core/options.h"
#include "core/splash.h"
#include "platform/application.h"
#include "platform/form.h"
#include "platform/settings_store.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini.h"

#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A returning user with one category of twenty programs, the bar without its function panel.
void fillStore()
{
    Options::FirstTime.save(QStringLiteral("False"));
    Options::ShowFunctionPanel.save(QStringLiteral("0"));
    const QString name = QStringLiteral("Idle Tools");
    SaveSetting(kAppName, kCategoriesSection, categoryNameKey(1), name);
    const QStringList programs =
        QDir(QStringLiteral("/usr/bin")).entryList(QDir::Files, QDir::Name);
    for (int i = 0; i < kPlaceCount; ++i) {
        const QString path = QStringLiteral("/usr/bin/") + programs.value(i);
        writePlace(MakeCategoryKey(name), i + 1, {path, programs.value(i), {}});
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 60;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    platform::initApplication(app);
    fillStore();

    // The program's own start: the splash brings up My Programs (hidden) and the main menu.
    platform::Forms::get<Splash>();
    QTimer::singleShot(3000, [] {
        Form3& myPrograms = platform::Forms::get<Form3>();
        myPrograms.ProgramName = MakeCategoryKey(QStringLiteral("Idle Tools"));
        myPrograms.Form_Activate();
        platform::Forms::get<Mini>().show();
    });
    double cpuStart = 0;
    QElapsedTimer wall;
    // Two seconds more for the windows to settle before the measurement.
    QTimer::singleShot(5000, [&] {
        if (!platform::Forms::isVisible<Form1>() || !platform::Forms::isVisible<Mini>()) {
            std::fprintf(stderr, "the main menu or the bar is not on screen\n");
            std::exit(1);
        }
        cpuStart = cpuSeconds();
        wall.start();
        QTimer::singleShot(seconds * 1000, [&] {
            const double cpu = cpuSeconds() - cpuStart;
            const double elapsed = double(wall.elapsed()) / 1000.0;
            std::printf(
                "idle %.1f s, main menu and bar without function panel (platform %s): "
                "%.1f ms CPU = %.3f%% of one core (goal under 0.2%%)\n",
                elapsed, qPrintable(QGuiApplication::platformName()), cpu * 1000.0,
                100.0 * cpu / elapsed);
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
    return app.exec();
}
