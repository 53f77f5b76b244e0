// The settings store beside raw SQLite doing the same work, and moving a category's places.
#include "bench_support.h"
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/settings_store.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QTemporaryDir>

namespace {

using bench::TempStore;

// Raw SQLite with the same durability settings and a plain case-insensitive key table.
struct RawDb {
    // Fields are built in order and destroyed in reverse, so the temporary folder exists before
    // the database file is opened in it and is removed only after the destructor body has closed
    // the database.
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    RawDb()
    {
        sqlite3_open((dir.path() + "/raw.sqlite3").toUtf8(), &db);
        // WAL with synchronous=FULL makes each committed write wait for the log to reach the disk.
        // The primary key on (section, key) is the only index, and WITHOUT ROWID stores rows in
        // key order. Keys are compared as stored, so callers pass them already lowercased
        // ("mygamespath7" for the store's "MyGamesPath7").
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE kv(section TEXT, key TEXT, value TEXT,"
                     " PRIMARY KEY(section, key)) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        // Both statements are prepared once and reused by every iteration, so the loops time
        // binding and stepping rather than parsing.
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE section = ?1 AND key = ?2", -1, &select,
                           nullptr);
        // A single statement either inserts the row or overwrites its value, so a write needs no
        // prior read.
        sqlite3_prepare_v2(db,
                           "INSERT INTO kv VALUES(?1, ?2, ?3) ON CONFLICT(section, key)"
                           " DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr);
    }
    ~RawDb()
    {
        // Statements are finalized first because sqlite3_close refuses to close a connection that
        // still has unfinalized statements.
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }
    void put(const char* key, const char* value)
    {
        // SQLITE_STATIC makes SQLite use the caller's buffers without copying them, so each string
        // must stay valid until the step below has run.
        sqlite3_bind_text(upsert, 1, "toolbar", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, value, -1, SQLITE_STATIC);
        // Outside an explicit transaction, each step commits on its own and so pays for a full
        // sync.
        sqlite3_step(upsert);
        // The reset lets the statement run again. Bindings survive it, but the next call binds all
        // three again anyway.
        sqlite3_reset(upsert);
    }
};

void BM_GetSetting(benchmark::State& state)
{
    TempStore store;
    SaveSetting(kAppName, kToolbarSection, "MyGamesPath7", "/usr/games/solitaire");
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetSetting(kAppName, kToolbarSection, "MyGamesPath7", ""));
    }
}
BENCHMARK(BM_GetSetting);

void BM_RawSqliteRead(benchmark::State& state)
{
    RawDb raw;
    raw.put("mygamespath7", "/usr/games/solitaire");
    for (auto _ : state) {
        sqlite3_bind_text(raw.select, 1, "toolbar", -1, SQLITE_STATIC);
        sqlite3_bind_text(raw.select, 2, "mygamespath7", -1, SQLITE_STATIC);
        // The primary key allows at most one row, so a single step is enough. Reading the text as
        // a blob with its byte count hands the UTF-8 bytes to Qt without scanning for a
        // terminator.
        if (sqlite3_step(raw.select) == SQLITE_ROW) {
            benchmark::DoNotOptimize(
                QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(raw.select, 0)),
                                  sqlite3_column_bytes(raw.select, 0)));
        }
        // Without the reset, the next iteration's step would continue the finished query instead
        // of running it again.
        sqlite3_reset(raw.select);
    }
}
BENCHMARK(BM_RawSqliteRead);

// The real time is reported because most of a durable save is spent waiting for the disk, which
// does not count as CPU time.
void BM_SaveSettingDurable(benchmark::State& state)
{
    TempStore store;
    int n = 0;
    for (auto _ : state) {
        // ++n gives every save a new value, so each iteration really changes the stored row.
        SaveSetting(kAppName, kToolbarSection, "MyGamesPath7", QString::number(++n));
    }
}
BENCHMARK(BM_SaveSettingDurable)->UseRealTime();

void BM_RawSqliteUpsertDurable(benchmark::State& state)
{
    RawDb raw;
    int n = 0;
    for (auto _ : state) {
        raw.put("mygamespath7", std::to_string(++n).c_str());
    }
}
BENCHMARK(BM_RawSqliteUpsertDurable)->UseRealTime();

// Renames a category whose twenty places are all occupied, back and forth.
void BM_MoveCategorySlots20Places(benchmark::State& state)
{
    TempStore store;
    // All kPlaceCount places are filled, so every move has the most rows to carry.
    for (int n = 1; n <= kPlaceCount; ++n) {
        const QString number = QString::number(n);
        writePlace("MyGames", n, {"/usr/games/game" + number, "Game " + number, "A game"});
    }
    // The names swap after each iteration, so the places go back and forth and the store stays the
    // same size.
    bool forth = true;
    for (auto _ : state) {
        Module1::OldCategoryName = forth ? "My Games" : "Old Games";
        Module1::NewCategoryName = forth ? "Old Games" : "My Games";
        MoveCategorySlots();
        forth = !forth;
    }
}
BENCHMARK(BM_MoveCategorySlots20Places)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// These benchmarks use no widgets, so the library's plain main is enough and no QApplication is
// built.
BENCHMARK_MAIN();
