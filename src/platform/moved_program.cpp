#include "platform/moved_program.h"

#include "platform/command_line.h"
#include "platform/program_starter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace platform {

namespace {

struct Reading {
    QString path;
    QStringList arguments;
};

QString localPathOf(const QString& text)
{
    if (text.startsWith(QLatin1String("~/"))) return QDir::homePath() + text.mid(1);
    if (text.startsWith(QLatin1String("file://"), Qt::CaseInsensitive))
        return QUrl(text).toLocalFile();
    return text;
}

// The ways the starter could have read the line: the whole line as one path (spaces and all),
// then its first word with the rest as arguments.
QList<Reading> readingsOf(const QString& line)
{
    QList<Reading> readings;
    const QString whole = localPathOf(line.trimmed());
    if (QDir::isAbsolutePath(whole)) readings.append({QDir::cleanPath(whole), {}});
    std::optional<QStringList> words = splitShellWords(line);
    if (words && !words->isEmpty()) {
        const QString first = localPathOf(words->takeFirst());
        if (readings.isEmpty() || first != readings.first().path) readings.append({first, *words});
    }
    return readings;
}

bool isLauncherName(const QString& name)
{
    return name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive);
}

class Candidates {
public:
    void offer(const QFileInfo& info)
    {
        const QString canonical = info.canonicalFilePath();
        const QString key = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
        if (seen_.contains(key)) return;
        seen_ << key;
        found_ << info.absoluteFilePath();
    }
    const QStringList& found() const { return found_; }

private:
    QStringList seen_;
    QStringList found_;
};

void searchInstalledLaunchers(const QString& name, Candidates& candidates)
{
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        const QFileInfo entry(dir + QLatin1Char('/') + name);
        if (entry.isFile()) candidates.offer(entry);
    }
}

void searchPath(const QString& name, Candidates& candidates)
{
    const QString path = qEnvironmentVariable("PATH");
    for (const QString& dir : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QFileInfo program(dir + QLatin1Char('/') + name);
        if (program.isFile() && program.isExecutable()) candidates.offer(program);
    }
}

bool stopped(const std::atomic_bool* stop)
{
    return stop && *stop;
}

// Reads at most `share` entries of the folder and adds its subfolders (no links), by name, to
// `found`. Returns how many entries it read. Checks `stop` every few entries, so that even a huge
// folder never keeps a stop waiting for more than a moment.
int listSubfolders(const QString& folder, int share, QStringList& found,
                   const std::atomic_bool* stop)
{
    constexpr int kStopCheckEvery = 64;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList subfolders;
    int read = 0;
    while (read < share && entries.hasNext()) {
        if (++read % kStopCheckEvery == 0 && stopped(stop)) break;
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isDir() && !entry.isSymLink()) subfolders << entry.absoluteFilePath();
    }
    subfolders.sort();
    found << subfolders;
    return read;
}

// Breadth first, so that the nearest places come first and the limits cut off the farthest. Each
// folder of a level may read an equal share of what is left of the entry budget, so that one huge
// folder cannot use it up before its siblings are looked at; a folder's own entry of that name is
// looked up directly, whatever the folder's size.
void searchUnder(const QString& top, const QString& name, Candidates& candidates,
                 const std::atomic_bool* stop)
{
    QStringList level{top};
    int budget = MovedProgram::kSearchLimit;
    for (int depth = 0; depth <= MovedProgram::kSearchDepth && !level.isEmpty(); ++depth) {
        QStringList next;
        for (qsizetype at = 0; at < level.size(); ++at) {
            if (stopped(stop)) return;
            if (const QFileInfo entry(level[at] + QLatin1Char('/') + name); entry.exists())
                candidates.offer(entry);
            if (depth == MovedProgram::kSearchDepth || budget <= 0) continue;
            const int share = std::max(1, budget / int(level.size() - at));
            budget -= listSubfolders(level[at], share, next, stop);
        }
        level = next;
    }
}

// The folder above the old one, or nothing for the root folder or one that is gone too.
QString parentOfOldFolder(const QString& oldPath)
{
    const QString oldFolder = QFileInfo(oldPath).absolutePath();
    const QString parent = QFileInfo(oldFolder).absolutePath();
    if (oldFolder == QLatin1String("/") || parent == QLatin1String("/")) return {};
    return QFileInfo(parent).isDir() ? parent : QString();
}

QStringList searchFor(const QString& oldPath, const std::atomic_bool* stop)
{
    const QString name = QFileInfo(oldPath).fileName();
    if (name.isEmpty()) return {};
    Candidates candidates;
    if (isLauncherName(name)) {
        searchInstalledLaunchers(name, candidates);
    } else {
        searchPath(name, candidates);
    }
    if (QDir::isAbsolutePath(oldPath)) {
        if (const QString parent = parentOfOldFolder(oldPath); !parent.isEmpty()) {
            searchUnder(parent, name, candidates, stop);
        }
    }
    return candidates.found();
}

QString shellQuoted(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(word).hasMatch()) return word;
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

MovedProgram MovedProgram::find(const QString& commandLine, const std::atomic_bool* stop)
{
    const QList<Reading> readings = readingsOf(commandLine);
    for (const Reading& reading : readings) {
        MovedProgram moved{reading.path, reading.arguments, {}};
        for (const QString& found : searchFor(reading.path, stop)) {
            if (ProgramStarter::check(moved.commandLineFor(found)).starts())
                moved.candidates << found;
        }
        if (!moved.candidates.isEmpty()) return moved;
    }
    if (readings.isEmpty()) return {};
    return {readings.last().path, readings.last().arguments, {}};
}

QString MovedProgram::commandLineFor(const QString& newPath) const
{
    if (arguments.isEmpty()) return newPath;  // a whole path is read whole, spaces and all
    QStringList words{shellQuoted(newPath)};
    for (const QString& argument : arguments) words << shellQuoted(argument);
    return words.join(QLatin1Char(' '));
}

MovedProgramSearch::MovedProgramSearch(QStringList commandLines, QObject* parent)
    : QObject(parent), lines_(std::move(commandLines))
{
}

MovedProgramSearch::~MovedProgramSearch()
{
    stop_ = true;
    if (thread_) thread_->wait();
}

void MovedProgramSearch::start()
{
    thread_.reset(QThread::create([this] { run(); }));
    thread_->start();
}

// On the search thread: each result goes to the UI thread as it comes.
void MovedProgramSearch::run()
{
    const int total = int(lines_.size());
    for (int index = 0; index < total && !stop_; ++index) {
        MovedProgram result = MovedProgram::find(lines_[index], &stop_);
        QMetaObject::invokeMethod(
            this, [this, index, result, total] { emit found(index, result, index + 1, total); },
            Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        this, [this] { emit finished(); }, Qt::QueuedConnection);
}

}  // namespace platform
