#include "platform/settings_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// How long a call waits for another program's write lock before it fails. Readers never wait: the
// store keeps a write-ahead log beside the file, which lets them read while another writes.
constexpr int kLockWaitMs = 2000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    " app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " section_folded TEXT NOT NULL, key_folded TEXT NOT NULL,"
    " PRIMARY KEY(app, section_folded, key_folded)) WITHOUT ROWID";

constexpr const char* kSelect =
    "SELECT value FROM settings WHERE app = ?1 AND section_folded = ?2 AND key_folded = ?3";
constexpr const char* kUpsert =
    "INSERT INTO settings(app, section, key, value, section_folded, key_folded)"
    " VALUES(?1, ?4, ?5, ?6, ?2, ?3)"
    " ON CONFLICT(app, section_folded, key_folded) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete =
    "DELETE FROM settings WHERE app = ?1 AND section_folded = ?2 AND key_folded = ?3";

// The store is a few pages read a handful of times: the library's default of setting aside room
// for twenty pages per connection, all touched at the first read, costs more memory than the store
// itself. Pages are taken as they are needed instead. Only possible before the library's first
// use, which is the store's first open.
bool configureLibrary()
{
    return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
}

std::unique_ptr<SettingsStore>& currentStore()
{
    static std::unique_ptr<SettingsStore> store;
    return store;
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindAddress(sqlite3_stmt* stmt, const QString& app, const QString& section, const QString& key)
{
    bindText(stmt, 1, app);
    bindText(stmt, 2, SettingsStore::foldName(section));
    bindText(stmt, 3, SettingsStore::foldName(key));
}

bool isWritable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

// The file as SQLite's URI for a database that nobody changes: read without locks or side files.
QByteArray immutableUri(const QString& path)
{
    return "file:" + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")
           + "?immutable=1";
}

// The store holds the password's hash: only its owner may read it, or the files beside it.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

bool ownedRegularFile(const QFileInfo& file)
{
    return file.isFile() && file.ownerId() == ::geteuid();
}

// Takes every right away from the group and the others; the owner keeps its own. A read-only
// store stays read-only.
void keepForOwner(const QString& path)
{
    const QFileInfo file(path);
    if (!ownedRegularFile(file)) return;
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                           | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (file.permissions() & kOthers) QFile::setPermissions(path, file.permissions() & ~kOthers);
}

// The store's own folder is made for its owner alone; a folder that is there already is left as
// it is (it may be shared by other things).
void makeFolderFor(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(folder)) return;
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A new store file starts as its owner's alone; SQLite gives the side files it makes the
// store's own mode.
void createForOwner(const QString& path)
{
    if (QFileInfo::exists(path)) return;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) ::close(fd);
}

// Side files left by a read-only open (of an earlier version, or of another tool) carry the
// store's read-only mode, and would make every later write fail once the store is writable again.
void makeSideFilesWritable(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm"}) {
        const QFileInfo side(path + QLatin1String(suffix));
        if (ownedRegularFile(side) && !isWritable(side.filePath())) {
            QFile::setPermissions(side.filePath(), side.permissions() | QFile::WriteOwner);
        }
    }
}

void keepStoreFilesForOwner(const QString& path)
{
    keepForOwner(path);
    for (const char* suffix : kSideFileSuffixes) keepForOwner(path + QLatin1String(suffix));
}

// Resets a statement however its step ended, so the next call starts clean.
struct StatementReset {
    sqlite3_stmt* stmt;
    ~StatementReset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

}  // namespace

StoreError::StoreError(Kind kind, const QString& what)
    : std::runtime_error(what.toStdString()), kind_(kind)
{
}

SettingsStore::SettingsStore(QString path, Access access) : path_(std::move(path)), access_(access)
{
}

SettingsStore::~SettingsStore()
{
    closeDb();
}

QString SettingsStore::defaultPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/vantor3/settings.sqlite3");
}

SettingsStore& SettingsStore::current()
{
    auto& store = currentStore();
    if (!store) store = std::make_unique<SettingsStore>(defaultPath());
    return *store;
}

QString SettingsStore::foldName(const QString& name)
{
    return name.toCaseFolded();
}

void SettingsStore::useFile(const QString& path)
{
    currentStore() = std::make_unique<SettingsStore>(path);
}

void SettingsStore::closeCurrent()
{
    currentStore().reset();
}

void SettingsStore::open() const
{
    ensureOpen();
}

