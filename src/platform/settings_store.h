#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Raised by every store call that could not do its work. The store itself is left as it was.
class StoreError : public std::runtime_error {
public:
    enum class Kind { MissingKey, Unavailable };
    StoreError(Kind kind, const QString& what);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The per-user store of text values, addressed by application, section and key.
// Section and key match without regard to letter case (full Unicode case folding); values are kept
// byte for byte. Every write is on disk when the call returns. Two processes may share the file.
class SettingsStore {
public:
    enum class Access { ReadWrite, ReadOnly };
    // ReadOnly opens the file the way a read-only medium allows; used where writes must fail.
    explicit SettingsStore(QString path, Access access = Access::ReadWrite);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_CONFIG_HOME/vantor3/settings.sqlite3
    static QString defaultPath();

    // The store the program uses; opened lazily at the default path unless useFile() chose another.
    static SettingsStore& current();
    // Points the program at another file (tests, benchmarks). The old store is closed.
    static void useFile(const QString& path);
    // Closes the program's store; the next call opens it again.
    static void closeCurrent();

    const QString& path() const { return path_; }

    // Returns the stored value, or def when the entry is missing. Throws StoreError when the store
    // cannot be read (unopenable or corrupt file).
    QString get(const QString& app, const QString& section, const QString& key,
                const QString& def) const;
    // Creates or replaces the entry; durable on return. Throws StoreError when it cannot be
    // written.
    void save(const QString& app, const QString& section, const QString& key, const QString& value);
    // Removes one entry; throws StoreError(MissingKey) when there is none, changing nothing.
    void remove(const QString& app, const QString& section, const QString& key);

    // Makes sure the file exists and can be read, so that a broken store shows itself early.
    void open() const;

    // Groups writes into one durable commit: all of them land, or (when the group is left by an
    // exception) none. A group opened inside another joins it: only the outermost commits, and an
    // inner group left by an exception makes the outer commit fail.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        void commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore& store_;
        bool done_ = false;
    };

private:
    void ensureOpen() const;
    void exec(const char* sql, const QString& doing);
    void closeDb() const;
    [[noreturn]] void fail(const QString& doing) const;
    sqlite3_stmt* prepare(sqlite3_stmt*& cache, const char* sql) const;

    QString path_;
    Access access_;
    mutable sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* select_ = nullptr;
    mutable sqlite3_stmt* upsert_ = nullptr;
    mutable sqlite3_stmt* delete_ = nullptr;
    int transactionDepth_ = 0;
    bool transactionFailed_ = false;
};

}  // namespace platform

// The store calls the windows make, on the current store.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);
void DeleteSetting(const QString& app, const QString& section, const QString& key);
