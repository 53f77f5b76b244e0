#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/popup_menu.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "test_support.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"
#include "windows/program_properties/aopt.h"
#include "windows/program_properties/transport.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using platform::Forms;

namespace {

const QString kGames = QStringLiteral("Board Games");
const QString kGamesKey = QStringLiteral("BoardGames");
const QString kTools = QStringLiteral("Tools");

// Where a control's point lies in its window, for events sent through the window.
void clickOn(const QWidget* control, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(control->window()->windowHandle(), button, {},
                      control->mapTo(control->window(), control->rect().center()));
}

// Shows My Programs on category `number`, as My Categories does.
Form3& showCategory(int number, const QString& name)
{
    Form3& programs = Forms::get<Form3>();
    programs.setWindowTitle(name);
    programs.ProgramName = MakeCategoryKey(name);
    programs.Label1 = QString::number(number - 1);
    programs.show();
    return programs;
}

// Fills places 1 to `count` of the category with "Program n".
void fillPlaces(const QString& stem, int count)
{
    for (int n = 1; n <= count; ++n) {
        test::savePlace(stem, n,
                        {test::recorderPath() + QStringLiteral(" %1").arg(n),
                         QStringLiteral("Program %1").arg(n), QStringLiteral("About %1").arg(n)});
    }
}

bool idle(const AOPT& properties)
{
    const Form3* programs = Forms::find<Form3>();
    for (const platform::DeferredTask* task :
         {properties.Timer7, properties.Timer4, properties.Timer2, properties.Timer3,
          properties.Timer5, properties.Timer6, properties.CheckToRefresh}) {
        if (task->armed()) return false;
    }
    return !programs || !programs->RefreshTimer->armed();
}

// Waits until every task of the window is done.
bool settled(const AOPT& properties)
{
    return test::waitUntil([&] { return idle(properties); }, 5000);
}

// Clicks the Properties icon of My Programs' function panel.
AOPT& openFromPanel()
{
    Form3& programs = Forms::get<Form3>();
    if (!QTest::qWaitForWindowExposed(&programs)) qWarning("My Programs is not shown");
    clickOn(programs.Icon[7]);
    AOPT& properties = Forms::get<AOPT>();
    settled(properties);
    return properties;
}

QStringList listEntries(const platform::ListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.textAt(i);
    return texts;
}

QStringList storedTitles(const QString& stem)
{
    QStringList titles;
    for (int n = 1; n <= kPlaceCount; ++n) titles << readPlace(stem, n).title;
    return titles;
}

// The store, My Programs' cells and visible places, and Program Properties' list tell the same.
void verifyAgreement(const QString& stem)
{
    const Form3& programs = Forms::get<Form3>();
    for (int i = 0; i < kPlaceCount; ++i) {
        const ProgramSlot stored = readPlace(stem, i + 1);
        QCOMPARE(programs.Title[i]->text(), stored.title);
        QCOMPARE(programs.Path[i], stored.path);
        QCOMPARE(programs.Description[i], stored.description);
        QCOMPARE(programs.Button[i]->isVisibleTo(programs.Picture2), stored.occupied());
    }
    if (const AOPT* properties = Forms::find<AOPT>()) {
        QCOMPARE(listEntries(*properties->Combo1), storedTitles(stem));
    }
}

QString placeTitle(const QString& stem, int number)
{
    return readPlace(stem, number).title;
}

void selectPlace(AOPT& properties, int index)
{
    properties.Combo1->setListIndex(index);
}

}  // namespace

