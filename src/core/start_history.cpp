/*
 * Keeps the start history as one text value in the store and turns it into weights for ranking.
 * recordStart reads, counts and saves the whole value inside one store transaction. parse and
 * format convert between the value and the hash, and escapeLine and unescapeLine keep each command
 * line on one line. startWeight decays a record's count by the time since its last start.
 */
#include "core/start_history.h"

#include "core/options.h"
#include "platform/guard.h"
#include "platform/settings_store.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QString kStartsKey = QStringLiteral("Starts");
// Thirty days in seconds: 2,592,000.
constexpr double kHalfLifeSeconds = 30.0 * 24 * 60 * 60;

// A command line as one line of the value: backslashes and line breaks escaped.
QString escapeLine(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled before the line breaks are replaced, so the backslashes those
    // replacements add are not doubled again.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return escaped;
}

QString unescapeLine(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        // A lone backslash at the very end is kept as it is. After a backslash, any character
        // other than n or r stands for itself, so a doubled backslash gives one.
        if (text[at] != QLatin1Char('\\') || at + 1 == text.size()) {
            plain += text[at];
            continue;
        }
        const QChar next = text[++at];
        plain += next == QLatin1Char('n')   ? QChar('\n')
                 : next == QLatin1Char('r') ? QChar('\r')
                                            : next;
    }
    return plain;
}

StartHistory parse(const QString& value)
{
    StartHistory history;
    for (const QString& line : value.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype first = line.indexOf(QLatin1Char(';'));
        // Only the first two semicolons split the line, so a command line holding semicolons reads
        // back whole.
        const qsizetype second = line.indexOf(QLatin1Char(';'), first + 1);
        if (first < 0 || second < 0) continue;
        bool countRead = false, timeRead = false;
        const int count = line.left(first).toInt(&countRead);
        const qint64 last = line.mid(first + 1, second - first - 1).toLongLong(&timeRead);
        const QString target = unescapeLine(line.mid(second + 1));
        if (!countRead || !timeRead || count < 1 || target.isEmpty()) continue;
        // A command line listed twice keeps its later line, as insert replaces the earlier record.
        history.insert(target, {count, last});
    }
    return history;
}

// The newest kStartHistoryLength records, newest first, as the stored value.
QString format(const StartHistory& history)
{
    std::vector<std::pair<QString, StartRecord>> records;
    records.reserve(history.size());
    for (auto at = history.cbegin(); at != history.cend(); ++at)
        records.emplace_back(at.key(), *at);
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        if (a.second.lastStart != b.second.lastStart)
            return a.second.lastStart > b.second.lastStart;
        // Equal times are ordered by command line, so the same history always gives the same
        // stored text.
        return a.first < b.first;
    });
    if (records.size() > std::size_t(kStartHistoryLength)) records.resize(kStartHistoryLength);
    QStringList lines;
    for (const auto& [target, record] : records) {
        lines << QStringLiteral("%1;%2;%3")
                     .arg(record.count)
                     .arg(record.lastStart)
                     .arg(escapeLine(target));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

StartHistory readStartHistory()
{
    return parse(GetSetting(kAppName, kHistorySection, kStartsKey, {}));
}

void recordStart(const QString& commandLine, std::int64_t now)
{
    if (commandLine.isEmpty()) return;
    platform::SettingsStore::Transaction write(platform::SettingsStore::current());
    StartHistory history = readStartHistory();
    // A command line not yet in the history starts from a zero record, so its first start gives
    // count 1 with lastStart now.
    StartRecord& record = history[commandLine];
    // The count stops at INT32_MAX instead of overflowing.
    record.count = record.count < INT32_MAX ? record.count + 1 : record.count;
    // If the clock went back, the later of the stored time and now is kept.
    record.lastStart = std::max(record.lastStart, now);
    SaveSetting(kAppName, kHistorySection, kStartsKey, format(history));
    write.commit();
}

void recordStart(const QString& commandLine)
{
    recordStart(commandLine, QDateTime::currentSecsSinceEpoch());
}

void clearStartHistory()
{
    DeleteSettingIfPresent(kAppName, kHistorySection, kStartsKey);
}

double startWeight(const StartRecord& record, std::int64_t now)
{
    // Age is clamped at 0, so a last start in the future weighs just the count. A count of 6 last
    // started 60 days ago weighs 6 × 2^-2 = 1.5.
    const double age = double(std::max<std::int64_t>(0, now - record.lastStart));
    return record.count * std::exp2(-age / kHalfLifeSeconds);
}

void noteStart(const QString& commandLine)
{
    try {
        recordStart(commandLine);
    } catch (const platform::StoreError& error) {
        platform::logHandledFailure(QStringLiteral("the start could not be counted: ")
                                    + QString::fromUtf8(error.what()));
    }
}
