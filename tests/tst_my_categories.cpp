/*
 * Qt Test cases for the My Categories chooser (Form2) and how it works with the category editor
 * (Catagory) and the My Programs window (Form3). Each test builds a fresh test::Fixture in init,
 * and cleanup drops it, so stored categories and loaded forms do not carry from one test to the
 * next. The tests save categories through saveCategory, open the chooser, and then drive it in one
 * of two ways: by real mouse events, or by calling its slots and timers directly. They then check
 * the list rows, the icon pixmaps, the Label fields, the stored keys, and which forms are loaded
 * or visible. Deletions are followed through question boxes that MessageBoxAnswerer answers,
 * through the deferred Timer2, and through the Timer1 reloads of both the chooser and the editor.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "on_screen.h"
#include "platform/hidden_list.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/window_icon.h"
#include "pointer.h"
#include "store_access.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"

#include <sys/stat.h>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using platform::Forms;
using test::kMissing;
using test::saveCategory;
using test::storedCategory;
using test::storedToolbar;

namespace {

// Chooses the popup answer before the click, because the right click itself brings up the popup.
// An empty menuItem dismisses the menu, as the "dismissed" row of rightClickOffersTheCategoryMenu
// uses.
void rightClick(QWidget* icon, const QString& menuItem)
{
    test::choosePopupItem(menuItem);
    // The point (5, 5) lies inside the icon label, so the press lands on that icon and not on the
    // panel behind it.
    QTest::mouseClick(icon, Qt::RightButton, {}, QPoint(5, 5));
}

}  // namespace

// My Categories: the chooser of categories, its icons, its popup menu and its deletions.
class TstMyCategories : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each row starts from an empty store
    // and no loaded forms.
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        // A returning user: the first run's welcome has tests of its own.
        Options::FirstTime.save(QStringLiteral("False"));
        // These statics outlive the fixture, so they are reset here.
        // namedPipeAsIconGivesTheBlankIcon swaps chooseIconFile for a lambda, and without this
        // line later tests would still get that lambda.
        Module1::ClickSoundIndex = -1;
        Catagory::chooseIconFile = &Catagory::browseForIcon;
    }
    // Dropping the fixture before the next init keeps one test's store and forms out of the next
    // test.
    void cleanup() { fixture_.reset(); }

    // Ten categories are saved and the chooser is opened with its loading timer armed. Each
    // Timer1_Timer call is then stepped by hand, to show that one list row is added per tick.
    void chooserLoadsOneCategoryPerTurn()
    {
        QStringList names;
        for (int n = 1; n <= 10; ++n) {
            // Place 4 is saved with no name, so an unnamed place still takes its row and the later
            // rows keep their positions.
            names << (n == 4 ? QString() : QString("Category %1").arg(n));
            saveCategory(n, names.last(), "/no/such/icon.png");
        }
        Form2& chooser = Forms::get<Form2>();
        QVERIFY(chooser.Timer1->armed());
        chooser.Timer1->disarm();  // run by hand to see each turn
        // Worked trace: after turn 3, List1 holds 3 rows and Label1 reads "3". After turn 10 all
        // ten rows are in, Label1 has gone back to "0", and the timer has disarmed itself.
        for (int turn = 1; turn <= 10; ++turn) {
            chooser.Timer1_Timer();
            QCOMPARE(chooser.List1->count(), turn);
            QCOMPARE(chooser.Label1, turn == 10 ? QString("0") : QString::number(turn));
        }
        QCOMPARE(test::listEntries(*chooser.List1), names);
        QVERIFY(!chooser.Timer1->armed());
        // A missing icon file leaves its place blank.
        QVERIFY(chooser.Picture1[0]->pixmap().isNull());
    }

    // A picture stands for itself; any other file for its shell icon.
    void iconsStandForTheirFiles()
    {
        // A 48 by 48 red PNG, plus a desktop launcher whose Icon entry points at it, covers the
        // three cases: a launcher, a missing file and a plain picture.
        const QString picture = fixture_->home().path() + "/red.png";
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture));
        const QString launcher = fixture_->home().path() + "/paint.desktop";
        QFile file(launcher);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=Paint\nExec=paint\nIcon="
                   + picture.toUtf8() + "\n");
        file.close();
        saveCategory(1, "Paint", launcher);
        saveCategory(2, "Gone", "/no/such/file.desktop");
        saveCategory(3, "Red", picture);
        // The centre pixel (16, 16) of a 32 by 32 pixmap shows that the 48 pixel picture was
        // scaled down and not cropped to a corner or an edge.
        const auto isRed = [](const QPixmap& icon) {
            return icon.size() == QSize(32, 32) && icon.toImage().pixelColor(16, 16) == Qt::red;
        };

        Form2& chooser = test::openMyCategories();
        // For the launcher only the 32 by 32 size is checked. The category's icon comes from the
        // launcher's shell icon, not from the picture it names.
        QCOMPARE(chooser.Picture1[0]->pixmap().size(), QSize(32, 32));
        QVERIFY(chooser.Picture1[1]->pixmap().isNull());
        QVERIFY(isRed(chooser.Picture1[2]->pixmap()));
        // The editor's large preview must agree with the chooser for each of the three rows, as
        // List1's index moves over them.
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(0);
        QCOMPARE(editor.pixLarge->pixmap().size(), QSize(32, 32));
        editor.List1->setListIndex(1);
        QVERIFY(editor.pixLarge->pixmap().isNull());
        editor.List1->setListIndex(2);
        QVERIFY(isRed(editor.pixLarge->pixmap()));
        // A deletion empties the icons until they load again.
        chooser.ReloadCategories();
        QVERIFY(chooser.Picture1[0]->pixmap().isNull());
    }

    // Picture1 is zero based and places are one based. So index 1 is category 2, "My Games", and
    // index 6 is a free place that opens with an empty caption and key.
    void clickOpensTheCategoryAfterTheSwallowedFirstClick_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("picture");
        // The expected key is the name without its space, and it becomes Form3's ProgramName.
        QTest::newRow("named category with a picture") << 1 << "My Games"
                                                       << "MyGames" << true;
        QTest::newRow("empty place") << 6 << ""
                                     << "" << false;
    }
    void clickOpensTheCategoryAfterTheSwallowedFirstClick()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, key);
        QFETCH(bool, picture);
        const QString picturePath = fixture_->home().path() + "/games.png";
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picturePath));
        saveCategory(2, "My Games", picturePath);

        Form2& chooser = test::openMyCategories();
        // The first left click on a freshly opened chooser is swallowed: nothing opens and the
        // chooser stays up.
        QTest::mouseClick(chooser.Picture1[index], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!Forms::isVisible<Form3>());
        QVERIFY(chooser.isVisible());

        // The second click opens My Programs and hides the chooser. Label1 carries the zero-based
        // index of the clicked place.
        QTest::mouseClick(chooser.Picture1[index], Qt::LeftButton, {}, QPoint(5, 5));
        Form3& programs = Forms::get<Form3>();
        QVERIFY(programs.isVisible());
        QVERIFY(!chooser.isVisible());
        QCOMPARE(programs.windowTitle(), caption);
        QCOMPARE(programs.ProgramName, key);
        QCOMPARE(programs.Label1, QString::number(index));
        QCOMPARE(!programs.windowIcon().isNull(), picture);
    }

    // A text file named as the icon yields no picture, but the category must still open with its
    // key.
    void iconFileThatIsNoPictureStillOpensTheCategory()
    {
        const QString notAPicture = fixture_->home().path() + "/notes.txt";
        QFile file(notAPicture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text");
        file.close();
        saveCategory(1, "Notes", notAPicture);
        Form2& chooser = test::openMyCategories();
        // Setting Click marks the first click as already swallowed, so a single click opens the
        // category.
        chooser.Click = true;
        QTest::mouseClick(chooser.Picture1[0], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Forms::isVisible<Form3>());
        QCOMPARE(Forms::get<Form3>().ProgramName, QString("Notes"));
    }

    // A pipe would block the program for good in open(), at every start.
    void namedPipeAsIconGivesTheBlankIcon()
    {
        // The FIFO carries a picture file's name, so it would be taken for a picture if only the
        // name were checked.
        const QString pipe = fixture_->home().path() + "/icon.png";
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        saveCategory(1, "Piped", pipe);

        Form2& chooser = test::openMyCategories();
        // The list still loads the category's name, so the chooser did not stall on the pipe.
        QCOMPARE(test::listEntries(*chooser.List1).value(0), QString("Piped"));
        QVERIFY(chooser.Picture1[0]->pixmap().isNull());
        chooser.Click = true;
        QTest::mouseClick(chooser.Picture1[0], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Forms::isVisible<Form3>());
        QVERIFY(Forms::get<Form3>().windowIcon().isNull());

        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(0);
        QVERIFY(editor.pixLarge->pixmap().isNull());
        editor.List1->setListIndex(1);
        // This replaces the static file picker with a lambda that returns the pipe. init puts
        // browseForIcon back before the next test.
        Catagory::chooseIconFile = [&](QWidget*) { return pipe; };
        QTest::mouseClick(editor.Command2, Qt::LeftButton);
        // The editor keeps the chosen path in Label2 even though no picture can be read from it.
        QCOMPARE(editor.Label2, pipe);
        QVERIFY(editor.pixLarge->pixmap().isNull());
    }

    // The theme's folder stands for a category that has no icon file; the store keeps none.
    void categoryWithoutIconFileShowsTheDefaultIcon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("defaultShown");
        QTest::newRow("named, no icon file: the default icon") << "Games"
                                                               << "" << true;
        QTest::newRow("named, a missing file: blank as before") << "Games"
                                                                << "/no/such.png" << false;
        QTest::newRow("free place: blank") << ""
                                           << "" << false;
    }
    void categoryWithoutIconFileShowsTheDefaultIcon()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QFETCH(bool, defaultShown);
        // The default category icon comes from the icon theme, so the application setup has to run
        // first.
        platform::initApplication(*qApp);  // the icon theme, as the program sets it
        saveCategory(1, name, icon);
        saveCategory(2, "Second");

        Form2& chooser = test::openMyCategories();

        const QPixmap shown = chooser.Picture1[0]->pixmap();
        QCOMPARE(!shown.isNull(), defaultShown);
        if (defaultShown) {
            QCOMPARE(shown.size(), QSize(32, 32));
            QCOMPARE(shown.toImage(), platform::defaultCategoryIcon().toImage());
        }
        // An empty icon path leaves no Icon1 key in the store, so storedCategory reports kMissing
        // instead of an empty value.
        QCOMPARE(test::storedCategory("Icon1"), icon.isEmpty() ? kMissing : icon);
    }

    void rightClickOffersTheCategoryMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("dismissed") << "";
        QTest::newRow("Properties...") << "Properties...";
        QTest::newRow("Delete Category") << "Delete Category";
    }
    void rightClickOffersTheCategoryMenu()
    {
        QFETCH(QString, item);
        // The five saved categories include category 4, "Music", with icon path "/icons/4.png".
        // Picture1[3] below is that category.
        test::saveFiveCategories();
        // The "No" answer turns down the Delete Category question, so in every row the category
        // survives and the check at the end holds.
        test::MessageBoxAnswerer answerer({"No"});
        Form2& chooser = test::openMyCategories();
        chooser.Click = true;  // the first click has been swallowed already
        QVERIFY(!Forms::isLoaded<Catagory>());

        // Whatever item is picked, the editor gets loaded, and Label5 and PopupIndex both hold 3,
        // the zero-based place.
        rightClick(chooser.Picture1[3], item);
        // The right button's own click opened nothing.
        QVERIFY(!Forms::isVisible<Form3>());
        QCOMPARE(chooser.Label5, QString("3"));
        QCOMPARE(int(Module1::PopupIndex), 3);
        QCOMPARE(chooser.Picture1[3]->pos(), QPoint(64, 48));  // back from its pressed position
        QVERIFY(Forms::isLoaded<Catagory>());
        Catagory& editor = Forms::get<Catagory>();
        // Timer2 stays unarmed because the editor was made for a category chosen from the popup.
        QVERIFY(!editor.Timer2->armed());  // made for a chosen category: no seek

        if (item == "Properties...") {
            QVERIFY(editor.isVisible());
            // Properties clears OpenForPopupCategory and selects row 3 with its name and icon
            // path. The other two items leave the editor hidden with the flag set.
            QVERIFY(!Module1::OpenForPopupCategory);
            QVERIFY(test::finished(editor.Timer1));
            QCOMPARE(editor.List1->listIndex(), 3);
            QCOMPARE(editor.Text1->text(), QString("Music"));
            QCOMPARE(editor.Label2, QString("/icons/4.png"));
        } else {
            QVERIFY(!editor.isVisible());
            QCOMPARE(editor.Label5, QString("1"));
            QVERIFY(Module1::OpenForPopupCategory);
        }
        if (item == "Delete Category") {
            // The confirmation box comes later than the click, so the test waits until the
            // answerer has seen it.
            QVERIFY(test::waitUntil([&] { return !answerer.shown().empty(); }));
            QCOMPARE(answerer.texts(),
                     QStringList{"Are you sure you want to delete this Category?"});
        } else {
            // settle gives any late box time to appear before the test asserts that none did.
            QVERIFY(test::settle());
            QVERIFY(answerer.shown().empty());
        }
        QCOMPARE(storedCategory("4"), QString("Music"));
    }

    void deletingCategoryThreeOfFive_data()
    {
        // The second question, about the programs, is only asked after a Yes to the first. The
        // "not at all" row therefore has a single answer.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("categoryGone");
        QTest::addColumn<bool>("programsGone");
        QTest::newRow("with its programs") << QStringList{"Yes", "Yes"} << true << true;
        QTest::newRow("without its programs") << QStringList{"Yes", "No"} << true << false;
        QTest::newRow("not at all") << QStringList{"No"} << false << false;
    }
    void deletingCategoryThreeOfFive()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, categoryGone);
        QFETCH(bool, programsGone);
        test::saveFiveCategories();
        test::MessageBoxAnswerer answerer(answers);
        Form2& chooser = test::openMyCategories();
        // Picture1[2] is category 3, "Board Games". Its programs live under the stem "BoardGames".
        rightClick(chooser.Picture1[2], "Delete Category");
        // The deletion runs deferred on Timer2, and test::finished waits for it to run out.
        QVERIFY(chooser.Timer2->armed());
        QVERIFY(test::finished(chooser.Timer2));

        QStringList expectedTexts{"Are you sure you want to delete this Category?"};
        if (answers.size() == 2) {
            expectedTexts << "Do you want to delete all the programs in this Category?";
        }
        QCOMPARE(answerer.texts(), expectedTexts);
        for (const test::ShownBox& box : answerer.shown()) {
            QCOMPARE(box.title, QString("Vantor III"));
            QCOMPARE(box.icon, int(QMessageBox::Question));
        }

        // With "Yes" then "No", the category and its icon keys go while the BoardGames toolbar
        // keys stay.
        QCOMPARE(storedCategory("3"), categoryGone ? kMissing : QString("Board Games"));
        QCOMPARE(storedCategory("Icon3"), categoryGone ? kMissing : QString("/icons/3.png"));
        QCOMPARE(storedToolbar("BoardGamesTitle1"), programsGone ? kMissing : QString("Chess"));
        QCOMPARE(storedToolbar("BoardGamesDescription1"),
                 programsGone ? kMissing : QString("Kings and queens"));
        QCOMPARE(storedToolbar("BoardGamesPath2"),
                 programsGone ? kMissing : QString("/usr/games/go"));
        // The others keep their numbers, icons and programs.
        QCOMPARE(storedCategory("4"), QString("Music"));
        QCOMPARE(storedCategory("Icon5"), QString("/icons/5.png"));
        QCOMPARE(storedToolbar("MusicTitle1"), QString("Player"));

        // Both windows load the list afresh.
        Catagory& editor = Forms::get<Catagory>();
        QVERIFY(test::finished(chooser.Timer1));
        QVERIFY(test::finished(editor.Timer1));
        const QString third = categoryGone ? QString() : QString("Board Games");
        // All ten rows remain after a deletion. The removed place becomes an empty row instead of
        // moving the later categories up.
        const QStringList expected{"Office", "Net", third, "Music", "Tools", "", "", "", "", ""};
        QCOMPARE(test::listEntries(*chooser.List1), expected);
        QCOMPARE(test::listEntries(*editor.List1), expected);
    }

    void propertiesOnAnOpenEditorSelectsTheCategoryOnce()
    {
        test::saveFiveCategories();
        Catagory& editor = test::openCategoryProperties();
        Form2& chooser = test::openMyCategories();
        rightClick(chooser.Picture1[3], "Properties...");
        // The popup's Properties selects row 3 at once in the editor that is already open.
        QCOMPARE(editor.List1->listIndex(), 3);
        QCOMPARE(editor.Text1->text(), QString("Music"));
        // After Command1_Click the reload from Timer1 leaves no row selected, so the popup's
        // choice was applied only once.
        editor.Command1_Click();
        QVERIFY(test::finished(editor.Timer1));
        QCOMPARE(editor.List1->listIndex(), -1);
    }

    // The programs of an unnamed place live under the empty stem; no deletion may reach them by
    // accident.
    void deletionNeverFallsBackToTheEmptyStem_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("listReloading");
        QTest::addColumn<bool>("boardGamesGone");
        // Label5 takes the place to delete. "2" is a valid zero-based index for Board Games.
        // "index" is not a number, and then nothing may be deleted.
        QTest::newRow("while the list reloads") << "2" << true << true;
        QTest::newRow("no place written yet") << "index" << false << false;
    }
    void deletionNeverFallsBackToTheEmptyStem()
    {
        QFETCH(QString, place);
        QFETCH(bool, listReloading);
        QFETCH(bool, boardGamesGone);
        test::saveFiveCategories();
        // A program is saved under the empty stem. Its "Title1" key must survive both rows.
        test::savePlace("", 1, "/usr/bin/editor", "Editor");
        Form2& chooser = test::openMyCategories();
        // In the first row DeleteCategory runs while a reload of the list has just begun.
        if (listReloading) chooser.ReloadCategories();
        chooser.Label5 = place;
        // Label3 set to "all" asks for the programs to go as well, as the BoardGamesTitle1 check
        // of the first row shows.
        chooser.Label3 = "all";
        chooser.DeleteCategory();
        QCOMPARE(storedToolbar("Title1"), QString("Editor"));
        QCOMPARE(storedToolbar("BoardGamesTitle1"), boardGamesGone ? kMissing : QString("Chess"));
        QCOMPARE(storedCategory("3"), boardGamesGone ? kMissing : QString("Board Games"));
    }

    void deleteWhileAnotherProgramHoldsTheStore()
    {
        test::saveFiveCategories();
        Form2& chooser = test::openMyCategories();
        Catagory& editor = test::openCategoryProperties();
        test::MessageBoxAnswerer answerer;
        test::OtherCopy other(fixture_->storePath());
        // A second connection holds an exclusive transaction on the store file. Every write from
        // this process then fails with "database is locked" until the rollback.
        QVERIFY(other.run("BEGIN EXCLUSIVE"));
        // The failed write is logged. This registers that log line as expected.
        test::expectSkippedStep("cannot write " + fixture_->storePath() + ": database is locked");
        chooser.Label5 = "2";
        chooser.Label3 = "all";
        QElapsedTimer waited;
        waited.start();
        chooser.DeleteCategory();
        // The delete has to give up within ten seconds instead of waiting out the lock.
        QVERIFY(waited.elapsed() < 10000);  // not a minutes-long freeze
        // Both lists load again meanwhile: readers do not wait for the other program.
        QVERIFY(test::finished(chooser.Timer1));
        QVERIFY(test::finished(editor.Timer1));
        // A single warning box reports the failure. The category, its programs and its list row
        // are all left as they were.
        QCOMPARE(answerer.texts(), QStringList{"Cannot delete category!"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        QCOMPARE(storedCategory("3"), QString("Board Games"));
        QCOMPARE(storedToolbar("BoardGamesTitle1"), QString("Chess"));
        QCOMPARE(storedToolbar("BoardGamesPath2"), QString("/usr/games/go"));
        QCOMPARE(chooser.List1->textAt(2), QString("Board Games"));

        QVERIFY(other.run("ROLLBACK"));
        // Only Label3 is written again before the retry. Label5 still holds "2" from the first
        // attempt.
        chooser.Label3 = "all";
        chooser.DeleteCategory();
        // The retry adds no box, so the answerer still holds just the warning from the locked
        // attempt.
        QCOMPARE(answerer.shown().size(), size_t(1));
        QCOMPARE(storedCategory("3"), kMissing);
        QCOMPARE(storedCategory("Icon3"), kMissing);
        QCOMPARE(storedToolbar("BoardGamesTitle1"), kMissing);
        QCOMPARE(storedToolbar("BoardGamesDescription1"), kMissing);
        QCOMPARE(storedToolbar("BoardGamesPath2"), kMissing);
    }

    void closingMyCategories_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("programsShown");
        QTest::addColumn<bool>("mainMenuShown");
        // A user close brings back the main menu only when My Programs is not showing. An unload
        // by code shows neither window.
        QTest::newRow("user close") << true << false << true;
        QTest::newRow("user close while a category is open") << true << true << false;
        QTest::newRow("unloaded by code") << false << false << false;
    }
    void closingMyCategories()
    {
        QFETCH(bool, byUser);
        QFETCH(bool, programsShown);
        QFETCH(bool, mainMenuShown);
        if (programsShown) Forms::get<Form3>().show();
        Form2& chooser = test::openMyCategories();
        if (byUser) {
            chooser.close();
        } else {
            chooser.unload();
        }
        QVERIFY(!Forms::isLoaded<Form2>());
        QCOMPARE(Forms::isVisible<Form1>(), mainMenuShown);
    }

    void pressSinksTheIconAndHoverFollowsThePointer()
    {
        saveCategory(2, "Net");
        Form2& chooser = test::openMyCategories();
        // Picture1[1] is category 2, "Net", the only saved one.
        QLabel* icon = chooser.Picture1[1];
        // Looks up the look of the frame drawn with its corner at that point, or -1 when no frame
        // starts there.
        const auto frameAt = [&](QPoint corner) {
            for (const auto& frame : chooser.Picture2->drawnFrames()) {
                if (frame.corner == corner) return int(frame.look);
            }
            return -1;
        };
        // Hovering names the category in Label4 and raises a frame at (60, 3) around the second
        // icon.
        chooser.Picture1_MouseMove(1);
        QCOMPARE(chooser.Label4->text(), QString("Net"));
        QCOMPARE(frameAt({60, 3}), int(platform::FrameLook::Raised));
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(5, 5));
        // Pressing shifts the icon one pixel right and one down, from (64, 8) to (65, 9), and
        // sinks its frame. Releasing undoes both.
        QCOMPARE(icon->pos(), QPoint(65, 9));
        QCOMPARE(frameAt({60, 3}), int(platform::FrameLook::Sunken));
        QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(icon->pos(), QPoint(64, 8));
        QCOMPARE(frameAt({60, 3}), int(platform::FrameLook::Raised));
        // Moving over the panel clears every drawn frame.
        chooser.Picture2_MouseMove();
        QVERIFY(chooser.Picture2->drawnFrames().empty());
        QCOMPARE(chooser.Label4->text(), QString("Net"));  // keeps the last name
    }

private:
    // Owned per test: init creates it and cleanup resets it.
    std::unique_ptr<test::Fixture> fixture_;
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TstMyCategories)
#include "tst_my_categories.moc"
