/*
 * Qt Test suite for finding and starting programs: it covers how desktop entries are read and
 * filtered, how places and installed applications are ranked against typed text and start history,
 * how that history is stored, and how the Find window responds to keys, clicks and folder changes.
 * initTestCase prepares temporary data folders, makes the recorder the default application, writes
 * one fixture entry and waits until platform::ApplicationIndex is ready. init and cleanup then
 * give every test function, and every data row, its own test::Fixture. Some tests call the
 * scanning and ranking functions directly; the window tests open FindProgram through Forms, drive
 * it with QTest events, and check ProgramStarter::handedOver, readStartHistory and the recorder's
 * recorded runs.
 */
#include "core/options.h"
#include "core/program_search.h"
#include "core/start_history.h"
#include "platform/application.h"
#include "platform/desktop_entries.h"
#include "platform/program_starter.h"
#include "platform/settings_store.h"
#include "test_support.h"
#include "windows/find/find_program.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using platform::Forms;

namespace {

// Creates the parent folders first, so nested paths such as "user/kde/edit.desktop" work, and
// truncates so that writing again replaces the old content; qFatal stops the whole run rather than
// let a test go on without its file.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

// Builds a minimal Application entry whose Exec runs the recorder with --from-entry. The path is
// quoted so a space in it stays one argument, and `more` goes after Exec so callers can add keys
// such as Hidden=true or GenericName.
QByteArray entryText(const QByteArray& name, const QByteArray& more = {})
{
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=\""
           + test::recorderPath().toUtf8() + "\" --from-entry\n" + more;
}

// Sets an environment variable for as long as it lives, then puts back what was there.
class EnvironmentChange {
public:
    // The old state is read before the change. A null value unsets the variable, while an empty
    // but non-null QByteArray would set it to the empty string.
    EnvironmentChange(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
    // Restores the variable exactly: a value that was set before, even an empty one, is put back,
    // otherwise the variable is unset. As const locals these run at the end of the test function,
    // in reverse order of declaration.
    ~EnvironmentChange()
    {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Keeps scan order, so comparisons against expected lists check the order as well.
QStringList names(const platform::InstalledApplications& applications)
{
    QStringList found;
    for (const auto& application : applications) found << application.entry.name;
    return found;
}

// Turns the indexes returned by rankItems into titles in rank order; each index must be within
// items.
QStringList titles(const std::vector<FindItem>& items, const std::vector<int>& order)
{
    QStringList found;
    for (int at : order) found << items[at].title;
    return found;
}

// An installed application as the index gives it.
platform::InstalledApplication application(const QString& name, const QString& genericName = {},
                                           const QStringList& keywords = {})
{
    // Built in memory rather than scanned from disk; the id comes from the lowercased name, so
    // "Picture Viewer" gives "picture viewer.desktop".
    platform::InstalledApplication installed;
    installed.id = name.toLower() + QStringLiteral(".desktop");
    installed.file = QStringLiteral("/usr/share/applications/") + installed.id;
    installed.entry.type = QStringLiteral("Application");
    installed.entry.name = name;
    installed.entry.genericName = genericName;
    installed.entry.keywords = keywords;
    return installed;
}

// Places from "title|description" texts, stored as category "Games" places 1, 2, ...; read back
// as Find reads them.
std::vector<FindItem> storedPlaces(const QStringList& places)
{
    // Each text becomes place at+1 with command "/opt/placeN". parts.value gives an empty string
    // when there is no '|', so "Zebra|" and "Zebra" both have no description; for example,
    // "Editor|writes letters" becomes place 1, "/opt/place1", titled Editor.
    test::saveCategory(1, "Games");
    for (int at = 0; at < places.size(); ++at) {
        const QStringList parts = places[at].split('|');
        test::savePlace("Games", at + 1, "/opt/place" + QString::number(at + 1), parts.value(0),
                        parts.value(1));
    }
    return placeItems();
}

FindProgram& openFind()
{
    // Only warns if the window is never exposed, so the test's own checks report what then goes
    // wrong.
    FindProgram::open();
    FindProgram& find = Forms::get<FindProgram>();
    if (!QTest::qWaitForWindowExposed(&find)) qWarning("Find was never exposed");
    return find;
}

int rowOf(const FindProgram& find, const QString& title)
{
    // A linear search over the window's lines that returns -1 when the title is absent; waitUntil
    // polls it while the list refreshes.
    for (int row = 0; row < find.lineCount(); ++row) {
        if (find.line(row).title == title) return row;
    }
    return -1;
}

}  // namespace

class TstFind : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The temporary folder must exist before any path below is taken from it.
        QVERIFY(folders_.isValid());
        test::useRecorderAsDefaultApplication(folders_.filePath("data-home"),
                                              folders_.filePath("data-dirs"));
        // Written before the index starts, so the index's first scan can include it; the "pic
        // view" row of enterStartsTheChosenLine relies on this entry.
        writeFile(systemApplications() + "/fixture-viewer.desktop",
                  entryText("Picture Viewer", "GenericName=Image Viewer\nKeywords=photo;\n"));
        platform::initApplication(*qApp);
        platform::ApplicationIndex::instance().start();
        // Window tests need the installed applications, so nothing runs until the index reports
        // ready.
        QVERIFY(test::waitUntil([] { return platform::ApplicationIndex::instance().ready(); }));
    }
    // QTest calls init and cleanup around every test function and data row, so each row starts
    // from a new Fixture, and fixture_->home() is where that row's recorder runs are recorded.
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    void cleanup() { fixture_.reset(); }

