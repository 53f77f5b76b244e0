/*
 * Tests the window that scans for broken links (Links) through its widgets. Each case gets a fresh
 * test::Fixture from init, stores categories and places with the test helpers, opens the scanner
 * with openScanner, clicks Command1 to start a scan and waits until the status label reads
 * "Done.". StatusRecorder samples that label on every turn of the event loop so a case can check
 * the sequence of texts, and listed reads the titles the scan put in List1. Several cases also
 * check that My Programs (Form3) returns to the category it showed before the scan.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "on_screen.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/selection_controls.h"
#include "test_support.h"
#include "windows/link_scanner/links.h"
#include "windows/my_programs/form3.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Forms;

namespace {

// Opens the scanner as the function panel does, once its ten names are read.
Links& openScanner()
{
    Links& links = Forms::get<Links>();
    links.show();
    // The wait lasts until Timer4 is no longer armed, so no case clicks Command1 before the names
    // are read. Its result is not checked, so a timeout still hands back the window.
    test::waitUntil([&] { return !links.Timer4->armed(); });
    return links;
}

QStringList listed(const Links& links)
{
    // The titles in List1 from top to bottom; an empty list gives an empty QStringList, which is
    // what a scan that finds nothing is compared with.
    QStringList titles;
    for (int i = 0; i < links.List1->count(); ++i) titles << links.List1->textAt(i);
    return titles;
}

// Every text the status line shows, one entry per change: the text it shows now, then what each
// later turn of the event loop finds.
class StatusRecorder {
public:
    // seen starts with the label's current text, so the first entry is what showed when the
    // recorder was made. The lambda holds links by reference, so the recorder must not outlive the
    // window.
    explicit StatusRecorder(const Links& links) : seen{links.Label2->text()}
    {
        // An interval of 0 makes the timer fire on each turn of the event loop once control is
        // back in it, for example inside test::waitUntil.
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, &links] {
            const QString now = links.Label2->text();
            // Only changes are kept: a text that stays for many turns gives one entry.
            if (seen.isEmpty() || seen.last() != now) seen << now;
        });
        timer_.start();
    }
    QStringList seen;

private:
    // A member, so sampling stops when the recorder is destroyed at the end of the case.
    QTimer timer_;
};

// Every entry of `seen` is one of `steps`, in their order.
bool isInOrderWithin(const QStringList& seen, const QStringList& steps)
{
    // Each search starts at the last match, so steps may be skipped but never gone back to. With
    // the four steps of statusNamesEachCategoryWithAName, {"Preparing to scan...", "Scanning in
    // Fifth...", "Done."} matches at 0, 2 and 3 and passes. {"Done.", "Preparing to scan..."}
    // matches at 3, then finds nothing from 3 on and fails. An empty seen passes.
    qsizetype at = 0;
    for (const QString& entry : seen) {
        at = steps.indexOf(entry, at);
        if (at < 0) return false;
    }
    return true;
}

bool scanIsDone(const Links& links)
{
    // The scan counts as finished only when the text is exactly "Done."; the cases poll this
    // through test::waitUntil.
    return links.Label2->text() == QLatin1String("Done.");
}

}  // namespace

class TstLinkScanner : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The recorder is set as default application before initApplication runs. Its two folders
        // lie in applications_, which lasts as long as the test object.
        test::useRecorderAsDefaultApplication(applications_.filePath("data-home"),
                                              applications_.filePath("data-dirs"));
        platform::initApplication(*qApp);
    }
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    void cleanup() { fixture_.reset(); }

    void noCategoriesIsDoneAtOnce()
    {
        Links& links = openScanner();
        QCOMPARE(links.windowTitle(), QString("Scan for Broken Links"));
        QCOMPARE(links.Label2->text(), QString("Idle"));
        // With no categories saved, all ten names read by the scanner are empty strings.
        QCOMPARE(links.List3, QStringList(10, QString()));

        links.Command1->click();
        // Made after the click, so its first entry is the text the click left in the label,
        // "Preparing to scan...".
        StatusRecorder status(links);

        // The last entry is checked rather than scanIsDone, so the recorder has certainly taken
        // "Done." before seen is compared.
        QVERIFY(test::waitUntil([&] { return status.seen.last() == "Done."; }));
        QCOMPARE(status.seen, (QStringList{"Preparing to scan...", "Done."}));
        QCOMPARE(listed(links), QStringList{});
    }

    void statusNamesEachCategoryWithAName()
    {
        test::saveCategory(2, "Second Shelf");
        test::saveCategory(5, "Fifth");
        // The places are saved under the key "SecondShelf", without the space that the category's
        // name has.
        test::savePlace("SecondShelf", 1, {"/nowhere/one", "One", ""});
        test::savePlace("Fifth", 1, {"/nowhere/five", "Five", ""});
        // My Programs shows "Games", a name with no saved category, so the end of the case can
        // tell whether it went back.
        Form3& myPrograms = test::showMyPrograms("Games");
        Links& links = openScanner();

        links.Command1->click();
        StatusRecorder status(links);

        QVERIFY(test::waitUntil([&] { return status.seen.last() == "Done."; }));
        // Empty places cost no turn: the status never shows an empty name. The sampler may miss a
        // step on a busy machine (two steps due in one turn of the loop), never invent one.
        const QStringList steps{"Preparing to scan...", "Scanning in Second Shelf...",
                                "Scanning in Fifth...", "Done."};
        QVERIFY2(isInOrderWithin(status.seen, steps), qPrintable(status.seen.join(" | ")));
        // "One" comes before "Five" because category 2 is scanned before category 5.
        QCOMPARE(listed(links), (QStringList{"One", "Five"}));
        QCOMPARE(links.ScanCategory, std::int16_t(0));
        // My Programs goes back to the category it showed.
        QVERIFY(test::waitUntil([&] { return !myPrograms.RefreshTimer->armed(); }));
        QCOMPARE(myPrograms.ProgramName, QString("Games"));
        QCOMPARE(myPrograms.windowTitle(), QString("Games"));
    }

    void listsThePlacesWhoseProgramIsGone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("broken");
        // "@" is the test's folder, "$R" the recorder program.
        QTest::newRow("deleted program in place 20") << "@/Programs/deleted tool" << true;
        QTest::newRow("word not on PATH") << "vantor-no-such-program --go" << true;
        QTest::newRow("no wildcard matching") << "@/Programs/*" << true;
        QTest::newRow("name too long: the test fails, the place is listed")
            << "@/" + QString(5000, 'x') << true;
        QTest::newRow("folder followed by more words") << "@/Programs --x" << true;
        QTest::newRow("document followed by more words") << "@/Programs/notes.txt --print" << true;
        QTest::newRow("deleted program with a space, the part before the space existing")
            << "@/Programs/old dir/my prog" << true;
        QTest::newRow("launcher whose program is gone") << "@/Programs/lost.desktop" << true;
        QTest::newRow("folder") << "@/Programs" << false;
        QTest::newRow("program with arguments") << "$R --flag" << false;
        QTest::newRow("existing document") << "@/Programs/notes.txt" << false;
        QTest::newRow("hidden file") << "@/Programs/.hidden" << false;
        QTest::newRow("launcher whose program is there") << "@/Programs/fine.desktop" << false;
        QTest::newRow("title with an empty path") << "" << false;
    }
    void listsThePlacesWhoseProgramIsGone()
    {
        QFETCH(QString, path);
        QFETCH(bool, broken);
        const QDir root(fixture_->home().path());
        // mkpath also creates Programs. The folder "old" gives the row with "old dir/my prog" an
        // existing part before the space.
        QVERIFY(root.mkpath("Programs/old"));
        // A failed QVERIFY here returns only from the lambda, so the case goes on and is still
        // reported as failed.
        const auto write = [&](const QString& name, const QByteArray& content) {
            QFile file(root.filePath(QStringLiteral("Programs/") + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        for (const char* name : {"deleted tool", "notes.txt", ".hidden"}) write(name, "text\n");
        const QByteArray launcher = "[Desktop Entry]\nType=Application\nName=L\nExec=";
        write("lost.desktop", launcher + "/vantor-gone/program\n");
        write("fine.desktop", launcher + test::recorderPath().toUtf8() + "\n");
        // The "$R" and "@" tokens of the row are replaced with the recorder's path and the test
        // folder.
        path.replace("$R", test::recorderPath()).replace("@", root.path());
        test::saveCategory(1, "Tools");
        test::saveCategory(3, "More");
        test::savePlace("Tools", 20, {path, "Row", ""});
        // Place 1 of "More" is always broken and place 2 never is, so each row checks one path
        // against a fixed neighbour.
        test::savePlace("More", 1, {root.filePath("Programs/never there"), "Also Gone", ""});
        test::savePlace("More", 2, {test::recorderPath(), "Recorder", ""});
        // "deleted tool" is written and then removed, so the place points to a file that is gone.
        QVERIFY(QFile::remove(root.filePath("Programs/deleted tool")));
        Links& links = openScanner();
        Module1::ScanSlot = 7;  // a count left over from an earlier scan skips no place

        links.Command1->click();

        QVERIFY(test::waitUntil([&] { return scanIsDone(links); }));
        // "Row" comes before "Also Gone" because Tools is category 1 and More is category 3.
        const QStringList expected =
            broken ? QStringList{"Row", "Also Gone"} : QStringList{"Also Gone"};
        QCOMPARE(listed(links), expected);
        // The stale count of 7 must end at 0, as a finished scan leaves it.
        QCOMPARE(Module1::ScanSlot, std::int16_t(0));
    }

    void startAgainBeginsAfresh()
    {
        test::saveCategory(1, "Tools");
        test::savePlace("Tools", 4, {"/nowhere/tool", "Gone", ""});
        Links& links = openScanner();
        links.Command1->click();
        QVERIFY(test::waitUntil([&] { return scanIsDone(links); }));
        links.Command1->click();
        // The second click empties List1 at once; the rescan then lists "Gone" only once.
        QVERIFY(links.List1->count() == 0);
        QVERIFY(test::waitUntil([&] { return scanIsDone(links); }));
        QCOMPARE(listed(links), QStringList{"Gone"});
    }

    void leavingMidScanSwitchesMyProgramsBack_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box does what Cancel does") << true;
    }
    void leavingMidScanSwitchesMyProgramsBack()
    {
        QFETCH(bool, byCloseBox);
        test::saveCategory(1, "Office");
        test::saveCategory(2, "Games");
        test::saveCategory(3, "Music");
        // Places with empty paths are never listed as broken, so these two exist only to be shown
        // by My Programs while the scan walks the categories.
        test::savePlace("Office", 1, {"", "Letters", ""});
        test::savePlace("Games", 1, {"", "Chess", ""});
        Form3& myPrograms = test::showMyPrograms("Games");
        Links& links = openScanner();
        links.Command1->click();
        // Title 0 reading "Letters" shows that the scan has switched My Programs to Office, so
        // leaving now happens mid-scan.
        QVERIFY(test::waitUntil([&] { return myPrograms.Title[0]->text() == "Letters"; }));

        if (byCloseBox) {
            links.close();
        } else {
            links.Command2->click();
        }

        // Both ways of leaving unload the scanner rather than only hiding it.
        QVERIFY(!Forms::isLoaded<Links>());
        QVERIFY(test::settle());
        QCOMPARE(myPrograms.ProgramName, QString("Games"));
        QCOMPARE(myPrograms.Title[0]->text(), QString("Chess"));
        // No refresh is left pending that could switch My Programs away from Games afterwards.
        QVERIFY(!myPrograms.RefreshTimer->armed());
    }

private:
    // Holds the recorder's data-home and data-dirs folders and is removed with the test object.
    QTemporaryDir applications_;
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstLinkScanner)
#include "tst_link_scanner.moc"
