/*
 * Qt Test suite that drives the Program Properties window (AOPT), My Programs (Form3), its popup
 * menu and the Transport wizard, then checks the settings store against what each window shows.
 * Each test starts from a fresh fixture with categories 1, 2 and 4 saved, fills places through the
 * store helpers, opens the window by clicking the panel icon, and waits until every deferred task
 * is disarmed before it compares. Most checks end in verifyAgreement, which reads all places of a
 * category and compares them with My Programs' cells and the properties list. Data-driven tests
 * pair each `_data` table with a body that reads its row through QFETCH. The two-copy tests open a
 * second SettingsStore on the same file, and one test holds an SQLite lock from another thread.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "on_screen.h"
#include "platform/hidden_list.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/plain_text.h"
#include "platform/popup_menu.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "pointer.h"
#include "store_access.h"
#include "test_support.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"
#include "windows/program_properties/aopt.h"
#include "windows/program_properties/transport.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <thread>

using platform::Forms;

using test::clickOn;

namespace {

// kGames is the name shown in combo boxes and captions, and kGamesKey is the stem the place
// helpers take for that category. kTools serves as both name and stem, so the tests pass it to
// showMyPrograms-style checks and to the store helpers alike.
const QString kGames = QStringLiteral("Board Games");
const QString kGamesKey = QStringLiteral("BoardGames");
const QString kTools = QStringLiteral("Tools");

// Fills places 1 to `count` of the category with "Program n".
void fillPlaces(const QString& stem, int count)
{
    // Inclusive loop from 1: a count of 0 writes nothing, and the "every place used" row passes 20
    // so that no place stays empty.
    for (int n = 1; n <= count; ++n) {
        // The path ends in " n", so each place has a distinct path;
        // popupPropertiesOpensOnThatPlace relies on this when it expects Label1 to read the
        // recorder path followed by " 2".
        test::savePlace(stem, n,
                        {test::recorderPath() + QStringLiteral(" %1").arg(n),
                         QStringLiteral("Program %1").arg(n), QStringLiteral("About %1").arg(n)});
    }
}

// True only when none of the window's eight deferred tasks is armed and My Programs, if it is
// loaded, has no refresh pending.
bool idle(const AOPT& properties)
{
    const Form3* programs = Forms::find<Form3>();
    for (const platform::DeferredTask* task :
         {properties.Timer7, properties.Timer4, properties.Timer2, properties.Timer3,
          properties.Timer5, properties.Timer6, properties.CheckToRefresh,
          properties.DragRefresh}) {
        // The first armed task is enough to report busy, so the remaining tasks are not checked.
        if (task->armed()) return false;
    }
    return !programs || !programs->RefreshTimer->armed();
}

// Waits until every task of the window is done.
bool settled(const AOPT& properties)
{
    // The 5000 limit bounds the wait. The result tells whether idleness was reached; callers
    // either QVERIFY it or, like openFromPanel, go on regardless.
    return test::waitUntil([&] { return idle(properties); }, 5000);
}

// Clicks the Properties icon of My Programs' function panel.
AOPT& openFromPanel()
{
    Form3& programs = Forms::get<Form3>();
    // Only a warning here, because QVERIFY returns from the function on failure and cannot be used
    // in a function that returns a reference.
    if (!QTest::qWaitForWindowExposed(&programs)) qWarning("My Programs is not shown");
    // Icon[7] is the Properties icon named in the comment above; the click loads AOPT, and
    // Forms::get then fetches it.
    clickOn(programs.Icon[7]);
    AOPT& properties = Forms::get<AOPT>();
    // The result is ignored; tests that need the window quiet afterwards call settled again and
    // verify it.
    settled(properties);
    return properties;
}

// Returns kPlaceCount titles in place order, with an empty string for each empty place.
// saveWithoutSelectionStoresNothing compares this against QStringList(kPlaceCount), which is
// kPlaceCount empty strings.
QStringList storedTitles(const QString& stem)
{
    QStringList titles;
    for (int n = 1; n <= kPlaceCount; ++n) titles << readPlace(stem, n).title;
    return titles;
}

// The store, My Programs' cells and visible places, and Program Properties' list tell the same.
void verifyAgreement(const QString& stem)
{
    // Cell i of My Programs corresponds to store place i + 1, so index 0 is compared with place 1.
    const Form3& programs = Forms::get<Form3>();
    for (int i = 0; i < kPlaceCount; ++i) {
        const ProgramSlot stored = readPlace(stem, i + 1);
        QCOMPARE(programs.Title[i]->text(), stored.title);
        QCOMPARE(programs.Path[i], stored.path);
        QCOMPARE(programs.Description[i], stored.description);
        // A cell's button counts as shown only relative to Picture2, and it must be visible
        // exactly when the stored place is occupied.
        QCOMPARE(programs.Button[i]->isVisibleTo(programs.Picture2), stored.occupied());
    }
    // The list is compared only while Program Properties is loaded, so this helper also serves
    // tests that close it or never open it.
    if (const AOPT* properties = Forms::find<AOPT>()) {
        QCOMPARE(test::listEntries(*properties->Combo1), storedTitles(stem));
    }
}

// Place numbers are 1-based, so callers that hold a list index pass index + 1; for example,
// landing 3 reads place 4.
QString placeTitle(const QString& stem, int number)
{
    return readPlace(stem, number).title;
}

// Takes a 0-based list index; passing -1 clears the selection, as
// saveWithoutSelectionStoresNothing does directly.
void selectPlace(AOPT& properties, int index)
{
    properties.Combo1->setListIndex(index);
}

// Fills places 1 to `count` of the category with "<prefix> n".
void fillCategory(const QString& stem, const QString& prefix, int count)
{
    // Each place gets its own "/opt/<prefix>/n" path, "<prefix> n" title and description, so a
    // snapshot diff of the store shows exactly which place keys an action touched.
    for (int n = 1; n <= count; ++n) {
        test::savePlace(stem, n,
                        {QStringLiteral("/opt/%1/%2").arg(prefix).arg(n),
                         QStringLiteral("%1 %2").arg(prefix).arg(n),
                         QStringLiteral("About %1 %2").arg(prefix).arg(n)});
    }
}

using test::changedKeys;
using test::kChangedElsewhere;
using test::keysOf;
using test::storeEntries;

// The confirmation text Delete shows, used to build the expected message lists of the delete and
// action tests.
const QString kAreYouSure = QStringLiteral("Are you sure you want to delete this entry?");

}  // namespace

// Each private slot is one test, run between init and cleanup. A slot with a `_data` twin runs
// once per row of that table.
class TstProgramProperties : public QObject {
    Q_OBJECT
private slots:
    // Platform setup runs once for the whole process, before the first test.
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        // A new fixture per test gives every test its own home folder and store file, which
        // cleanup releases by resetting the pointer.
        fixture_ = std::make_unique<test::Fixture>();
        // Module1 keeps this value as static state shared across tests, so it is set again before
        // each test instead of carrying over from the previous one.
        Module1::ClickSoundIndex = -1;
        // Several tests replace the file chooser with a lambda; resetting it here keeps one test's
        // stub from answering the next test's browse.
        AOPT::chooseProgramFile = &AOPT::browseForProgram;
        // Category numbers are the data the combo boxes are searched by with findData, so number 4
        // is found even though its list position is 2.
        test::saveCategory(1, QStringLiteral("Office"));
        test::saveCategory(2, kGames);
        // Category 3 is free: the numbers have a gap.
        test::saveCategory(4, kTools);
    }
    void cleanup() { fixture_.reset(); }

    // --- Opening ------------------------------------------------------------------------------

    void panelOpensOnTheFirstEmptyPlace_data()
    {
        // used is how many places hold a program; landing is the list index the window is expected
        // to select.
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("landing");
        // With nothing stored, the first empty place is index 0.
        QTest::newRow("no place used: the first one") << 0 << 0;
        // Places 1 to 3 are filled, so the first empty one is place 4, at index 3.
        QTest::newRow("three places used") << 3 << 3;
        // With no empty place, the window falls back to the last index, 19.
        QTest::newRow("every place used: the last one") << 20 << 19;
    }
    void panelOpensOnTheFirstEmptyPlace()
    {
        QFETCH(int, used);
        QFETCH(int, landing);
        fillPlaces(kGamesKey, used);
        // Shows My Programs on category 2, Board Games, which the window is expected to pick up.
        test::showMyPrograms(kGames, 2);

        AOPT& properties = openFromPanel();

        QCOMPARE(properties.Combo2->currentText(), kGames);
        QCOMPARE(properties.selectedCategoryNumber(), 2);
        // Three categories are saved, and the unused number 3 adds no entry.
        QCOMPARE(properties.Combo2->count(), 3);
        QCOMPARE(properties.Combo1->listIndex(), landing);
        QCOMPARE(properties.Text2->isEnabled(), true);
        // landing + 1 turns the list index into a place number; this gives an empty title for the
        // first two rows and "Program 20" for the full one.
        QCOMPARE(properties.Text2->text(), placeTitle(kGamesKey, landing + 1));
        // The flag that carried the panel opening to the window must be cleared once the window
        // has used it.
        QVERIFY(!Module1::OpenFromPanel);
        verifyAgreement(kGamesKey);
    }

    void noCategoryOpenDisablesEditing()
    {
        Forms::get<Form3>().show();  // Label1 reads -1
        // The answerer is set up before the window opens so that it catches every message box from
        // then on.
        test::MessageBoxAnswerer answers;
        AOPT& properties = openFromPanel();
        QVERIFY(!properties.Combo2->isEnabled());
        QVERIFY(!properties.Command2->isEnabled());
        QVERIFY(properties.Command3->isEnabled());
        QCOMPARE(properties.Combo1->count(), 0);
        QCOMPARE(properties.Combo2->count(), 0);
        // Paste with nothing cut is the one action left, and it must answer with the "cut first"
        // message.
        clickOn(properties.Picture3[AOPT::kPaste]);
        // The box may appear after the click returns, so the test waits for it before reading the
        // texts.
        QVERIFY(test::waitUntil([&] { return !answers.shown().empty(); }));
        QCOMPARE(answers.texts(), QStringList{"You must cut a program first."});
        QVERIFY(!Module1::OpenFromPanel);
    }

    void popupPropertiesOpensOnThatPlace()
    {
        fillPlaces(kGamesKey, 5);
        Form3& programs = test::showMyPrograms(kGames, 2);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        // The menu item is named before the right-click that opens the menu, the order every popup
        // test here uses.
        test::choosePopupItem("Properties...");
        // Title[1] is the second cell, so the window must land on place 2, at list index 1.
        clickOn(programs.Title[1], Qt::RightButton);

        AOPT& properties = Forms::get<AOPT>();
        QVERIFY(properties.isVisible());
        QVERIFY(settled(properties));
        // Popup opening overrides the usual first-empty-place landing, which would be index 5
        // here.
        QCOMPARE(properties.Combo1->listIndex(), 1);
        QCOMPARE(properties.Text2->text(), QString("Program 2"));
        QCOMPARE(properties.Label1->text(), test::recorderPath() + " 2");
        QCOMPARE(properties.Text1->toPlainText(), QString("About 2"));
        // The popup flag is consumed on opening and does not stay set.
        QVERIFY(!Module1::OpenForPopupPlace);
        verifyAgreement(kGamesKey);
    }

    // Shown again while loaded, the popup's place is used, not the window's old selection, and
    // the flag does not linger for the next category choice.
    void popupPropertiesOnALoadedWindow()
    {
        fillPlaces(kGamesKey, 5);
        Form3& programs = test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        // Five used places put the panel opening on index 5, the window's old selection for this
        // test.
        QCOMPARE(properties.Combo1->listIndex(), 5);
        // My Programs is brought back in front so that its title cell can be right-clicked.
        programs.show();
        test::choosePopupItem("Properties...");
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        clickOn(programs.Title[3], Qt::RightButton);
        QVERIFY(settled(properties));
        // The popup's place 4 (index 3) replaces the old index 5.
        QCOMPARE(properties.Combo1->listIndex(), 3);
        QVERIFY(!Module1::OpenForPopupPlace);

        // findData searches by category number, so 4 finds Tools whatever its position in the
        // list.
        properties.Combo2->setListIndex(properties.Combo2->findData(4));
        QVERIFY(settled(properties));
        // My Programs follows the category chosen in Program Properties, both in its caption and
        // in its ProgramName.
        QCOMPARE(programs.windowTitle(), kTools);
        QCOMPARE(programs.ProgramName, kTools);
        verifyAgreement(kTools);
    }

    // --- Save, Delete, Reset ------------------------------------------------------------------

    void saveWritesMyProgramsAndTheStore()
    {
        fillPlaces(kGamesKey, 2);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        // With places 1 and 2 filled, the window lands on place 3, at index 2.
        QCOMPARE(properties.Combo1->listIndex(), 2);
        // Command1 opens the file chooser; the lambda stands in for the dialog and returns the
        // recorder path as the chosen program.
        AOPT::chooseProgramFile = [](QWidget*) { return test::recorderPath(); };
        clickOn(properties.Command1);
        // Markup and a newline are typed so the test can show that both are stored literally, not
        // interpreted or stripped.
        properties.Text2->setText("Recorder <b>");
        properties.Text1->setPlainText("Records\nruns");

        // Command2 is Save, and it writes the path, title and description of the selected place.
        clickOn(properties.Command2);

        QCOMPARE(readPlace(kGamesKey, 3),
                 (ProgramSlot{test::recorderPath(), "Recorder <b>", "Records\nruns"}));
        // Save keeps the same place selected.
        QCOMPARE(properties.Combo1->listIndex(), 2);
        QVERIFY(settled(properties));
        verifyAgreement(kGamesKey);
    }

    void saveWithoutSelectionStoresNothing()
    {
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        // -1 leaves no place selected, so Save has no place to write to.
        properties.Combo1->setListIndex(-1);
        properties.Text2->setText("Nowhere");
        clickOn(properties.Command2);
        // Every one of the kPlaceCount titles must still be empty: the typed title went nowhere.
        QCOMPARE(storedTitles(kGamesKey), QStringList(kPlaceCount));
        QCOMPARE(properties.Combo1->listIndex(), -1);
    }

    void deleteButton_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("titleAfter");
        // answer is what the confirmation box receives; titleAfter is place 2's stored title after
        // the click.
        QTest::newRow("Yes empties the place") << "Yes"
                                               << "";
        QTest::newRow("No changes nothing, not even saves the edit") << "No"
                                                                     << "Program 2";
    }
    void deleteButton()
    {
        QFETCH(QString, answer);
        QFETCH(QString, titleAfter);
        fillPlaces(kGamesKey, 3);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 1);
        // The title is edited first so the No row can show that Delete neither removes nor saves
        // the pending edit.
        properties.Text2->setText("Edited");

        // Answers are handed to the boxes in order; here only the confirmation appears.
        test::MessageBoxAnswerer answers({answer});
        // Command5 is Delete, and it asks for confirmation first.
        clickOn(properties.Command5);

        QCOMPARE(answers.texts(), QStringList{"Are you sure you want to delete this entry?"});
        QCOMPARE(answers.shown().front().title, QString("Vantor III"));
        QCOMPARE(placeTitle(kGamesKey, 2), titleAfter);
        QVERIFY(settled(properties));
        verifyAgreement(kGamesKey);
        // Only a Yes writes anything, so only then is the key state checked.
        if (answer == QLatin1String("Yes")) {
            // The keys stay, with empty values, as Save stores them.
            const PlaceKeys keys = placeKeys(kGamesKey, 2);
            // Asking with "<missing>" as the default proves the key exists: a removed key would
            // return "<missing>", whereas an empty value returns an empty string.
            QCOMPARE(GetSetting(kAppName, kToolbarSection, keys.path, "<missing>"), QString());
        }
    }

    void resetAfterBrowseBringsBackThePlace()
    {
        fillPlaces(kGamesKey, 3);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        // The stored path is recorded before browsing replaces the label.
        const QString storedPath = properties.Label1->text();
        AOPT::chooseProgramFile = [](QWidget*) { return QStringLiteral("/usr/bin/env"); };
        clickOn(properties.Command1);
        properties.Text2->setText("Changed");
        QCOMPARE(properties.Label1->text(), QString("/usr/bin/env"));

        // Command6 is Reset, and it must discard both the browsed path and the typed title.
        clickOn(properties.Command6);

        QCOMPARE(properties.Label1->text(), storedPath);
        QCOMPARE(properties.Text2->text(), QString("Program 1"));
        // Equal cache keys mean the restored icon is the same pixmap My Programs shows for place
        // 1.
        QCOMPARE(properties.Picture1->pixmap().cacheKey(),
                 Forms::get<Form3>().Icon2[0]->pixmap().cacheKey());
        // Browsing and typing alone wrote nothing to the store.
        QCOMPARE(placeTitle(kGamesKey, 1), QString("Program 1"));
    }

    void cancelledBrowseKeepsThePath()
    {
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        // An empty return stands for a dialog closed without a choice.
        AOPT::chooseProgramFile = [](QWidget*) { return QString(); };
        // A known path is set directly, so the test can check that an empty choice leaves it in
        // place.
        properties.Label1->setText("/usr/bin/env");
        clickOn(properties.Command1);
        QCOMPARE(properties.Label1->text(), QString("/usr/bin/env"));
    }

    // --- Cut and Paste ------------------------------------------------------------------------

    void cutAndPaste_data()
    {
        // cut and target are list indexes. titles lists the expected stored titles and is padded
        // with empty strings to kPlaceCount in the body.
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("target");  // -1: no target selected
        QTest::addColumn<QStringList>("titles");
        const QStringList before{"Program 1", "Program 2", "Program 3"};
        // Place 1 moves to place 6 (index 5): place 1 becomes empty and places 2 and 3 stay.
        QTest::newRow("onto an empty place")
            << 0 << 5 << QStringList{"", "Program 2", "Program 3", "", "", "Program 1"};
        // Pasting onto place 3 overwrites Program 3 with Program 1.
        QTest::newRow("onto a used place replaces it")
            << 0 << 2 << QStringList{"", "Program 2", "Program 1"};
        QTest::newRow("onto itself keeps the place") << 1 << 1 << before;
        // A target of -1 means no selection, so Paste does nothing and the stored titles are left
        // unchanged.
        QTest::newRow("without a target does nothing") << 1 << -1 << before;
    }
    void cutAndPaste()
    {
        QFETCH(int, cut);
        QFETCH(int, target);
        QFETCH(QStringList, titles);
        while (titles.size() < kPlaceCount) titles << QString();
        fillPlaces(kGamesKey, 3);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, cut);

        clickOn(properties.Picture3[AOPT::kCut]);
        // Cut blanks the entry only in the list; the next lines show the cut index is kept and the
        // store is untouched until Paste.
        QCOMPARE(properties.Combo1->textAt(cut), QString());
        QCOMPARE(properties.CutIndex, cut);
        QCOMPARE(placeTitle(kGamesKey, cut + 1), QString("Program %1").arg(cut + 1));
        properties.Combo1->setListIndex(target);
        test::MessageBoxAnswerer answers;
        clickOn(properties.Picture3[AOPT::kPaste]);
        QVERIFY(settled(properties));

        QCOMPARE(storedTitles(kGamesKey), titles);
        // Selection and CutIndex are checked only when a target was selected, because Paste
        // without a target changes nothing.
        if (target >= 0) {
            QCOMPARE(properties.Combo1->listIndex(), target);
            QCOMPARE(properties.CutIndex, -1);  // a Paste forgets the Cut
            verifyAgreement(kGamesKey);
        }
        QVERIFY(answers.shown().empty());
    }

    void pasteFailureMovesNothing()
    {
        fillPlaces(kGamesKey, 2);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        clickOn(properties.Picture3[AOPT::kCut]);
        selectPlace(properties, 4);
        test::MessageBoxAnswerer answers;
        // Pointing the store at the home folder makes every write fail, since a folder cannot be
        // opened as a store.
        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store
        // The log names the window and the handler, by the name of the picture button.
        test::expectWarning("AOPT.Picture3_Click(2) went on after a failed step: ");

        clickOn(properties.Picture3[AOPT::kPaste]);

        QCOMPARE(answers.texts(), QStringList{"Error saving!"});
        // After the failed Paste, the cut entry comes back into the list.
        QCOMPARE(properties.Combo1->textAt(0), QString("Program 1"));
        // The target cell in My Programs stays empty.
        QCOMPARE(Forms::get<Form3>().Title[4]->text(), QString());
        // The real store file is restored before reading, otherwise readPlace would hit the same
        // failure.
        platform::SettingsStore::useFile(fixture_->storePath());
        QCOMPARE(placeTitle(kGamesKey, 1), QString("Program 1"));
    }

    void choosingACategoryForgetsTheCut()
    {
        fillPlaces(kGamesKey, 2);
        // Tools gets programs too, so the refused Paste could only have changed existing entries.
        fillPlaces(kTools, 2);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        clickOn(properties.Picture3[AOPT::kCut]);
        // Changing the category must drop the Cut taken in Board Games.
        properties.Combo2->setListIndex(properties.Combo2->findData(4));
        QVERIFY(settled(properties));
        // Index 6, place 7 of Tools, is the would-be target of the refused Paste.
        selectPlace(properties, 6);

        test::MessageBoxAnswerer answers;
        clickOn(properties.Picture3[AOPT::kPaste]);

        QCOMPARE(answers.texts(), QStringList{"You must cut a program first."});
        // Neither category is written: Tools place 1 and the cut Board Games place 1 both keep
        // their program.
        QCOMPARE(placeTitle(kTools, 1), QString("Program 1"));
        QCOMPARE(placeTitle(kGamesKey, 1), QString("Program 1"));
        verifyAgreement(kTools);
    }

    void pictureButtonFrames()
    {
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        QLabel* cut = properties.Picture3[AOPT::kCut];
        // home is the Cut button's resting position, from which every offset below is measured.
        const QPoint home = cut->pos();
        // Hover draws one frame whose corner sits 4 left and 5 above the button; a button at (40,
        // 10), for example, gets a corner at (36, 5).
        properties.DrawButtonHover(AOPT::kCut);
        QCOMPARE(properties.Picture2->drawnFrames().size(), std::size_t(1));
        QCOMPARE(properties.Picture2->drawnFrames().front().corner, home - QPoint(4, 5));
        // Pressing shifts the button by (1, 1) and redraws the frame as sunken.
        properties.DrawButtonDown(AOPT::kCut);
        QCOMPARE(cut->pos(), home + QPoint(1, 1));
        QCOMPARE(properties.Picture2->drawnFrames().back().look, platform::FrameLook::Sunken);
        // Releasing puts the button back at home with a raised frame.
        properties.DrawButtonUp(AOPT::kCut);
        QCOMPARE(cut->pos(), home);
        QCOMPARE(properties.Picture2->drawnFrames().back().look, platform::FrameLook::Raised);
        // kNoHover clears all frames.
        properties.DrawButtonHover(platform::kNoHover);
        QVERIFY(properties.Picture2->drawnFrames().empty());
    }

    // --- The popup menu -----------------------------------------------------------------------

    void popupDelete_data()
    {
        // answer goes to the confirmation box; propertiesOpen says whether Program Properties is
        // loaded when the popup Delete runs.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("propertiesOpen");
        QTest::newRow("Yes, Program Properties not loaded") << "Yes" << false;
        QTest::newRow("No, Program Properties not loaded") << "No" << false;
        QTest::newRow("Yes, Program Properties open") << "Yes" << true;
    }
    void popupDelete()
    {
        QFETCH(QString, answer);
        QFETCH(bool, propertiesOpen);
        fillPlaces(kGamesKey, 4);
        Form3& programs = test::showMyPrograms(kGames, 2);
        // When the window is loaded, My Programs is shown again so that its cell can be
        // right-clicked.
        if (propertiesOpen) {
            openFromPanel();
            programs.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        test::MessageBoxAnswerer answers({answer});
        test::choosePopupItem("Delete");

        // Title[2] is the third cell, so the popup Delete acts on place 3.
        clickOn(programs.Title[2], Qt::RightButton);
        QVERIFY(test::waitUntil([&] { return !answers.shown().empty(); }));
        // test::settle lets the work that follows the answer finish before the store is read.
        QVERIFY(test::settle());

        QCOMPARE(answers.texts(), QStringList{"Are you sure you want to delete this entry?"});
        const bool yes = answer == QLatin1String("Yes");
        QCOMPARE(placeTitle(kGamesKey, 3), yes ? QString() : QString("Program 3"));
        // Place 4 is untouched: the delete empties only the clicked place and moves nothing up.
        QCOMPARE(placeTitle(kGamesKey, 4), QString("Program 4"));
        // The popup Delete does not load Program Properties, and it does not close it if it is
        // open.
        QCOMPARE(Forms::isLoaded<AOPT>(), propertiesOpen);
        if (propertiesOpen) QVERIFY(Forms::get<AOPT>().isVisible());
        verifyAgreement(kGamesKey);
    }

    void programsMenuItems()
    {
        QStringList captions;
        for (QAction* item : Forms::get<MenuForm>().mnuPrograms->actions()) {
            // Separators are recorded as "-" so the whole menu layout can be compared as one list.
            captions << (item->isSeparator() ? QString("-") : item->text());
            QVERIFY(item->isEnabled());
        }
        QCOMPARE(captions,
                 (QStringList{"Create Shortcut on Desktop", "Delete", "-", "Properties..."}));
    }

    // A title that names a path stays in the desktop folder; the same title twice gets " (2)".
    void popupShortcut()
    {
        // The desktop folder lives under the fixture's home, so the shortcuts land in this test's
        // own folder.
        const QString desktop = fixture_->home().path() + "/Desktop";
        QFile dirs(fixture_->home().path() + "/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // user-dirs.dirs in the XDG format points the desktop folder at that path.
        dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
        dirs.close();
        // A title with "../" parts checks that the shortcut name cannot leave the desktop folder.
        test::savePlace(kGamesKey, 1, {test::recorderPath(), "../../x/Game", {}});
        Form3& programs = test::showMyPrograms(kGames, 2);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        test::MessageBoxAnswerer answers;

        test::choosePopupItem("Create Shortcut on Desktop");
        clickOn(programs.Title[0], Qt::RightButton);
        // The same item is chosen again for the same place, so the second shortcut needs a
        // different file name.
        test::choosePopupItem("Create Shortcut on Desktop");
        clickOn(programs.Title[0], Qt::RightButton);

        // In reversed name order, the plain name comes before the " (2)" copy, which is the order
        // expected here.
        QCOMPARE(QDir(desktop).entryList(QDir::Files, QDir::Name | QDir::Reversed),
                 (QStringList{"_._x_Game.desktop", "_._x_Game (2).desktop"}));
        // Both shortcuts are made without any message box.
        QVERIFY(answers.shown().empty());
    }

    void shortcutToAnUnwritableDesktop()
    {
        // An ordinary file is created so that a desktop path beneath it can never be made into a
        // folder.
        QFile blocker(fixture_->home().path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QFile dirs(fixture_->home().path() + "/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"" + blocker.fileName().toUtf8() + "/Desktop\"\n");
        dirs.close();
        test::savePlace(kGamesKey, 1, {test::recorderPath(), "Recorder", {}});
        Form3& programs = test::showMyPrograms(kGames, 2);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        // The skipped step is declared in advance so that its log line does not fail the test.
        test::expectSkippedStep("the desktop folder cannot be made: ");
        test::MessageBoxAnswerer answers;

        test::choosePopupItem("Create Shortcut on Desktop");
        clickOn(programs.Title[0], Qt::RightButton);

        QCOMPARE(answers.texts(),
                 QStringList{"The file STKIT432.dll doen't exist! Windows needs this file to "
                             "create a shortcut on the desktop."});
        QCOMPARE(answers.shown().front().title, QString("Vantor III"));
        // The box uses the Warning icon, with its title compared as shown.
        QCOMPARE(answers.shown().front().icon, int(QMessageBox::Warning));
    }

    // --- The Transport wizard -----------------------------------------------------------------

    void wizardMoves_data()
    {
        // source is a list index, destinationCategory a category number, and destination a 0-based
        // place. The two lists are expected titles, padded in the body to kPlaceCount.
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("destinationCategory");  // number
        QTest::addColumn<int>("destination");
        QTest::addColumn<QStringList>("gamesAfter");
        QTest::addColumn<QStringList>("toolsAfter");
        QTest::addColumn<QString>("message");
        // Place 1 moves to place 7 of the same category; the message counts from 1, so index 6
        // reads "button 7".
        QTest::newRow("within the category")
            << 0 << 2 << 6 << QStringList{"", "Program 2", "", "", "", "", "Program 1"}
            << QStringList{"Tool 1"} << "Program moved to button 7 in Board Games";
        // Category 4 follows the gap at 3 and is found by its number; Program 2 lands on Tools'
        // place 3.
        QTest::newRow("across categories, past the gap")
            << 1 << 4 << 2 << QStringList{"Program 1"} << QStringList{"Tool 1", "", "Program 2"}
            << "Program moved to button 3 in Tools";
        QTest::newRow("onto itself")
            << 1 << 2 << 1 << QStringList{"Program 1", "Program 2"} << QStringList{"Tool 1"}
            << "Program moved to button 2 in Board Games";
        // Moving onto a used place overwrites Tool 1 with Program 1.
        QTest::newRow("onto a used place")
            << 0 << 4 << 0 << QStringList{"", "Program 2"} << QStringList{"Program 1"}
            << "Program moved to button 1 in Tools";
    }
    void wizardMoves()
    {
        QFETCH(int, source);
        QFETCH(int, destinationCategory);
        QFETCH(int, destination);
        QFETCH(QStringList, gamesAfter);
        QFETCH(QStringList, toolsAfter);
        QFETCH(QString, message);
        while (gamesAfter.size() < kPlaceCount) gamesAfter << QString();
        while (toolsAfter.size() < kPlaceCount) toolsAfter << QString();
        fillPlaces(kGamesKey, 2);
        // Tools gets one program so that the used-place row has something to overwrite.
        test::savePlace(kTools, 1, {"/usr/bin/env", "Tool 1", {}});
        Form3& programs = test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, source);

        // Command7 opens the Transport wizard on the selected place.
        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        QCOMPARE(wizard.Combo1->currentText(), kGames);
        // OldIndex holds the source list index as text.
        QCOMPARE(wizard.OldIndex, QString::number(source));
        // The source is described with a 1-based space number, for example index 0 as "Space 1".
        QCOMPARE(wizard.Label9->text(), QString("Space %1 in Board Games").arg(source + 1));
        // Pixmaps are compared by cache key, which tells whether the same image is shown.
        QCOMPARE(wizard.Status[source]->pixmap().cacheKey(), wizard.Image3.cacheKey());
        QCOMPARE(wizard.Status[10]->pixmap().cacheKey(), wizard.Image2.cacheKey());

        // Next moves the wizard to step 2, where it picks the destination and the button becomes
        // Finish.
        clickOn(wizard.Command1);  // Next »
        QCOMPARE(wizard.Step, 2);
        QCOMPARE(wizard.Command1->text(), QString("Finish"));
        QCOMPARE(wizard.Frame1->title(), QString("Destination"));
        // The destination category is chosen by its number; the wizard then fills its list before
        // a bar can be picked.
        wizard.Combo1->setListIndex(wizard.Combo1->findData(destinationCategory));
        QVERIFY(wizardSettled(wizard));
        // ChooseBar is indexed like the list, so destination 6 picks place 7.
        clickOn(wizard.ChooseBar[destination]);
        test::MessageBoxAnswerer answers;
        clickOn(wizard.Command1);  // Finish

        QCOMPARE(answers.texts(), QStringList{message});
        // The wizard unloads itself after Finish.
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Transport>(); }));
        QCOMPARE(storedTitles(kGamesKey), gamesAfter);
        QCOMPARE(storedTitles(kTools), toolsAfter);
        // Program Properties and My Programs follow to the destination category.
        QVERIFY(settled(properties));
        // Only categories 2 and 4 occur in the table, so any other number means Tools.
        const QString destinationName = destinationCategory == 2 ? kGames : kTools;
        QCOMPARE(properties.Combo2->currentText(), destinationName);
        QCOMPARE(programs.windowTitle(), destinationName);
        // My Programs' Label1 holds the category number minus one as text, for example "3" for
        // Tools.
        QCOMPARE(programs.Label1, QString::number(destinationCategory - 1));
        // The flag that made the windows follow the move is cleared afterwards.
        QVERIFY(!Module1::PropertiesFollowMove);
        // The destination's key is built from its name, which is the stem verifyAgreement needs.
        verifyAgreement(MakeCategoryKey(destinationName));
    }

    void wizardRefusals()
    {
        fillPlaces(kGamesKey, 1);
        test::showMyPrograms(kGames, 2);
        // With one place filled, the window opens on place 2, which is empty.
        AOPT& properties = openFromPanel();  // lands on the empty place 2
        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        // Picking bar 1 in step 1 makes the empty place 2 the source, which the wizard marks as
        // "(Empty)".
        clickOn(wizard.ChooseBar[1]);
        QCOMPARE(wizard.Label7->text(), QString("(Empty)"));
        test::MessageBoxAnswerer answers;

        // Next refuses a blank source and stays on step 1.
        clickOn(wizard.Command1);
        QCOMPARE(wizard.Step, 1);
        // Status[0] picks place 1, which holds Program 1, as the new source.
        clickOn(wizard.Status[0]);
        clickOn(wizard.Command1);
        QCOMPARE(wizard.Step, 2);
        // Without a destination category, a bar click does not set the description.
        clickOn(wizard.ChooseBar[3]);  // no category yet: nothing happens
        QCOMPARE(wizard.Label9->text(), QString());
        // Finish without a category is refused, and the wizard stays loaded.
        clickOn(wizard.Command1);

        QCOMPARE(answers.texts(), (QStringList{"Cannot move a blank program!",
                                               "You must select a destination category first!"}));
        QVERIFY(Forms::isLoaded<Transport>());
        QCOMPARE(placeTitle(kGamesKey, 1), QString("Program 1"));
    }

    void wizardCancelAfterNextRestoresMyPrograms()
    {
        fillPlaces(kGamesKey, 2);
        test::savePlace(kTools, 1, {"/usr/bin/env", "Tool 1", {}});
        Form3& programs = test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        // Next is pressed, then Tools is chosen, so My Programs has moved away from Board Games
        // before the cancel.
        clickOn(wizard.Command1);
        wizard.Combo1->setListIndex(wizard.Combo1->findData(4));
        QVERIFY(wizardSettled(wizard));

        // Command4 cancels the wizard.
        clickOn(wizard.Command4);

        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Transport>(); }));
        QVERIFY(settled(properties));
        // Cancelling brings My Programs back to Board Games.
        QCOMPARE(programs.ProgramName, kGamesKey);
        QVERIFY(!Module1::PropertiesFollowMove);
        QCOMPARE(storedTitles(kGamesKey).mid(0, 2), (QStringList{"Program 1", "Program 2"}));
        verifyAgreement(kGamesKey);
        // A Save now stays in the category Program Properties shows.
        selectPlace(properties, 4);
        properties.Text2->setText("Saved here");
        clickOn(properties.Command2);
        QCOMPARE(placeTitle(kGamesKey, 5), QString("Saved here"));
        QCOMPARE(placeTitle(kTools, 5), QString());
    }

    // --- Acting on the place shown ------------------------------------------------------------

    // Each action changes exactly the keys of the place on screen at its press, in the category
    // Program Properties shows, whatever happens between showing and pressing.
    void actionsActOnThePlaceShown_data()
    {
        // action is the button pressed. between is what happens after the place is shown and
        // before the press. changed lists the store keys expected to differ, and messages the
        // boxes expected.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("between");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<QStringList>("messages");
        const QStringList noCut{"You must cut a program first."};
        const QStringList events{"nothing",
                                 "an activation",
                                 "My Programs switches category",
                                 "My Programs chooses an empty label",
                                 "a delayed refill",
                                 "a double press"};
        // Every event gives three rows: Save, Delete, and Cut then Paste.
        for (const QString& between : events) {
            const bool refill = between == "a delayed refill";
            const bool twice = between == "a double press";
            // The refill row switches Program Properties to Tools first, so its keys are expected
            // in Tools.
            const QString stem = refill ? kTools : kGamesKey;
            QTest::addRow("Save, %s", qPrintable(between))
                << "Save" << between << QStringList{placeKeys(stem, 5).title} << QStringList{};
            QTest::addRow("Delete, %s", qPrintable(between))
                << "Delete" << between << keysOf(stem, {5})
                << (twice ? QStringList{kAreYouSure, kAreYouSure} : QStringList{kAreYouSure});
            // Coming back to the window forgets a Cut.
            const bool activated =
                between.startsWith("an activation") || between.startsWith("My Programs");
            // Cut takes place 5 and Paste writes place 10, so both places' keys change. After a
            // return to the window the Cut is forgotten, nothing changes and the "cut first"
            // message shows; a second press also finds no Cut.
            QTest::addRow("Cut and Paste, %s", qPrintable(between))
                << "Paste" << between << (activated ? QStringList{} : keysOf(stem, {5, 10}))
                << (activated || twice ? noCut : QStringList{});
        }
    }
    void actionsActOnThePlaceShown()
    {
        QFETCH(QString, action);
        QFETCH(QString, between);
        QFETCH(QStringList, changed);
        QFETCH(QStringList, messages);
        // Every place of both categories is filled so that any write to a wrong place shows up in
        // the key diff.
        fillCategory(kGamesKey, "Program", kPlaceCount);
        fillCategory(kTools, "Tool", kPlaceCount);
        Form3& programs = test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        // The category switch leaves a refill pending: after My Programs' refresh, a Save with
        // nothing selected arms Timer6, which is still armed when the action is pressed.
        if (between == "a delayed refill") {
            properties.Combo2->setListIndex(properties.Combo2->findData(4));
            QVERIFY(test::waitUntil([&] { return !programs.RefreshTimer->armed(); }));
            clickOn(properties.Command2);  // nothing selected: stores nothing, fills the list
            QVERIFY(properties.Timer6->armed());
        }
        // Index 4 is place 5, the place every action here targets.
        selectPlace(properties, 4);
        if (action == "Save") properties.Text2->setText("Edited");
        if (action == "Paste") {
            clickOn(properties.Picture3[AOPT::kCut]);
            // After the Cut of place 5, index 9 (place 10) becomes the Paste target.
            selectPlace(properties, 9);
        }
        // A snapshot of the whole store, for the key diff after the action.
        const auto before = storeEntries(fixture_->storePath());
        // Two Yes answers cover the double Delete.
        test::MessageBoxAnswerer answers({"Yes", "Yes"});
        // Boxes are answered only once the window is idle, so pending tasks run while the question
        // is open.
        answers.answerWhen([&] { return idle(properties); });

        if (between == "an activation" || between.startsWith("My Programs")) {
            programs.show();
            // Choose_Click is given 3 and 2 as the rows name them: a category switch and an empty
            // label.
            if (between == "My Programs switches category") programs.Choose_Click(3);
            if (between == "My Programs chooses an empty label") programs.Choose_Click(2);
            // Program Properties is shown again; this activation is what makes a Cut be forgotten.
            properties.show();
        }
        QPushButton* button = action == "Save" ? properties.Command2 : properties.Command5;
        const auto press = [&] {
            if (action == "Paste") {
                clickOn(properties.Picture3[AOPT::kPaste]);
            } else {
                clickOn(button);
            }
        };
        press();
        if (between == "a double press") press();
        QVERIFY(settled(properties));
        // Messages can come after settling, so the test waits until as many have appeared as the
        // row expects.
        QVERIFY(test::waitUntil(
            [&] { return answers.shown().size() >= std::size_t(messages.size()); }));

        QCOMPARE(answers.texts(), messages);
        QCOMPARE(changedKeys(before, storeEntries(fixture_->storePath())), changed);
        // Whatever happened, the list still has one entry for each place.
        QCOMPARE(properties.Combo1->count(), kPlaceCount);
        if (action == "Save" && !changed.isEmpty()) {
            // The one changed key is the title, and it holds the typed text.
            QCOMPARE(GetSetting(kAppName, kToolbarSection, changed.front()), QString("Edited"));
        }
    }

    // The wizard moves the program it showed as the source to the place chosen as the
    // destination, whatever happens between showing and pressing.
    void wizardMovesThePlaceShown_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QStringList>("messages");
        // The destination is Tools place 7, reported 1-based.
        const QString moved = "Program moved to button 7 in Tools";
        QTest::newRow("nothing") << "nothing" << QStringList{moved};
        QTest::newRow("an activation of Program Properties before Transport")
            << "an activation" << QStringList{moved};
        QTest::newRow("My Programs switches category before Next")
            << "My Programs switches category" << QStringList{moved};
        QTest::newRow("the repeated load after the destination is chosen")
            << "a delayed refill" << QStringList{moved};
        QTest::newRow("Next pressed twice")
            << "a double press"
            << QStringList{"You must select a destination category first!", moved};
    }
    void wizardMovesThePlaceShown()
    {
        QFETCH(QString, between);
        QFETCH(QStringList, messages);
        // Board Games has places 1 to 3 filled and Tools has all places filled, so the move
        // overwrites Tools place 7.
        fillCategory(kGamesKey, "Program", 3);
        fillCategory(kTools, "Tool", kPlaceCount);
        Form3& programs = test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 1);
        const auto before = storeEntries(fixture_->storePath());
        // The source's path bytes are recorded so the test can show they arrive unchanged at the
        // destination.
        const QByteArray program = before.value(placeKeys(kGamesKey, 2).path);
        test::MessageBoxAnswerer answers;
        if (between == "an activation") {
            programs.show();
            properties.show();  // its refill and search move the selection on
        }
        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        // The wizard's source is place 2 even after the activation moved the window's selection.
        QCOMPARE(wizard.Label9->text(), QString("Space 2 in Board Games"));
        if (between == "My Programs switches category") {
            programs.show();
            // My Programs switches category between showing the source and pressing Next.
            programs.Choose_Click(3);
            wizard.show();
        }
        clickOn(wizard.Command1);  // Next »
        if (between == "a double press") clickOn(wizard.Command1);
        wizard.Combo1->setListIndex(wizard.Combo1->findData(4));
        if (between == "a delayed refill") {
            // Waits until the list is full and Timer2 is done while Timer4 is still armed, so the
            // bar is clicked before the repeated load runs.
            QVERIFY(test::waitUntil(
                [&] { return wizard.List1->count() == kPlaceCount && !wizard.Timer2->armed(); }));
            QVERIFY(wizard.Timer4->armed());
            clickOn(wizard.ChooseBar[6]);
        }
        QVERIFY(wizardSettled(wizard));
        // In the other rows the bar is clicked only after everything has settled.
        if (between != "a delayed refill") clickOn(wizard.ChooseBar[6]);
        clickOn(wizard.Command1);  // Finish

        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Transport>(); }));
        QVERIFY(settled(properties));
        QCOMPARE(answers.texts(), messages);
        const auto after = storeEntries(fixture_->storePath());
        // Only the keys of Board Games place 2 and Tools place 7 may change.
        QCOMPARE(changedKeys(before, after),
                 (QStringList{keysOf(kGamesKey, {2}) + keysOf(kTools, {7})}));
        QCOMPARE(after.value(placeKeys(kTools, 7).path), program);
        QCOMPARE(after.value(placeKeys(kTools, 7).title), QByteArray("Program 2"));
    }

    // --- Two copies on one store --------------------------------------------------------------

    // Another copy of the program (a second connection to the store) changed the place after
    // this one showed it: the action says so and writes nothing.
    void refusesWhatAnotherCopyChanged_data()
    {
        QTest::addColumn<QString>("action");
        // place is the 0-based selection; changedElsewhere is the 1-based place the other copy
        // writes. With a selection of 1 and a changed place of 2, both mean place 2.
        QTest::addColumn<int>("place");             // selected, and the target of a Paste
        QTest::addColumn<int>("changedElsewhere");  // place number the other copy changes
        QTest::addColumn<bool>("erasedElsewhere");  // it empties that place instead
        QTest::newRow("Save over a title changed elsewhere") << "Save" << 1 << 2 << false;
        // Place 8 (index 7) is empty here, because only three places are filled.
        QTest::newRow("Save onto an empty place filled elsewhere") << "Save" << 7 << 8 << false;
        QTest::newRow("Delete of a place changed elsewhere") << "Delete" << 1 << 2 << false;
        // Place 1 is cut and then erased by the other copy before Paste moves it to place 8.
        QTest::newRow("Paste of a program moved away elsewhere") << "Paste" << 7 << 1 << true;
        QTest::newRow("Paste onto a place filled elsewhere") << "Paste" << 7 << 8 << false;
        QTest::newRow("popup Delete of a place changed elsewhere")
            << "Popup Delete" << 1 << 2 << false;
    }
    void refusesWhatAnotherCopyChanged()
    {
        QFETCH(QString, action);
        QFETCH(int, place);
        QFETCH(int, changedElsewhere);
        QFETCH(bool, erasedElsewhere);
        fillCategory(kGamesKey, "Program", 3);
        Form3& programs = test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        // A second store connection on the same file plays the other copy.
        platform::SettingsStore otherCopy(fixture_->storePath());
        const auto changeElsewhere = [&] {
            const PlaceKeys keys = placeKeys(kGamesKey, changedElsewhere);
            // Erasing removes all three keys; otherwise the path and title are overwritten.
            if (erasedElsewhere) {
                for (const QString& key : {keys.path, keys.title, keys.description})
                    otherCopy.remove(kAppName, kToolbarSection, key);
            } else {
                otherCopy.save(kAppName, kToolbarSection, keys.path, "/opt/other");
                otherCopy.save(kAppName, kToolbarSection, keys.title, "Other's");
            }
        };
        if (action == "Paste") {
            selectPlace(properties, 0);
            clickOn(properties.Picture3[AOPT::kCut]);
        }
        selectPlace(properties, place);
        properties.Text2->setText("Mine");
        test::MessageBoxAnswerer answers({"Yes"});
        // The guard makes the other copy write at most once, even though the answer condition may
        // be checked repeatedly.
        bool changed = false;
        const auto changeOnce = [&] {
            if (!changed) changeElsewhere();
            changed = true;
        };
        if (action == "Popup Delete") {
            // The other copy writes while the question is open.
            answers.answerWhen([&] {
                changeOnce();
                return true;
            });
        } else {
            changeOnce();
        }
        // The popup row compares titles instead of a snapshot, so its snapshot stays empty.
        const auto before = action == "Popup Delete" ? QMap<QString, QByteArray>()
                                                     : storeEntries(fixture_->storePath());

        if (action == "Save") clickOn(properties.Command2);
        if (action == "Delete") clickOn(properties.Command5);
        if (action == "Paste") clickOn(properties.Picture3[AOPT::kPaste]);
        if (action == "Popup Delete") {
            programs.show();
            QVERIFY(QTest::qWaitForWindowExposed(&programs));
            test::choosePopupItem("Delete");
            // changedElsewhere is 1-based, so it is turned into the cell index here.
            clickOn(programs.Title[changedElsewhere - 1], Qt::RightButton);
        }
        // The refusal may come after the click, so the test waits for it.
        QVERIFY(test::waitUntil([&] { return answers.texts().contains(kChangedElsewhere); }));
        QVERIFY(settled(properties));

        // Both Delete actions ask first, so their expected texts start with the question.
        const QStringList asked =
            action.endsWith("Delete") ? QStringList{kAreYouSure} : QStringList{};
        QCOMPARE(answers.texts(), asked + QStringList{kChangedElsewhere});
        QCOMPARE(answers.shown().back().title, QString("Vantor III"));
        if (action != "Popup Delete") {
            // A refused action writes nothing.
            QCOMPARE(changedKeys(before, storeEntries(fixture_->storePath())), QStringList());
            // The window shows what is stored now.
            QCOMPARE(properties.Combo1->textAt(changedElsewhere - 1),
                     placeTitle(kGamesKey, changedElsewhere));
        } else {
            // The popup Delete leaves the other copy's title in place.
            QCOMPARE(placeTitle(kGamesKey, changedElsewhere), QString("Other's"));
        }
    }

    void wizardRefusesWhatAnotherCopyChanged_data()
    {
        // Place 2 of Board Games is the source, and place 7 of Tools, empty here since only three
        // are filled, is the destination.
        QTest::addColumn<int>("changedElsewhere");  // in Board Games: the source is place 2
        QTest::addColumn<QString>("stem");
        QTest::newRow("the source was moved away elsewhere") << 2 << kGamesKey;
        QTest::newRow("the destination was filled elsewhere") << 7 << kTools;
    }
    void wizardRefusesWhatAnotherCopyChanged()
    {
        QFETCH(int, changedElsewhere);
        QFETCH(QString, stem);
        fillCategory(kGamesKey, "Program", 3);
        fillCategory(kTools, "Tool", 3);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 1);
        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        clickOn(wizard.Command1);
        wizard.Combo1->setListIndex(wizard.Combo1->findData(4));
        QVERIFY(wizardSettled(wizard));
        // Bar 6 is Tools place 7.
        clickOn(wizard.ChooseBar[6]);
        platform::SettingsStore otherCopy(fixture_->storePath());
        // Only the title is changed, after both ends have been shown.
        otherCopy.save(kAppName, kToolbarSection, placeKeys(stem, changedElsewhere).title,
                       "Other's");
        const auto before = storeEntries(fixture_->storePath());
        test::MessageBoxAnswerer answers;

        clickOn(wizard.Command1);  // Finish

        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Transport>(); }));
        QCOMPARE(answers.texts(), QStringList{kChangedElsewhere});
        // The move is refused whole: neither end is written.
        QCOMPARE(changedKeys(before, storeEntries(fixture_->storePath())), QStringList());
        QVERIFY(settled(properties));
    }

    // --- Values stay whole --------------------------------------------------------------------

    void storedValuesSurviveSave_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("path");
        // A long title has a single non-ASCII character at its end, 2502 'T's followed by 'é',
        // giving 2503 characters.
        QTest::addColumn<QString>("typedTitle");  // empty: the title is not edited
        const QString longTitle = QString("T").repeated(2502) + QChar(0x00e9);
        QTest::newRow("a 2,503-character title") << longTitle << "d"
                                                 << "/opt/p" << QString();
        QTest::newRow("a 40,000-character title") << QString("Ab").repeated(20000) << "d"
                                                  << "/opt/p" << QString();
        // 1 << 20 gives 1,048,576 characters with no blank where text could be broken.
        QTest::newRow("a 1 MB description without blanks")
            << "T" << QString("x").repeated(1 << 20) << "/opt/p" << QString();
        QTest::newRow("a 5,000-character path")
            << "T"
            << "d"
            << "/opt/" + QString("p").repeated(4995) << QString();
        QTest::newRow("an edited long title is stored as typed") << longTitle << "d"
                                                                 << "/opt/p"
                                                                 << "Short";
    }
    void storedValuesSurviveSave()
    {
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, path);
        QFETCH(QString, typedTitle);
        test::savePlace(kGamesKey, 1, {path, title, description});
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        // The fields show at most kShownCharacters + 1 characters, but Save must still write the
        // full stored values back.
        QVERIFY(properties.Text1->toPlainText().size() <= platform::kShownCharacters + 1);
        QVERIFY(properties.Text2->text().size() <= platform::kShownCharacters + 1);
        // Only the row with a typed title edits the field; the stored title must then be replaced
        // by exactly what was typed.
        if (!typedTitle.isEmpty()) properties.Text2->setText(typedTitle);

        clickOn(properties.Command2);

        // The path and description are expected unchanged, and so is the title unless one was
        // typed.
        const ProgramSlot expected{path, typedTitle.isEmpty() ? title : typedTitle, description};
        QVERIFY(readPlace(kGamesKey, 1) == expected);
        QVERIFY(settled(properties));
        QVERIFY(Forms::get<Form3>().Title[0]->text() == expected.title);
    }

    void tabMovesOnFromTheDescription_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }
    void tabMovesOnFromTheDescription()
    {
        QFETCH(int, key);
        fillPlaces(kGamesKey, 1);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        // The window is activated so that keyboard focus can be given and checked.
        properties.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&properties));
        properties.Text1->setFocus();
        QVERIFY(properties.Text1->hasFocus());

        QTest::keyClick(properties.Text1, Qt::Key(key));

        // Tab and Shift+Tab move focus out of the description.
        QVERIFY(!properties.Text1->hasFocus());
        // The key inserts no tab character into the text.
        QCOMPARE(properties.Text1->toPlainText(), QString("About 1"));
        clickOn(properties.Command2);
        // Saving afterwards stores the description as it was.
        QCOMPARE(readPlace(kGamesKey, 1).description, QString("About 1"));
    }

    // A category name holding Qt's "modified" mark shows in My Programs' caption as it is stored.
    void categoryCaptionShowsAsStored_data()
    {
        // how picks the path by which My Programs reaches the marked category.
        QTest::addColumn<QString>("how");
        QTest::newRow("chosen in Program Properties") << "Program Properties";
        QTest::newRow("moved to by the wizard") << "wizard";
        QTest::newRow("moved to by the wizard, Program Properties closed") << "wizard alone";
    }
    void categoryCaptionShowsAsStored()
    {
        QFETCH(QString, how);
        // "[*]" is the placeholder Qt replaces in window titles to show the modified state.
        const QString marked = QStringLiteral("To[*]ols");
        // Category 5 holds the marked name.
        test::saveCategory(5, marked);
        fillPlaces(kGamesKey, 2);
        Form3& programs = test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        if (how == "Program Properties") {
            properties.Combo2->setListIndex(properties.Combo2->findData(5));
        } else {
            selectPlace(properties, 0);
            clickOn(properties.Command7);
            Transport& wizard = Forms::get<Transport>();
            QVERIFY(wizardSettled(wizard));
            // In the "wizard alone" row, Command3 closes Program Properties, so the wizard alone
            // moves My Programs.
            if (how == "wizard alone") clickOn(properties.Command3);
            clickOn(wizard.Command1);
            wizard.Combo1->setListIndex(wizard.Combo1->findData(5));
            QVERIFY(wizardSettled(wizard));
            // Bar 0 is place 1 of the marked category, as the message below confirms.
            clickOn(wizard.ChooseBar[0]);
            test::MessageBoxAnswerer answers;
            clickOn(wizard.Command1);
            QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Transport>(); }));
            QCOMPARE(answers.texts(), QStringList{"Program moved to button 1 in " + marked});
        }
        // Program Properties is settled only while it is loaded; the "wizard alone" row has closed
        // it.
        if (Forms::isLoaded<AOPT>()) QVERIFY(settled(properties));
        QVERIFY(test::waitUntil([&] { return !programs.RefreshTimer->armed(); }));

        // The native window title must hold the name with its "[*]" kept, not turned into a
        // modified mark.
        QCOMPARE(programs.windowHandle()->title(), marked);
        QCOMPARE(platform::plainCaption(&programs), marked);
    }

    // One action, one transaction: a lock held a while longer than the store waits makes Delete
    // fail whole, said once, rather than wait a second time and half succeed.
    void deleteUnderAHeldLockWaitsOnce()
    {
        fillPlaces(kGamesKey, 3);
        test::showMyPrograms(kGames, 2);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 1);
        // A second SQLite connection plays another program holding the store.
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(fixture_->storePath()).constData(), &holder),
                 SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once, so the store's writes get "database is
        // locked" until the rollback.
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The store waits about 2 s; the lock goes after 3 s, from another thread, as another
        // program would let it go while this one waits.
        std::thread release([holder] {
            // The lock lasts 3 s, longer than the store's wait of about 2 s stated above, so a
            // second wait would outlast it.
            std::this_thread::sleep_for(std::chrono::seconds(3));
            sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        });
        const auto before = storeEntries(fixture_->storePath());
        // The lock failure is logged; declaring it in advance keeps the log line from failing the
        // test.
        test::expectSkippedStep("cannot write " + fixture_->storePath() + ": database is locked");
        test::MessageBoxAnswerer answers({"Yes"});

        // The click returns after the failed write, while the thread may still be sleeping.
        clickOn(properties.Command5);

        // Joining before closing keeps the connection open until the rollback has run.
        release.join();
        sqlite3_close(holder);
        // One "Error saving!" follows the question, and no key changed.
        QCOMPARE(answers.texts(), (QStringList{kAreYouSure, "Error saving!"}));
        QCOMPARE(changedKeys(before, storeEntries(fixture_->storePath())), QStringList());
    }

private:
    // Quiet when none of the wizard's four timers and My Programs' refresh is armed; waitUntil
    // uses its default time limit here.
    static bool wizardSettled(Transport& wizard)
    {
        return test::waitUntil([&] {
            return !wizard.Timer1->armed() && !wizard.Timer2->armed() && !wizard.Timer3->armed()
                   && !wizard.Timer4->armed() && !Forms::get<Form3>().RefreshTimer->armed();
        });
    }

    // Owned per test: init creates it and cleanup destroys it.
    std::unique_ptr<test::Fixture> fixture_;
};

// QTEST_MAIN supplies main and runs every slot. The moc include is needed because a Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TstProgramProperties)
#include "tst_program_properties.moc"
