// Carrying the organiser to another computer: the file an export writes, what an import writes
// into the store or why it writes nothing, and the two command-line options that do both.
#include "core/category_keys.h"
#include "core/options.h"
#include "core/organiser_file.h"
#include "core/password.h"
#include "platform/settings_store.h"
#include "store_access.h"
#include "test_support.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using platform::SettingsStore;

namespace {

// Every entry of the store, in a stable order: two dumps are equal when nothing was written.
QStringList storeDump(const QString& path)
{
    // Opens the store read-only so taking a dump can never write to it; the rows come back as
    // "section|key|value" strings, which lets a test compare the whole store before and after with
    // one QCOMPARE.
    sqlite3* db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        // SQLite can hand back a connection handle even when opening fails, so it is closed here
        // too before reporting the store as unreadable.
        sqlite3_close(db);
        return {QStringLiteral("<unreadable>")};
    }
    sqlite3_stmt* select = nullptr;
    // Sorting by section and then key makes the order of rows depend only on what is stored and
    // not on how it was written, so two dumps of the same content are equal.
    sqlite3_prepare_v2(db, "SELECT section, key, value FROM settings ORDER BY section, key", -1,
                       &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < 3; ++column) {
            row << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(select, column)));
        }
        rows << row.join(QLatin1Char('|'));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// Stores for the round trip, by name.
void fillStore(const QString& kind)
{
    // Gives every category from 1 to kCategoryCount a name and icon, and fills each of its places
    // from 1 to kPlaceCount, with text that differs per category and place. Places are stored
    // under the category's key, as MakeCategoryKey derives it from the name.
    if (kind == "full ten by twenty") {
        for (int n = 1; n <= kCategoryCount; ++n) {
            const QString name = QStringLiteral("Category %1").arg(n);
            test::saveCategory(n, name, QStringLiteral("/icons/%1.svg").arg(n));
            for (int place = 1; place <= kPlaceCount; ++place) {
                test::savePlace(MakeCategoryKey(name), place,
                                {QStringLiteral("/usr/bin/tool%1 --place %2").arg(n).arg(place),
                                 QStringLiteral("Tool %1.%2").arg(n).arg(place),
                                 QStringLiteral("Does thing %1").arg(place)});
            }
        }
        // The options written here include a password hash and a second flag, so that the export
        // test can check that neither of them leaves the computer.
        Options::Sound.save(QStringLiteral("-1"));
        Options::StartMyPrograms.save(QStringLiteral("1"));
        Options::Password.save(Password::hash(QStringLiteral("secret words")));
        Options::MyProgramsPassword.save(QStringLiteral("1"));
    } else if (kind == "odd text") {
        // Quotes, brackets, a backslash, a tab, a newline and non-ASCII letters and an emoji all
        // have to pass through the file's escaping unchanged for the round trip to give the same
        // bytes.
        const QString odd = QStringLiteral("\"Quoted\" [*] back\\slash\ttab\nnew line ünï 日本 😀");
        test::saveCategory(2, odd, QStringLiteral("/home/me/My Icons/\"odd\".png"));
        test::savePlace(MakeCategoryKey(odd), 7,
                        {QStringLiteral("\"/opt/My App/run\" --title \"a b\""), odd,
                         QString(2000, QChar(0x00e9))});
        // Place 20 has a title but no path and no description, so empty fields are carried as
        // well.
        test::savePlace(MakeCategoryKey(odd), 20, {QString(), QStringLiteral("No command"), {}});
    } else if (kind == "gaps, leftovers and a shared name") {
        // Deleting category 2 after the five are saved leaves a gap in the numbers, which the
        // export must skip rather than write as an empty category.
        test::saveFiveCategories();
        DeleteSetting(kAppName, kCategoriesSection, QStringLiteral("2"));
        // A category named so that it shows Board Games' places.
        test::saveCategory(9, QStringLiteral("boardgames"));
        // What a rename leaves behind: a path without a title is no place.
        test::savePlace(QStringLiteral("Music"), 5, QStringLiteral("/left/over"), QString());
        // A Sound value that is not a number checks how a damaged option is exported; the export
        // test expects it to go out as "0".
        Options::Sound.save(QStringLiteral("not a number"));
    }
}

