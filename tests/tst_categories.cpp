/*
 * Qt Test cases that drive the category chooser (Form2) and the category editor (Catagory) against
 * a settings store made fresh for each test. Each test seeds category names, icon paths and
 * program places with saveCategory and savePlace. It then fetches a form through Forms::get, waits
 * for its deferred tasks to disarm, drives clicks, popup choices and message-box answers, and
 * reads the store back through category and toolbar. Category names and IconN paths sit under
 * kCategoriesSection by place number; a category's programs sit under kToolbarSection with keys
 * built from a stem such as "BoardGames" for "Board Games". The concurrency cases open a second
 * connection to the same store file, either raw sqlite3 or a second SettingsStore, to hold a lock
 * or write between the form's load and its save.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/popup_menu.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/window_icon.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Forms;

namespace {

// Default returned for any key the store lacks, so a test can tell a removed or never-written key
// apart from one holding an empty string.
const QString kMissing = QStringLiteral("<missing>");

using test::saveCategory;

// Reads one key of the categories section: the tests use "1" to "10" for names and "IconN" for the
// icon path of place N.
QString category(const QString& key)
{
    return GetSetting(kAppName, kCategoriesSection, key, kMissing);
}

// A place's keys; an empty description is never written, as a place saved without one.
void savePlace(const QString& stem, int n, const QString& path, const QString& title,
               const QString& description = {})
{
    // The shared helper writes path, title and description together; writing only path and title
    // here keeps the description key absent, so reading it back yields kMissing.
    if (!description.isEmpty()) {
        test::savePlace(stem, n, {path, title, description});
        return;
    }
    // placeKeys names the keys of place n under a stem; stem "BoardGames" with n 2 gives the keys
    // read back below as "BoardGamesPath2" and "BoardGamesTitle2".
    const PlaceKeys keys = placeKeys(stem, n);
    SaveSetting(kAppName, kToolbarSection, keys.path, path);
    SaveSetting(kAppName, kToolbarSection, keys.title, title);
}

// Reads one key of the toolbar section, where program places are kept under their category's stem.
QString toolbar(const QString& key)
{
    return GetSetting(kAppName, kToolbarSection, key, kMissing);
}

// Polls until the task is no longer armed and returns whether that happened in time. Callers that
// must fail on a timeout wrap the call in QVERIFY; the loading helpers ignore the result.
bool settled(const platform::DeferredTask* task)
{
    return test::waitUntil([task] { return !task->armed(); });
}

// Returns the chooser only after its loading task Timer1 has run out, so List1 and Picture1
// reflect the store when the test starts checking them.
Form2& loadedChooser()
{
    Form2& chooser = Forms::get<Form2>();
    chooser.show();
    settled(chooser.Timer1);
    return chooser;
}

// The editor has two deferred tasks: Timer1 loads the list, and Timer2, per
// rightClickOffersTheCategoryMenu, is the seek for a free place. Both must settle before the
// selection and name box are stable.
Catagory& loadedEditor()
{
    Catagory& editor = Forms::get<Catagory>();
    editor.show();
    settled(editor.Timer1);
    settled(editor.Timer2);
    return editor;
}

// Copies every line of the list, blank ones included, so a whole list can be compared in one
// QCOMPARE with positions matching place numbers.
QStringList entries(const platform::ListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.textAt(i);
    return texts;
}

// The popup answer is registered before the click because the click is what opens the menu. The
// test data uses an empty item for the dismissed case, and the point (5, 5) lies inside the icon.
void rightClick(QWidget* icon, const QString& menuItem)
{
    test::choosePopupItem(menuItem);
    QTest::mouseClick(icon, Qt::RightButton, {}, QPoint(5, 5));
}

// Five categories; the third, "Board Games", has two programs, the second without a
// description.
void storeFiveCategories()
{
    // Place N gets icon "/icons/N.png". Board Games at place 3 has two programs and Music at place
    // 4 has one, so deletion tests can check that the neighbours of place 3 keep everything.
    const QStringList names{"Office", "Net", "Board Games", "Music", "Tools"};
    for (int n = 1; n <= 5; ++n) saveCategory(n, names[n - 1], QString("/icons/%1.png").arg(n));
    savePlace("BoardGames", 1, "/usr/games/chess", "Chess", "Kings and queens");
    savePlace("BoardGames", 2, "/usr/games/go", "Go");
    savePlace("Music", 1, "/usr/bin/player", "Player", "Plays music");
}

// A second connection to the store, as another running program would hold it.
class OtherProgram {
public:
    // Raw SQLite connection to the store file, closed in the destructor. Copying is deleted so the
    // handle is never closed twice.
    explicit OtherProgram(const QString& store) { sqlite3_open(store.toUtf8().constData(), &db_); }
    ~OtherProgram() { sqlite3_close(db_); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // Runs SQL with no row callback and returns true only on SQLITE_OK. The connection persists
    // between calls, so "BEGIN EXCLUSIVE" can hold its lock until a later "ROLLBACK", and a
    // created trigger stays in force until dropped.
    bool run(const QString& sql)
    {
        return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

// Exact texts of the editor's two refusal warnings, compared verbatim with what the message boxes
// showed.
const QString kNameTaken = QStringLiteral(
    "Another category already has this name (spaces and letter case do not count). Please "
    "choose another name.");
const QString kOnlySpaces =
    QStringLiteral("A category name needs more than spaces. Please type a name.");

}  // namespace

class TstCategories : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test function and before every data row, so each case gets
    // its own fixture and store.
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        // A returning user: the first run's welcome has tests of its own.
        Options::FirstTime.save(QStringLiteral("False"));
        Module1::ClickSoundIndex = -1;
        // Several tests replace chooseIconFile with lambdas that capture their own locals;
        // restoring the real dialog here keeps a later test from calling a lambda whose captures
        // are gone.
        Catagory::chooseIconFile = &Catagory::browseForIcon;
    }
    // Releasing the fixture after every test means the next init starts from an empty store.
    void cleanup() { fixture_.reset(); }

    // Ten places with place 4 left unnamed, loaded one turn at a time by calling the timer handler
    // directly.
    void chooserLoadsOneCategoryPerTurn()
    {
        QStringList names;
        for (int n = 1; n <= 10; ++n) {
            names << (n == 4 ? QString() : QString("Category %1").arg(n));
            saveCategory(n, names.last(), "/no/such/icon.png");
        }
        Form2& chooser = Forms::get<Form2>();
        // Loading is already pending once the form is made, before any show.
        QVERIFY(chooser.Timer1->armed());
        chooser.Timer1->disarm();  // run by hand to see each turn
        for (int turn = 1; turn <= 10; ++turn) {
            chooser.Timer1_Timer();
            QCOMPARE(chooser.List1->count(), turn);
            // Label1 follows the turn number and goes back to "0" after the tenth: turn 3 expects
            // "3", turn 10 expects "0".
            QCOMPARE(chooser.Label1, turn == 10 ? QString("0") : QString::number(turn));
        }
        // The unnamed place 4 appears as an empty line, so line N-1 always belongs to place N.
        QCOMPARE(entries(*chooser.List1), names);
        QVERIFY(!chooser.Timer1->armed());
        // A missing icon file leaves its place blank.
        QVERIFY(chooser.Picture1[0]->pixmap().isNull());
    }

    // A picture stands for itself; any other file for its shell icon.
    void iconsStandForTheirFiles()
    {
        // A 48x48 red picture, plus a launcher file whose Icon= entry points at it. The launcher
        // is saved at place 1, a missing file at place 2 and the picture at place 3.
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
        // A shown icon counts as red only if it was scaled to 32x32 and its centre pixel kept the
        // picture's colour.
        const auto isRed = [](const QPixmap& icon) {
            return icon.size() == QSize(32, 32) && icon.toImage().pixelColor(16, 16) == Qt::red;
        };

        Form2& chooser = loadedChooser();
        // For the launcher only the 32x32 size is checked; which icon the shell gives is not
        // compared.
        QCOMPARE(chooser.Picture1[0]->pixmap().size(), QSize(32, 32));
        QVERIFY(chooser.Picture1[1]->pixmap().isNull());
        QVERIFY(isRed(chooser.Picture1[2]->pixmap()));
        Catagory& editor = loadedEditor();
        // The editor's large preview follows the selection by the same rules as the chooser's
        // icons.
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

    // The theme's folder stands for a category that has no icon file; the store keeps none.
    void categoryWithoutIconFileShowsTheDefaultIcon_data()
    {
        // Only a named place with an empty icon path gets the default. A path to a nonexistent
        // file stays blank as before, and an unnamed place shows nothing.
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
        // Called before the chooser is made, so its load resolves the same theme icon that
        // defaultCategoryIcon returns.
        platform::initApplication(*qApp);  // the icon theme, as the program sets it
        saveCategory(1, name, icon);
        saveCategory(2, "Second");

        Form2& chooser = loadedChooser();

        const QPixmap shown = chooser.Picture1[0]->pixmap();
        QCOMPARE(!shown.isNull(), defaultShown);
        if (defaultShown) {
            QCOMPARE(shown.size(), QSize(32, 32));
            // The shown icon must match the theme default pixel for pixel, not merely be non-null.
            QCOMPARE(shown.toImage(), platform::defaultCategoryIcon().toImage());
        }
        // Showing the default writes nothing back: with an empty path the Icon1 key stays absent,
        // and a given path is kept as it was.
        QCOMPARE(category("Icon1"), icon.isEmpty() ? kMissing : icon);
    }

    void clickOpensTheCategoryAfterTheSwallowedFirstClick_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("picture");
        // index is the Picture1 slot. "My Games" is saved at place 2, which is slot 1; slot 6 is
        // place 7, which no test data names.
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

        Form2& chooser = loadedChooser();
        // The first left click is swallowed: no programs window opens and the chooser stays up.
        QTest::mouseClick(chooser.Picture1[index], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(!Forms::isVisible<Form3>());
        QVERIFY(chooser.isVisible());

        // The second click opens Form3 for that slot and hides the chooser. Form3 takes the name
        // as its title, the stem as ProgramName ("My Games" gives "MyGames") and the slot as
        // Label1. For the empty place the title and stem are empty and Label1 is "6".
        QTest::mouseClick(chooser.Picture1[index], Qt::LeftButton, {}, QPoint(5, 5));
        Form3& programs = Forms::get<Form3>();
        QVERIFY(programs.isVisible());
        QVERIFY(!chooser.isVisible());
        QCOMPARE(programs.windowTitle(), caption);
        QCOMPARE(programs.ProgramName, key);
        QCOMPARE(programs.Label1, QString::number(index));
        QCOMPARE(!programs.windowIcon().isNull(), picture);
    }

    // The file exists but cannot be decoded as a picture; the category must still open. Setting
    // Click to true skips the swallowed first click, so one click is enough.
    void iconFileThatIsNoPictureStillOpensTheCategory()
    {
        const QString notAPicture = fixture_->home().path() + "/notes.txt";
        QFile file(notAPicture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text");
        file.close();
        saveCategory(1, "Notes", notAPicture);
        Form2& chooser = loadedChooser();
        chooser.Click = true;
        QTest::mouseClick(chooser.Picture1[0], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Forms::isVisible<Form3>());
        QCOMPARE(Forms::get<Form3>().ProgramName, QString("Notes"));
    }

    // A pipe would block the program for good in open(), at every start.
    void namedPipeAsIconGivesTheBlankIcon()
    {
        // The pipe is named like a picture so that its suffix gives nothing away. The test can
        // only finish if neither form blocks opening it, both at load and when it is chosen
        // through the browse button.
        const QString pipe = fixture_->home().path() + "/icon.png";
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        saveCategory(1, "Piped", pipe);

        Form2& chooser = loadedChooser();
        QCOMPARE(entries(*chooser.List1).value(0), QString("Piped"));
        QVERIFY(chooser.Picture1[0]->pixmap().isNull());
        chooser.Click = true;
        QTest::mouseClick(chooser.Picture1[0], Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(Forms::isVisible<Form3>());
        QVERIFY(Forms::get<Form3>().windowIcon().isNull());

        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(0);
        QVERIFY(editor.pixLarge->pixmap().isNull());
        editor.List1->setListIndex(1);
        // The browse result is fed straight to Command2's handler. Label2 takes the pipe's path
        // while the preview stays blank.
        Catagory::chooseIconFile = [&](QWidget*) { return pipe; };
        QTest::mouseClick(editor.Command2, Qt::LeftButton);
        QCOMPARE(editor.Label2, pipe);
        QVERIFY(editor.pixLarge->pixmap().isNull());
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
        storeFiveCategories();
        // The single "No" is used only by the row that reaches the delete confirmation; the other
        // rows must show no box at all.
        test::MessageBoxAnswerer answerer({"No"});
        Form2& chooser = loadedChooser();
        chooser.Click = true;  // the first click has been swallowed already
        QVERIFY(!Forms::isLoaded<Catagory>());

        // Slot 3 is place 4, "Music". Label5 and Module1::PopupIndex both take the slot number 3.
        // The icon must be back at its resting position after the press the right click made.
        rightClick(chooser.Picture1[3], item);
        // The right button's own click opened nothing.
        QVERIFY(!Forms::isVisible<Form3>());
        QCOMPARE(chooser.Label5, QString("3"));
        QCOMPARE(int(Module1::PopupIndex), 3);
        QCOMPARE(chooser.Picture1[3]->pos(), QPoint(64, 48));  // back from its pressed position
        // Every row, dismissal included, leaves the editor loaded; since it was made for a chosen
        // category, its seek is not armed.
        QVERIFY(Forms::isLoaded<Catagory>());
        Catagory& editor = Forms::get<Catagory>();
        QVERIFY(!editor.Timer2->armed());  // made for a chosen category: no seek

        // Properties shows the editor with slot 3 selected, "Music" in the name box and the stored
        // icon path in Label2, and clears OpenForPopupCategory.
        if (item == "Properties...") {
            QVERIFY(editor.isVisible());
            QVERIFY(!Module1::OpenForPopupCategory);
            QVERIFY(settled(editor.Timer1));
            QCOMPARE(editor.List1->listIndex(), 3);
            QCOMPARE(editor.Text1->text(), QString("Music"));
            QCOMPARE(editor.Label2, QString("/icons/4.png"));
        } else {
            // When the menu is dismissed or Delete is chosen, the editor stays hidden with Label5
            // set to "1" and OpenForPopupCategory left set.
            QVERIFY(!editor.isVisible());
            QCOMPARE(editor.Label5, QString("1"));
            QVERIFY(Module1::OpenForPopupCategory);
        }
        if (item == "Delete Category") {
            QVERIFY(test::waitUntil([&] { return !answerer.shown().empty(); }));
            QCOMPARE(answerer.texts(),
                     QStringList{"Are you sure you want to delete this Category?"});
        } else {
            // Five turns of the event loop give a late message box the chance to appear before its
            // absence is asserted.
            test::turns(5);
            QVERIFY(answerer.shown().empty());
        }
        // Place 4 keeps its name in every row: only the Delete row asks, and its answer is "No".
        QCOMPARE(category("4"), QString("Music"));
    }

    void deletingCategoryThreeOfFive_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("categoryGone");
        QTest::addColumn<bool>("programsGone");
        QTest::newRow("with its programs") << QStringList{"Yes", "Yes"} << true << true;
        QTest::newRow("without its programs") << QStringList{"Yes", "No"} << true << false;
        QTest::newRow("not at all") << QStringList{"No"} << false << false;
    }
    // The first answer is to the delete question and the second to deleting the programs. After a
    // "No" to the first, the second question is never asked, which is why that row holds one
    // answer. The deletion runs on the chooser's Timer2, so the boxes appear only once that task
    // has run.
    void deletingCategoryThreeOfFive()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, categoryGone);
        QFETCH(bool, programsGone);
        storeFiveCategories();
        test::MessageBoxAnswerer answerer(answers);
        Form2& chooser = loadedChooser();
        rightClick(chooser.Picture1[2], "Delete Category");
        QVERIFY(chooser.Timer2->armed());
        QVERIFY(settled(chooser.Timer2));

        QStringList expectedTexts{"Are you sure you want to delete this Category?"};
        if (answers.size() == 2) {
            expectedTexts << "Do you want to delete all the programs in this Category?";
        }
        QCOMPARE(answerer.texts(), expectedTexts);
        // Both questions carry the program's plain title and the Question icon.
        for (const test::ShownBox& box : answerer.shown()) {
            QCOMPARE(box.title, QString("Vantor III"));
            QCOMPARE(box.icon, int(QMessageBox::Question));
        }

        // Deleting a category removes its name and IconN keys. Only a second "Yes" removes the
        // Path, Title and Description keys of each of its places.
        QCOMPARE(category("3"), categoryGone ? kMissing : QString("Board Games"));
        QCOMPARE(category("Icon3"), categoryGone ? kMissing : QString("/icons/3.png"));
        QCOMPARE(toolbar("BoardGamesTitle1"), programsGone ? kMissing : QString("Chess"));
        QCOMPARE(toolbar("BoardGamesDescription1"),
                 programsGone ? kMissing : QString("Kings and queens"));
        QCOMPARE(toolbar("BoardGamesPath2"), programsGone ? kMissing : QString("/usr/games/go"));
        // The others keep their numbers, icons and programs.
        QCOMPARE(category("4"), QString("Music"));
        QCOMPARE(category("Icon5"), QString("/icons/5.png"));
        QCOMPARE(toolbar("MusicTitle1"), QString("Player"));

        // Both windows load the list afresh.
        Catagory& editor = Forms::get<Catagory>();
        QVERIFY(settled(chooser.Timer1));
        QVERIFY(settled(editor.Timer1));
        const QString third = categoryGone ? QString() : QString("Board Games");
        const QStringList expected{"Office", "Net", third, "Music", "Tools", "", "", "", "", ""};
        QCOMPARE(entries(*chooser.List1), expected);
        QCOMPARE(entries(*editor.List1), expected);
    }

    // The editor is already open when Properties is chosen, so the existing window is given Music
    // at slot 3. Saving with the name unchanged reloads the list with no selection, so the popup's
    // choice is not applied a second time.
    void propertiesOnAnOpenEditorSelectsTheCategoryOnce()
    {
        storeFiveCategories();
        Catagory& editor = loadedEditor();
        Form2& chooser = loadedChooser();
        rightClick(chooser.Picture1[3], "Properties...");
        QCOMPARE(editor.List1->listIndex(), 3);
        QCOMPARE(editor.Text1->text(), QString("Music"));
        editor.Command1_Click();
        QVERIFY(settled(editor.Timer1));
        QCOMPARE(editor.List1->listIndex(), -1);
    }

    // The programs of an unnamed place live under the empty stem; no deletion may reach them by
    // accident.
    void deletionNeverFallsBackToTheEmptyStem_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("listReloading");
        QTest::addColumn<bool>("boardGamesGone");
        QTest::newRow("while the list reloads") << "2" << true << true;
        QTest::newRow("no place written yet") << "index" << false << false;
    }
    // Label5 carries the zero-based slot and Label3 "all" stands for deleting the programs, set by
    // hand instead of through the boxes. In the first row, slot "2" still deletes place 3, Board
    // Games, although ReloadCategories has just emptied the list, so the name must come from the
    // store. In the second row the non-numeric "index" deletes nothing. In both rows the unnamed
    // place's program under the empty stem survives.
    void deletionNeverFallsBackToTheEmptyStem()
    {
        QFETCH(QString, place);
        QFETCH(bool, listReloading);
        QFETCH(bool, boardGamesGone);
        storeFiveCategories();
        savePlace("", 1, "/usr/bin/editor", "Editor");
        Form2& chooser = loadedChooser();
        if (listReloading) chooser.ReloadCategories();
        chooser.Label5 = place;
        chooser.Label3 = "all";
        chooser.DeleteCategory();
        QCOMPARE(toolbar("Title1"), QString("Editor"));
        QCOMPARE(toolbar("BoardGamesTitle1"), boardGamesGone ? kMissing : QString("Chess"));
        QCOMPARE(category("3"), boardGamesGone ? kMissing : QString("Board Games"));
    }

    void seekLandsOnTheFirstFreePlace_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("selected");
        QTest::newRow("fresh store") << QList<int>{} << 0;
        QTest::newRow("after three") << QList<int>{1, 2, 3} << 3;
        QTest::newRow("gap left by a deletion") << QList<int>{1, 2, 4, 5} << 2;
        QTest::newRow("all ten used") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 9;
    }
    // The seek selects the first place with no name, as a zero-based slot. With places 1, 2, 4 and
    // 5 used it selects slot 2 (place 3); with all ten used it selects slot 9, the last. The name
    // box shows the text of the selected line, which is empty for a free place.
    void seekLandsOnTheFirstFreePlace()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, selected);
        for (int n : used) saveCategory(n, QString("Category %1").arg(n));
        Catagory& editor = loadedEditor();
        QCOMPARE(editor.List1->listIndex(), selected);
        QCOMPARE(editor.Text1->text(), editor.List1->textAt(selected));
    }

    // Places 1, 2 and 4 are used, so the seek picks slot 2. Command2 takes the icon from the
    // lambda and Command1 saves. The program saved under the empty stem moves to "NewStuff", and
    // its empty-stem keys are removed.
    void saveCreatesCategoryAtAFreePlace()
    {
        saveCategory(1, "Office", "/icons/1.png");
        saveCategory(2, "Net", "/icons/2.png");
        saveCategory(4, "Music", "/icons/4.png");
        savePlace("", 1, "/usr/bin/editor", "Editor");  // added to an unnamed place earlier
        Form2& chooser = loadedChooser();
        Catagory::chooseIconFile = [](QWidget*) { return QString("/icons/new.png"); };
        Catagory& editor = loadedEditor();
        QCOMPARE(editor.List1->listIndex(), 2);
        QTest::mouseClick(editor.Command2, Qt::LeftButton);
        editor.Text1->setText("New Stuff");
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        QCOMPARE(category("3"), QString("New Stuff"));
        QCOMPARE(category("Icon3"), QString("/icons/new.png"));
        QCOMPARE(category("4"), QString("Music"));
        QCOMPARE(toolbar("NewStuffTitle1"), QString("Editor"));
        QCOMPARE(toolbar("Title1"), kMissing);
        // Both lists reload; the editor's with nothing selected and an empty name box.
        QVERIFY(settled(chooser.Timer1));
        QVERIFY(settled(editor.Timer1));
        QCOMPARE(chooser.List1->textAt(2), QString("New Stuff"));
        QCOMPARE(editor.List1->textAt(2), QString("New Stuff"));
        QCOMPARE(editor.List1->listIndex(), -1);
        QCOMPARE(editor.Text1->text(), QString());
    }

    void renameMovesTheOccupiedPlaces_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("reactivated");
        QTest::addColumn<QString>("newStem");
        QTest::newRow("new name") << "Old Games" << false << "OldGames";
        QTest::newRow("typed, away and back, then saved") << "Old Games" << true << "OldGames";
        QTest::newRow("only letter case differs") << "my games" << false << "MyGames";
    }
    // Place 2 has a path but an empty title. It is not moved: its key stays under "MyGames", and
    // no Path2 appears under the new stem. Places 1 and 3 move and keep their numbers. When only
    // letter case differs, the places stay under the old stem "MyGames". In the reactivated row,
    // showing Form2 and then the editor again makes the activation copy the typed text into
    // Module1::OldCategoryName; the save must still move the places from the stored name.
    void renameMovesTheOccupiedPlaces()
    {
        QFETCH(QString, newName);
        QFETCH(bool, reactivated);
        QFETCH(QString, newStem);
        saveCategory(1, "My Games", "/icons/games.png");
        savePlace("MyGames", 1, "/usr/games/chess", "Chess", "Kings");
        savePlace("MyGames", 2, "/usr/games/unfinished", "");  // a path without a title
        savePlace("MyGames", 3, "/usr/games/go", "Go");
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(0);
        editor.Text1->setText(newName);
        if (reactivated) {
            Forms::get<Form2>().show();
            editor.show();
            QCOMPARE(Module1::OldCategoryName, newName);  // the activation took the typed text
        }
        editor.Command1_Click();

        QCOMPARE(category("1"), newName);
        QCOMPARE(category("Icon1"), QString("/icons/games.png"));
        QCOMPARE(toolbar(newStem + "Title1"), QString("Chess"));
        QCOMPARE(toolbar(newStem + "Description1"), QString("Kings"));
        QCOMPARE(toolbar(newStem + "Path3"), QString("/usr/games/go"));
        if (newStem != "MyGames") {
            QCOMPARE(toolbar("MyGamesTitle1"), kMissing);
            QCOMPARE(toolbar(newStem + "Path2"), kMissing);
        }
        QCOMPARE(toolbar("MyGamesPath2"), QString("/usr/games/unfinished"));
    }

    // The name box holds any name the store holds: a name cut to the box's length would be saved
    // as a rename and move the category's places.
    void saveKeepsAVeryLongName()
    {
        // Forty thousand characters: Text1 must hold all of them, since a name cut short would
        // differ from the stored one, be saved as a rename and move the places.
        const QString name = QString(40000, 'n');
        saveCategory(1, name);
        savePlace(name, 1, "/usr/games/chess", "Chess", "Kings");
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(0);
        QCOMPARE(editor.Text1->text().size(), name.size());
        editor.Command1_Click();

        QCOMPARE(category("1"), name);
        QCOMPARE(toolbar(name + "Title1"), QString("Chess"));
    }

    // With no selection, saving writes neither place "0" nor the next free place "2", and does not
    // claim the empty-stem program for "Orphan".
    void saveWithoutASelectionStoresNothing()
    {
        saveCategory(1, "Office");
        savePlace("", 1, "/usr/bin/editor", "Editor");
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(-1);
        editor.Text1->setText("Orphan");
        QTest::mouseClick(editor.Command1, Qt::LeftButton);
        QCOMPARE(category("0"), kMissing);
        QCOMPARE(category("Icon0"), kMissing);
        QCOMPARE(category("1"), QString("Office"));
        QCOMPARE(category("2"), kMissing);
        QCOMPARE(toolbar("Title1"), QString("Editor"));
        QCOMPARE(toolbar("OrphanTitle1"), kMissing);
        QCOMPARE(editor.Text1->text(), QString("Orphan"));  // nothing was thrown away either
    }

    // A trigger on the second connection aborts the insert of "NewWorkPath2", the second place's
    // key under the new name. Everything written before it in the same save must be rolled back
    // too: the name, the icon and place 1's move.
    void saveThatFailsHalfwayStoresNothingAndCanBeDoneAgain()
    {
        saveCategory(1, "Work", "/icons/work.png");
        savePlace("Work", 1, "/usr/bin/mail", "Mail", "Letters");
        savePlace("Work", 2, "/usr/bin/calc", "Calc");
        // Writing the second place under the new name fails: a trigger stands in for a full disk.
        OtherProgram other(fixture_->storePath());
        QVERIFY(
            other.run("CREATE TRIGGER full BEFORE INSERT ON settings WHEN NEW.key = "
                      "'NewWorkPath2' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        test::MessageBoxAnswerer answerer;
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(0);
        editor.Label2 = "/icons/new.png";
        editor.Text1->setText("New Work");
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        // The failure is reported once, with the error title and a Warning icon.
        QCOMPARE(answerer.texts(), QStringList{"Cannot save category!"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        QCOMPARE(category("1"), QString("Work"));
        QCOMPARE(category("Icon1"), QString("/icons/work.png"));
        QCOMPARE(toolbar("WorkTitle1"), QString("Mail"));
        QCOMPARE(toolbar("WorkTitle2"), QString("Calc"));
        QCOMPARE(toolbar("NewWorkTitle1"), kMissing);
        QCOMPARE(editor.Text1->text(), QString("New Work"));  // ready for another try

        // With the trigger dropped, the same click repeats the whole save. No second box appears,
        // and both places, description included, end up under "NewWork".
        QVERIFY(other.run("DROP TRIGGER full"));
        QTest::mouseClick(editor.Command1, Qt::LeftButton);
        QCOMPARE(answerer.shown().size(), size_t(1));
        QCOMPARE(category("1"), QString("New Work"));
        QCOMPARE(category("Icon1"), QString("/icons/new.png"));
        QCOMPARE(toolbar("NewWorkTitle1"), QString("Mail"));
        QCOMPARE(toolbar("NewWorkDescription1"), QString("Letters"));
        QCOMPARE(toolbar("NewWorkTitle2"), QString("Calc"));
        QCOMPARE(toolbar("WorkTitle1"), kMissing);
    }

    // Another copy of the program renames the same category at the same moment.
    void saveWhileAnotherCopyRenamesTheCategory()
    {
        saveCategory(1, "Work");
        savePlace("Work", 1, "/usr/bin/mail", "Mail");
        test::MessageBoxAnswerer answerer;
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(0);
        editor.Text1->setText("New Work");
        // A second SettingsStore on the same file opens a transaction that renames "Work" to "Job"
        // and holds the store's write lock until commit.
        platform::SettingsStore otherCopy(fixture_->storePath());
        {
            platform::SettingsStore::Transaction rename(otherCopy);
            otherCopy.save(kAppName, kCategoriesSection, "1", "Job");
            otherCopy.save(kAppName, kToolbarSection, "JobPath1", "/usr/bin/mail");
            otherCopy.save(kAppName, kToolbarSection, "JobTitle1", "Mail");
            otherCopy.remove(kAppName, kToolbarSection, "WorkPath1");
            otherCopy.remove(kAppName, kToolbarSection, "WorkTitle1");
            // The save must give up well inside ten seconds instead of waiting on the lock, and
            // report the failure.
            QElapsedTimer waited;
            waited.start();
            QTest::mouseClick(editor.Command1, Qt::LeftButton);
            QVERIFY(waited.elapsed() < 10000);
            QCOMPARE(answerer.texts(), QStringList{"Cannot save category!"});
            // Nothing of this Save landed; the other copy's work is not yet there either.
            QCOMPARE(category("1"), QString("Work"));
            QCOMPARE(toolbar("WorkTitle1"), QString("Mail"));
            QCOMPARE(toolbar("NewWorkTitle1"), kMissing);
            rename.commit();
        }
        // Saved again, the rename starts from the name the store holds now.
        QTest::mouseClick(editor.Command1, Qt::LeftButton);
        QCOMPARE(category("1"), QString("New Work"));
        QCOMPARE(toolbar("NewWorkTitle1"), QString("Mail"));
        QCOMPARE(toolbar("JobTitle1"), kMissing);
    }

    // Work has Mail at place 1, Old Games has Chess; the programs of a deleted Archive stayed.
    void saveRefusesANameOfAnotherCategory_data()
    {
        // message is empty when the save is accepted. storedName is what the place's key holds
        // afterwards, and mailStem is the stem the Mail program is expected under.
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("mailStem");
        // The comparison ignores spaces and letter case: " old  GAMES" matches "Old Games", and
        // "ÄRGER" matches the stored "ärger".
        QTest::newRow("another category's name") << 0 << "Old Games" << kNameTaken << "Work"
                                                 << "Work";
        QTest::newRow("other spaces and letter case") << 0 << " old  GAMES" << kNameTaken << "Work"
                                                      << "Work";
        QTest::newRow("unicode letter case") << 0 << "ÄRGER" << kNameTaken << "Work"
                                             << "Work";
        // Slot 3 is the free place 4. A refused new name writes nothing, so key "4" stays absent.
        QTest::newRow("new category on a used name")
            << 3 << "OLDGAMES" << kNameTaken << kMissing << "Work";
        QTest::newRow("only spaces") << 0 << "   " << kOnlySpaces << "Work"
                                     << "Work";
        // A name matching only the category's own, here differing in case, is accepted and stored
        // as typed. Mail stays under "Work" because only the case changed.
        QTest::newRow("own name in another case") << 0 << "WORK"
                                                  << ""
                                                  << "WORK"
                                                  << "Work";
        // An accepted empty name stores "" and moves Mail to the empty stem, where toolbar("" +
        // "Title1") finds it.
        QTest::newRow("empty name frees the place") << 0 << ""
                                                    << ""
                                                    << ""
                                                    << "";
        // Places left from a deleted "Archive" do not block the name. Mail's place 1 joins Tar's
        // place 2 under "Archive" without touching it.
        QTest::newRow("kept programs of a deleted category") << 0 << "Archive"
                                                             << ""
                                                             << "Archive"
                                                             << "Archive";
    }
    void saveRefusesANameOfAnotherCategory()
    {
        QFETCH(int, place);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, storedName);
        QFETCH(QString, mailStem);
        saveCategory(1, "Work");
        saveCategory(2, "Old Games");
        saveCategory(3, "ärger");
        savePlace("Work", 1, "/usr/bin/mail", "Mail");
        savePlace("OldGames", 1, "/usr/games/chess", "Chess");
        savePlace("Archive", 2, "/usr/bin/tar", "Tar");
        test::MessageBoxAnswerer answerer;
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(place);
        editor.Text1->setText(typed);
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        // On a refusal the warning uses the program's plain title, and both the typed text and the
        // selection are kept for another try.
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
            QCOMPARE(editor.Text1->text(), typed);
            QCOMPARE(editor.List1->listIndex(), place);
        }
        QCOMPARE(category(QString::number(place + 1)), storedName);
        QCOMPARE(toolbar(mailStem + "Title1"), QString("Mail"));
        QCOMPARE(toolbar("OldGamesTitle1"), QString("Chess"));
        QCOMPARE(toolbar("ArchiveTitle2"), QString("Tar"));
    }

    // Another copy, whose list this editor has not seen, gives a name to another category; this
    // copy then saves the same name for Board Games.
    void saveRefusesANameAnotherCopyGaveMeanwhile_data()
    {
        QTest::addColumn<int>("otherPlace");  // where the other copy stored "Work"
        QTest::addColumn<QString>("typed");
        QTest::newRow("other copy renamed Office") << 1 << "Work";
        QTest::newRow("other spaces and letter case") << 1 << " w ORK";
        QTest::newRow("other copy made a new category") << 7 << "Work";
    }
    // The other copy writes "Work" after this editor has loaded, so the editor's own list never
    // shows it. The refusal therefore has to check names in the store at save time. Place 7 is a
    // new category; place 1 renames Office and moves its program.
    void saveRefusesANameAnotherCopyGaveMeanwhile()
    {
        QFETCH(int, otherPlace);
        QFETCH(QString, typed);
        storeFiveCategories();
        savePlace("Office", 1, "/usr/bin/writer", "Writer");
        test::MessageBoxAnswerer answerer;
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(2);
        editor.Text1->setText(typed);
        {
            platform::SettingsStore otherCopy(fixture_->storePath());
            platform::SettingsStore::Transaction rename(otherCopy);
            otherCopy.save(kAppName, kCategoriesSection, QString::number(otherPlace), "Work");
            if (otherPlace == 1) {
                otherCopy.save(kAppName, kToolbarSection, "WorkPath1", "/usr/bin/writer");
                otherCopy.save(kAppName, kToolbarSection, "WorkTitle1", "Writer");
                otherCopy.remove(kAppName, kToolbarSection, "OfficePath1");
                otherCopy.remove(kAppName, kToolbarSection, "OfficeTitle1");
            }
            rename.commit();
        }
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        QCOMPARE(answerer.texts(), QStringList{kNameTaken});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
        // Nothing of the refused save lands: Board Games keeps its name and both places, and no
        // "WorkTitle2" is written from Go.
        QCOMPARE(category("3"), QString("Board Games"));
        QCOMPARE(category(QString::number(otherPlace)), QString("Work"));
        QCOMPARE(toolbar("BoardGamesTitle1"), QString("Chess"));
        QCOMPARE(toolbar("BoardGamesTitle2"), QString("Go"));
        // In the renaming row Writer has moved to "Work"; in the new-category row it is still
        // under "Office".
        QCOMPARE(toolbar(otherPlace == 1 ? "WorkTitle1" : "OfficeTitle1"), QString("Writer"));
        QCOMPARE(toolbar("WorkTitle2"), kMissing);
        QCOMPARE(editor.Text1->text(), typed);  // kept for another try
    }

    // "BEGIN EXCLUSIVE" on the raw connection holds the store until the later "ROLLBACK". Label5
    // "2" with Label3 "all" asks for place 3 to be deleted together with its programs.
    void deleteWhileAnotherProgramHoldsTheStore()
    {
        storeFiveCategories();
        Form2& chooser = loadedChooser();
        Catagory& editor = loadedEditor();
        test::MessageBoxAnswerer answerer;
        OtherProgram other(fixture_->storePath());
        QVERIFY(other.run("BEGIN EXCLUSIVE"));
        chooser.Label5 = "2";
        chooser.Label3 = "all";
        QElapsedTimer waited;
        waited.start();
        chooser.DeleteCategory();
        // The existing comment covers the limit; the failure must be reported rather than waited
        // out.
        QVERIFY(waited.elapsed() < 10000);  // not a minutes-long freeze
        // Both lists load again meanwhile: readers do not wait for the other program.
        QVERIFY(settled(chooser.Timer1));
        QVERIFY(settled(editor.Timer1));
        QCOMPARE(answerer.texts(), QStringList{"Cannot delete category!"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        // Nothing is removed by the failed attempt, and the reloaded chooser still lists Board
        // Games at slot 2.
        QCOMPARE(category("3"), QString("Board Games"));
        QCOMPARE(toolbar("BoardGamesTitle1"), QString("Chess"));
        QCOMPARE(toolbar("BoardGamesPath2"), QString("/usr/games/go"));
        QCOMPARE(chooser.List1->textAt(2), QString("Board Games"));

        QVERIFY(other.run("ROLLBACK"));
        // The retry uses the same Label5 "2"; it deletes the name, icon and every key of both
        // places, without showing another box.
        chooser.Label3 = "all";
        chooser.DeleteCategory();
        QCOMPARE(answerer.shown().size(), size_t(1));
        QCOMPARE(category("3"), kMissing);
        QCOMPARE(category("Icon3"), kMissing);
        QCOMPARE(toolbar("BoardGamesTitle1"), kMissing);
        QCOMPARE(toolbar("BoardGamesDescription1"), kMissing);
        QCOMPARE(toolbar("BoardGamesPath2"), kMissing);
    }

    void deleteFromTheEditor_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("selected category")
            << 1
            << QStringList{"Are you sure you want to delete this Category?",
                           "Do you want to delete all the programs in this Category?"};
        QTest::newRow("nothing selected")
            << -1 << QStringList{"You must select a Category to delete it."};
    }
    // Command4 deletes from the editor. With slot 1 (Net, place 2) selected, the chooser's Label5
    // becomes "1" and the deletion runs on the chooser's Timer2. The answers "Yes" then "No"
    // remove the name but keep the programs. With no selection a warning is shown and nothing is
    // asked.
    void deleteFromTheEditor()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, texts);
        storeFiveCategories();
        test::MessageBoxAnswerer answerer({"Yes", "No"});
        Form2& chooser = loadedChooser();
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(selected);
        QTest::mouseClick(editor.Command4, Qt::LeftButton);
        // The expected number of boxes is known per row, so the wait ends as soon as the last one
        // has been shown.
        QVERIFY(test::waitUntil([&] { return answerer.shown().size() == size_t(texts.size()); }));
        QVERIFY(settled(chooser.Timer2));
        QCOMPARE(answerer.texts(), texts);
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
        if (selected < 0) {
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
            QCOMPARE(category("2"), QString("Net"));
        } else {
            QCOMPARE(chooser.Label5, QString("1"));
            QCOMPARE(category("2"), kMissing);
            QVERIFY(settled(editor.Timer1));
            // The reloaded editor list shows place 2 as an empty line.
            QCOMPARE(editor.List1->textAt(1), QString());
        }
    }

    void browseForIcon_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("file chosen") << "/icons/chosen.png"
                                     << "/icons/chosen.png";
        QTest::newRow("cancelled") << ""
                                   << "/icons/2.png";
    }
    // The chooser receives the editor as its parent. An empty return, as on cancel, leaves Label2
    // at the stored path. Saving writes whatever Label2 holds to Icon2.
    void browseForIcon()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        saveCategory(1, "Office", "/icons/1.png");
        saveCategory(2, "Net", "/icons/2.png");
        Catagory& editor = loadedEditor();
        editor.List1->setListIndex(1);
        QWidget* askedBy = nullptr;
        Catagory::chooseIconFile = [&](QWidget* parent) {
            askedBy = parent;
            return chosen;
        };
        QTest::mouseClick(editor.Command2, Qt::LeftButton);
        QCOMPARE(askedBy, &editor);
        QCOMPARE(editor.Label2, stored);
        editor.Command1_Click();
        QCOMPARE(category("Icon2"), stored);
    }

    // browseForIcon is the real dialog and runs modally, so a 5 ms timer polls activeModalWidget
    // from inside the dialog's own event loop. It records the title, start folder and filters,
    // then rejects; a rejected dialog must return an empty string.
    void browseDialogStartsAtHomeShowingAllFiles()
    {
        Catagory& editor = loadedEditor();
        QString title, folder;
        QStringList filters;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            look.stop();
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            dialog->reject();
        });
        look.start();
        QCOMPARE(Catagory::browseForIcon(&editor), QString());
        QCOMPARE(title, QString("Browse for Icon"));
        QCOMPARE(folder, QDir::home().absolutePath());
        QCOMPARE(filters, QStringList{"All Files (*)"});
    }

    void closingTheEditorChoosesTheWayBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("returnToMainMenu");
        QTest::addColumn<bool>("mainMenuShown");
        QTest::addColumn<bool>("myCategoriesShown");
        QTest::newRow("OK to the main menu") << "ok" << true << true << false;
        QTest::newRow("OK to my categories") << "ok" << false << false << true;
        QTest::newRow("closed to the main menu") << "close" << true << true << false;
        QTest::newRow("closed to my categories") << "close" << false << false << true;
        QTest::newRow("unloaded by code") << "code" << true << false << false;
    }
    // Command5 is the OK button, close() stands for a user close and unload() for code. The flag
    // decides the way back: true shows the main menu, false shows the chooser. Unloading by code
    // shows neither and leaves the flag as it was. The flag is cleared once the main menu has been
    // shown, which is the expected value below.
    void closingTheEditorChoosesTheWayBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, returnToMainMenu);
        QFETCH(bool, mainMenuShown);
        QFETCH(bool, myCategoriesShown);
        Catagory& editor = loadedEditor();
        Module1::ReturnToMainMenu = returnToMainMenu;
        if (how == "ok") {
            QTest::mouseClick(editor.Command5, Qt::LeftButton);
        } else if (how == "close") {
            editor.close();
        } else {
            editor.unload();
        }
        QVERIFY(!Forms::isLoaded<Catagory>());
        QCOMPARE(Forms::isVisible<Form1>(), mainMenuShown);
        QCOMPARE(Forms::isVisible<Form2>(), myCategoriesShown);
        QCOMPARE(Module1::ReturnToMainMenu, returnToMainMenu && !mainMenuShown);
    }

    void closingMyCategories_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("programsShown");
        QTest::addColumn<bool>("mainMenuShown");
        QTest::newRow("user close") << true << false << true;
        QTest::newRow("user close while a category is open") << true << true << false;
        QTest::newRow("unloaded by code") << false << false << false;
    }
    // Form3 is shown before the chooser is made. A user close returns to the main menu only when
    // no programs window is showing; unloading by code shows nothing.
    void closingMyCategories()
    {
        QFETCH(bool, byUser);
        QFETCH(bool, programsShown);
        QFETCH(bool, mainMenuShown);
        if (programsShown) Forms::get<Form3>().show();
        Form2& chooser = loadedChooser();
        if (byUser) {
            chooser.close();
        } else {
            chooser.unload();
        }
        QVERIFY(!Forms::isLoaded<Form2>());
        QCOMPARE(Forms::isVisible<Form1>(), mainMenuShown);
    }

    // Hovering slot 1 puts its name in Label4 and draws a raised frame at (60, 3) on Picture2.
    // Pressing moves the icon one pixel right and down, from (64, 8) to (65, 9), and sinks the
    // frame; releasing undoes both.
    void pressSinksTheIconAndHoverFollowsThePointer()
    {
        saveCategory(2, "Net");
        Form2& chooser = loadedChooser();
        QLabel* icon = chooser.Picture1[1];
        const auto frameAt = [&](QPoint corner) {
            for (const auto& frame : chooser.Picture2->drawnFrames()) {
                if (frame.corner == corner) return int(frame.look);
            }
            return -1;
        };
        chooser.Picture1_MouseMove(1);
        QCOMPARE(chooser.Label4->text(), QString("Net"));
        QCOMPARE(frameAt({60, 3}), int(platform::FrameLook::Raised));
        QTest::mousePress(icon, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(icon->pos(), QPoint(65, 9));
        QCOMPARE(frameAt({60, 3}), int(platform::FrameLook::Sunken));
        QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(icon->pos(), QPoint(64, 8));
        QCOMPARE(frameAt({60, 3}), int(platform::FrameLook::Raised));
        // Moving over the background clears every frame but leaves the last hovered name in
        // Label4.
        chooser.Picture2_MouseMove();
        QVERIFY(chooser.Picture2->drawnFrames().empty());
        QCOMPARE(chooser.Label4->text(), QString("Net"));  // keeps the last name
    }

    void unusableStoreIsReported()
    {
        // The existing comment explains the folder; the editor's first load must fail and show
        // exactly one message.
        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store
        test::MessageBoxAnswerer answerer;
        Catagory& editor = loadedEditor();
        // One failed load, one message; the next load that fails says so again.
        QVERIFY(test::waitUntil([&] { return !answerer.shown().empty(); }));
        QCOMPARE(answerer.texts(), QStringList{"Cannot load categories!"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        // The list still has its ten lines after the failed load.
        QCOMPARE(editor.List1->count(), 10);  // every line stays in its place
        // A second failed load shows a second message; the five extra turns make sure no third one
        // follows.
        editor.EmptyAndReload();
        QVERIFY(settled(editor.Timer1));
        QVERIFY(test::waitUntil([&] { return answerer.shown().size() == 2; }));
        test::turns(5);
        QCOMPARE(answerer.texts(), QStringList(2, "Cannot load categories!"));
        editor.List1->setListIndex(0);
        editor.Text1->setText("Office");
        // Saving on the unusable store fails with its own message, after the two load messages.
        editor.Command1_Click();
        QVERIFY(
            test::waitUntil([&] { return answerer.texts().contains("Cannot save category!"); }));
    }

private:
    // Per-test store and home folder, created in init and released in cleanup. It also supplies
    // the store path that the second connections open.
    std::unique_ptr<test::Fixture> fixture_;
};

// QTEST_MAIN makes the application object and runs each private slot in turn; the moc include is
// needed because the class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TstCategories)
#include "tst_categories.moc"