class TstProgramProperties : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        Module1::ClickSoundIndex = -1;
        AOPT::chooseProgramFile = &AOPT::browseForProgram;
        test::saveCategory(1, QStringLiteral("Office"));
        test::saveCategory(2, kGames);
        // Category 3 is free: the numbers have a gap.
        test::saveCategory(4, kTools);
    }
    void cleanup() { fixture_.reset(); }

    // --- Opening ------------------------------------------------------------------------------

    void panelOpensOnTheFirstEmptyPlace_data()
    {
        QTest::addColumn<int>("used");
        QTest::addColumn<int>("landing");
        QTest::newRow("no place used: the first one") << 0 << 0;
        QTest::newRow("three places used") << 3 << 3;
        QTest::newRow("every place used: the last one") << 20 << 19;
    }
    void panelOpensOnTheFirstEmptyPlace()
    {
        QFETCH(int, used);
        QFETCH(int, landing);
        fillPlaces(kGamesKey, used);
        showCategory(2, kGames);

        AOPT& properties = openFromPanel();

        QCOMPARE(properties.Combo2->currentText(), kGames);
        QCOMPARE(properties.selectedCategoryNumber(), 2);
        QCOMPARE(properties.Combo2->count(), 3);
        QCOMPARE(properties.Combo1->listIndex(), landing);
        QCOMPARE(properties.Text2->isEnabled(), true);
        QCOMPARE(properties.Text2->text(), placeTitle(kGamesKey, landing + 1));
        QVERIFY(!Module1::OpenFromPanel);
        verifyAgreement(kGamesKey);
    }

    void noCategoryOpenDisablesEditing()
    {
        Forms::get<Form3>().show();  // Label1 reads -1
        test::MessageBoxAnswerer answers;
        AOPT& properties = openFromPanel();
        QVERIFY(!properties.Combo2->isEnabled());
        QVERIFY(!properties.Command2->isEnabled());
        QVERIFY(properties.Command3->isEnabled());
        QCOMPARE(properties.Combo1->count(), 0);
        QCOMPARE(properties.Combo2->count(), 0);
        clickOn(properties.Picture3[AOPT::kPaste]);
        QVERIFY(test::waitUntil([&] { return !answers.shown().empty(); }));
        QCOMPARE(answers.texts(), QStringList{"You must cut a program first."});
        QVERIFY(!Module1::OpenFromPanel);
    }

    void popupPropertiesOpensOnThatPlace()
    {
        fillPlaces(kGamesKey, 5);
        Form3& programs = showCategory(2, kGames);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        test::choosePopupItem("Properties...");
        clickOn(programs.Title[1], Qt::RightButton);

        AOPT& properties = Forms::get<AOPT>();
        QVERIFY(properties.isVisible());
        QVERIFY(settled(properties));
        QCOMPARE(properties.Combo1->listIndex(), 1);
        QCOMPARE(properties.Text2->text(), QString("Program 2"));
        QCOMPARE(properties.Label1->text(), test::recorderPath() + " 2");
        QCOMPARE(properties.Text1->toPlainText(), QString("About 2"));
        QVERIFY(!Module1::OpenForPopupPlace);
        verifyAgreement(kGamesKey);
    }

    // Shown again while loaded, the popup's place is used, not the window's old selection, and
    // the flag does not linger for the next category choice.
    void popupPropertiesOnALoadedWindow()
    {
        fillPlaces(kGamesKey, 5);
        Form3& programs = showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        QCOMPARE(properties.Combo1->listIndex(), 5);
        programs.show();
        test::choosePopupItem("Properties...");
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        clickOn(programs.Title[3], Qt::RightButton);
        QVERIFY(settled(properties));
        QCOMPARE(properties.Combo1->listIndex(), 3);
        QVERIFY(!Module1::OpenForPopupPlace);

        properties.Combo2->setListIndex(properties.Combo2->findData(4));
        QVERIFY(settled(properties));
        QCOMPARE(programs.windowTitle(), kTools);
        QCOMPARE(programs.ProgramName, kTools);
        verifyAgreement(kTools);
    }

    // --- Save, Delete, Reset ------------------------------------------------------------------

    void saveWritesMyProgramsAndTheStore()
    {
        fillPlaces(kGamesKey, 2);
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        QCOMPARE(properties.Combo1->listIndex(), 2);
        AOPT::chooseProgramFile = [](QWidget*) { return test::recorderPath(); };
        clickOn(properties.Command1);
        properties.Text2->setText("Recorder <b>");
        properties.Text1->setPlainText("Records\nruns");

        clickOn(properties.Command2);

        QCOMPARE(readPlace(kGamesKey, 3),
                 (ProgramSlot{test::recorderPath(), "Recorder <b>", "Records\nruns"}));
        QCOMPARE(properties.Combo1->listIndex(), 2);
        QVERIFY(settled(properties));
        verifyAgreement(kGamesKey);
    }

    void saveWithoutSelectionStoresNothing()
    {
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        properties.Combo1->setListIndex(-1);
        properties.Text2->setText("Nowhere");
        clickOn(properties.Command2);
        QCOMPARE(storedTitles(kGamesKey), QStringList(kPlaceCount));
        QCOMPARE(properties.Combo1->listIndex(), -1);
    }

    void deleteButton_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("titleAfter");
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
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 1);
        properties.Text2->setText("Edited");

        test::MessageBoxAnswerer answers({answer});
        clickOn(properties.Command5);

        QCOMPARE(answers.texts(), QStringList{"Are you sure you want to delete this entry?"});
        QCOMPARE(answers.shown().front().title, QString("Vantor III"));
        QCOMPARE(placeTitle(kGamesKey, 2), titleAfter);
        QVERIFY(settled(properties));
        verifyAgreement(kGamesKey);
        if (answer == QLatin1String("Yes")) {
            // The keys stay, with empty values, as Save stores them.
            const PlaceKeys keys = placeKeys(kGamesKey, 2);
            QCOMPARE(GetSetting(kAppName, kToolbarSection, keys.path, "<missing>"), QString());
        }
    }

    void resetAfterBrowseBringsBackThePlace()
    {
        fillPlaces(kGamesKey, 3);
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        const QString storedPath = properties.Label1->text();
        AOPT::chooseProgramFile = [](QWidget*) { return QStringLiteral("/usr/bin/env"); };
        clickOn(properties.Command1);
        properties.Text2->setText("Changed");
        QCOMPARE(properties.Label1->text(), QString("/usr/bin/env"));

        clickOn(properties.Command6);

        QCOMPARE(properties.Label1->text(), storedPath);
        QCOMPARE(properties.Text2->text(), QString("Program 1"));
        QCOMPARE(properties.Picture1->pixmap().cacheKey(),
                 Forms::get<Form3>().Icon2[0]->pixmap().cacheKey());
        QCOMPARE(placeTitle(kGamesKey, 1), QString("Program 1"));
    }

    void cancelledBrowseKeepsThePath()
    {
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        AOPT::chooseProgramFile = [](QWidget*) { return QString(); };
        properties.Label1->setText("/usr/bin/env");
        clickOn(properties.Command1);
        QCOMPARE(properties.Label1->text(), QString("/usr/bin/env"));
    }

    // --- Cut and Paste ------------------------------------------------------------------------

    void cutAndPaste_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("target");  // -1: no target selected
        QTest::addColumn<QStringList>("titles");
        const QStringList before{"Program 1", "Program 2", "Program 3"};
        QTest::newRow("onto an empty place")
            << 0 << 5 << QStringList{"", "Program 2", "Program 3", "", "", "Program 1"};
        QTest::newRow("onto a used place replaces it")
            << 0 << 2 << QStringList{"", "Program 2", "Program 1"};
        QTest::newRow("onto itself keeps the place") << 1 << 1 << before;
        QTest::newRow("without a target does nothing") << 1 << -1 << before;
    }
    void cutAndPaste()
    {
        QFETCH(int, cut);
        QFETCH(int, target);
        QFETCH(QStringList, titles);
        while (titles.size() < kPlaceCount) titles << QString();
        fillPlaces(kGamesKey, 3);
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        selectPlace(properties, cut);

        clickOn(properties.Picture3[AOPT::kCut]);
        QCOMPARE(properties.Combo1->textAt(cut), QString());
        QCOMPARE(properties.CutIndex, cut);
        QCOMPARE(placeTitle(kGamesKey, cut + 1), QString("Program %1").arg(cut + 1));
        properties.Combo1->setListIndex(target);
        test::MessageBoxAnswerer answers;
        clickOn(properties.Picture3[AOPT::kPaste]);
        QVERIFY(settled(properties));

        QCOMPARE(storedTitles(kGamesKey), titles);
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
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        clickOn(properties.Picture3[AOPT::kCut]);
        selectPlace(properties, 4);
        test::MessageBoxAnswerer answers;
        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store

        clickOn(properties.Picture3[AOPT::kPaste]);

        QCOMPARE(answers.texts(), QStringList{"Error saving!"});
        QCOMPARE(properties.Combo1->textAt(0), QString("Program 1"));
        QCOMPARE(Forms::get<Form3>().Title[4]->text(), QString());
        platform::SettingsStore::useFile(fixture_->storePath());
        QCOMPARE(placeTitle(kGamesKey, 1), QString("Program 1"));
    }

    void choosingACategoryForgetsTheCut()
    {
        fillPlaces(kGamesKey, 2);
        fillPlaces(kTools, 2);
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        clickOn(properties.Picture3[AOPT::kCut]);
        properties.Combo2->setListIndex(properties.Combo2->findData(4));
        QVERIFY(settled(properties));
        selectPlace(properties, 6);

        test::MessageBoxAnswerer answers;
        clickOn(properties.Picture3[AOPT::kPaste]);

        QCOMPARE(answers.texts(), QStringList{"You must cut a program first."});
        QCOMPARE(placeTitle(kTools, 1), QString("Program 1"));
        QCOMPARE(placeTitle(kGamesKey, 1), QString("Program 1"));
        verifyAgreement(kTools);
    }

    void pictureButtonFrames()
    {
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        QLabel* cut = properties.Picture3[AOPT::kCut];
        const QPoint home = cut->pos();
        properties.DrawButtonHover(AOPT::kCut);
        QCOMPARE(properties.Picture2->drawnFrames().size(), std::size_t(1));
        QCOMPARE(properties.Picture2->drawnFrames().front().corner, home - QPoint(4, 5));
        properties.DrawButtonDown(AOPT::kCut);
        QCOMPARE(cut->pos(), home + QPoint(1, 1));
        QCOMPARE(properties.Picture2->drawnFrames().back().look, platform::FrameLook::Sunken);
        properties.DrawButtonUp(AOPT::kCut);
        QCOMPARE(cut->pos(), home);
        QCOMPARE(properties.Picture2->drawnFrames().back().look, platform::FrameLook::Raised);
        properties.DrawButtonHover(kNoHover);
        QVERIFY(properties.Picture2->drawnFrames().empty());
    }

    // --- The popup menu -----------------------------------------------------------------------

    void popupDelete_data()
    {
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
        Form3& programs = showCategory(2, kGames);
        if (propertiesOpen) {
            openFromPanel();
            programs.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        test::MessageBoxAnswerer answers({answer});
        test::choosePopupItem("Delete");

        clickOn(programs.Title[2], Qt::RightButton);
        QVERIFY(test::waitUntil([&] { return !answers.shown().empty(); }));
        test::waitUntil([] { return !Forms::isLoaded<AOPT>() || idle(*Forms::find<AOPT>()); });
        test::turns(20);

        QCOMPARE(answers.texts(), QStringList{"Are you sure you want to delete this entry?"});
        const bool yes = answer == QLatin1String("Yes");
        QCOMPARE(placeTitle(kGamesKey, 3), yes ? QString() : QString("Program 3"));
        QCOMPARE(placeTitle(kGamesKey, 4), QString("Program 4"));
        QCOMPARE(Forms::isLoaded<AOPT>(), propertiesOpen);
        if (propertiesOpen) QVERIFY(Forms::get<AOPT>().isVisible());
        verifyAgreement(kGamesKey);
    }

    void programsMenuItems()
    {
        QStringList captions;
        for (QAction* item : Forms::get<MenuForm>().mnuPrograms->actions()) {
            captions << (item->isSeparator() ? QString("-") : item->text());
            QVERIFY(item->isEnabled());
        }
        QCOMPARE(captions,
                 (QStringList{"Create Shortcut on Desktop", "Delete", "-", "Properties..."}));
    }

    // A title that names a path stays in the desktop folder; the same title twice gets " (2)".
    void popupShortcut()
    {
        const QString desktop = fixture_->home().path() + "/Desktop";
        QFile dirs(fixture_->home().path() + "/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"" + desktop.toUtf8() + "\"\n");
        dirs.close();
        test::savePlace(kGamesKey, 1, {test::recorderPath(), "../../x/Game", {}});
        Form3& programs = showCategory(2, kGames);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        test::MessageBoxAnswerer answers;

        test::choosePopupItem("Create Shortcut on Desktop");
        clickOn(programs.Title[0], Qt::RightButton);
        test::choosePopupItem("Create Shortcut on Desktop");
        clickOn(programs.Title[0], Qt::RightButton);

        QCOMPARE(QDir(desktop).entryList(QDir::Files, QDir::Name | QDir::Reversed),
                 (QStringList{"_._x_Game.desktop", "_._x_Game (2).desktop"}));
        QVERIFY(answers.shown().empty());
    }

    void shortcutToAnUnwritableDesktop()
    {
        QFile blocker(fixture_->home().path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QFile dirs(fixture_->home().path() + "/user-dirs.dirs");
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"" + blocker.fileName().toUtf8() + "/Desktop\"\n");
        dirs.close();
        test::savePlace(kGamesKey, 1, {test::recorderPath(), "Recorder", {}});
        Form3& programs = showCategory(2, kGames);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        test::MessageBoxAnswerer answers;

        test::choosePopupItem("Create Shortcut on Desktop");
        clickOn(programs.Title[0], Qt::RightButton);

        QCOMPARE(answers.texts(),
                 QStringList{"The file STKIT432.dll doen't exist! Windows needs this file to "
                             "create a shortcut on the desktop."});
        QCOMPARE(answers.shown().front().title, QString("Vantor III"));
        QCOMPARE(answers.shown().front().icon, int(QMessageBox::Warning));
    }

    // --- The Transport wizard -----------------------------------------------------------------

    void wizardMoves_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("destinationCategory");  // number
        QTest::addColumn<int>("destination");
        QTest::addColumn<QStringList>("gamesAfter");
        QTest::addColumn<QStringList>("toolsAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("within the category")
            << 0 << 2 << 6 << QStringList{"", "Program 2", "", "", "", "", "Program 1"}
            << QStringList{"Tool 1"} << "Program moved to button 7 in Board Games";
        QTest::newRow("across categories, past the gap")
            << 1 << 4 << 2 << QStringList{"Program 1"} << QStringList{"Tool 1", "", "Program 2"}
            << "Program moved to button 3 in Tools";
        QTest::newRow("onto itself")
            << 1 << 2 << 1 << QStringList{"Program 1", "Program 2"} << QStringList{"Tool 1"}
            << "Program moved to button 2 in Board Games";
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
        test::savePlace(kTools, 1, {"/usr/bin/env", "Tool 1", {}});
        Form3& programs = showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        selectPlace(properties, source);

        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        QCOMPARE(wizard.Combo1->currentText(), kGames);
        QCOMPARE(wizard.OldIndex, QString::number(source));
        QCOMPARE(wizard.Label9->text(), QString("Space %1 in Board Games").arg(source + 1));
        QCOMPARE(wizard.Status[source]->pixmap().cacheKey(), wizard.Image3.cacheKey());
        QCOMPARE(wizard.Status[10]->pixmap().cacheKey(), wizard.Image2.cacheKey());

        clickOn(wizard.Command1);  // Next »
        QCOMPARE(wizard.Step, 2);
        QCOMPARE(wizard.Command1->text(), QString("Finish"));
        QCOMPARE(wizard.Frame1->title(), QString("Destination"));
        wizard.Combo1->setListIndex(wizard.Combo1->findData(destinationCategory));
        QVERIFY(wizardSettled(wizard));
        clickOn(wizard.ChooseBar[destination]);
        test::MessageBoxAnswerer answers;
        clickOn(wizard.Command1);  // Finish

        QCOMPARE(answers.texts(), QStringList{message});
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Transport>(); }));
        QCOMPARE(storedTitles(kGamesKey), gamesAfter);
        QCOMPARE(storedTitles(kTools), toolsAfter);
        // Program Properties and My Programs follow to the destination category.
        QVERIFY(settled(properties));
        const QString destinationName = destinationCategory == 2 ? kGames : kTools;
        QCOMPARE(properties.Combo2->currentText(), destinationName);
        QCOMPARE(programs.windowTitle(), destinationName);
        QCOMPARE(programs.Label1, QString::number(destinationCategory - 1));
        QVERIFY(!Module1::PropertiesFollowMove);
        verifyAgreement(MakeCategoryKey(destinationName));
    }

    void wizardRefusals()
    {
        fillPlaces(kGamesKey, 1);
        showCategory(2, kGames);
        AOPT& properties = openFromPanel();  // lands on the empty place 2
        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        clickOn(wizard.ChooseBar[1]);
        QCOMPARE(wizard.Label7->text(), QString("(Empty)"));
        test::MessageBoxAnswerer answers;

        clickOn(wizard.Command1);
        QCOMPARE(wizard.Step, 1);
        clickOn(wizard.Status[0]);
        clickOn(wizard.Command1);
        QCOMPARE(wizard.Step, 2);
        clickOn(wizard.ChooseBar[3]);  // no category yet: nothing happens
        QCOMPARE(wizard.Label9->text(), QString());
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
        Form3& programs = showCategory(2, kGames);
        AOPT& properties = openFromPanel();
        selectPlace(properties, 0);
        clickOn(properties.Command7);
        Transport& wizard = Forms::get<Transport>();
        QVERIFY(wizardSettled(wizard));
        clickOn(wizard.Command1);
        wizard.Combo1->setListIndex(wizard.Combo1->findData(4));
        QVERIFY(wizardSettled(wizard));

        clickOn(wizard.Command4);

        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Transport>(); }));
        QVERIFY(settled(properties));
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

private:
    static bool wizardSettled(Transport& wizard)
    {
        return test::waitUntil([&] {
            return !wizard.Timer1->armed() && !wizard.Timer2->armed() && !wizard.Timer3->armed()
                   && !wizard.Timer4->armed() && !Forms::get<Form3>().RefreshTimer->armed();
        });
    }

    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstProgramProperties)
#include "tst_program_properties.moc"
