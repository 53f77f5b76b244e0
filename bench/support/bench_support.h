#pragma once

#include <QString>
#include <QTemporaryDir>

namespace bench {

// A store of its own in a temporary XDG_CONFIG_HOME; the program's calls use it while it lives.
class TempStore {
public:
    TempStore();
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // A file in the store's folder.
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Runs the program's Google Benchmarks inside a QApplication set up as the program sets up its
// own (offscreen unless QT_QPA_PLATFORM chooses a platform); returns main's exit code.
int runQtBenchmarks(int argc, char** argv);

}  // namespace bench
