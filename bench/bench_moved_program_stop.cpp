// The search for moved programs, stopped while it reads a folder of 300,000 files (the scanner's
// second Start does this): the time from the stop to the end of the search's thread, which the
// window waits for. Also the whole search through that folder when nobody stops it.
#include "platform/moved_program.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

namespace {

constexpr int kHugeFolderFiles = 300000;

// <root>/apps/huge holds the files; the broken line names <root>/apps/old/tool, so the search
// starts in <root>/apps and reads the huge folder first.
struct HugeFolder {
    QTemporaryDir root;
    QString brokenLine;
    HugeFolder()
    {
        const QString huge = root.filePath(QStringLiteral("apps/huge"));
        QDir().mkpath(huge);
        for (int i = 0; i < kHugeFolderFiles; ++i) {
            QFile file(huge + QStringLiteral("/file%1").arg(i));
            file.open(QIODevice::WriteOnly);
        }
        brokenLine = root.filePath(QStringLiteral("apps/old/tool"));
    }
};

HugeFolder& hugeFolder()
{
    static HugeFolder folder;
    return folder;
}

void BM_StopInsideAHugeFolder(benchmark::State& state)
{
    const QString line = hugeFolder().brokenLine;
    for (auto _ : state) {
        auto search = std::make_unique<platform::MovedProgramSearch>(QStringList{line});
        search->start();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // well inside the listing
        const auto stopped = std::chrono::steady_clock::now();
        search.reset();  // stops the search and waits for its thread
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count());
    }
}
BENCHMARK(BM_StopInsideAHugeFolder)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WholeSearchPastAHugeFolder(benchmark::State& state)
{
    const QString line = hugeFolder().brokenLine;
    for (auto _ : state) benchmark::DoNotOptimize(platform::MovedProgram::find(line));
}
BENCHMARK(BM_WholeSearchPastAHugeFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
