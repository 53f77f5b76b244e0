/*
 * Tests the settings store and the code built on it, mostly through SaveSetting, GetSetting and
 * DeleteSetting, which act on the store chosen by SettingsStore::useFile and released by
 * SettingsStore::closeCurrent. Each test gets a fresh test::Fixture from init, and its storePath
 * is the file under test. Many tests call closeCurrent before they change the file on disk or open
 * it another way, then call useFile so that later calls open it afresh. The later tests cover
 * category keys, moving toolbar places from one category stem to another with MoveCategorySlots,
 * and the text conversions of options.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/settings_store.h"
#include "store_access.h"
#include "test_support.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <thread>

using platform::SettingsStore;
using platform::StoreError;

namespace {

// The files SQLite may keep beside a store.
QStringList sideFilesOf(const QString& store)
{
    // Collects bare file names, not paths, so callers that need a path join a name to the store's
    // folder.
    QStringList present;
    // These are the names SQLite gives its write-ahead log, its shared-memory index and its
    // rollback journal: each is the store's path plus a suffix.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (QFileInfo::exists(store + suffix)) present << QFileInfo(store + suffix).fileName();
    }
    return present;
}

// Gives a file or folder a mode for as long as it lives, so that the temporary folder can go.
class ModeFor {
public:
    // Saves all the mode bits, including setuid, setgid and sticky (07777), before changing them,
    // so the destructor can put back exactly the old mode.
    ModeFor(QString path, mode_t mode) : path_(std::move(path))
    {
        struct stat info {};
        ::stat(QFile::encodeName(path_).constData(), &info);
        old_ = info.st_mode & 07777;
        ::chmod(QFile::encodeName(path_).constData(), mode);
    }
    // Runs when the owning block ends, so the mode is back before the fixture removes its folder;
    // several ModeFor objects in one block restore in reverse order of creation.
    ~ModeFor() { ::chmod(QFile::encodeName(path_).constData(), old_); }
    // Not copyable, because each copy would restore the mode again, possibly after it had been
    // changed once more.
    ModeFor(const ModeFor&) = delete;
    ModeFor& operator=(const ModeFor&) = delete;

private:
    QString path_;
    mode_t old_ = 0;
};

}  // namespace

class TstStore : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function and before each data row, so no store or entry
    // carries over from one row to the next.
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    void cleanup() { fixture_.reset(); }

    // Each row writes with one spelling, then saves, reads and deletes with another; oneEntry says
    // whether the two spellings are expected to name the same entry.
    void keysMatchWithoutRegardToCase_data()
    {
        QTest::addColumn<QString>("writtenSection");
        QTest::addColumn<QString>("writtenKey");
        QTest::addColumn<QString>("readSection");
        QTest::addColumn<QString>("readKey");
        QTest::addColumn<bool>("oneEntry");
        QTest::newRow("ascii") << "Settings"
                               << "FirstTime"
                               << "SETTINGS"
                               << "firsttime" << true;
        QTest::newRow("accented latin") << "Toolbar"
                                        << "Éclair1"
                                        << "toolbar"
                                        << "éCLAIR1" << true;
        // The capital sigma and the final small sigma are expected to fold to the same key.
        QTest::newRow("greek final sigma") << "Toolbar"
                                           << "ΟΔΟΣ"
                                           << "Toolbar"
                                           << "οδος" << true;
        QTest::newRow("cyrillic") << "Catagories"
                                  << "Игры"
                                  << "catagories"
                                  << "ИГРЫ" << true;
        // Simple folding, one character for one: stored keys rely on it.
        QTest::newRow("sharp s is not double s") << "Toolbar"
                                                 << "StraßeTitle1"
                                                 << "Toolbar"
                                                 << "STRASSETitle1" << false;
    }
    void keysMatchWithoutRegardToCase()
    {
        QFETCH(QString, writtenSection);
        QFETCH(QString, writtenKey);
        QFETCH(QString, readSection);
        QFETCH(QString, readKey);
        QFETCH(bool, oneEntry);
        SaveSetting(kAppName, writtenSection, writtenKey, "first");
        SaveSetting(kAppName, readSection, readKey, "second");
        // With oneEntry true, the second save replaces the value, so the first spelling reads
        // "second"; with false there are two entries, and the first one still reads "first".
        QCOMPARE(GetSetting(kAppName, writtenSection, writtenKey),
                 oneEntry ? QString("second") : QString("first"));
        // Deleting through the second spelling removes the shared entry, so the read falls back to
        // "gone", or removes only the second entry, so "first" remains.
        DeleteSetting(kAppName, readSection, readKey);
        QCOMPARE(GetSetting(kAppName, writtenSection, writtenKey, "gone"),
                 oneEntry ? QString("gone") : QString("first"));
    }

    // Each value is expected back exactly as given: not trimmed, not case-folded, not unescaped
    // and not cut short.
    void valuesAreKeptExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks kept") << "  padded value  ";
        QTest::newRow("case kept") << "MiXeD CaSe";
        QTest::newRow("quotes and backslashes") << "C:\\Program Files\\\"x\" 'y' %PATH% $HOME";
        QTest::newRow("sql text") << "'); DROP TABLE settings; --";
        QTest::newRow("newlines and tabs") << "a\nb\tc\r\n";
        QTest::newRow("unicode") << "Spiele 🎮 ÆØÅ 日本語";
        // Built with an explicit length of 3, so the nul sits inside the string instead of ending
        // it.
        QTest::newRow("embedded nul") << QString::fromUtf16(u"a\0b", 3);
    }
    void valuesAreKeptExactly()
    {
        QFETCH(QString, value);
        SaveSetting(kAppName, kSettingsSection, "Password", value);
        SettingsStore::closeCurrent();  // read back from the file, not from a cache
        // Reopens the same file as the current store, so the read below goes through a new
        // connection.
        SettingsStore::useFile(fixture_->storePath());
        QCOMPARE(GetSetting(kAppName, kSettingsSection, "Password", "<missing>"), value);
    }

    void missingEntryGivesTheReadersDefault()
    {
        // A missing key and a missing section both return the given default; an empty default
        // compares equal to a null QString.
        QCOMPARE(GetSetting(kAppName, kSettingsSection, "Password", "^^"), QString("^^"));
        QCOMPARE(GetSetting(kAppName, "NoSuchSection", "x", ""), QString());
        // Even a read that finds nothing is expected to leave the store file created.
        QVERIFY(QFile::exists(fixture_->storePath()));
    }

    void deletingAMissingKeyFailsAndChangesNothing()
    {
        SaveSetting(kAppName, kCategoriesSection, "1", "Games");
        // The first delete names a missing key in an existing section and must report MissingKey;
        // the second names a missing section and only has to throw StoreError.
        try {
            DeleteSetting(kAppName, kCategoriesSection, "2");
            QFAIL("deleting a missing key must fail");
        } catch (const StoreError& error) {
            QCOMPARE(error.kind(), StoreError::Kind::MissingKey);
        }
        QVERIFY_THROWS_EXCEPTION(StoreError, DeleteSetting(kAppName, "NoSection", "1"));
        // Neither failed delete may touch the entry that does exist.
        QCOMPARE(GetSetting(kAppName, kCategoriesSection, "1"), QString("Games"));
    }

    void anotherProcessSeesEveryWriteAtOnce()
    {
        SaveSetting(kAppName, kSettingsSection, "Sound", "7");
        // The sqlite3 command-line program reads the file while the store here stays open, so the
        // saved value must already be in the file without a close.
        QProcess sqlite;
        sqlite.start("sqlite3",
                     {fixture_->storePath(), "SELECT value FROM settings WHERE key='Sound'"});
        if (!sqlite.waitForStarted()) QSKIP("sqlite3 command not installed");
        QVERIFY(sqlite.waitForFinished());
        // trimmed drops the newline the command prints after the value.
        QCOMPARE(sqlite.readAllStandardOutput().trimmed(), QByteArray("7"));
    }

    void corruptFileIsReportedAndLeftAlone()
    {
        // Releases the current store, so nothing holds the file while it is overwritten.
        SettingsStore::closeCurrent();
        QDir().mkpath(QFileInfo(fixture_->storePath()).path());
        // 8192 bytes of 'x' cannot begin with SQLite's file header, so opening the file as a
        // database has to fail.
        const QByteArray garbage(8192, 'x');
        QFile file(fixture_->storePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();
        SettingsStore::useFile(fixture_->storePath());
        // A read and a write must each throw, not return the default or rebuild the store.
        QVERIFY_THROWS_EXCEPTION(StoreError, GetSetting(kAppName, kSettingsSection, "Sound", "0"));
        QVERIFY_THROWS_EXCEPTION(StoreError, SaveSetting(kAppName, kSettingsSection, "Sound", "1"));
        // The file must still hold exactly the bytes written: the store may not truncate, replace
        // or delete a file it cannot read.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
    }

    void readOnlyStoreAnswersReadsAndRefusesWrites()
    {
        SaveSetting(kAppName, kCategoriesSection, "1", "Games");
        SettingsStore::closeCurrent();
        // A store object of its own, apart from the current-store functions, opened with ReadOnly
        // access.
        SettingsStore readOnly(fixture_->storePath(), SettingsStore::Access::ReadOnly);
        QCOMPARE(readOnly.get(kAppName, kCategoriesSection, "1", ""), QString("Games"));
        QVERIFY_THROWS_EXCEPTION(StoreError, readOnly.save(kAppName, kCategoriesSection, "1", "X"));
        QVERIFY_THROWS_EXCEPTION(StoreError, readOnly.remove(kAppName, kCategoriesSection, "1"));
        // The refused save and remove left the value as it was.
        QCOMPARE(readOnly.get(kAppName, kCategoriesSection, "1", ""), QString("Games"));
    }

    void readOnlyFileOnDisk()
    {
        // Root is not bound by an owner-read-only mode, so the save below would succeed.
        if (::geteuid() == 0) QSKIP("root writes to read-only files");
        SaveSetting(kAppName, kCategoriesSection, "1", "Games");
        SettingsStore::closeCurrent();
        // Owner read and nothing else: the process may read the file but not write it.
        QFile::setPermissions(fixture_->storePath(), QFile::ReadOwner);
        SettingsStore::useFile(fixture_->storePath());
        // Reads still work on a file the process may not write; only the save must throw.
        QCOMPARE(GetSetting(kAppName, kCategoriesSection, "1"), QString("Games"));
        QVERIFY_THROWS_EXCEPTION(StoreError, SaveSetting(kAppName, kCategoriesSection, "1", "X"));
    }

    // Permissions do not bind root, so the rows that rely on them check only what holds for
    // everyone there: the reads, no side file left, and a later writer that can save.
    void readOnlyRunLeavesTheStoreWritable_data()
    {
        QTest::addColumn<bool>("readOnlyAccess");
        QTest::addColumn<bool>("readOnlyFile");
        QTest::addColumn<bool>("readOnlyFolder");
        // The rows cover ReadOnly access on a writable file, a 0400 file, a 0500 folder in which
        // no new file can be made, and ReadOnly access inside such a folder.
        QTest::newRow("read-only access") << true << false << false;
        QTest::newRow("read-only file") << false << true << false;
        QTest::newRow("read-only folder") << false << false << true;
        QTest::newRow("read-only access in a read-only folder") << true << false << true;
    }
    void readOnlyRunLeavesTheStoreWritable()
    {
        QFETCH(bool, readOnlyAccess);
        QFETCH(bool, readOnlyFile);
        QFETCH(bool, readOnlyFolder);
        const QString path = fixture_->storePath();
        SaveSetting(kAppName, kCategoriesSection, "1", "Games");
        SettingsStore::closeCurrent();
        // This is the baseline: after the save and closeCurrent no side file is left, so any side
        // file found later came from the block below.
        QCOMPARE(sideFilesOf(path), QStringList());
        {
            // The block's objects are destroyed in reverse order: the store closes first, then the
            // folder's and the file's old modes come back.
            ModeFor file(path, readOnlyFile ? 0400 : 0600);
            ModeFor folder(QFileInfo(path).path(), readOnlyFolder ? 0500 : 0700);
            SettingsStore store(path, readOnlyAccess ? SettingsStore::Access::ReadOnly
                                                     : SettingsStore::Access::ReadWrite);
            QCOMPARE(store.get(kAppName, kCategoriesSection, "1", ""), QString("Games"));
            // With ReadOnly access, the save must fail and no side file may appear, even while the
            // store is still open.
            if (readOnlyAccess) {
                QVERIFY_THROWS_EXCEPTION(StoreError,
                                         store.save(kAppName, kCategoriesSection, "1", "X"));
                QCOMPARE(sideFilesOf(path), QStringList());
            }
        }
        // Whatever the row, no side file may remain once the store has closed.
        QCOMPARE(sideFilesOf(path), QStringList());
        // A normal store on the same path must then save and read back the new value.
        SettingsStore::useFile(path);
        SaveSetting(kAppName, kCategoriesSection, "1", "Work");
        QCOMPARE(GetSetting(kAppName, kCategoriesSection, "1"), QString("Work"));
    }

    void storeIsForItsOwnerAlone_data()
    {
        QTest::addColumn<bool>("existing");  // made readable by all before this version opens it
        QTest::newRow("new store in a new folder") << false;
        QTest::newRow("store and side files readable by all") << true;
    }
    void storeIsForItsOwnerAlone()
    {
        QFETCH(bool, existing);
        const QString path = fixture_->storePath();
        const QString folder = QFileInfo(path).path();
        SettingsStore::closeCurrent();
        // The fixture's folder must not exist yet; in the first row the store creates it, and the
        // folder must come out 0700.
        QVERIFY(!QFileInfo::exists(folder));
        // The earlier store closes at the end of its scope. An empty -journal is then made by
        // hand, and chmod makes it and the store 0644 and the folder 0755, readable by all.
        if (existing) {
            {
                SettingsStore earlier(path);
                earlier.save(kAppName, kCategoriesSection, "1", "Games");
            }
            QVERIFY(QFile(path + "-journal").open(QIODevice::WriteOnly));
            for (const QString& file : {path, path + "-journal", folder}) {
                ::chmod(QFile::encodeName(file).constData(), file == folder ? 0755 : 0644);
            }
        }
        // Another copy keeps the log open, so that the side files stay to be looked at.
        SettingsStore::useFile(path);
        // A save through the current store, so that a write-ahead log exists for the mode checks
        // below.
        SaveSetting(kAppName, kCategoriesSection, "2", "Tools");
        test::OtherCopy other(path);
        QVERIFY(other.run("SELECT count(*) FROM settings"));
        // In the existing row, the entry saved by the earlier store survives the mode changes.
        QCOMPARE(GetSetting(kAppName, kCategoriesSection, "1", ""), existing ? "Games" : "");

        // Returns only the permission bits. A missing file gives 01000, which has a bit outside
        // 0777, so it never equals an expected mode.
        const auto modeOf = [](const QString& file) {
            struct stat info {};
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_mode & 0777
                                                                           : 01000u;
        };
        // The store and every side file present must be owner read and write only, whatever mode
        // they had before.
        QCOMPARE(modeOf(path), 0600u);
        for (const QString& side : sideFilesOf(path)) QCOMPARE(modeOf(folder + "/" + side), 0600u);
        // This check takes the store's file name to be settings.sqlite3; because the -wal file
        // must exist, the loop above checked at least that file.
        QVERIFY(sideFilesOf(path).contains("settings.sqlite3-wal"));
        // A folder that was there keeps its mode: it may be shared by other things.
        QCOMPARE(modeOf(folder), existing ? 0755u : 0700u);
    }

    void sideFilesLeftReadOnlyDoNotStopTheNextSave()
    {
        const QString path = fixture_->storePath();
        SaveSetting(kAppName, kCategoriesSection, "1", "Games");
        SettingsStore::closeCurrent();
        {
            // What a plain read-only open of a read-only store leaves behind.
            ModeFor readOnly(path, 0400);
            // A separate SQLite connection opens the 0400 file read-only and reads from it,
            // outside SettingsStore.
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "SELECT count(*) FROM settings", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        // The case is only tested if that open left side files behind, so their absence fails the
        // test.
        QVERIFY(!sideFilesOf(path).isEmpty());
        // The save must get past those leftover files, and the value must still be there after the
        // store is closed and opened again.
        SettingsStore::useFile(path);
        SaveSetting(kAppName, kCategoriesSection, "1", "Work");
        SettingsStore::closeCurrent();
        SettingsStore::useFile(path);
        QCOMPARE(GetSetting(kAppName, kCategoriesSection, "1"), QString("Work"));
    }

    void nonRegularFileIsAStoreErrorNotAHang_data()
    {
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("named pipe") << false;
        QTest::newRow("link to a named pipe") << true;
    }
    void nonRegularFileIsAStoreErrorNotAHang()
    {
        QFETCH(bool, throughALink);
        const QString path = fixture_->storePath();
        SettingsStore::closeCurrent();
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        // In the link row the pipe lives in the fixture's home folder and the store path is a
        // symbolic link to it; otherwise the pipe sits at the store path itself.
        const QString pipe = throughALink ? fixture_->home().path() + "/pipe" : path;
        // mkfifo returns 0 on success; opening a named pipe for reading blocks until something
        // opens it for writing, which is the hang under test.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (throughALink) QVERIFY(QFile::link(pipe, path));
        // On a thread of its own: a store that blocks fails the test instead of hanging it.
        auto store = std::make_shared<SettingsStore>(path);
        auto outcome = std::make_shared<std::atomic<int>>(0);  // 1: StoreError, 2: a value
        std::thread([store, outcome] {
            try {
                store->get(kAppName, kSettingsSection, "Sound", "0");
                *outcome = 2;
            } catch (const StoreError&) {
                *outcome = 1;
            }
        }).detach();
        // Fails if neither outcome is set before waitUntil gives up.
        QVERIFY2(test::waitUntil([&] { return *outcome != 0; }, 10000),
                 "the store blocked on a named pipe");
        // A returned value also fails: the pipe must be reported as an error, not read as an empty
        // store.
        QCOMPARE(int(*outcome), 1);
        // A save through the same store object must fail as well.
        QVERIFY_THROWS_EXCEPTION(StoreError, store->save(kAppName, kSettingsSection, "Sound", "1"));
    }

    void readersNeverWaitForAWriter()
    {
        SaveSetting(kAppName, kCategoriesSection, "1", "Games");
        SettingsStore::closeCurrent();  // opened afresh while the other program writes
        test::OtherCopy other(fixture_->storePath());
        // The other copy holds an exclusive transaction with an uncommitted update of entry 1 to
        // 'Half', kept open until the ROLLBACK below.
        QVERIFY(other.run("BEGIN EXCLUSIVE; UPDATE settings SET value = 'Half' WHERE key = '1'"));
        SettingsStore::useFile(fixture_->storePath());
        QElapsedTimer waited;
        waited.start();
        // The reader must get the committed "Games", not the pending 'Half', and get it without
        // waiting for the writer.
        QCOMPARE(GetSetting(kAppName, kCategoriesSection, "1"), QString("Games"));
        // A writer waits a little, then fails; never for minutes.
        QVERIFY_THROWS_EXCEPTION(StoreError, SaveSetting(kAppName, kCategoriesSection, "2", "Net"));
        // QElapsedTimer counts milliseconds, so the read and the failed save together must take
        // less than ten seconds.
        QVERIFY(waited.elapsed() < 10000);
        // Once the other copy rolls back, the same save succeeds.
        QVERIFY(other.run("ROLLBACK"));
        SaveSetting(kAppName, kCategoriesSection, "2", "Net");
        QCOMPARE(GetSetting(kAppName, kCategoriesSection, "2"), QString("Net"));
    }

    void storeThatCannotBeOpenedIsAnErrorNotACrash()
    {
        SettingsStore::useFile(fixture_->home().path());  // a folder, not a file
        QVERIFY_THROWS_EXCEPTION(StoreError, GetSetting(kAppName, kSettingsSection, "Sound", "0"));
        QVERIFY_THROWS_EXCEPTION(StoreError, SaveSetting(kAppName, kSettingsSection, "Sound", "0"));
    }

    void makeCategoryKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // Only the plain space U+0020 is removed. Case, tabs and the no-break space U+00A0 stay,
        // and a name made only of spaces gives an empty key.
        QTest::newRow("spaces removed") << "My Games"
                                        << "MyGames";
        QTest::newRow("case kept") << "my  GAMES "
                                   << "myGAMES";
        QTest::newRow("tabs kept") << "My\tGames"
                                   << "My\tGames";
        QTest::newRow("no-break space kept")
            << QString::fromUtf8("My\u00A0Games") << QString::fromUtf8("My\u00A0Games");
        QTest::newRow("all spaces") << "   "
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void makeCategoryKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QCOMPARE(MakeCategoryKey(name), key);
    }

    void renameMovesOnlyOccupiedPlaces()
    {
        test::savePlace("MyGames", 1, {"/usr/bin/a", "A", "first"});
        test::savePlace("MyGames", 2, {"/usr/bin/orphan", "", "no title"});
        test::savePlace("OldGames", 3, {"/usr/bin/c", "C", "kept at the new stem"});
        test::savePlace("MyGames", 20, {"/usr/bin/t", "T", ""});
        Module1::OldCategoryName = "My Games";
        Module1::NewCategoryName = "Old Games";
        // MoveCategorySlots turns both Module1 names into keys in place, as the two checks after
        // the call show, then moves places from the old stem to the new one.
        MoveCategorySlots();
        QCOMPARE(Module1::OldCategoryName, QString("MyGames"));
        QCOMPARE(Module1::NewCategoryName, QString("OldGames"));
        // Place 1 has a title, so all three of its fields move and its old entries go; "<missing>"
        // is the text these checks expect for an entry that is gone.
        QCOMPARE(test::storedToolbar("OldGamesPath1"), QString("/usr/bin/a"));
        QCOMPARE(test::storedToolbar("OldGamesTitle1"), QString("A"));
        QCOMPARE(test::storedToolbar("OldGamesDescription1"), QString("first"));
        QCOMPARE(test::storedToolbar("MyGamesTitle1"), QString("<missing>"));
        // Place 2 has an empty title and is not moved: its path stays under MyGames, and nothing
        // is written for it under OldGames.
        QCOMPARE(test::storedToolbar("MyGamesPath2"), QString("/usr/bin/orphan"));
        QCOMPARE(test::storedToolbar("OldGamesPath2"), QString("<missing>"));
        // Place 3 was already under the new stem and is kept. Place 20 shows that two-digit
        // numbers move too, and its empty description arrives as an empty entry, not a missing
        // one.
        QCOMPARE(test::storedToolbar("OldGamesTitle3"), QString("C"));
        QCOMPARE(test::storedToolbar("OldGamesTitle20"), QString("T"));
        QCOMPARE(test::storedToolbar("OldGamesDescription20"), QString(""));
    }

    void oldPlaceOverwritesTheNewPlaceOfTheSameNumber()
    {
        test::savePlace("A", 5, {"/old", "Old", "o"});
        test::savePlace("B", 5, {"/new", "New", "n"});
        Module1::OldCategoryName = "A";
        Module1::NewCategoryName = "B";
        MoveCategorySlots();
        // Both stems hold place 5, and the move writes the old place over the new one instead of
        // skipping it.
        QCOMPARE(test::storedToolbar("BTitle5"), QString("Old"));
        QCOMPARE(test::storedToolbar("BPath5"), QString("/old"));
    }

    void placeWithTitleButNoPathKeyStillMoves()
    {
        // Place 4 has only a title entry and no path entry at all.
        SaveSetting(kAppName, kToolbarSection, "ATitle4", "Only a title");
        Module1::OldCategoryName = "A";
        Module1::NewCategoryName = "B";
        MoveCategorySlots();
        QCOMPARE(test::storedToolbar("BTitle4"), QString("Only a title"));
        // The move still treats the place as occupied and writes an empty path under the new stem.
        QCOMPARE(test::storedToolbar("BPath4"), QString(""));
        QCOMPARE(test::storedToolbar("ATitle4"), QString("<missing>"));
    }

    void moveOntoTheSameEntriesKeepsEveryPlace_data()
    {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::newRow("spaces only") << "My Games"
                                     << "MyGames";
        QTest::newRow("case only") << "My Games"
                                   << "my games";
        QTest::newRow("unicode case") << "Ärger Spiele"
                                      << "ÄRGERSPIELE";
    }
    void moveOntoTheSameEntriesKeepsEveryPlace()
    {
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        // In every row the two names give keys that are equal or differ only in case, so the old
        // and new stems name the same entries, and the move must not end by removing what it just
        // wrote.
        const QString stem = MakeCategoryKey(oldName);
        test::savePlace(stem, 1, {"/usr/bin/a", "A", "d"});
        Module1::OldCategoryName = oldName;
        Module1::NewCategoryName = newName;
        MoveCategorySlots();
        QCOMPARE(test::storedToolbar(stem + "Title1"), QString("A"));
        QCOMPARE(test::storedToolbar(stem + "Path1"), QString("/usr/bin/a"));
    }

    void moveThatFailsHalfwayLeavesEveryPlaceWhereItWas()
    {
        test::savePlace("A", 1, {"/a1", "A1", ""});
        test::savePlace("A", 2, {"/a2", "A2", ""});
        // Writing place 2 under the new stem fails: a trigger stands in for a full disk.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(fixture_->storePath().toUtf8(), &db), SQLITE_OK);
        // RAISE(ABORT) makes the inserting statement fail. The trigger fires only on INSERT, so
        // the move fails on place 2 after place 1 has been written.
        QCOMPARE(
            sqlite3_exec(db,
                         "CREATE TRIGGER full BEFORE INSERT ON settings WHEN NEW.key = 'BPath2'"
                         " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
        Module1::OldCategoryName = "A";
        Module1::NewCategoryName = "B";
        // The move must throw StoreError and undo what it had already done: nothing under B, and
        // both A places whole.
        QVERIFY_THROWS_EXCEPTION(StoreError, MoveCategorySlots());
        QCOMPARE(test::storedToolbar("BTitle1"), QString("<missing>"));
        QCOMPARE(test::storedToolbar("ATitle1"), QString("A1"));
        QCOMPARE(test::storedToolbar("ATitle2"), QString("A2"));
        QCOMPARE(test::storedToolbar("APath2"), QString("/a2"));
    }

    void optionConversions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isWhole");
        QTest::addColumn<int>("whole");
        QTest::addColumn<bool>("isTruth");
        QTest::addColumn<bool>("truth");
        // Zero is whole and false; other whole numbers, including -1 and a blank-padded 8, are
        // true; True in any case is true but not whole; 40000 is not whole yet still true; a plain
        // word and empty text are neither.
        QTest::newRow("zero") << "0" << true << 0 << true << false;
        QTest::newRow("minus one") << "-1" << true << -1 << true << true;
        QTest::newRow("blanks") << " 8 " << true << 8 << true << true;
        QTest::newRow("True any case") << "tRUE" << false << 0 << true << true;
        QTest::newRow("word") << "yes" << false << 0 << false << false;
        QTest::newRow("too large") << "40000" << false << 0 << true << true;
        QTest::newRow("empty") << "" << false << 0 << false << false;
    }
    void optionConversions()
    {
        QFETCH(QString, text);
        QFETCH(bool, isWhole);
        QFETCH(int, whole);
        QFETCH(bool, isTruth);
        QFETCH(bool, truth);
        // Both conversions run on the same text, and each value is compared only when the row
        // expects one.
        const auto w = toWholeNumber(text);
        QCOMPARE(w.has_value(), isWhole);
        if (isWhole) QCOMPARE(int(*w), whole);
        const auto t = toTruth(text);
        QCOMPARE(t.has_value(), isTruth);
        if (isTruth) QCOMPARE(*t, truth);
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstStore)
#include "tst_store.moc"
