// The program's own pictures, as a start draws them: at scale 1 read from their PNG or BMP, on a
// scaled screen drawn afresh from their vector drawings. Runs at QT_SCALE_FACTOR=2 unless the
// environment sets a factor; run it with QT_SCALE_FACTOR=1 for the unscaled figure.
#include "bench_support.h"
#include "platform/pictures.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>

namespace {

// What shows before the main menu is up: the splash, the window icon, the main menu's pictures.
const QStringList kStartPictures = {":/pictures/splash.png",
                                    ":/pictures/vantor.png",
                                    ":/pictures/btn-my-categories.png",
                                    ":/pictures/btn-settings.png",
                                    ":/pictures/btn-edit-categories.png",
                                    ":/pictures/fn-quick-launch.png",
                                    ":/pictures/icon-about.png",
                                    ":/pictures/fn-exit.png"};

QStringList everyPicture()
{
    QStringList pictures;
    for (const QString& name : QDir(QStringLiteral(":/pictures")).entryList(QDir::Files)) {
        pictures << QStringLiteral(":/pictures/") + name;
    }
    return pictures;
}

void drawAll(benchmark::State& state, const QStringList& pictures)
{
    for (auto _ : state) {
        for (const QString& picture : pictures) {
            benchmark::DoNotOptimize(platform::ownPicture(picture));
        }
    }
    state.SetLabel(QStringLiteral("%1 pictures at pixel ratio %2")
                       .arg(pictures.size())
                       .arg(qGuiApp->devicePixelRatio())
                       .toStdString());
}

void BM_PicturesOfTheStart(benchmark::State& state)
{
    drawAll(state, kStartPictures);
}
BENCHMARK(BM_PicturesOfTheStart)->Unit(benchmark::kMillisecond);

void BM_EveryPicture(benchmark::State& state)
{
    drawAll(state, everyPicture());
}
BENCHMARK(BM_EveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    return bench::runQtBenchmarks(argc, argv);
}
