#pragma once

#include <QHash>
#include <QString>
#include <cstdint>

// The start history: how often and when last each program was started from Vantor III (a place
// from My Programs, the bar or Find, an installed application from Find), so that Find ranks what
// the user starts most. Kept in the store under "History", key "Starts", one line per program
// ("count;last start in seconds since 1970;command line"), only the newest kStartHistoryLength.
// Nothing else is kept: no times of day beyond the last start, no arguments typed, no documents.

inline const QString kHistorySection = QStringLiteral("History");
inline constexpr int kStartHistoryLength = 200;

struct StartRecord {
    int count = 0;
    std::int64_t lastStart = 0;  // seconds since 1970, UTC
};
// By the command line started (a place's path, an installed application's entry file).
using StartHistory = QHash<QString, StartRecord>;

// The stored history; lines that cannot be read are left out. Throws platform::StoreError when
// the store cannot be read.
StartHistory readStartHistory();

// Counts one start of `commandLine` at `now`, dropping the programs started longest ago beyond
// kStartHistoryLength, in one durable commit. An empty line is not counted. Throws
// platform::StoreError when the store cannot be read or written, changing nothing.
void recordStart(const QString& commandLine, std::int64_t now);
// The same at the present time.
void recordStart(const QString& commandLine);

// Forgets every start. Throws platform::StoreError when the store cannot be written.
void clearStartHistory();

// How much a program's starts weigh in the ranking at `now`: its count, halved for every 30 days
// since its last start, so that a program the user left behind sinks below the ones used now.
double startWeight(const StartRecord& record, std::int64_t now);

// Counts the start when the store lets it, and otherwise logs why not and goes on: a program that
// started is never reported as failed because its start could not be counted.
void noteStart(const QString& commandLine);
