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
// Section and key match without regard to letter case, by simple Unicode case folding
// (QString::toCaseFolded: "Ärger" and "ÄRGER" are one key, "Straße" and "STRASSE" two); stored
// keys rely on this folding, so it stays. Values are kept byte for byte. Every write is on disk
// when the call returns. Two processes may share the file: readers never wait for a writer, and a
// writer waits for another program's lock about 2 s at most before its call fails. The store
// holds the password's hash, so it is its owner's alone: a new store and the files SQLite keeps
// beside it are made 0600 in a new folder 0700, and an existing store and its side files lose
// every right of the group and the others when they are opened.
class SettingsStore {
public:
    // ReadOnly never writes, and leaves no side file beside the store. A ReadWrite store whose
    // file or folder cannot be written is opened the same way: it answers readers, and every
    // write fails with StoreError.
    enum class Access { ReadWrite, ReadOnly };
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

    // How the store compares section and key names: two names are one when their foldings match.
    static QString foldName(const QString& name);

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
    // Anything but a regular file (after following links), a FIFO say, is a StoreError: it is
    // never opened, so it cannot block the program.
    void open() const;

    // Groups reads and writes into one durable commit: all of the writes land, or (when the group
    // is left by an exception) none. The outermost group takes the write lock when it opens, so
    // what it reads stays true until it commits, and another program waiting to write sees all of
    // it or none. One user action is one group, so it waits for a lock once. A group opened inside
    // another joins it: only the outermost commits, and an inner group left by an exception makes
    // the outer commit fail.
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
    bool canWrite() const;
    void openForWriting() const;
    void openForReading() const;
    void openDb(const QByteArray& file, int flags) const;
    void setUp(const char* sql) const;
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
// Removes the entry when there is one; a missing entry is no failure. Returns whether there was
// one. Throws StoreError only when the store cannot be written.
bool DeleteSettingIfPresent(const QString& app, const QString& section, const QString& key);
