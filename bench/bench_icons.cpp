// Twenty shell icon look-ups beside Qt's own file icon provider for the same files, cold and warm.
// Cold means our cache is cleared and so is Qt's pixmap cache; Qt's icon-theme index stays
// loaded for both. Set VANTOR_ICON_SHEET=<file.png> to also write both sets of icons side by side
// (ours on top) for a look.
#include "platform/application.h"
#include "platform/shell_icons.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QPainter>
#include <QPixmapCache>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Caps the sample list and sets the sheet's width: 20 files at 40 pixels each make an
// 800-pixel-wide sheet.
constexpr int IconCount = 20;

// Keeps the candidates in the order given and silently drops those that do not exist, so the
// result may be shorter than the list passed in.
QStringList existing(const QStringList& candidates)
{
    QStringList found;
    for (const QString& path : candidates) {
        if (QFileInfo::exists(path)) found << path;
    }
    return found;
}

// Ten programs and ten documents and folders that a Debian desktop has, topped up from /usr/bin.
QStringList sampleFiles()
{
    QStringList files =
        existing({"/usr/bin/ls", "/usr/bin/python3", "/usr/bin/vim", "/usr/bin/cmake",
                  "/usr/bin/git", "/usr/bin/bash", "/usr/bin/gzexe", "/usr/bin/display-im6.q16",
                  "/usr/bin/xdotool", "/usr/bin/convert"});
    files << existing({"/etc/passwd", "/usr/share/gitweb/static/git-logo.png",
                       "/usr/share/xml/iso-codes/iso_639-2.xml", "/usr/share/doc/gzip/README.gz",
                       "/usr/share/applications/vim.desktop",
                       "/usr/share/icons/Adwaita/index.theme", "/usr/share", "/usr/include/stdio.h",
                       "/usr/share/doc/zstd/README.md.gz", "/etc/os-release"});
    // Only fills the gap left by missing named files: if 14 of the 20 exist, the loop appends the
    // first 6 file names listed in /usr/bin.
    const QStringList more = QDir(QStringLiteral("/usr/bin")).entryList(QDir::Files);
    for (qsizetype at = 0; files.size() < IconCount && at < more.size(); ++at) {
        files << QStringLiteral("/usr/bin/") + more[at];
    }
    // The list can still hold fewer than 20 files if /usr/bin has too few, and every count and
    // label below follows its real size.
    return files.mid(0, IconCount);
}

const QStringList& files()
{
    // Built once on first use, so every benchmark and the sheet see the same files, and main's
    // first call keeps the directory scan out of the timings.
    static const QStringList list = sampleFiles();
    return list;
}

void lookUpShellIcons()
{
    for (const QString& file : files()) benchmark::DoNotOptimize(platform::ShellIcons::large(file));
}

void lookUpProviderIcons(const QFileIconProvider& provider)
{
    for (const QString& file : files()) {
        benchmark::DoNotOptimize(provider.icon(QFileInfo(file)).pixmap(32));
    }
}

// The cache clears run with timing paused, so each timed pass is only the twenty look-ups starting
// from empty caches.
void BM_ShellIconsCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        platform::ShellIcons::clearCache();
        QPixmapCache::clear();
        state.ResumeTiming();
        lookUpShellIcons();
    }
    // Items are icons, not passes: 100 iterations of 20 files report 2,000 items, so the rate
    // reads per icon.
    state.SetItemsProcessed(state.iterations() * files().size());
}

void BM_ShellIconsWarm(benchmark::State& state)
{
    // One untimed pass fills the shell icon cache, so every timed pass is served from it.
    lookUpShellIcons();
    for (auto _ : state) lookUpShellIcons();
    state.SetItemsProcessed(state.iterations() * files().size());
}

void BM_FileIconProviderCold(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QPixmapCache::clear();
        state.ResumeTiming();
        // A fresh provider each pass, built inside the timed part, so none of its state carries
        // over from the pass before.
        lookUpProviderIcons(QFileIconProvider());
    }
    state.SetItemsProcessed(state.iterations() * files().size());
}

void BM_FileIconProviderWarm(benchmark::State& state)
{
    const QFileIconProvider provider;
    lookUpProviderIcons(provider);
    for (auto _ : state) lookUpProviderIcons(provider);
    state.SetItemsProcessed(state.iterations() * files().size());
}

// The first program icon reads the user's launchers; a 200 MB file among them is skipped
// unread instead of costing the start seconds and a gigabyte.
void BM_FirstProgramIconBesideAHugeLauncher(benchmark::State& state)
{
    QTemporaryDir home;
    // The launcher goes under applications/ of a temporary folder that becomes XDG_DATA_HOME
    // below, where the launcher reading will find it.
    const QString launcher = home.filePath(QStringLiteral("applications/huge.desktop"));
    QDir().mkpath(QFileInfo(launcher).absolutePath());
    QFile file(launcher);
    if (!file.open(QIODevice::WriteOnly)) return state.SkipWithError("cannot write the launcher");
    file.write("[Desktop Entry]\nType=Application\nName=Huge\nIcon=huge\nExec=huge\nX-Pad=");
    // Extends the file to 200 MiB after its short header, so the size comes almost wholly from the
    // padding after X-Pad=.
    file.resize(200LL * 1024 * 1024);
    file.close();
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    for (auto _ : state) {
        // Clearing before each look-up makes every pass a first program icon, which is the case
        // that reads the launchers.
        platform::ShellIcons::clearCache();
        benchmark::DoNotOptimize(platform::ShellIcons::large(QStringLiteral("/usr/bin/python3")));
    }
    // Puts the variable back and drops the icons found with the temporary home, so nothing from it
    // outlives the folder.
    qputenv("XDG_DATA_HOME", savedHome);
    platform::ShellIcons::clearCache();
}

BENCHMARK(BM_ShellIconsCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShellIconsWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileIconProviderCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FileIconProviderWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstProgramIconBesideAHugeLauncher)->Unit(benchmark::kMillisecond);

void writeIconSheet(const QString& target)
{
    const QFileIconProvider provider;
    // Two rows per file in 40-pixel columns: our icon at y 4, Qt's 32-pixel icon at y 44, on grey.
    QPixmap sheet(IconCount * 40, 80);
    sheet.fill(QColor(192, 192, 192));
    QPainter painter(&sheet);
    for (qsizetype at = 0; at < files().size(); ++at) {
        const int x = int(at) * 40 + 4;
        painter.drawPixmap(x, 4, platform::ShellIcons::large(files()[at]));
        painter.drawPixmap(x, 44, provider.icon(QFileInfo(files()[at])).pixmap(32));
    }
    painter.end();
    sheet.save(target);
}

}  // namespace

int main(int argc, char** argv)
{
    // Runs offscreen unless the environment chose a platform, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::initApplication(app);
    // The file list is printed before any timing so the figures can be matched to the files behind
    // them.
    std::printf("Icons of %d files:\n", int(files().size()));
    for (const QString& file : files()) std::printf("  %s\n", qPrintable(file));
    if (const QString sheet = qEnvironmentVariable("VANTOR_ICON_SHEET"); !sheet.isEmpty()) {
        writeIconSheet(sheet);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
