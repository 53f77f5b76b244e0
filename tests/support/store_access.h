#pragma once

#include <QString>

struct sqlite3;

namespace test {

// What the readers below return for a key the store does not hold.
inline const QString kMissing = QStringLiteral("<missing>");

// A stored value of the categories' section, or kMissing.
QString storedCategory(const QString& key);
// A stored value of the places' section, or kMissing.
QString storedToolbar(const QString& key);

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
