/*
 * Qt tests for places whose program is gone: they should show a missing badge in My Programs
 * (Form3) and on the bar (Mini), the badge should follow program files as they are deleted and put
 * back, and the link scanner (Links with PlaceRepair) should find where a program went and repoint
 * its place. init() gives each test function and data row a fresh fixture and a folder layout
 * under root_, and cleanup() restores PATH and clears the XDG variables the tests set. Data rows
 * write "ROOT" for root_, and each test replaces it before use. Lower layers such as
 * ProgramStarter, ProgramFolderWatch, MovedProgram and MovedProgramSearch are also called
 * directly.
 */
#include "core/category_keys.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/moved_program.h"
#include "platform/place_picture.h"
#include "platform/program_folder_watch.h"
#include "platform/program_starter.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "store_access.h"
#include "test_support.h"
#include "windows/link_scanner/links.h"
#include "windows/link_scanner/place_repair.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using platform::Forms;
using platform::MovedProgram;

namespace {

// Writes a one-line shell script and adds owner execute permission; if the file cannot be opened
// it returns without creating anything.
void makeExecutable(const QString& file)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return;
    out.write("#!/bin/sh\n");
    out.close();
    out.setPermissions(out.permissions() | QFile::ExeOwner);
}

// Creates or truncates the file and writes the content; an open failure is ignored.
void writeFile(const QString& file, const QByteArray& content)
{
    QFile out(file);
    if (out.open(QIODevice::WriteOnly)) out.write(content);
}

// True only for a non-null picture that is pixel-equal to the 32-pixel missing badge; a null
// pixmap, as an empty place gives, counts as no badge.
bool isBadge(const QPixmap& picture)
{
    return !picture.isNull() && picture.toImage() == platform::missingBadge(32).toImage();
}

}  // namespace