void SettingsStore::closeDb() const
{
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

void SettingsStore::fail(const QString& doing) const
{
    const QString reason =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no store");
    throw StoreError(StoreError::Kind::Unavailable,
                     QStringLiteral("%1 %2: %3").arg(doing, path_, reason));
}

// Opens the file on first use. A file that is not a store is never touched, so nothing in it is
// lost; every call reports the failure until the file can be opened.
void SettingsStore::ensureOpen() const
{
    if (db_) return;
    // A FIFO or a device would block the open or the first read for good.
    const QFileInfo file(path_);
    if (file.exists() && !file.isFile()) {
        throw StoreError(StoreError::Kind::Unavailable,
                         QStringLiteral("cannot open %1: not a regular file").arg(path_));
    }
    const bool writing = canWrite();
    if (writing) createForOwner(path_);
    // A store made by an earlier version could be read by everyone.
    keepStoreFilesForOwner(path_);
    if (writing) {
        openForWriting();
    } else {
        openForReading();
    }
}

bool SettingsStore::canWrite() const
{
    if (access_ != Access::ReadWrite) return false;
    makeFolderFor(path_);
    const QString folder = QFileInfo(path_).absolutePath();
    return isWritable(folder) && (!QFileInfo::exists(path_) || isWritable(path_));
}

void SettingsStore::openForWriting() const
{
    makeSideFilesWritable(path_);
    openDb(path_.toUtf8(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    setUp("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    setUp(kSchema);
}

// A log beside the file may hold changes that the file has not taken in yet: the store is then
// read through it, with the side files that are there already. Otherwise the file alone holds the
// whole store and is read as one that nobody changes, which takes no lock and makes no side file:
// a read-only folder could not take one, and one left behind with the store's read-only mode would
// stop the next writer. (A writer that starts meanwhile is not seen; its changes reach the file
// only at a checkpoint, which a reader here may see as a broken store and report, never write.)
void SettingsStore::openForReading() const
{
    if (QFileInfo(path_ + QLatin1String("-wal")).size() > 0) {
        openDb(path_.toUtf8(), SQLITE_OPEN_READONLY);
    } else {
        openDb(immutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    setUp("SELECT count(*) FROM sqlite_schema");
}

void SettingsStore::openDb(const QByteArray& file, int flags) const
{
    static const bool configured = configureLibrary();
    Q_UNUSED(configured);
    if (sqlite3_open_v2(file.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString reason = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
        closeDb();
        throw StoreError(StoreError::Kind::Unavailable,
                         QStringLiteral("cannot open %1: %2").arg(path_, reason));
    }
    sqlite3_busy_timeout(db_, kLockWaitMs);
}

void SettingsStore::setUp(const char* sql) const
{
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db_));
    closeDb();
    throw StoreError(StoreError::Kind::Unavailable,
                     QStringLiteral("cannot use %1: %2").arg(path_, reason));
}

sqlite3_stmt* SettingsStore::prepare(sqlite3_stmt*& cache, const char* sql) const
{
    ensureOpen();
    if (!cache
        && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &cache, nullptr)
               != SQLITE_OK) {
        cache = nullptr;
        fail(QStringLiteral("cannot read"));
    }
    return cache;
}

QString SettingsStore::get(const QString& app, const QString& section, const QString& key,
                           const QString& def) const
{
    ensureOpen();
    // A read-only store made before the table existed has no table yet: every entry is missing.
    if (!select_
        && sqlite3_table_column_metadata(db_, "main", "settings", "value", nullptr, nullptr,
                                         nullptr, nullptr, nullptr)
               != SQLITE_OK) {
        return def;
    }
    sqlite3_stmt* stmt = prepare(select_, kSelect);
    StatementReset reset{stmt};
    bindAddress(stmt, app, section, key);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, 0));
    }
    if (rc != SQLITE_DONE) fail(QStringLiteral("cannot read"));
    return def;
}

void SettingsStore::save(const QString& app, const QString& section, const QString& key,
                         const QString& value)
{
    sqlite3_stmt* stmt = prepare(upsert_, kUpsert);
    StatementReset reset{stmt};
    bindAddress(stmt, app, section, key);
    bindText(stmt, 4, section);
    bindText(stmt, 5, key);
    bindText(stmt, 6, value);
    if (sqlite3_step(stmt) != SQLITE_DONE) fail(QStringLiteral("cannot write"));
}

void SettingsStore::remove(const QString& app, const QString& section, const QString& key)
{
    sqlite3_stmt* stmt = prepare(delete_, kDelete);
    StatementReset reset{stmt};
    bindAddress(stmt, app, section, key);
    if (sqlite3_step(stmt) != SQLITE_DONE) fail(QStringLiteral("cannot delete from"));
    if (sqlite3_changes(db_) == 0) {
        throw StoreError(StoreError::Kind::MissingKey,
                         QStringLiteral("no entry %1\\%2 to delete").arg(section, key));
    }
}

void SettingsStore::exec(const char* sql, const QString& doing)
{
    ensureOpen();
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(doing);
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store)
{
    if (store_.transactionDepth_ == 0) {
        store_.exec("BEGIN IMMEDIATE", QStringLiteral("cannot write"));
        store_.transactionFailed_ = false;
    }
    ++store_.transactionDepth_;
}

SettingsStore::Transaction::~Transaction()
{
    if (done_) return;
    --store_.transactionDepth_;
    // An inner group left by an exception dooms the whole outer group.
    store_.transactionFailed_ = true;
    if (store_.transactionDepth_ == 0 && store_.db_) {
        sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SettingsStore::Transaction::commit()
{
    if (store_.transactionDepth_ == 1) {
        if (store_.transactionFailed_) {
            throw StoreError(
                StoreError::Kind::Unavailable,
                QStringLiteral("cannot write %1: part of the change failed").arg(store_.path_));
        }
        store_.exec("COMMIT", QStringLiteral("cannot write"));
    }
    --store_.transactionDepth_;
    done_ = true;
}

}  // namespace platform

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& def)
{
    return platform::SettingsStore::current().get(app, section, key, def);
}

void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value)
{
    platform::SettingsStore::current().save(app, section, key, value);
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    platform::SettingsStore::current().remove(app, section, key);
}

bool DeleteSettingIfPresent(const QString& app, const QString& section, const QString& key)
{
    try {
        DeleteSetting(app, section, key);
        return true;
    } catch (const platform::StoreError& error) {
        if (error.kind() != platform::StoreError::Kind::MissingKey) throw;
    }
    return false;
}