// Wraps raw JSON fragments in the organiser envelope with version 1. Nothing is escaped, so every
// name, title and path passed in must already be valid inside a JSON string.
QByteArray organiser(const QByteArray& categories, const QByteArray& options = "{}")
{
    return R"({"format": "vantor3-organiser", "version": 1, "categories": )" + categories
           + R"(, "options": )" + options + "}";
}

// Builds a one-element category array with a fixed icon; places defaults to an empty array.
QByteArray oneCategory(int number, const QByteArray& name, const QByteArray& places = "[]")
{
    return "[{\"number\": " + QByteArray::number(number) + ", \"name\": \"" + name
           + "\", \"icon\": \"/icons/new.png\", \"places\": " + places + "}]";
}

// A place with an empty description, so only the number, title and path vary between tests.
QByteArray place(int number, const QByteArray& title, const QByteArray& path = "/usr/bin/x")
{
    return "{\"number\": " + QByteArray::number(number) + ", \"title\": \"" + title
           + "\", \"path\": \"" + path + "\", \"description\": \"\"}";
}

// Numbers the categories 1 to count and gives each the name "C" with no icon or places. With count
// 11 this gives a list that is over the limit only by its length.
QByteArray manyCategories(int count)
{
    QByteArrayList list;
    for (int n = 1; n <= count; ++n)
        list << "{\"number\": " + QByteArray::number(n) + ", \"name\": \"C\"}";
    return "[" + list.join(", ") + "]";
}

// Places numbered 1 to count, each titled "P", all with the default path.
QByteArray manyPlaces(int count)
{
    QByteArrayList list;
    for (int n = 1; n <= count; ++n) list << place(n, "P");
    return "[" + list.join(", ") + "]";
}

}  // namespace

class TstOrganiserFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and before each of its data rows, so every row
    // starts with a new fixture and an empty store.
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    // Dropping the fixture after each row keeps one row's store from leaking into the next.
    void cleanup() { fixture_.reset(); }

    // Export, import into a new store, export again: the same bytes.
    void roundTripGivesTheSameFile_data()
    {
        QTest::addColumn<QString>("store");
        // "empty store" matches no branch in fillStore, so this row exports a store with nothing
        // in it.
        QTest::newRow("empty store") << "empty store";
        QTest::newRow("full ten by twenty") << "full ten by twenty";
        QTest::newRow("odd text") << "odd text";
        QTest::newRow("gaps, leftovers and a shared name") << "gaps, leftovers and a shared name";
    }
    void roundTripGivesTheSameFile()
    {
        QFETCH(QString, store);
        fillStore(store);
        const QByteArray first = exportOrganiser();

        // The import goes into a different store file under the fixture's home, so nothing there
        // can be occupied and ReplaceRule::nothing is enough to write everything.
        SettingsStore::useFile(fixture_->home().path() + QStringLiteral("/new/settings.sqlite3"));
        const OrganiserImport imported = importOrganiser(first, ReplaceRule::nothing());
        QCOMPARE(int(imported.outcome), int(OrganiserImport::Outcome::Imported));
        QVERIFY(imported.unchanged.empty());
        // Exporting from the new store must give back the first export byte for byte, so anything
        // that is lost, reordered or escaped differently on import or export makes this comparison
        // fail.
        QCOMPARE(exportOrganiser(), first);
    }

    // What the file holds, as a person reading it sees it.
    void exportWritesReadableFieldsAndNoSecret()
    {
        // The second fill goes over the first one: it saves the five fixture categories over
        // categories 1 to 5, deletes category 2 and adds "boardgames" as category 9.
        fillStore("full ten by twenty");
        fillStore("gaps, leftovers and a shared name");
        const QByteArray text = exportOrganiser();
        const QJsonObject root = QJsonDocument::fromJson(text).object();
        QCOMPARE(root.value("format").toString(), QString("vantor3-organiser"));
        QCOMPARE(root.value("version").toInt(), 1);
        // QJsonObject returns its keys in sorted order, so this list is the exact set of options
        // that an export carries, and neither of the password options is among them.
        QCOMPARE(root.value("options").toObject().keys(),
                 QStringList({"ShowFunctionPanel", "ShowSplashScreen", "Sound", "StartMyPrograms",
                              "ToolbarOnTop"}));
        // A damaged option goes out as the default Settings would mend it to.
        QCOMPARE(root.value("options").toObject().value("Sound").toString(), QString("0"));
        QVERIFY(!text.contains("Password"));
        // Checks for the stored hash itself as well as the word, so the secret cannot go out under
        // some other key.
        QVERIFY(!text.contains(Options::Password.text().toUtf8()));
        // The Music place that has a path but no title is not a place, so its path must not appear
        // anywhere in the file.
        QVERIFY(!text.contains("/left/over"));
        // An indented line of four spaces before "categories" shows that the file is written for a
        // person to read and not packed onto one line.
        QVERIFY(text.contains("\n    \"categories\": [\n"));
        // Category 2 is free and not written.
        const QJsonArray categories = root.value("categories").toArray();
        // All the categories from the full fill, except number 2, which was deleted. A free number
        // is left out and not written as an empty entry.
        QCOMPARE(categories.size(), 9);
        // The categories are in order of their numbers, so with 2 missing the second entry, at
        // index 1, is category 3.
        const QJsonObject boardGames = categories.at(1).toObject();
        QCOMPARE(boardGames.value("number").toInt(), 3);
        QCOMPARE(boardGames.value("name").toString(), QString("Board Games"));
        // Index 1 of Board Games' places is place 2, "Go" from the five fixture categories, with
        // its empty description still written as a field.
        QCOMPARE(
            boardGames.value("places").toArray().at(1).toObject(),
            QJsonObject(
                {{"number", 2}, {"title", "Go"}, {"path", "/usr/games/go"}, {"description", ""}}));
    }

    // A file that cannot be used writes nothing and says why.
    void refusedFileWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        // The JSON parser's own message follows "it is damaged: ", so the rows give only the
        // prefix and the check below accepts a reason that starts with it.
        QTest::newRow("not JSON") << QByteArray("hello") << "it is damaged: ";
        // Cutting off the last 20 bytes leaves JSON that has not been closed.
        QTest::newRow("cut short")
            << organiser(oneCategory(7, "New")).chopped(20) << "it is damaged: ";
        QTest::newRow("a list, not an organiser")
            << QByteArray("[1, 2]") << "it is not a Vantor III organiser file";
        QTest::newRow("another format") << QByteArray(R"({"format": "notes", "version": 1})")
                                        << "it is not a Vantor III organiser file";
        // The categories value "?" would be damaged, so this row shows that the version is checked
        // before the contents are read.
        QTest::newRow("newer version")
            << QByteArray(R"({"format": "vantor3-organiser", "version": 2, "categories": "?"})")
            << "it was written by a newer Vantor III (organiser file version 2), and this one "
               "reads version 1";
        QTest::newRow("no version")
            << QByteArray(R"({"format": "vantor3-organiser", "categories": []})")
            << "it is damaged: it has no version number";
        // The eleven categories have distinct and valid numbers apart from 11, yet the refusal
        // names the count.
        QTest::newRow("eleven categories")
            << organiser(manyCategories(11))
            << "it has 11 categories, and Vantor III keeps ten at most";
        QTest::newRow("twenty-one places")
            << organiser(oneCategory(7, "New", manyPlaces(21)))
            << "category 7 (\"New\") has 21 places, and a category holds twenty at most";
        QTest::newRow("category number 11")
            << organiser(oneCategory(11, "New"))
            << "it is damaged: a category has no number from 1 to 10";
        QTest::newRow("category number 0")
            << organiser(oneCategory(0, "New"))
            << "it is damaged: a category has no number from 1 to 10";
        // A number that is not a whole number counts as no number at all.
        QTest::newRow("category number 2.5")
            << organiser(R"([{"number": 2.5, "name": "New"}])")
            << "it is damaged: a category has no number from 1 to 10";
        QTest::newRow("place number 21")
            << organiser(oneCategory(7, "New", "[" + place(21, "P") + "]"))
            << "it is damaged: a place of category 7 (\"New\") has no number from 1 to 20";
        QTest::newRow("category named twice")
            << organiser(R"([{"number": 7, "name": "A"}, {"number": 7, "name": "B"}])")
            << "it is damaged: it names category 7 twice";
        QTest::newRow("place named twice")
            << organiser(oneCategory(7, "New", "[" + place(3, "P") + ", " + place(3, "Q") + "]"))
            << "it is damaged: category 7 (\"New\") names place 3 twice";
        QTest::newRow("category without a name")
            << organiser(oneCategory(7, "")) << "it is damaged: category 7 has no name";
        QTest::newRow("place without a title")
            << organiser(oneCategory(7, "New", "[" + place(3, "") + "]"))
            << "it is damaged: place 3 of category 7 (\"New\") has no title";
        // A title of 12 is a JSON number, so the reason says the title is not text rather than
        // that it is missing.
        QTest::newRow("title that is no text")
            << organiser(oneCategory(7, "New", R"([{"number": 3, "title": 12}])"))
            << "it is damaged: the title of place 3 of category 7 (\"New\") is not text";
        // Options that guard the computer are refused by name, so a file can neither set nor clear
        // a password.
        QTest::newRow("the password")
            << organiser("[]", R"({"Password": "^^"})")
            << "it names an option Vantor III does not carry: \"Password\"";
        QTest::newRow("a protection flag")
            << organiser("[]", R"({"SettingsPassword": "0"})")
            << "it names an option Vantor III does not carry: \"SettingsPassword\"";
        QTest::newRow("an option that is no number")
            << organiser("[]", R"({"Sound": "loud"})")
            << "it is damaged: the option \"Sound\" holds a value Vantor III cannot use";
        // "My Games" and "mygames" are refused even though only one of them has places, because
        // the two names lead to the same places.
        QTest::newRow("shared names, different places")
            << organiser(R"([{"number": 7, "name": "My Games", "places": [)" + place(1, "A")
                         + R"(]}, {"number": 8, "name": "mygames"}])")
            << "categories 7 (\"My Games\") and 8 (\"mygames\") share their places";
        // This checks the file against the five categories that are already saved on this
        // computer, where category 3 is Board Games.
        QTest::newRow("a name that shares a kept category's places")
            << organiser(oneCategory(7, "boardgames"))
            << "its category 7 (\"boardgames\") would share its places with category 3 (\"Board "
               "Games\") of this computer";
    }
    void refusedFileWritesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        // A filled store gives the refusals a computer to compare with and gives the dump
        // something to show if a write happens.
        test::saveFiveCategories();
        const QStringList before = storeDump(fixture_->storePath());

        // With ReplaceRule::anything the refusal cannot come from a missing consent; it must come
        // from the file itself.
        const OrganiserImport result = importOrganiser(text, ReplaceRule::anything());
        QCOMPARE(int(result.outcome), int(OrganiserImport::Outcome::Refused));
        QVERIFY2(result.reason.startsWith(reason) || result.reason.contains(reason),
                 qPrintable(result.reason));
        // A refused file must leave every row of the store exactly as it was before the import.
        QCOMPARE(storeDump(fixture_->storePath()), before);
    }

    // Categories and places that hold something else are replaced only when the user says so;
    // what already holds the file's content is skipped; the rest is written.
    void replacingNeedsConsent_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("rule");  // nothing, anything, agreed, stale
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("entries");  // would replace, or replaced
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("titleOfBoardGames1");

        // Category 7 is free in the fixture, so nothing needs replacing and even
        // ReplaceRule::nothing writes it.
        const QByteArray intoFree =
            organiser(oneCategory(7, "Games", "[" + place(1, "Mines") + "]"));
        QTest::newRow("free number and places: written")
            << intoFree << "nothing" << true << ""
            << "Imported 1 category, 1 place and 0 options."
            << "Chess";
        // Category 3 matches the stored Board Games in name and icon, so it is skipped. Its place
        // 1 (Checkers) would go over Chess, and place 4 (Ludo) is free.
        const QByteArray overChess =
            organiser(R"([{"number": 3, "name": "Board Games", "icon": "/icons/3.png", "places": [)"
                      + place(1, "Checkers") + ", " + place(4, "Ludo") + "]}]");
        QTest::newRow("an occupied place, no consent: nothing")
            << overChess << "nothing" << false << "place 1 of \"Board Games\""
            << ""
            << "Chess";
        // The report counts 0 categories, because category 3 was skipped, and 2 places: Checkers
        // replacing Chess and Ludo written into a free place.
        QTest::newRow("an occupied place, --replace: replaced")
            << overChess << "anything" << true << "place 1 of \"Board Games\""
            << "Imported 0 categories, 2 places and 0 options.\nReplaced: place 1 of \"Board "
               "Games\".\nSkipped, as this computer already holds them: category 3 (\"Board "
               "Games\")."
            << "Checkers";
        // Consent names category 3, place 1 and "Board Games", which is exactly the occupied
        // place, so the import goes ahead. The empty report here means it is not checked.
        QTest::newRow("agreed to exactly what is there: replaced")
            << overChess << "agreed" << true << "place 1 of \"Board Games\""
            << ""
            << "Checkers";
        // Consent given for place 2 does not cover place 1, so the file is held back just as it is
        // with no consent at all.
        QTest::newRow("agreed to something else: nothing")
            << overChess << "stale" << false << "place 1 of \"Board Games\""
            << ""
            << "Chess";
        // Category 1 is Office in the fixture, so writing "Work" there would replace a category.
        // The Sound option makes the count read "1 option".
        const QByteArray renaming =
            organiser(oneCategory(1, "Work", "[" + place(1, "Editor") + "]"), R"({"Sound": "4"})");
        QTest::newRow("a number that holds another category: nothing")
            << renaming << "nothing" << false << "category 1 (\"Office\")"
            << ""
            << "Chess";
        // Replacing the category does not touch the Board Games place, so its title stays Chess.
        QTest::newRow("a number that holds another category, --replace")
            << renaming << "anything" << true << "category 1 (\"Office\")"
            << "Imported 1 category, 1 place and 1 option.\nReplaced: category 1 (\"Office\")."
            << "Chess";
        // Category 4 and its place 1 match the stored Music entry field by field, so the outcome
        // is Imported with nothing written at all.
        const QByteArray same = organiser(
            R"([{"number": 4, "name": "Music", "icon": "/icons/4.png", "places": [{"number": 1, )"
            R"("title": "Player", "path": "/usr/bin/player", "description": "Plays music"}]}])");
        QTest::newRow("what is there already: skipped")
            << same << "nothing" << true << ""
            << "Nothing needed importing.\nSkipped, as this computer already holds them: category "
               "4 (\"Music\"); place 1 of \"Music\"."
            << "Chess";
    }
    void replacingNeedsConsent()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, rule);
        QFETCH(bool, written);
        QFETCH(QString, entries);
        QFETCH(QString, report);
        QFETCH(QString, titleOfBoardGames1);
        test::saveFiveCategories();
        // A place with only a description holds no program: no consent needed.
        test::savePlace(QStringLiteral("Games"), 1, {QString(), QString(), QStringLiteral("old")});
        const QStringList before = storeDump(fixture_->storePath());

        // Each rule name maps to a ReplaceRule; an unknown name keeps nothing.
        ReplaceRule chosen = ReplaceRule::nothing();
        if (rule == "anything") chosen = ReplaceRule::anything();
        if (rule == "agreed")
            chosen = ReplaceRule::exactly({{3, 1, QStringLiteral("Board Games")}});
        if (rule == "stale") chosen = ReplaceRule::exactly({{3, 2, QStringLiteral("Board Games")}});
        const OrganiserImport result = importOrganiser(text, chosen);

        QCOMPARE(result.outcome, written ? OrganiserImport::Outcome::Imported
                                         : OrganiserImport::Outcome::WouldReplace);
        // When the import is written, "entries" means what was replaced; when it is held back, it
        // means what would have been replaced.
        QCOMPARE(describeEntries(written ? result.replaced : result.entries), entries);
        if (!report.isEmpty()) QCOMPARE(result.report(), report);
        // A WouldReplace outcome must write nothing, and that includes entries in the file that
        // need no consent.
        if (!written) QCOMPARE(storeDump(fixture_->storePath()), before);
        // Checks whether place 1 of Board Games, looked up under its key, was replaced.
        QCOMPARE(readPlace(QStringLiteral("BoardGames"), 1).title, titleOfBoardGames1);
        // Categories and places the file does not name stay.
        QCOMPARE(readCategoryName(5), QString("Tools"));
        QCOMPARE(readPlace(QStringLiteral("Music"), 1).title, QString("Player"));
    }

    // The options a file gives are set; the password and its protection stay as they are.
    void importSetsOptionsAndKeepsThePassword()
    {
        const QString hash = Password::hash(QStringLiteral("mine"));
        // The password and its protection flag are set first so the test can show that an import
        // leaves them as they were.
        Options::Password.save(hash);
        Options::SettingsPassword.save(QStringLiteral("1"));
        const OrganiserImport result = importOrganiser(
            organiser("[]", R"({"Sound": "-1", "ToolbarOnTop": "0", "ShowSplashScreen": "0", )"
                            R"("ShowFunctionPanel": "0", "StartMyPrograms": "1"})"),
            ReplaceRule::nothing());
        // All five carried options are written, and each of them with a value that differs from
        // what the store held before.
        QCOMPARE(result.optionsWritten, 5);
        QCOMPARE(Options::Sound.text(), QString("-1"));
        QCOMPARE(Options::ToolbarOnTop.text(), QString("0"));
        QCOMPARE(Options::ShowSplashScreen.text(), QString("0"));
        QCOMPARE(Options::ShowFunctionPanel.text(), QString("0"));
        QCOMPARE(Options::StartMyPrograms.text(), QString("1"));
        QCOMPARE(Options::Password.text(), hash);
        // The options in the file do not name the protection flag, so the "1" saved above must
        // still be there.
        QCOMPARE(Options::SettingsPassword.text(), QString("1"));
    }

    // Files that are no organiser file to read.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        // madeFile creates nothing for "missing", so the path does not exist.
        QTest::newRow("missing") << "missing"
                                 << "there is no such file";
        QTest::newRow("a folder") << "folder"
                                  << "it is a folder";
        QTest::newRow("a named pipe") << "fifo"
                                      << "it is not a regular file";
        // madeFile writes kOrganiserFileCap + 1 bytes, one byte over the limit.
        QTest::newRow("larger than 4 MB") << "large"
                                          << "it is larger than 4 MB";
    }
    void unreadableFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        const QString path = madeFile(kind);
        const OrganiserFileText file = readOrganiserFile(path);
        // No text comes back at all, and the problem starts with the row's words, which may be
        // followed by more detail.
        QVERIFY(!file.text);
        QVERIFY2(file.problem.startsWith(problem), qPrintable(file.problem));
    }

    // The command line, through the real program without a display: exit codes and what it says.
    void commandLine_data()
    {
        // FILE is replaced by the organiser path in every argument, including "FILE/x.json", which
        // then names a folder that does not exist.
        QTest::addColumn<QStringList>("arguments");  // "FILE" stands for the organiser file
        QTest::addColumn<QString>("file");           // what FILE is: good, occupying, or madeFile's
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("storeChanged");
        QTest::newRow("export to a file")
            << QStringList{"--export", "FILE"} << "missing" << 0
            << "Exported the organiser to FILE (without the password).\n"
            << false;
        // "-" sends the file to standard output, so the text checked is a line of the file itself.
        QTest::newRow("export to the terminal") << QStringList{"--export", "-"} << "missing" << 0
                                                << "\"format\": \"vantor3-organiser\"" << false;
        // The reason after the colon comes from the file system, so only the start of the message
        // is checked.
        QTest::newRow("export into a missing folder")
            << QStringList{"--export", "FILE/x.json"} << "missing" << 1
            << "Nothing was exported to FILE/x.json: " << false;
        QTest::newRow("export onto a folder") << QStringList{"--export", "FILE"} << "folder" << 1
                                              << "Nothing was exported to FILE: it is a folder.\n"
                                              << false;
        // "good" writes category 7 "Games" with place Mines and Sound 3, which the five fixture
        // categories leave free, hence one category, one place and one option.
        QTest::newRow("import into free places")
            << QStringList{"--import", "FILE"} << "good" << 0
            << "From FILE:\nImported 1 category, 1 place and 1 option.\n"
            << true;
        QTest::newRow("import over a program")
            << QStringList{"--import", "FILE"} << "occupying" << 1
            << "Nothing was imported from FILE: it would replace what this computer holds in "
               "place 1 of \"Board Games\". To replace them, import again with --replace.\n"
            << false;
        QTest::newRow("import over a program with --replace")
            << QStringList{"--import", "FILE", "--replace"} << "occupying" << 0
            << "Replaced: place 1 of \"Board Games\".\n"
            << true;
        QTest::newRow("import a damaged file")
            << QStringList{"--import", "FILE"} << "damaged" << 1
            << "Nothing was imported from FILE: it is damaged: " << false;
        QTest::newRow("import a named pipe")
            << QStringList{"--import", "FILE"} << "fifo" << 1
            << "Nothing was imported from FILE: it is not a regular file.\n"
            << false;
        QTest::newRow("import a missing file")
            << QStringList{"--import", "FILE"} << "missing" << 1
            << "Nothing was imported from FILE: there is no such file.\n"
            << false;
        QTest::newRow("--replace alone")
            << QStringList{"--replace"} << "missing" << 1 << "--replace goes with --import.\n"
            << false;
        // Two actions at once are refused before either of them runs, so the store stays unchanged
        // even though the file is good.
        QTest::newRow("export and import at once")
            << QStringList{"--export", "FILE", "--import", "FILE"} << "good" << 1
            << "--autostart, --export, --import and --clear-history go one at a time.\n"
            << false;
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QFETCH(bool, storeChanged);
        // The five categories give the child process the same occupied Board Games place that the
        // "occupying" file runs into.
        test::saveFiveCategories();
        const QString path = madeFile(file);
        const QStringList before = storeDump(fixture_->storePath());

        QProcess process;
        // A new environment holds only what is inserted, so the child has no display to find, and
        // its home and configuration folders are the fixture's, where it reads and writes the same
        // store that the test dumps.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), fixture_->home().path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fixture_->home().path());
        // An AddressSanitizer leak report can change a process's exit code, so leak checks are
        // turned off to keep the exit code the program's own.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);  // no display, no platform
        arguments.replaceInStrings(QStringLiteral("FILE"), path);
        process.start(QStringLiteral(VANTOR3_PATH), arguments);
        // Waits up to 20 seconds; a hanging child fails the row instead of stopping the run.
        QVERIFY(process.waitForFinished(20000));
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QCOMPARE(process.exitCode(), exitCode);
        // Success is reported on standard output and refusal on standard error, so the stream that
        // is checked depends on the expected exit code.
        QVERIFY2((exitCode == 0 ? output : errors).contains(QString(said).replace("FILE", path)),
                 qPrintable(output + errors));
        QCOMPARE(storeDump(fixture_->storePath()) != before, storeChanged);
        // A file written by the child must hold the same bytes that exporting the same store from
        // inside the test gives.
        if (arguments.first() == "--export" && exitCode == 0 && arguments.last() != "-") {
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), exportOrganiser());
        }
    }

