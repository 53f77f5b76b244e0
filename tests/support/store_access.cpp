/*
 * Reads and changes the settings store from the test's side. storedCategory and storedToolbar read
 * through the program's own GetSetting. storeEntries opens the file read-only with sqlite3 and
 * copies every row into a map, which changedKeys compares before and after an action. keysOf gives
 * the expected place keys to compare with that result. OtherCopy keeps its own connection for as
 * long as it lives and writes as a second process would.
 */
#include "store_access.h"

#include "core/options.h"
#include "core/places.h"
#include "platform/settings_store.h"

#include <sqlite3.h>
#include <QFile>

namespace test {

QString storedCategory(const QString& key)
{
    // kMissing as the default tells an absent key apart from an empty stored value.
    return GetSetting(kAppName, kCategoriesSection, key, kMissing);
}

QString storedToolbar(const QString& key)
{
    return GetSetting(kAppName, kToolbarSection, key, kMissing);
}

QMap<QString, QByteArray> storeEntries(const QString& path)
{
    QMap<QString, QByteArray> entries;
    sqlite3* db = nullptr;
    // When the file cannot be opened the result is an empty map; the handle is still passed to
    // sqlite3_close.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT section, key, value FROM settings", -1, &stmt, nullptr);
        // When prepare fails, stmt stays null, which ends the loop before any step.
        while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
            const auto text = [stmt](int column) {
                // The column is read as blob bytes, so text and blob values both come back byte
                // for byte, and a NULL or empty value gives an empty array.
                return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                  sqlite3_column_bytes(stmt, column));
            };
            const QString section = QString::fromUtf8(text(0));
            const QString key = QString::fromUtf8(text(1));
            // A row of section S and key K is stored as "S\K", so equal key names in different
            // sections stay apart.
            entries.insert(section == kToolbarSection ? key : section + '\\' + key, text(2));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return entries;
}

QStringList changedKeys(const QMap<QString, QByteArray>& before,
                        const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        // A key found in both maps with equal bytes is unchanged. A key found only before, or with
        // other bytes after, is listed once.
        if (!after.contains(it.key()) || after.value(it.key()) != it.value()) changed << it.key();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        // Only new keys are added here, since keys found in both maps were already compared in the
        // first loop.
        if (!before.contains(it.key())) changed << it.key();
    }
    changed.sort();
    return changed;
}

QStringList keysOf(const QString& stem, std::initializer_list<int> numbers)
{
    QStringList keys;
    for (int n : numbers) {
        const PlaceKeys place = placeKeys(stem, n);
        // Each place gives three keys, so numbers {1, 2} give six.
        keys << place.path << place.title << place.description;
    }
    keys.sort();
    return keys;
}

OtherCopy::OtherCopy(const QString& storePath)
{
    // sqlite3_open opens the file for reading and writing and creates it when absent.
    sqlite3_open(QFile::encodeName(storePath).constData(), &db_);
}

OtherCopy::~OtherCopy()
{
    sqlite3_close(db_);
}

bool OtherCopy::run(const QString& sql)
{
    // sqlite3_exec runs each statement of the string in order and stops at the first one that
    // fails.
    return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace test
