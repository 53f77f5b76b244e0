#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <initializer_list>

struct sqlite3;

namespace test {

// What the readers below return for a key the store does not hold.
inline const QString kMissing = QStringLiteral("<missing>");

// A stored value of the categories' section, or kMissing.
QString storedCategory(const QString& key);
// A stored value of the places' section, or kMissing.
QString storedToolbar(const QString& key);

// Every entry of the store file, read through a connection of its own as sqlite3 would: a
// "Toolbar" key by its name, any other as section\key, each with its value's bytes.
QMap<QString, QByteArray> storeEntries(const QString& path);
// The entries added, removed or changed, sorted.
QStringList changedKeys(const QMap<QString, QByteArray>& before,
                        const QMap<QString, QByteArray>& after);
// The three keys of each of the places `numbers` of the category `stem`, sorted.
QStringList keysOf(const QString& stem, std::initializer_list<int> numbers);

// What an action says when the place changed after it was shown, and writes nothing.
inline const QString kChangedElsewhere = QStringLiteral(
    "This program place was changed in another window or by another copy of Vantor III after it "
    "was shown here, so nothing was changed. Look at it again before you repeat.");

// A second connection to the store file, as another running copy of the program holds it: it
// takes no lock and waits for none.
class OtherCopy {
public:
    explicit OtherCopy(const QString& storePath);
    ~OtherCopy();
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    // Runs SQL statements on the store; false when the store refused them (busy, locked, failed).
    bool run(const QString& sql);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace test