private:
    // A file of the given kind in the fixture's folder.
    QString madeFile(const QString& kind)
    {
        const QString path = fixture_->home().path() + QStringLiteral("/organiser.json");
        // QVERIFY and QCOMPARE return from a function that returns void, so they sit in lambdas
        // here, where a failure is still recorded but madeFile can go on and return its path.
        const auto write = [&](const QByteArray& text) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text);
        };
        // A folder made at the file's own path, so the export or import meets a folder where it
        // expects a file.
        if (kind == "folder") QDir().mkpath(path);
        if (kind == "fifo")
            [&] { QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }();
        if (kind == "large") write(QByteArray(kOrganiserFileCap + 1, ' '));
        // The JSON stops after the version, so it is valid text that does not parse as an object.
        if (kind == "damaged") write("{\"format\": \"vantor3-organiser\", \"version\": 1, ");
        if (kind == "good")
            write(organiser(oneCategory(7, "Games", "[" + place(1, "Mines") + "]"),
                            R"({"Sound": "3"})"));
        // Category 3 matches the fixture's Board Games, so its place 1 (Checkers) is the only
        // entry that would go over what is already stored.
        if (kind == "occupying")
            write(organiser(R"([{"number": 3, "name": "Board Games", "icon": "/icons/3.png", )"
                            R"("places": [)"
                            + place(1, "Checkers") + "]}]"));
        // The same path is returned for every kind; for "missing" nothing has been made there.
        return path;
    }

    std::unique_ptr<test::Fixture> fixture_;
};

// Creates the application object that Qt Test needs and runs every private slot with its data
// rows.
QTEST_MAIN(TstOrganiserFile)
#include "tst_organiser_file.moc"