class TstBrokenPlaces : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; the recorder's data folders live in applications_, which lasts
    // for the whole run.
    void initTestCase()
    {
        platform::initApplication(*qApp);
        test::useRecorderAsDefaultApplication(applications_.filePath("data-home"),
                                              applications_.filePath("data-dirs"));
        // GIO reads the associations once, at its first question: ask it before the tests move
        // XDG_DATA_HOME and XDG_DATA_DIRS about.
        platform::ProgramStarter::check(applications_.path());
    }
    // Runs before every test function and every data row, so each gets its own root_ and untouched
    // folders. PATH is saved here so cleanup() can restore whatever a test puts into it.
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        root_ = fixture_->home().path();
        savedPath_ = qgetenv("PATH");
        // bin1 and bin2 serve as PATH folders, nothing as an empty folder for PATH or
        // XDG_DATA_DIRS, apps1 and apps2 as data dirs holding applications, and tree as the area
        // the moved-program search walks.
        for (const char* folder :
             {"bin1", "bin2", "nothing", "apps1/applications", "apps2/applications", "home-data",
              "tree/New/bin", "tree/a/b/c/d/e"}) {
            QDir().mkpath(root_ + "/" + folder);
        }
        // Points the data home into the fixture for every test.
        qputenv("XDG_DATA_HOME", (root_ + "/home-data").toUtf8());
    }
    // Undoes init()'s environment changes before the fixture and its folders are dropped.
    void cleanup()
    {
        qputenv("PATH", savedPath_);
        qunsetenv("XDG_DATA_DIRS");
        qunsetenv("XDG_DATA_HOME");
        fixture_.reset();
    }

    // "ROOT" stands for the test's folder, where "notes.txt", "picture.png", "lost.desktop"
    // (whose program is gone) and the folder "old" are.
    void missingProgramShowsTheBadge_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("badge");
        // Expected outcomes: a program, folder or document that exists and stands alone gets no
        // badge, and anything missing does.
        QTest::newRow("missing program") << "/nowhere/gone" << true;
        QTest::newRow("missing program with arguments") << "/nowhere/gone --fast" << true;
        QTest::newRow("unknown word") << "vantor-no-such-program -x" << true;
        QTest::newRow("existing program") << "/usr/bin/env" << false;
        QTest::newRow("existing program with arguments") << "/usr/bin/env -i" << false;
        QTest::newRow("existing folder") << "/tmp" << false;
        QTest::newRow("existing document") << "ROOT/notes.txt" << false;
        // A folder or document followed by more words is expected to be badged, unlike the same
        // path alone.
        QTest::newRow("folder followed by more words") << "/tmp --x" << true;
        QTest::newRow("document followed by more words") << "ROOT/notes.txt --print" << true;
        // ROOT/old exists but "old dir/my prog" does not, and the badge is still expected: an
        // existing first word does not count as the program.
        QTest::newRow("deleted program with a space, the part before the space existing")
            << "ROOT/old dir/my prog" << true;
        QTest::newRow("launcher whose program is gone") << "ROOT/lost.desktop" << true;
        // picture.png exists, yet the row expects a badge because no application is expected to
        // open it.
        QTest::newRow("document that no application opens") << "ROOT/picture.png" << true;
        // The only row where placePicture returns a null picture, which the check on the test's
        // last lines relies on.
        QTest::newRow("empty path: nothing") << "" << false;
    }
    // Lays out the files again for each row, saves the line as place 3 of Tools and checks the
    // same verdict in three places: the form's picture, placePicture and ProgramStarter::check.
    void missingProgramShowsTheBadge()
    {
        QFETCH(QString, path);
        QFETCH(bool, badge);
        path.replace("ROOT", root_);
        QVERIFY(QDir().mkpath(root_ + "/old"));
        writeFile(root_ + "/notes.txt", "some notes\n");
        QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(root_ + "/picture.png"));
        writeFile(root_ + "/lost.desktop",
                  "[Desktop Entry]\nType=Application\nName=Lost\nExec=/vantor-gone/lost\n");
        test::savePlace("Tools", 3, {path, "Tool", ""});
        Form3& form = Forms::get<Form3>();
        form.ProgramName = "Tools";
        form.show();
        // Place numbers in the store start at 1 and the form's arrays at 0, so place 3 is
        // Icon2[2].
        QCOMPARE(isBadge(form.Icon2[2]->pixmap()), badge);
        // placePicture is expected to return a picture for every non-empty line, broken or not.
        QCOMPARE(platform::placePicture(path, 32).isNull(), path.isEmpty());
        QCOMPARE(platform::ProgramStarter::check(path).broken(), badge);
    }

    void aProgramMovedAwayGetsTheBadgeOnTheNextReload()
    {
        const QString program = root_ + "/bin1/tool";
        makeExecutable(program);
        test::savePlace("Tools", 1, {program, "Tool", ""});
        Form3& form = Forms::get<Form3>();
        form.ProgramName = "Tools";
        form.show();
        QVERIFY(!isBadge(form.Icon2[0]->pixmap()));
        // The program moves from bin1 to bin2; Form_Activate then reloads the category, and the
        // badge is expected after it.
        QVERIFY(QFile::rename(program, root_ + "/bin2/tool"));
        form.Form_Activate();
        QVERIFY(isBadge(form.Icon2[0]->pixmap()));
    }

    void barShowsTheBadgeToo()
    {
        test::savePlace("Tools", 1, {"/nowhere/gone", "Gone", ""});
        test::savePlace("Tools", 2, {test::recorderPath(), "Recorder", ""});
        Form3& form = Forms::get<Form3>();
        form.ProgramName = "Tools";
        form.show();
        Mini& bar = Forms::get<Mini>();
        bar.show();
        // The test waits for the bar's first picture to be set instead of reading it right after
        // show().
        QVERIFY(test::waitUntil([&] { return !bar.Picture1[0]->pixmap().isNull(); }));
        // The bar uses the 16-pixel badge; the recorder in place 2 keeps its own picture.
        QCOMPARE(bar.Picture1[0]->pixmap().toImage(), platform::missingBadge(16).toImage());
        QVERIFY(bar.Picture1[1]->pixmap().toImage() != platform::missingBadge(16).toImage());
    }

    // A program deleted, moved or put back while its category is shown gains or loses the badge
    // in My Programs and on the bar without a reload; the other places keep their pictures.
    // "ROOT" stands for the test's folder.
    void badgesFollowTheProgramFiles_data()
    {
        QTest::addColumn<QString>("path");      // the place's command line
        QTest::addColumn<QString>("program");   // the file that goes and comes back
        QTest::addColumn<bool>("wholeFolder");  // its folder goes with it
        QTest::newRow("program deleted and put back") << "'ROOT/bin1/tool' --fast"
                                                      << "ROOT/bin1/tool" << false;
        QTest::newRow("program's folder removed and made again")
            << "ROOT/tree/New/bin/tool"
            << "ROOT/tree/New/bin/tool" << true;
        QTest::newRow("word found on PATH") << "vantor-watched-tool"
                                            << "ROOT/bin2/vantor-watched-tool" << false;
        QTest::newRow("launcher's program") << "ROOT/tool.desktop"
                                            << "ROOT/bin1/tool" << false;
        QTest::newRow("launcher itself") << "ROOT/tool.desktop"
                                         << "ROOT/tool.desktop" << false;
    }
    // Place 1 holds the row's line and place 2 /usr/bin/env, which stays untouched and is checked
    // at the end to show it was not redrawn.
    void badgesFollowTheProgramFiles()
    {
        QFETCH(QString, path);
        QFETCH(QString, program);
        QFETCH(bool, wholeFolder);
        path.replace("ROOT", root_);
        program.replace("ROOT", root_);
        // bin2 comes first on PATH so that the bare word in the "word found on PATH" row resolves
        // to ROOT/bin2/vantor-watched-tool.
        qputenv("PATH", (root_ + "/bin2:" + savedPath_).toUtf8());
        const QString launcher = root_ + "/tool.desktop";
        const auto writeLauncher = [&] {
            writeFile(launcher, ("[Desktop Entry]\nType=Application\nName=Tool\nExec=\"" + root_
                                 + "/bin1/tool\"\n")
                                    .toUtf8());
        };
        // The folder is made first because the whole-folder row removes tree/New; then either the
        // launcher is rewritten or a fresh executable is made.
        const auto putBack = [&] {
            QDir().mkpath(QFileInfo(program).path());
            if (program == launcher) {
                writeLauncher();
            } else {
                makeExecutable(program);
            }
        };
        // bin1/tool and the launcher exist in every row because the launcher rows depend on both;
        // putBack() then adds the row's own file, which may be one of these two.
        makeExecutable(root_ + "/bin1/tool");
        writeLauncher();
        putBack();
        test::savePlace("Tools", 1, {path, "Tool", ""});
        test::savePlace("Tools", 2, {"/usr/bin/env", "Env", ""});
        Form3& form = Forms::get<Form3>();
        form.ProgramName = "Tools";
        form.show();
        Mini& bar = Forms::get<Mini>();
        bar.show();
        QVERIFY(test::waitUntil([&] { return !bar.Picture1[1]->pixmap().isNull(); }));
        // Waits until the form's folder watch holds folders, so that the removal below happens
        // while the folders are being watched.
        QVERIFY(test::waitUntil([&] { return !form.ProgramFolders().folders().isEmpty(); }));
        // Returns 1 when both views show the badge, 0 when neither does and -1 when they disagree;
        // for example, My Programs badged but the bar not yet gives -1, so the waits below keep
        // polling until both views agree.
        const auto badged = [&] {
            const bool inMyPrograms = isBadge(form.Icon2[0]->pixmap());
            const bool onTheBar = platform::showsMissingBadge(bar.Picture1[0]->pixmap(), 16);
            return inMyPrograms && onTheBar ? 1 : !inMyPrograms && !onTheBar ? 0 : -1;
        };
        QCOMPARE(badged(), 0);
        // Copies of a pixmap share a cacheKey and a newly made pixmap gets a new one, so equal
        // keys at the end show that place 2's pictures were never replaced.
        const qint64 other = form.Icon2[1]->pixmap().cacheKey();
        const qint64 otherOnTheBar = bar.Picture1[1]->pixmap().cacheKey();

        if (wholeFolder) {
            // Removing tree/New takes bin and the tool with it; the watched folder itself
            // disappears.
            QVERIFY(QDir(root_ + "/tree/New").removeRecursively());
        } else {
            QVERIFY(QFile::remove(program));
        }
        // No reload is called between the removal and the wait, so the views must update while the
        // category stays on screen.
        QVERIFY(test::waitUntil([&] { return badged() == 1; }));
        putBack();
        QVERIFY(test::waitUntil([&] { return badged() == 0; }));

        // After the put-back the place shows a real picture again.
        QVERIFY(!form.Icon2[0]->pixmap().isNull());
        QCOMPARE(form.Icon2[1]->pixmap().cacheKey(), other);
        QCOMPARE(bar.Picture1[1]->pixmap().cacheKey(), otherOnTheBar);
    }

    // The folders watched for a place are those where its program is looked for; "ROOT" stands
    // for the test's folder, "PATH" for the folders of PATH.
    void foldersWatchedForAPlace_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("program") << "'ROOT/bin1/tool' -x" << QStringList{"ROOT/bin1"};
        // tree/a exists but gone/deeper does not, so the deepest existing folder on the program's
        // path is the one expected.
        QTest::newRow("missing program in a missing folder")
            << "ROOT/tree/a/gone/deeper/tool" << QStringList{"ROOT/tree/a"};
        // A bare word is expected to give every PATH folder, whether or not the program is found
        // there.
        QTest::newRow("word on PATH") << "tool" << QStringList{"PATH"};
        QTest::newRow("unknown word") << "vantor-no-such-program" << QStringList{"PATH"};
        // The launcher runs "tool %f", and tool is in bin1 on PATH; only bin1 is expected beside
        // the launcher's own folder, unlike the bare word "tool" above, which expects both PATH
        // folders.
        QTest::newRow("launcher and its program")
            << "ROOT/apps1/tool.desktop" << QStringList{"ROOT/apps1", "ROOT/bin1"};
        // The launcher's program path is ROOT/tree/gone/lost, so tree, the nearest existing
        // folder, is expected.
        QTest::newRow("launcher whose program is gone")
            << "ROOT/apps1/lost.desktop" << QStringList{"ROOT/apps1", "ROOT/tree"};
        QTest::newRow("document") << "ROOT/nothing/notes.txt" << QStringList{"ROOT/nothing"};
        // An empty line watches nothing.
        QTest::newRow("empty line") << "" << QStringList{};
    }
    // PATH is set to exactly bin1 and bin2, so the row word "PATH" expands to those two folders.
    void foldersWatchedForAPlace()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, folders);
        path.replace("ROOT", root_);
        qputenv("PATH", (root_ + "/bin1:" + root_ + "/bin2").toUtf8());
        makeExecutable(root_ + "/bin1/tool");
        writeFile(root_ + "/nothing/notes.txt", "notes\n");
        writeFile(root_ + "/apps1/tool.desktop",
                  "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool %f\n");
        writeFile(root_ + "/apps1/lost.desktop",
                  ("[Desktop Entry]\nType=Application\nName=Lost\nExec=\"" + root_
                   + "/tree/gone/lost\"\n")
                      .toUtf8());
        QStringList expected;
        for (const QString& folder : folders) {
            if (folder == "PATH") {
                expected << root_ + "/bin1" << root_ + "/bin2";
            } else {
                expected << QString(folder).replace("ROOT", root_);
            }
        }
        QStringList found = platform::ProgramStarter::foldersOf(path);
        // Both lists are sorted so that the order foldersOf returns does not matter.
        found.sort();
        expected.sort();
        QCOMPARE(found, expected);
    }

    // Gives the watch more folders than kMaxFolders, plus a document line and an empty line, and
    // checks that it keeps exactly kMaxFolders and that each one is a directory.
    void theWatchTakesFoldersOnlyAndAtMostItsShare()
    {
        QStringList lines;
        for (int n = 0; n < platform::ProgramFolderWatch::kMaxFolders + 10; ++n) {
            const QString folder = root_ + "/many/" + QString::number(n);
            QVERIFY(QDir().mkpath(folder));
            // Each folder exists but its tool does not, so the folder itself is the one to watch.
            lines << folder + "/tool";
        }
        lines << root_ + "/notes.txt"
              << "";
        writeFile(root_ + "/notes.txt", "notes\n");
        QObject owner;
        platform::ProgramFolderWatch watch(&owner);
        watch.follow(lines);
        // The watch fills its folder list some time after follow(), so the test waits for it.
        QVERIFY(test::waitUntil([&] { return !watch.folders().isEmpty(); }));
        QCOMPARE(watch.folders().size(), platform::ProgramFolderWatch::kMaxFolders);
        for (const QString& folder : watch.folders()) QVERIFY(QFileInfo(folder).isDir());
        // A second follow() replaces the earlier set rather than adding to it; the wait expects
        // only the document's folder.
        watch.follow({root_ + "/notes.txt"});
        QVERIFY(test::waitUntil([&] { return watch.folders() == QStringList{root_}; }));
    }

    // The scanner lists the three broken places of "Tools"; where each program went decides
    // whether Repoint is offered, and which new place it uses. ROOT is the test's folder, whose
    // name has a space.
    void scannerRepointsAPlace_data()
    {
        QTest::addColumn<int>("entry");   // in the scanner's list
        QTest::addColumn<int>("choice");  // among several candidates; -1 for none
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("repointed");  // the new line; empty for none
        // Entry 0 is the place whose "tool" exists only in bin1; the new line quotes the path,
        // because ROOT has a space, and keeps "--fast".
        QTest::newRow("one candidate: repointed") << 0 << -1 << "Now at ROOT/bin1/tool"
                                                  << "'ROOT/bin1/tool' --fast";
        // "twice" exists in both bin1 and bin2, so the user has to choose.
        QTest::newRow("two candidates, none chosen: no repoint")
            << 1 << -1 << "Found in 2 places; choose one:"
            << "";
        QTest::newRow("two candidates, the second chosen: repointed there")
            << 1 << 1 << "Found in 2 places; choose one:"
            << "ROOT/bin2/twice";
        // "none" exists nowhere, so the entry stays broken.
        QTest::newRow("no candidate: no repoint")
            << 2 << -1 << "Not found nearby, on the path or among the installed programs."
            << "";
    }
    // Three broken places, 2, 5 and 9, plus a working place 10 are saved; the scanner should list
    // only the broken three, then look for each program in the background and report its progress
    // in PlaceRepair.
    void scannerRepointsAPlace()
    {
        QFETCH(int, entry);
        QFETCH(int, choice);
        QFETCH(QString, found);
        QFETCH(QString, repointed);
        found.replace("ROOT", root_);
        repointed.replace("ROOT", root_);
        for (const char* file : {"bin1/tool", "bin1/twice", "bin2/twice"}) {
            makeExecutable(root_ + "/" + file);
        }
        qputenv("PATH", (root_ + "/bin1:" + root_ + "/bin2").toUtf8());
        // Data dirs point at an empty folder, so only PATH and nearby folders can give candidates.
        qputenv("XDG_DATA_DIRS", (root_ + "/nothing").toUtf8());
        test::saveCategory(1, "Tools");
        const QStringList lines = {"/vantor-gone/away/tool --fast", "/vantor-gone/away/twice",
                                   "/vantor-gone/away/none"};
        test::savePlace("Tools", 2, {lines[0], "Tool", "keeps its description"});
        test::savePlace("Tools", 5, {lines[1], "Twice", ""});
        test::savePlace("Tools", 9, {lines[2], "None", ""});
        test::savePlace("Tools", 10, {"/usr/bin/env", "Fine", ""});
        Form3& form = Forms::get<Form3>();
        form.ProgramName = "Tools";
        form.show();
        // Icon2[1] is place 2, which is badged before any repair.
        QVERIFY(isBadge(form.Icon2[1]->pixmap()));
        Links& links = Forms::get<Links>();
        links.show();
        PlaceRepair* repair = links.findChild<PlaceRepair*>();
        QVERIFY(repair);
        // The test waits until Links's Timer4 is no longer armed before clicking Command1.
        QVERIFY(test::waitUntil([&] { return !links.Timer4->armed(); }));

        QTest::mouseClick(links.Command1, Qt::LeftButton);
        // The scan lists its entries first; the search for new places goes on after "Done." and
        // ends at 2 of 3, because only entries 0 and 1 have candidates.
        QVERIFY(test::waitUntil([&] { return links.Label2->text() == "Done."; }, 10000));
        QCOMPARE(links.List1->count(), 3);
        QVERIFY(test::waitUntil(
            [&] { return repair->Progress->text() == "Found the new place of 2 of 3."; }, 10000));

        // Selecting an entry fills Found and, when there are several candidates, Candidates.
        links.List1->setListIndex(entry);
        if (found.startsWith("Now at ")) {
            // Cut in the middle to one line, the file name still showing; whole as a tooltip.
            const QString shown = repair->Found->text();
            QVERIFY2(shown.startsWith("Now at /") && shown.endsWith("/tool"), qPrintable(shown));
            QVERIFY(repair->Found->fontMetrics().horizontalAdvance(shown)
                    <= repair->Found->width());
            // The tooltip holds the whole path: mid(7) drops the seven characters of "Now at ".
            QCOMPARE(repair->Found->toolTip(), found.mid(7));
        } else {
            QCOMPARE(repair->Found->text(), found);
        }
        const bool several = found.startsWith("Found in");
        QCOMPARE(repair->Candidates->isVisible(), several);
        if (several) {
            QCOMPARE(repair->Candidates->count(), 2);
            QCOMPARE(repair->Candidates->itemData(1, Qt::ToolTipRole).toString(),
                     root_ + "/bin2/twice");
            QVERIFY(!repair->Repoint->isEnabled());  // until the user chooses
        }
        // A choice of -1 leaves Candidates without a selection.
        if (choice >= 0) repair->Candidates->setListIndex(choice);
        QCOMPARE(repair->Repoint->isEnabled(), !repointed.isEmpty());
        // Records the text of any message box; the empty list below means Repoint raises no box in
        // any of these rows.
        test::MessageBoxAnswerer answerer;
        QTest::mouseClick(repair->Repoint, Qt::LeftButton);

        QCOMPARE(answerer.texts(), QStringList{});
        // Without a repoint the stored line must still be the original broken one.
        const QString line = repointed.isEmpty() ? lines[entry] : repointed;
        // Form indexes 1, 4 and 8 stand for places 2, 5 and 9; for example, entry 1 gives index 4,
        // and readPlace reads place 5.
        const int place = QList<int>{1, 4, 8}[entry];
        // The test waits until the form's ProgramName reads "Tools" again before checking its
        // arrays.
        QVERIFY(test::waitUntil([&] { return form.ProgramName == "Tools"; }));
        QCOMPARE(readPlace("Tools", place + 1).path, line);
        QCOMPARE(form.Path[place], line);
        QCOMPARE(isBadge(form.Icon2[place]->pixmap()), repointed.isEmpty());
        // A repointed entry leaves the list, so 3 entries become 2.
        QCOMPARE(links.List1->count(), repointed.isEmpty() ? 3 : 2);
        if (!repointed.isEmpty()) {
            // Place 2's description must survive; in the entry-0 row it is the place that was just
            // rewritten.
            QCOMPARE(readPlace("Tools", 2).description, QString("keeps its description"));
            QVERIFY(!repair->Repoint->isEnabled());
            // The progress line counts what is still listed.
            QCOMPARE(repair->Progress->text(), QString("Found the new place of 1 of 2."));
        }
    }

    // Two places of "Tools" whose programs moved to one new place each; the first is selected and
    // shown. What happens before Repoint is pressed decides what it may change: only the place on
    // screen, only once, and only when the store still holds what the scan saw.
    void repointActsOnWhatWasOnScreen_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("place2");  // in the store afterwards; ROOT is the test's folder
        QTest::addColumn<int>("listed");      // entries left in the scanner's list
        const QString moved = "ROOT/bin1/tool";
        QTest::newRow("nothing") << ""
                                 << "" << moved << 1;
        QTest::newRow("a double click changes one place") << "double click"
                                                          << "" << moved << 1;
        QTest::newRow("My Programs shows another category") << "other category"
                                                            << "" << moved << 1;
        QTest::newRow("another copy changed the place")
            << "changed"
            << "This place has changed since the scan. Press Start to scan again."
            << "/elsewhere/tool" << 2;
        QTest::newRow("the new place went away")
            << "gone"
            << "The program is no longer there. Press Start to scan again."
            << "/vantor-gone/away/tool" << 2;
    }
    // Each row does one thing between selecting entry 0 and clicking Repoint, then checks the
    // store, the form, the message shown and the scanner's list.
    void repointActsOnWhatWasOnScreen()
    {
        QFETCH(QString, between);
        QFETCH(QString, message);
        QFETCH(QString, place2);
        QFETCH(int, listed);
        place2.replace("ROOT", root_);
        makeExecutable(root_ + "/bin1/tool");
        makeExecutable(root_ + "/bin1/other");
        // With only bin1 on PATH each moved program has exactly one candidate, so Repoint is ready
        // without a choice.
        qputenv("PATH", (root_ + "/bin1").toUtf8());
        qputenv("XDG_DATA_DIRS", (root_ + "/nothing").toUtf8());
        test::saveCategory(1, "Tools");
        test::saveCategory(2, "Games");
        // Tools places 2 and 5 are broken; the Games place works and must never change.
        test::savePlace("Tools", 2, {"/vantor-gone/away/tool", "Tool", ""});
        test::savePlace("Tools", 5, {"/vantor-gone/away/other", "Other", ""});
        test::savePlace("Games", 2, {"/usr/bin/env", "Chess", ""});
        Form3& form = Forms::get<Form3>();
        form.ProgramName = "Tools";
        form.show();
        Links& links = Forms::get<Links>();
        links.show();
        PlaceRepair* repair = links.findChild<PlaceRepair*>();
        QVERIFY(test::waitUntil([&] { return !links.Timer4->armed(); }));
        links.Command1->click();
        QVERIFY(test::waitUntil(
            [&] { return repair->Progress->text() == "Found the new place of 2 of 2."; }, 10000));
        // The test waits until the form's RefreshTimer is no longer armed before selecting the
        // entry.
        QVERIFY(test::waitUntil([&] { return !form.RefreshTimer->armed(); }));
        links.List1->setListIndex(0);
        QVERIFY(repair->Repoint->isEnabled());

        if (between == "other category") {
            // The form switches to Games; the expected store still gets the new line for Tools
            // place 2, while the form shows Games' place.
            form.ProgramName = "Games";
            form.Form_Activate();
        } else if (between == "changed") {
            // Rewrites the place straight in the store, so it no longer matches what the scan saw.
            test::savePlace("Tools", 2, {"/elsewhere/tool", "Tool", ""});
        } else if (between == "gone") {
            // Removes the only candidate after the scan found it.
            QVERIFY(QFile::remove(root_ + "/bin1/tool"));
        }
        // A message box waits for a person: meanwhile another copy of the program must be able
        // to write.
        QStringList texts;
        bool otherCopyWrote = false;
        // The message box runs its own event loop inside the Repoint click, so this timer, polling
        // every millisecond, reads the box, writes to the store as another copy would, and presses
        // Ok to let the click return.
        QTimer boxWatcher;
        boxWatcher.setInterval(1);
        connect(&boxWatcher, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            texts << box->text();
            // Another copy of the program writes to the store at once, without waiting for a lock.
            otherCopyWrote =
                test::OtherCopy(platform::SettingsStore::current().path())
                    .run("UPDATE settings SET value = value WHERE key = 'ToolsTitle5'");
            box->button(QMessageBox::Ok)->click();
        });
        boxWatcher.start();
        QTest::mouseClick(repair->Repoint, Qt::LeftButton);
        if (between == "double click") {
            // The rest of a double click, as the window system sends it.
            QTest::mouseDClick(repair->Repoint, Qt::LeftButton);
            QTest::mouseRelease(repair->Repoint, Qt::LeftButton);
        }

        // Only the "changed" and "gone" rows raise a box; otherCopyWrote can only turn true inside
        // the box, which is why the next check compares it with whether a message was expected.
        QCOMPARE(texts, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(otherCopyWrote, !message.isEmpty());
        QCOMPARE(readPlace("Tools", 2).path, place2);
        // In every row, Tools place 5 and the Games place keep their lines.
        QCOMPARE(readPlace("Tools", 5).path, QString("/vantor-gone/away/other"));
        QCOMPARE(readPlace("Games", 2).path, QString("/usr/bin/env"));
        const bool showsGames = between == "other category";
        // The form shows Games' place in the other-category row, the new line when the repoint
        // went through, and otherwise the old broken line, even in the "changed" row, where the
        // store holds /elsewhere/tool.
        QCOMPARE(form.Path[1],
                 showsGames ? QString("/usr/bin/env")
                            : (message.isEmpty() ? place2 : QString("/vantor-gone/away/tool")));
        // 1 entry stays listed when the repoint went through, 2 when it was refused.
        QCOMPARE(links.List1->count(), listed);
        // In every row the selection is cleared afterwards and Repoint is disabled.
        QCOMPARE(links.List1->listIndex(), -1);
        QVERIFY(!repair->Repoint->isEnabled());
    }

    // PATH, XDG_DATA_DIRS and the folders below the test's root decide where a program went.
    void whereTheProgramWent_data()
    {
        QTest::addColumn<QString>("path");  // PATH, folders under the root
        QTest::addColumn<QString>("dataDirs");
        // The broken command line; ROOT stands for the root, whose name has a space.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("repointed");  // the line with the first candidate
        QTest::newRow("one program on PATH")
            << "bin1:nothing"
            << ""
            << "/gone/away/tool" << QStringList{"bin1/tool"} << "ROOT/bin1/tool";
        QTest::newRow("two programs on PATH")
            << "bin1:bin2"
            << ""
            << "/gone/away/tool" << QStringList{"bin1/tool", "bin2/tool"} << "ROOT/bin1/tool";
        QTest::newRow("none anywhere") << "nothing"
                                       << ""
                                       << "/gone/away/tool" << QStringList{} << "";
        // ROOT/linked is a link to bin1, so bin1/tool and linked/tool are one file and count as
        // one candidate.
        QTest::newRow("a link to the same program counts once")
            << "bin1:linked"
            << ""
            << "/gone/away/tool" << QStringList{"bin1/tool"} << "ROOT/bin1/tool";
        // bin2/notes is written without execute permission and is not expected to count.
        QTest::newRow("a file that cannot run is no program")
            << "bin2"
            << ""
            << "/gone/away/notes" << QStringList{} << "";
        QTest::newRow("launcher: one installed entry")
            << "nothing"
            << "apps1"
            << "/gone/away/editor.desktop" << QStringList{"apps1/applications/editor.desktop"}
            << "ROOT/apps1/applications/editor.desktop";
        QTest::newRow("launcher: two installed entries")
            << "nothing"
            << "apps1:apps2"
            << "/gone/away/editor.desktop"
            << QStringList{"apps1/applications/editor.desktop", "apps2/applications/editor.desktop"}
            << "ROOT/apps1/applications/editor.desktop";
        // tree/Old does not exist; the program is found in tree/New/bin, under the old folder's
        // parent.
        QTest::newRow("under the old folder's parent")
            << "nothing"
            << ""
            << "ROOT/tree/Old/tool" << QStringList{"tree/New/bin/tool"} << "ROOT/tree/New/bin/tool";
        QTest::newRow("arguments are kept")
            << "nothing"
            << ""
            << "'ROOT/tree/Old/tool' --fast 'a b'" << QStringList{"tree/New/bin/tool"}
            << "'ROOT/tree/New/bin/tool' --fast 'a b'";
        QTest::newRow("a path with spaces is read whole")
            << "nothing"
            << ""
            << "ROOT/tree/My Old/tool" << QStringList{"tree/New/bin/tool"}
            << "ROOT/tree/New/bin/tool";
        // "deep tool" sits two levels below tree and is found; its new path has a space and is
        // quoted, with "-v" kept after it.
        QTest::newRow("a new place with spaces is quoted before arguments")
            << "nothing"
            << ""
            << "'ROOT/tree/Old/deep tool' -v" << QStringList{"tree/a/b/deep tool"}
            << "'ROOT/tree/a/b/deep tool' -v";
        // "buried" sits six levels below tree and is expected not to be found.
        QTest::newRow("deeper than the search goes: not found")
            << "nothing"
            << ""
            << "ROOT/tree/Old/buried" << QStringList{} << "";
        // The old folder's parent is /, which is not searched.
        QTest::newRow("the root folder is never searched")
            << "nothing"
            << ""
            << "/vantor-gone/tool" << QStringList{} << "";
    }
    // Every row lays out the same files; only PATH, XDG_DATA_DIRS and the broken line change, so
    // each row's candidates come from those.
    void whereTheProgramWent()
    {
        QFETCH(QString, path);
        QFETCH(QString, dataDirs);
        QFETCH(QString, line);
        QFETCH(QStringList, candidates);
        QFETCH(QString, repointed);
        // Writes the same script as makeExecutable but can leave out the execute bit, and fails
        // the test when the file cannot be opened.
        const auto executable = [](const QString& file, bool runs) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("#!/bin/sh\n");
            out.close();
            if (runs) out.setPermissions(out.permissions() | QFile::ExeOwner);
        };
        executable(root_ + "/bin1/tool", true);
        executable(root_ + "/bin2/tool", true);
        executable(root_ + "/bin2/notes", false);
        executable(root_ + "/tree/New/bin/tool", true);
        executable(root_ + "/tree/a/b/deep tool", true);
        executable(root_ + "/tree/a/b/c/d/e/buried", true);
        for (const char* apps : {"/apps1", "/apps2"}) {
            writeFile(root_ + apps + "/applications/editor.desktop",
                      "[Desktop Entry]\nType=Application\nName=Editor\nExec="
                          + test::recorderPath().toUtf8() + "\n");
        }
        // A link to bin1, reached only in the row that puts "linked" on PATH.
        QVERIFY(QFile::link(root_ + "/bin1", root_ + "/linked"));
        QStringList pathDirs;
        for (const QString& dir : path.split(':')) pathDirs << root_ + "/" + dir;
        qputenv("PATH", pathDirs.join(':').toUtf8());
        QStringList dataFolders;
        // An empty dataDirs gives no parts, so XDG_DATA_DIRS falls back to the empty folder;
        // "apps1:apps2" gives ROOT/apps1:ROOT/apps2.
        for (const QString& dir : dataDirs.split(':', Qt::SkipEmptyParts))
            dataFolders << root_ + "/" + dir;
        qputenv("XDG_DATA_DIRS",
                (dataFolders.isEmpty() ? root_ + "/nothing" : dataFolders.join(':')).toUtf8());

        const MovedProgram moved = MovedProgram::find(QString(line).replace("ROOT", root_));

        QStringList expected;
        for (const QString& candidate : candidates) expected << root_ + "/" + candidate;
        // Compared in order: with bin1:bin2 on PATH, bin1's tool is expected first.
        QCOMPARE(moved.candidates, expected);
        if (!expected.isEmpty()) {
            // Checked only when there is a candidate; the row's expected line is built from the
            // first one.
            QCOMPARE(moved.commandLineFor(moved.candidates.first()),
                     QString(repointed).replace("ROOT", root_));
        }
    }

    // A sibling folder with more entries than the whole search may read comes first by name; the
    // program in the sibling after it is still found.
    void aHugeFolderDoesNotHideTheProgramInItsSibling()
    {
        // The huge folder's name sorts before bbb, so it is reached first.
        const QString huge = root_ + "/tree/aaa-huge";
        QVERIFY(QDir().mkpath(huge));
        // The loop runs to kSearchLimit inclusive, making kSearchLimit + 1 files, one more than
        // the search may read.
        for (int i = 0; i <= MovedProgram::kSearchLimit; ++i) {
            QFile file(huge + QStringLiteral("/file%1").arg(i));
            // Opening for writing creates an empty file, which is enough to fill the folder.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir().mkpath(root_ + "/tree/bbb/bin"));
        makeExecutable(root_ + "/tree/bbb/bin/tool");
        // PATH holds only the empty folder, so the only candidate can come from the tree search.
        qputenv("PATH", (root_ + "/nothing").toUtf8());

        const MovedProgram moved = MovedProgram::find(root_ + "/tree/Old/tool");

        QCOMPARE(moved.candidates, QStringList{root_ + "/tree/bbb/bin/tool"});
    }

    // Two lines are searched in the background; the first program is on PATH and the second is
    // found nowhere.
    void searchRunsOffTheUiThread()
    {
        QFile tool(root_ + "/bin1/tool");
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.close();
        tool.setPermissions(tool.permissions() | QFile::ExeOwner);
        qputenv("PATH", (root_ + "/bin1").toUtf8());
        platform::MovedProgramSearch search({"/gone/a/tool", "/gone/b/other"});
        // found carries the entry's index, the MovedProgram, and the counts done and total, which
        // the checks below read by position.
        QSignalSpy found(&search, &platform::MovedProgramSearch::found);
        QSignalSpy finished(&search, &platform::MovedProgramSearch::finished);
        search.start();
        // wait() runs an event loop for up to 5 seconds, so signals sent from another thread are
        // delivered.
        QVERIFY(finished.wait(5000));
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0][0].toInt(), 0);
        QCOMPARE(found[0][1].value<MovedProgram>().candidates, QStringList{root_ + "/bin1/tool"});
        QCOMPARE(found[1][2].toInt(), 2);  // done
        QCOMPARE(found[1][3].toInt(), 2);  // of total
        // An entry with no candidate still produces a found signal, with an empty list.
        QCOMPARE(found[1][1].value<MovedProgram>().candidates, QStringList{});
    }

    // The search is deleted right after start(), without the event loop running in between.
    void aSearchStoppedEarlyEndsCleanly()
    {
        auto* search = new platform::MovedProgramSearch({"/gone/a/tool"});
        int arrived = 0;
        QObject receiver;
        // The receiver is the context object for both connections, and one counter counts both
        // kinds of signal.
        connect(search, &platform::MovedProgramSearch::found, &receiver, [&] { ++arrived; });
        connect(search, &platform::MovedProgramSearch::finished, &receiver, [&] { ++arrived; });
        search->start();
        delete search;  // waits for the thread, which can post nothing more
        // Whatever the thread posted before it ended is delivered now, or was dropped with the
        // search: no turn of the event loop passed before the delete, so nothing may arrive.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(arrived, 0);
    }

private:
    // Folder for the recorder's data home and data dirs; being a member, it exists for the whole
    // run.
    QTemporaryDir applications_;
    // Made in init() and reset in cleanup(), so each test and data row gets fresh folders and a
    // fresh store.
    std::unique_ptr<test::Fixture> fixture_;
    // Home folder of the current fixture; it takes the place of "ROOT" in data rows.
    QString root_;
    // PATH as it was at init(), restored in cleanup() and appended to the test PATH in
    // badgesFollowTheProgramFiles.
    QByteArray savedPath_;
};

// Generates main(), which creates the application object and runs each private slot as a test.
QTEST_MAIN(TstBrokenPlaces)
#include "tst_broken_places.moc"