    // What the desktop shows in its menus, on an XFCE desktop, in the user's language.
    void entriesShownInMenus_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("shownAs");  // empty: not shown
        const QByteArray exec = "Exec=true\n";
        // Every row shares Exec=true; a null locale column means the test runs in the "C" locale.
        QTest::newRow("an application")
            << "[Desktop Entry]\nType=Application\nName=Maps\n" + exec << QByteArray() << "Maps";
        QTest::newRow("NoDisplay")
            << "[Desktop Entry]\nType=Application\nName=Maps\nNoDisplay=true\n" + exec
            << QByteArray() << "";
        QTest::newRow("Hidden") << "[Desktop Entry]\nType=Application\nName=Maps\nHidden=true\n"
                                       + exec
                                << QByteArray() << "";
        QTest::newRow("a link, not an application")
            << QByteArray("[Desktop Entry]\nType=Link\nName=Maps\nURL=https://example.org\n")
            << QByteArray() << "";
        // The scan below is told the desktop is XFCE, so an OnlyShowIn list without XFCE hides the
        // entry and one that includes it shows it.
        QTest::newRow("only on another desktop")
            << "[Desktop Entry]\nType=Application\nName=Maps\nOnlyShowIn=GNOME;KDE;\n" + exec
            << QByteArray() << "";
        QTest::newRow("only on this desktop among others")
            << "[Desktop Entry]\nType=Application\nName=Maps\nOnlyShowIn=GNOME;XFCE;\n" + exec
            << QByteArray() << "Maps";
        QTest::newRow("not on this desktop")
            << "[Desktop Entry]\nType=Application\nName=Maps\nNotShowIn=XFCE;\n" + exec
            << QByteArray() << "";
        QTest::newRow("not on another desktop")
            << "[Desktop Entry]\nType=Application\nName=Maps\nNotShowIn=GNOME;\n" + exec
            << QByteArray() << "Maps";
        // TryExec naming a program that cannot be found hides the entry; "true" exists, so the
        // next row is shown.
        QTest::newRow("TryExec missing")
            << "[Desktop Entry]\nType=Application\nName=Maps\nTryExec=no-such-program-here\n" + exec
            << QByteArray() << "";
        QTest::newRow("TryExec present")
            << "[Desktop Entry]\nType=Application\nName=Maps\nTryExec=true\n" + exec << QByteArray()
            << "Maps";
        // Name[de_CH] is the most specific match for de_CH, de_AT falls back to Name[de], and
        // fr_FR has neither, so it gets the plain Name.
        const QByteArray localised =
            "[Desktop Entry]\nType=Application\nName=Maps\n"
            "Name[de]=Karten\nName[de_CH]=Landkarten\n"
            + exec;
        QTest::newRow("name in lang_COUNTRY")
            << localised << QByteArray("de_CH.UTF-8") << "Landkarten";
        QTest::newRow("name in lang") << localised << QByteArray("de_AT.UTF-8") << "Karten";
        QTest::newRow("plain name for another language")
            << localised << QByteArray("fr_FR.UTF-8") << "Maps";
        QTest::newRow("no [Desktop Entry] group")
            << QByteArray("[Something Else]\nType=Application\nName=Maps\n") << QByteArray() << "";
    }
    void entriesShownInMenus()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, locale);
        QFETCH(QString, shownAs);
        // LANGUAGE is unset so that LC_ALL alone decides the language of the entry.
        const EnvironmentChange language("LANGUAGE", QByteArray());
        const EnvironmentChange messages("LC_ALL", locale.isNull() ? QByteArray("C") : locale);
        QTemporaryDir dir;
        writeFile(dir.filePath("applications/maps.desktop"), content);
        const auto found = platform::scanApplications({dir.filePath("applications")}, {"XFCE"});
        // An empty shownAs column stands for an empty result, not a list holding an empty name.
        QCOMPARE(names(found), shownAs.isEmpty() ? QStringList() : QStringList{shownAs});
    }

    void keywordsGenericNameAndActions()
    {
        // In de_DE the [de] keys win. Keywords split on unescaped semicolons, so "Seite\;n" stays
        // one word holding ';' and the trailing empty part is dropped. Actions names three ids but
        // only two groups exist, and the test expects just those two, in the listed order.
        const EnvironmentChange language("LANGUAGE", QByteArray());
        const EnvironmentChange messages("LC_ALL", "de_DE.UTF-8");
        QTemporaryDir dir;
        writeFile(
            dir.filePath("browser.desktop"),
            "[Desktop Entry]\nType=Application\nName=Browser\nGenericName=Web Browser\n"
            "GenericName[de]=Webbrowser\nKeywords=web;internet;\nKeywords[de]=Netz;Seite\\;n;\n"
            "Categories=Network;WebBrowser;\nExec=browser %u\n"
            "Actions=new-window;private;gone;\n"
            "[Desktop Action new-window]\nName=New Window\nName[de]=Neues Fenster\n"
            "Exec=browser --new-window\n"
            "[Desktop Action private]\nName=Private Window\nIcon=private\nExec=browser "
            "--private\n");
        const auto entry = platform::DesktopEntry::read(dir.filePath("browser.desktop"));
        QVERIFY(entry);
        QCOMPARE(entry->genericName, QString("Webbrowser"));
        QCOMPARE(entry->keywords, QStringList({"Netz", "Seite;n"}));
        QCOMPARE(entry->categories, QStringList({"Network", "WebBrowser"}));
        QCOMPARE(int(entry->actions.size()), 2);
        QCOMPARE(entry->actions[0].id, QString("new-window"));
        QCOMPARE(entry->actions[0].name, QString("Neues Fenster"));
        QCOMPARE(entry->actions[0].exec, QString("browser --new-window"));
        QCOMPARE(entry->actions[1].icon, QString("private"));
    }

    // The first folder that has a desktop-file id decides about it, also by hiding it.
    void firstFolderWinsPerId_data()
    {
        // The user folder is scanned before the system folder. A subfolder path turns into an id
        // by joining with '-', so "kde/edit.desktop" collides with the system's
        // "kde-edit.desktop". The expected lists follow name order: "Another" comes first although
        // its id, other.desktop, sorts after kde-edit.desktop.
        QTest::addColumn<QString>("userFile");  // below the user's applications folder
        QTest::addColumn<QByteArray>("userContent");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("the user's entry replaces the system's")
            << "kde-edit.desktop" << entryText("My Editor") << QStringList{"My Editor", "Viewer"};
        QTest::newRow("a subfolder gives the same id")
            << "kde/edit.desktop" << entryText("My Editor") << QStringList{"My Editor", "Viewer"};
        QTest::newRow("a hidden user entry hides the system's")
            << "kde-edit.desktop" << entryText("My Editor", "Hidden=true\n")
            << QStringList{"Viewer"};
        QTest::newRow("another id adds to the system's")
            << "other.desktop" << entryText("Another")
            << QStringList{"Another", "Editor", "Viewer"};
    }
    void firstFolderWinsPerId()
    {
        QFETCH(QString, userFile);
        QFETCH(QByteArray, userContent);
        QFETCH(QStringList, shown);
        QTemporaryDir dir;
        // userFile may hold a subfolder, which writeFile creates.
        writeFile(dir.filePath("user/") + userFile, userContent);
        writeFile(dir.filePath("system/kde-edit.desktop"), entryText("Editor"));
        writeFile(dir.filePath("system/viewer.desktop"), entryText("Viewer"));
        const auto found =
            platform::scanApplications({dir.filePath("user"), dir.filePath("system")}, {});
        QCOMPARE(names(found), shown);
    }

    void matching_data()
    {
        QTest::addColumn<QStringList>("places");  // "title|description"
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // "lbo" occurs only as letters in order in LibreOffice (L, b, O); Terminal lacks them, so
        // it is left out.
        QTest::newRow("letters in order find a name")
            << QStringList() << QStringList{"LibreOffice", "Terminal"} << "lbo"
            << QStringList{"LibreOffice"};
        // "of" starts the word "Office" but is only inside "Profile", so the word start ranks
        // higher.
        QTest::newRow("word starts above letters in order")
            << QStringList() << QStringList{"Profile Manager", "Office Suite"} << "of"
            << QStringList{"Office Suite", "Profile Manager"};
        // The capital O in LibreOffice counts as a word start for "off"; "Tools" has no f and so
        // does not match at all.
        QTest::newRow("a capital starts a word")
            << QStringList() << QStringList{"Tools", "LibreOffice"} << "off"
            << QStringList{"LibreOffice"};
        // "gimp" matches the word Gimp in one title and the initials G, I, M, P of the other; both
        // are shown, with the word match first.
        QTest::newRow("initials") << QStringList()
                                  << QStringList{"Gimp Fan Club", "GNU Image Manipulation Program"}
                                  << "gimp"
                                  << QStringList{"Gimp Fan Club", "GNU Image Manipulation Program"};
        // A place outranks an installed application here even though "Terminal" is the shorter,
        // closer title.
        QTest::newRow("places before installed applications")
            << QStringList{"Terminal Notes|"} << QStringList{"Terminal"} << "term"
            << QStringList{"Terminal Notes", "Terminal"};
        // Only the first description contains "write", so only Editor is shown.
        QTest::newRow("a place's description")
            << QStringList{"Editor|writes letters", "Viewer|shows letters"} << QStringList()
            << "write" << QStringList{"Editor"};
        // Writer matches in its title and Notes only in its description; the title match comes
        // first.
        QTest::newRow("the title before the description")
            << QStringList{"Notes|a writer's pad", "Writer|"} << QStringList() << "writ"
            << QStringList{"Writer", "Notes"};
        // Installed texts read "name|generic name|keywords". "Maps||" gives empty fields, and
        // SkipEmptyParts makes its keyword list empty.
        QTest::newRow("generic name and keywords")
            << QStringList() << QStringList{"Picture Viewer|Image Viewer|photo", "Maps||"}
            << "photo" << QStringList{"Picture Viewer"};
        // Upper-case "ECRAN" has to match the accented "Écran".
        QTest::newRow("case and accents do not matter")
            << QStringList{"Écran de veille|"} << QStringList() << "ECRAN"
            << QStringList{"Écran de veille"};
        // Each typed word must match, in order: "libre", then "wri" later in the title.
        QTest::newRow("query words in order") << QStringList() << QStringList{"Libre Office Writer"}
                                              << "libre wri" << QStringList{"Libre Office Writer"};
        QTest::newRow("no match") << QStringList{"Editor|"} << QStringList{"Terminal"} << "xyz"
                                  << QStringList();
        // With nothing typed, every item is listed: places first, then installed applications in
        // their given order.
        QTest::newRow("nothing typed lists all, places first")
            << QStringList{"Zebra|"} << QStringList{"Apple", "Mango"} << ""
            << QStringList{"Zebra", "Apple", "Mango"};
        // "/" alone counts as nothing typed; it is also one of the keys that opens Find.
        QTest::newRow("a sign alone is nothing typed")
            << QStringList{"Zebra|"} << QStringList{"Apple"} << "/"
            << QStringList{"Zebra", "Apple"};
    }
    void matching()
    {
        QFETCH(QStringList, places);
        QFETCH(QStringList, installed);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        platform::InstalledApplications applications;
        // split always yields at least one part, so parts[0] exists even without '|'.
        for (const QString& text : installed) {
            const QStringList parts = text.split('|');
            applications.push_back(application(parts[0], parts.value(1),
                                               parts.value(2).split(';', Qt::SkipEmptyParts)));
        }
        std::vector<FindItem> items = storedPlaces(places);
        // Installed items are built with the places already known and are appended after them, so
        // places come first in the index space that rankItems returns.
        std::vector<FindItem> more = installedItems(applications, items);
        items.insert(items.end(), more.begin(), more.end());
        QCOMPARE(titles(items, rankItems(items, typed)), shown);
    }

    // Among matches of one kind, the programs started more and lately come first.
    void historyRanks_data()
    {
        // A count of 0 means no history entry at all for that program.
        QTest::addColumn<int>("firesCount");
        QTest::addColumn<int>("firesDaysAgo");
        QTest::addColumn<int>("filesCount");
        QTest::addColumn<int>("filesDaysAgo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("never started: the list's order")
            << 0 << 0 << 0 << 0 << "f" << QStringList{"Fires", "Files"};
        QTest::newRow("started more") << 1 << 0 << 3 << 0 << "f" << QStringList{"Files", "Fires"};
        // Equal counts, but one started 1 day ago and the other 90 days ago; the recent one comes
        // first.
        QTest::newRow("as often, but lately")
            << 4 << 90 << 4 << 1 << "fi" << QStringList{"Files", "Fires"};
        // Eight starts 120 days ago lose to two starts today, so recency can outweigh a larger
        // count.
        QTest::newRow("often long ago, less lately")
            << 8 << 120 << 2 << 0 << "f" << QStringList{"Files", "Fires"};
        // "fes" starts three words of "Fires Extra Stuff" but only appears as letters in order in
        // "Files", so Files stays second despite 50 starts.
        QTest::newRow("history does not lift letters above word starts")
            << 0 << 0 << 50 << 0 << "fes" << QStringList{"Fires Extra Stuff", "Files"};
    }
    void historyRanks()
    {
        QFETCH(int, firesCount);
        QFETCH(int, firesDaysAgo);
        QFETCH(int, filesCount);
        QFETCH(int, filesDaysAgo);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        // A fixed clock keeps the ages exact; for example, 90 days ago is now minus 7,776,000
        // seconds.
        const qint64 now = 2'000'000'000;
        platform::InstalledApplications applications{
            application(typed == "fes" ? "Fires Extra Stuff" : "Fires"), application("Files")};
        // With no places, items[0] is the Fires entry and items[1] is Files, the order the history
        // inserts below rely on.
        std::vector<FindItem> items = installedItems(applications, {});
        StartHistory history;
        const qint64 day = 24 * 60 * 60;
        // History is keyed by each item's commandLine.
        if (firesCount)
            history.insert(items[0].commandLine, {firesCount, now - firesDaysAgo * day});
        if (filesCount)
            history.insert(items[1].commandLine, {filesCount, now - filesDaysAgo * day});
        // Weights must be applied before rankItems, which only orders the items.
        weighItems(items, history, now);
        QCOMPARE(titles(items, rankItems(items, typed)), shown);
    }

    void startHistoryKeepsTheNewest()
    {
        // Writes kStartHistoryLength + 5 programs with rising times from 1001. With program 100
        // restarted and the line-break command added, L + 6 distinct commands compete for L slots,
        // so the six oldest, programs 1 to 6, are dropped. The count of 2 expected for program 100
        // assumes the loop reaches 100.
        for (int at = 1; at <= kStartHistoryLength + 5; ++at) {
            recordStart("/opt/program " + QString::number(at), 1000 + at);
        }
        recordStart("/opt/program 100", 5000);
        // A command holding a newline and a trailing backslash has to survive the line-based
        // storage unchanged.
        recordStart("/opt/with\nline break\\", 6000);
        const StartHistory history = readStartHistory();
        QCOMPARE(history.size(), kStartHistoryLength);
        QVERIFY(!history.contains("/opt/program 6"));
        QVERIFY(history.contains("/opt/program 7"));
        QCOMPARE(history.value("/opt/program 100").count, 2);
        QCOMPARE(history.value("/opt/program 100").lastStart, qint64(5000));
        QCOMPARE(history.value("/opt/with\nline break\\").count, 1);
        clearStartHistory();
        QVERIFY(readStartHistory().isEmpty());
        clearStartHistory();  // nothing to clear is no failure
    }

    void damagedHistoryLinesAreLeftOut()
    {
        // One start per line as "count;last start;command". Only the lines for /opt/good and
        // /opt/also good are well formed; the others have no fields, a non-numeric count or time,
        // a zero count, or an empty command, and the test expects them all to be dropped.
        SaveSetting(kAppName, kHistorySection, "Starts",
                    "3;100;/opt/good\nnonsense\nx;100;/opt/bad count\n2;y;/opt/bad time\n"
                    "0;100;/opt/never\n4;200;\n1;300;/opt/also good");
        const StartHistory history = readStartHistory();
        QCOMPARE(history.size(), 2);
        QCOMPARE(history.value("/opt/good").count, 3);
        QCOMPARE(history.value("/opt/also good").lastStart, qint64(300));
    }

    void findOpensByKey_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QKeySequence>("keys");
        // Every main window and the mini window must open Find both with the standard Find
        // shortcut and with a bare slash.
        for (const char* window : {"Form1", "Form2", "Form3", "Mini"}) {
            QTest::addRow("%s, Ctrl+F", window) << window << QKeySequence(QKeySequence::Find);
            QTest::addRow("%s, /", window) << window << QKeySequence(Qt::Key_Slash);
        }
    }
    void findOpensByKey()
    {
        QFETCH(QString, window);
        QFETCH(QKeySequence, keys);
        test::saveCategory(1, "Games");
        Options::FirstTime.save("False");
        platform::Form& form = test::loadWindow(window);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keySequence(&form, keys);
        QVERIFY(Forms::isVisible<FindProgram>());
        FindProgram& find = Forms::get<FindProgram>();
        QCOMPARE(find.windowTitle(), QString("Find a Program"));
        // Focus arrives after the window shows, so it is polled rather than checked once.
        QVERIFY(test::waitUntil([&] { return find.Query->hasFocus(); }));
        QCOMPARE(find.Query->text(), QString());  // the key is not typed into the line
    }

    // Each line tells where it lives; Enter starts the chosen one through the place's start path.
    void enterStartsTheChosenLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("where");
        // "where" joins the category name and the place number; an installed application says
        // "installed".
        QTest::newRow("a place") << "rec" << 0 << "Recorder"
                                 << "Games, place 4";
        QTest::newRow("an installed application") << "pic view" << 0 << "Picture Viewer"
                                                  << "installed";
        QTest::newRow("the arrow moves to the next line") << "r" << 1 << "Recorder Two"
                                                          << "Office Work, place 20";
    }
    void enterStartsTheChosenLine()
    {
        QFETCH(QString, typed);
        QFETCH(int, downs);
        QFETCH(QString, title);
        QFETCH(QString, where);
        test::saveCategory(1, "Games");
        test::saveCategory(2, "Office Work");
        test::savePlace("Games", 4, test::recorderPath(), "Recorder", "records runs");
        // The command line carries an argument, " two", after the recorder path.
        test::savePlace("OfficeWork", 20, test::recorderPath() + " two", "Recorder Two");
        FindProgram& find = openFind();
        QTest::keyClicks(find.Query, typed);
        for (int down = 0; down < downs; ++down) QTest::keyClick(find.Query, Qt::Key_Down);
        QVERIFY(find.chosenLine() >= 0);
        const FindItem chosen = find.line(find.chosenLine());
        QCOMPARE(chosen.title, title);
        QCOMPARE(chosen.where, where);
        // The hand-over counter is compared against this snapshot, so starts from earlier tests do
        // not count.
        const int started = platform::ProgramStarter::handedOver();

        QTest::keyClick(find.Query, Qt::Key_Return);

        QCOMPARE(platform::ProgramStarter::handedOver(), started + 1);
        // A successful start closes Find; only then is the history count of 1 and the recorder's
        // own run record checked.
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<FindProgram>(); }));
        QCOMPARE(readStartHistory().value(chosen.commandLine).count, 1);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
    }

    void aClickStartsTheLine()
    {
        test::saveCategory(1, "Games");
        test::savePlace("Games", 1, test::recorderPath(), "Recorder");
        FindProgram& find = openFind();
        QTest::keyClicks(find.Query, "recorder");
        const int row = rowOf(find, "Recorder");
        QVERIFY(row >= 0);
        const int started = platform::ProgramStarter::handedOver();
        // A single left click at the centre of the row's rectangle is enough to start it.
        const QRect line = find.Matches->visualRect(find.Matches->model()->index(row, 0));
        QTest::mouseClick(find.Matches->viewport(), Qt::LeftButton, {}, line.center());
        QCOMPARE(platform::ProgramStarter::handedOver(), started + 1);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
    }

    void aFailedStartSaysSoAndFindStays()
    {
        test::saveCategory(1, "Games");
        test::savePlace("Games", 2, "/nowhere/gone", "Gone Game");
        FindProgram& find = openFind();
        QTest::keyClicks(find.Query, "gone");
        // The expected failure is announced first, and the answerer captures the message box that
        // the failed start shows.
        test::expectFailedStart("/nowhere/gone");
        test::MessageBoxAnswerer answerer;
        QTest::keyClick(find.Query, Qt::Key_Return);
        // The message names both the title and the path. Find stays open and no history is
        // written.
        QCOMPARE(answerer.texts(),
                 QStringList{"The program Gone Game in the location /nowhere/gone "
                             "was not found, you should check to see if this "
                             "program still exists."});
        QVERIFY(Forms::isVisible<FindProgram>());
        QVERIFY(readStartHistory().isEmpty());
    }

    void keysOnAnEmptyListDoNothing()
    {
        FindProgram& find = openFind();
        // "qqqzzz" matches nothing, so Down and Return must neither choose a line nor start
        // anything, while Escape still closes the window.
        QTest::keyClicks(find.Query, "qqqzzz");
        QCOMPARE(find.lineCount(), 0);
        const int started = platform::ProgramStarter::handedOver();
        QTest::keyClick(find.Query, Qt::Key_Down);
        QTest::keyClick(find.Query, Qt::Key_Return);
        QCOMPARE(find.chosenLine(), -1);
        QCOMPARE(platform::ProgramStarter::handedOver(), started);
        QTest::keyClick(find.Query, Qt::Key_Escape);
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<FindProgram>(); }));
    }

    void stoppingAtTheEnds()
    {
        test::saveCategory(1, "Games");
        for (int number = 1; number <= 3; ++number) {
            test::savePlace("Games", number, "/opt/game", "Game " + QString::number(number));
        }
        FindProgram& find = openFind();
        QTest::keyClicks(find.Query, "game");
        QCOMPARE(find.lineCount(), 3);
        // Up on the first line stays on 0, and five Downs over three lines stop on 2.
        QTest::keyClick(find.Query, Qt::Key_Up);
        QCOMPARE(find.chosenLine(), 0);
        for (int down = 0; down < 5; ++down) QTest::keyClick(find.Query, Qt::Key_Down);
        QCOMPARE(find.chosenLine(), 2);
        QTest::keyClick(find.Query, Qt::Key_Backspace);
        QCOMPARE(find.chosenLine(), 0);  // a new list chooses its best line
    }

    // An entry added or removed shows in the open window; the chosen line stays chosen.
    void aFolderChangeShows()
    {
        test::saveCategory(1, "Games");
        test::savePlace("Games", 1, "/opt/a", "Fresh Start");
        test::savePlace("Games", 2, "/opt/b", "Fresh End");
        FindProgram& find = openFind();
        QTest::keyClicks(find.Query, "fresh");
        // Down chooses "Fresh End", which must stay chosen when the list refreshes.
        QTest::keyClick(find.Query, Qt::Key_Down);
        QCOMPARE(find.lineCount(), 2);
        const QString file = systemApplications() + "/fresh-tool.desktop";
        // Written into the folder the index was started on, so the open window picks it up; it
        // appears after the two places, at row 2, within 8000 ms.
        writeFile(file, entryText("Fresh Tool"));
        QVERIFY(test::waitUntil([&] { return rowOf(find, "Fresh Tool") == 2; }, 8000));
        QCOMPARE(find.line(find.chosenLine()).title, QString("Fresh End"));
        QFile::remove(file);
        QVERIFY(test::waitUntil([&] { return find.lineCount() == 2; }, 8000));
    }

    void clearStartHistoryButton_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("yes") << "Yes" << true;
        QTest::newRow("no") << "No" << false;
    }
    void clearStartHistoryButton()
    {
        QFETCH(QString, answer);
        QFETCH(bool, cleared);
        recordStart("/opt/something", 100);
        FindProgram& find = openFind();
        // The answerer presses the given button in the one confirmation box expected; the history
        // is emptied only on "Yes".
        test::MessageBoxAnswerer answerer({answer});
        find.ClearHistory->click();
        QCOMPARE(answerer.shown().size(), std::size_t(1));
        QCOMPARE(answerer.shown()[0].title, QString("Clear Start History"));
        QCOMPARE(readStartHistory().isEmpty(), cleared);
    }

private:
    // The applications folder under data-dirs, handed to the recorder setup in initTestCase; new
    // files here are seen by the running index.
    QString systemApplications() const { return folders_.filePath("data-dirs/applications"); }

    // Lives for the whole test case and holds the data-home and data-dirs folders.
    QTemporaryDir folders_;
    std::unique_ptr<test::Fixture> fixture_;
};

// TstFind is declared in this .cpp with Q_OBJECT, so its moc output is included here; QTEST_MAIN
// creates the application and runs the private slots.
QTEST_MAIN(TstFind)
#include "tst_find.moc"
