// Find a Program with 200 places (ten full categories) and 2,000 installed applications:
// - Rank: the new order of the lines for one keystroke, the matching and ranking alone.
// - Keystroke: a keystroke in Find's text line until the list shows the new lines, drawn.
// - Open: from Ctrl+F in the main menu until Find is on screen with its list drawn.
// - IndexBuild: reading the 2,000 desktop entries from disk, as the index does off the UI thread.
// The entries are made up but shaped like real ones: a name of two or three words, a generic
// name, a comment, keywords, categories, and a few translations.
#include "bench_support.h"
#include "core/category_keys.h"
#include "core/options.h"
#include "core/program_search.h"
#include "platform/desktop_entries.h"
#include "platform/form.h"
#include "platform/settings_store.h"
#include "windows/find/find_program.h"
#include "windows/main_menu/form1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kEntries = 2000;
const QStringList kWords = {
    "Libre",  "Office", "Writer", "Image",   "Editor", "Media",    "Player", "Sound",
    "Video",  "Mail",   "Web",    "Browser", "Text",   "Terminal", "File",   "Manager",
    "Photo",  "Viewer", "Chess",  "Mines",   "Maps",   "Weather",  "Clock",  "Notes",
    "Calc",   "Draw",   "Disk",   "Usage",   "System", "Monitor",  "Code",   "Studio",
    "Game",   "Music",  "Radio",  "Paint",   "Scan",   "Print",    "Backup", "Archive",
    "Screen", "Record", "Chat",   "Font",    "Color",  "Network",  "Remote", "Desktop"};
const QStringList kTyping = {"w", "wr", "wri", "writ", "lbo", "o", "of", "off", "ma", "ter"};

QString word(int n)
{
    return kWords[n % kWords.size()];
}

QString entryName(int n)
{
    QString name = word(n) + QLatin1Char(' ') + word(n / kWords.size() + 3);
    if (n % 3 == 0) name += QLatin1Char(' ') + word(n * 7 + 1);
    return name;
}

QByteArray entryText(int n)
{
    const QString name = entryName(n);
    QString text =
        QStringLiteral(
            "[Desktop Entry]\nType=Application\nName=%1\nName[de]=%1 DE\n"
            "Name[fr]=%1 FR\nGenericName=%2 %3\nComment=Works with %4 and %5 "
            "files\nComment[de]=Arbeitet mit Dateien\nKeywords=%4;%5;%6;\n"
            "Categories=Utility;\nExec=/usr/bin/true %U\nIcon=app-%7\n")
            .arg(name, word(n + 5), word(n + 9), word(n + 11), word(n + 13), word(n + 17))
            .arg(n);
    return text.toUtf8();
}

// 2,000 entries in an applications folder of a temporary XDG data folder.
struct EntryFolder {
    QTemporaryDir dir;
    QString applications = dir.filePath(QStringLiteral("applications"));
    EntryFolder()
    {
        QDir().mkpath(applications);
        for (int n = 0; n < kEntries; ++n) {
            QFile file(applications + QStringLiteral("/bench-%1.desktop").arg(n));
            if (file.open(QIODevice::WriteOnly)) file.write(entryText(n));
        }
    }
};

// Ten categories of twenty places each.
void storePlaces()
{
    for (int c = 1; c <= kCategoryCount; ++c) {
        const QString name = QStringLiteral("Category %1").arg(c);
        SaveSetting(kAppName, kCategoriesSection, categoryNameKey(c), name);
        for (int p = 1; p <= kPlaceCount; ++p) {
            const int n = c * kPlaceCount + p;
            writePlace(MakeCategoryKey(name), p,
                       {QStringLiteral("/usr/bin/true"), word(n * 5) + QLatin1Char(' ') + word(n),
                        QStringLiteral("Starts %1 for %2").arg(word(n + 2), word(n + 4))});
        }
    }
}

platform::InstalledApplications generatedApplications()
{
    EntryFolder folder;
    return platform::scanApplications({folder.applications}, {});
}

void BM_FindRank(benchmark::State& state)
{
    bench::TempStore store;
    storePlaces();
    std::vector<FindItem> items = placeItems();
    const std::vector<FindItem> installed = installedItems(generatedApplications(), items);
    items.insert(items.end(), installed.begin(), installed.end());
    std::size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rankItems(items, kTyping[at++ % kTyping.size()]));
    }
    state.counters["lines"] = double(items.size());
}

// The index with the 2,000 entries, as Find sees it; the folder stays while the benchmark runs.
struct ReadyIndex {
    EntryFolder folder;
    ReadyIndex()
    {
        qputenv("XDG_DATA_HOME", folder.dir.path().toUtf8());
        qputenv("XDG_DATA_DIRS", QByteArray("/nonexistent"));
        platform::ApplicationIndex& index = platform::ApplicationIndex::instance();
        index.rebuild();
        (void)QTest::qWaitFor([&] { return index.applications()->size() == kEntries; }, 20000);
    }
};

void BM_FindKeystroke(benchmark::State& state)
{
    bench::TempStore store;
    storePlaces();
    ReadyIndex index;
    FindProgram::open();
    FindProgram& find = platform::Forms::get<FindProgram>();
    (void)QTest::qWaitForWindowExposed(&find);
    std::size_t at = 0;
    for (auto _ : state) {
        find.Query->setText(kTyping[at++ % kTyping.size()]);
        find.Matches->viewport()->repaint();
    }
    platform::Forms::destroyAll();
}

void BM_FindOpen(benchmark::State& state)
{
    bench::TempStore store;
    storePlaces();
    Options::FirstTime.save(QStringLiteral("False"));
    ReadyIndex index;
    Form1& menu = platform::Forms::get<Form1>();
    menu.show();
    (void)QTest::qWaitForWindowActive(&menu);
    for (auto _ : state) {
        QTest::keySequence(&menu, QKeySequence(QKeySequence::Find));
        FindProgram* find = platform::Forms::find<FindProgram>();
        if (!find) {
            state.SkipWithError("Ctrl+F opened nothing");
            break;
        }
        find->repaint();
        state.PauseTiming();
        find->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        menu.activateWindow();
        (void)QTest::qWaitForWindowActive(&menu);
        state.ResumeTiming();
    }
    platform::Forms::destroyAll();
}

void BM_FindIndexBuild(benchmark::State& state)
{
    EntryFolder folder;
    for (auto _ : state) {
        const auto found = platform::scanApplications({folder.applications}, {});
        if (found.size() != std::size_t(kEntries)) state.SkipWithError("entries missing");
    }
}

}  // namespace

BENCHMARK(BM_FindRank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIndexBuild)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::runQtBenchmarks(argc, argv);
}
