/*
 * Qt Test cases drive the quick-launch bar window (Mini) through its clicks, pointer moves and
 * closing, and check what it shows, how tall it is, and how it works with the My Programs window
 * (Form3) and the link scanner (Links). Each case seeds categories, places and options through the
 * test helpers, then opens the bar with openBar so that its startup timer has finished before
 * anything is read. Side effects are measured as differences: sound and program-start counters are
 * read before and after a click, and message boxes are caught by a MessageBoxAnswerer. Every
 * data-driven case pairs a `_data` function that adds rows with a body that fetches them.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "on_screen.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/plain_text.h"
#include "platform/program_starter.h"
#include "platform/selection_controls.h"
#include "platform/shell_icons.h"
#include "platform/sound_player.h"
#include "pointer.h"
#include "test_support.h"
#include "windows/link_scanner/links.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using platform::Forms;
using platform::FrameLook;

using test::clickOn;
using test::inWindow;
using test::moveOver;

namespace {

// A category label counts as lit when its WindowText colour is gold; black is its resting colour.
const QColor kBlack(0, 0, 0);
const QColor kGold(240, 208, 48);

// The bar as the main menu opens it, once its category names are read and it is on screen.
Mini& openBar()
{
    // The bar and the other windows come from the same Forms registry, so tests reach a single
    // shared instance through Forms::get.
    Mini& bar = Forms::get<Mini>();
    bar.show();
    test::waitUntil([&] { return !bar.Timer7->armed(); });
    // This only warns and the test continues, so a bar that was never exposed shows up in the
    // comparisons that follow.
    if (!QTest::qWaitForWindowExposed(&bar)) qWarning("the bar was never exposed");
    return bar;
}

// Returns the zero-based indices of the visible grid icons; stored place n sits at index n - 1, so
// places 1 and 4 give {0, 3}.
QList<int> shownIcons(const Mini& bar)
{
    QList<int> shown;
    for (int i = 0; i < kPlaceCount; ++i) {
        if (!bar.Picture1[i]->isHidden()) shown << i;
    }
    return shown;
}

// Appends -1 for any label that is neither gold nor black, so an unexpected colour breaks the
// comparison; with only label 2 lit the result is {2}.
QList<int> goldChoices(const Mini& bar)
{
    QList<int> gold;
    for (int j = 0; j < kCategoryCount; ++j) {
        const QColor colour = bar.Choose[j]->palette().color(QPalette::WindowText);
        if (colour == kGold) gold << j;
        if (colour != kGold && colour != kBlack) gold << -1;
    }
    return gold;
}

// Reads the window flag itself rather than the stored option, so tests see what the bar actually
// applied.
bool onTop(const Mini& bar)
{
    return bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

class TstQuickLaunch : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole run, before any per-test fixture exists.
    void initTestCase() { platform::initApplication(*qApp); }
    // Each test gets a new fixture, and cleanup destroys it before the next init builds another.
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    void cleanup() { fixture_.reset(); }

    // Categories saved in slots 1 and 3 fill Choose[0] and Choose[2]; slot 2 was never saved, so
    // Choose[1] is empty.
    void openedBeforeAnyCategory()
    {
        test::saveCategory(1, "Games");
        test::saveCategory(3, "Office Work");
        Mini& bar = openBar();
        QCOMPARE(bar.windowTitle(), QString("Mini Vantor Bar"));
        QCOMPARE(shownIcons(bar), QList<int>{});
        QCOMPARE(bar.width(), 129);
        QCOMPARE(bar.frameGeometry().height(), 151);
        QCOMPARE(bar.OuterHeight(), Mini::kPanelHeight);
        QCOMPARE(bar.CountLabel, QString("10"));
        QCOMPARE(bar.Choose[0]->text(), QString("Games"));
        QCOMPARE(bar.Choose[1]->text(), QString());
        QCOMPARE(bar.Choose[2]->text(), QString("Office Work"));
        // Opening the bar loads My Programs but does not show it.
        QVERIFY(Forms::isLoaded<Form3>());
        QVERIFY(!Forms::isVisible<Form3>());
    }

    // The places are saved under "OfficeWork", the key My Programs is expected to use after
    // "Office Work" is chosen.
    void choosingACategoryReloadsMyProgramsAndTheIcons()
    {
        test::saveCategory(1, "Games");
        test::saveCategory(2, "Office Work");
        test::savePlace("Games", 1, {test::recorderPath(), "Recorder", ""});
        test::savePlace("OfficeWork", 1, {"", "Notes", ""});
        test::savePlace("OfficeWork", 4, {test::recorderPath(), "Recorder Again", ""});
        test::savePlace("OfficeWork", 6, {test::recorderPath(), "", ""});
        Form3& myPrograms = test::showMyPrograms("Games");
        myPrograms.Holder = "Games";
        Mini& bar = openBar();
        QCOMPARE(shownIcons(bar), QList<int>{0});
        QVERIFY(!bar.Picture1[0]->pixmap().isNull());
        // Picture6 unfolds the list first, so the test can then check that choosing a category
        // folds it again and sets Label2 back to "0".
        clickOn(bar.Picture6);
        QCOMPARE(bar.OuterHeight(), Mini::kListHeight);
        QCOMPARE(bar.Label2, QString("1"));
        // Snapshot of the sound counter; the choice must hand over exactly one sound.
        const int sounds = platform::SoundPlayer::handedOver();

        // Choose[1] holds category slot 2, "Office Work".
        clickOn(bar.Choose[1]);

        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        QCOMPARE(bar.OuterHeight(), Mini::kPanelHeight);
        QCOMPARE(bar.Label2, QString("0"));
        QCOMPARE(bar.windowTitle(), QString("Office Work"));
        QCOMPARE(myPrograms.windowTitle(), QString("Office Work"));
        QCOMPARE(myPrograms.Label1, QString("1"));
        // The reload finishes on Timer1, so My Programs' name and the icons are read only after it
        // disarms.
        QVERIFY(test::waitUntil([&] { return !bar.Timer1->armed(); }));
        QCOMPARE(myPrograms.ProgramName, QString("OfficeWork"));
        QCOMPARE(myPrograms.Holder, QString("Games"));  // a choice in the bar leaves it
        QCOMPARE(myPrograms.Label3, QString("no"));
        // Place 1 (Notes, no path) and place 4 are shown; place 6 has a path but no title, so it
        // stays hidden.
        QCOMPARE(shownIcons(bar), (QList<int>{0, 3}));
        // The title without a path shows no icon, not the one place 1 of Games left there.
        QVERIFY(bar.Picture1[0]->pixmap().isNull());
        QCOMPARE(bar.Picture1[3]->pixmap().toImage(),
                 platform::ShellIcons::small(test::recorderPath()).toImage());
        QVERIFY(!bar.Picture1[5]->pixmap().isNull());  // a path without a title: icon, hidden
    }

    // An empty category label gives both windows an empty caption, not the application's name
    // that Qt puts in place of an empty title.
    void emptyCategoryLabelGivesEmptyCaptions()
    {
        test::saveCategory(1, "Games");
        Form3& myPrograms = test::showMyPrograms("Games");
        Mini& bar = openBar();
        QCOMPARE(bar.Choose[1]->text(), QString());
        clickOn(bar.Picture6);

        clickOn(bar.Choose[1]);

        // Each window must report an empty plain caption, while the native title it sets must be
        // non-empty yet blank.
        for (const QWidget* window :
             {static_cast<QWidget*>(&bar), static_cast<QWidget*>(&myPrograms)}) {
            QCOMPARE(platform::plainCaption(window), QString());
            const QString title = window->windowHandle()->title();
            QVERIFY2(!title.isEmpty() && title.trimmed().isEmpty(), qPrintable(title));
        }
        // Label1 reads the same "1" as after a choice with a named category.
        QCOMPARE(myPrograms.Label1, QString("1"));
    }

    // Label2 holds the fold state: "0" means folded and "1" unfolded; any other text makes a
    // Picture6 click change nothing.
    void listButton_data()
    {
        QTest::addColumn<QString>("label2");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("after");
        QTest::newRow("folded unfolds") << "0" << Mini::kListHeight << "1";
        QTest::newRow("unfolded folds") << "1" << Mini::kPanelHeight << "0";
        QTest::newRow("other text does nothing") << "x" << Mini::kPanelHeight << "x";
    }
    void listButton()
    {
        QFETCH(QString, label2);
        QFETCH(int, height);
        QFETCH(QString, after);
        Mini& bar = openBar();
        // Writing Label2 directly puts the bar in each row's state without going through earlier
        // clicks.
        bar.Label2 = label2;
        clickOn(bar.Picture6);
        QCOMPARE(bar.OuterHeight(), height);
        QCOMPARE(bar.Label2, after);
    }

    // The outer heights hold with the frame the window system drew (the offscreen platform's is
    // 4 px high), not with the 24 px of the frame the bar was made for.
    void outerHeightHoldsWithTheFrameDrawn_data()
    {
        QTest::addColumn<QString>("panelOption");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("pixels");
        // The pixel column is the outer frame height; with the list unfolded it grows from 151 to
        // 292.
        QTest::newRow("loaded") << "1" << QStringList{} << 151;
        QTest::newRow("without the function panel") << "0" << QStringList{} << 134;
        QTest::newRow("list unfolded") << "1" << QStringList{"list"} << 292;
        QTest::newRow("list folded again") << "1" << QStringList{"list", "list"} << 151;
        QTest::newRow("category chosen") << "1" << QStringList{"list", "category"} << 151;
        // Choosing a category without the panel still ends at 151, the same as the loaded bar with
        // the panel.
        QTest::newRow("category chosen without the panel") << "0" << QStringList{"category"} << 151;
    }
    void outerHeightHoldsWithTheFrameDrawn()
    {
        QFETCH(QString, panelOption);
        QFETCH(QStringList, clicks);
        QFETCH(int, pixels);
        Options::ShowFunctionPanel.save(panelOption);
        test::saveCategory(1, "Games");
        Mini& bar = openBar();
        // If the drawn frame were 24 px, this test could not tell the two frame heights apart.
        QVERIFY(bar.frameGeometry().height() - bar.height() != 24);
        for (const QString& click : clicks) {
            if (click == "list") clickOn(bar.Picture6);
            // Choose_Click(0) is called directly, choosing category slot 1 without a pointer
            // event.
            if (click == "category") bar.Choose_Click(0);
        }
        QCOMPARE(bar.frameGeometry().height(), pixels);
        // OuterHeight is the frame height times 15; for 151 px that is 2265.
        QCOMPARE(bar.OuterHeight(), pixels * 15);
        QCOMPARE(bar.width(), 129);
    }

    void startFromTheBar_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("message");
        // Index 0 holds place 1 (the recorder); index 1 holds place 2, whose path does not exist.
        QTest::newRow("the first click starts") << 0 << true << "";
        QTest::newRow("missing program: the short message")
            << 1 << false << "The specified program was not found.";
    }
    void startFromTheBar()
    {
        QFETCH(int, place);
        QFETCH(bool, starts);
        QFETCH(QString, message);
        test::savePlace("Tools", 1, {test::recorderPath(), "Recorder", ""});
        test::savePlace("Tools", 2, {"/nowhere/tool", "Tool", ""});
        Form3& myPrograms = Forms::get<Form3>();
        myPrograms.ProgramName = "Tools";
        // Form_Activate loads Tools into My Programs before the bar opens, so the bar shows those
        // places.
        myPrograms.Form_Activate();
        Mini& bar = openBar();
        // Declares the failing start in advance so the fixture accepts it instead of failing the
        // test.
        if (!starts) test::expectFailedStart("/nowhere/tool");
        test::MessageBoxAnswerer answerer;
        const int sounds = platform::SoundPlayer::handedOver();

        clickOn(bar.Picture1[place]);

        // My Programs receives the clicked index in Label7 and starts the program on Timer3, so
        // the results are read after that timer disarms.
        QCOMPARE(myPrograms.Label7, QString::number(place));
        QVERIFY(test::waitUntil([&] { return !myPrograms.Timer3->armed(); }));
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        }
        if (starts) {
            // The recorder writes "ran" into the fixture's home, which proves it actually ran.
            QVERIFY(test::waitUntil(
                [&] { return test::recordedRuns(fixture_->home()) == QStringList{"ran"}; }));
        }
        // Starting from the bar never shows My Programs.
        QVERIFY(!myPrograms.isVisible());
    }

    // Place 3 sits at index 2; a double click must produce one hand-over and one run, and leave
    // the icon where it was.
    void doubleClickStartsOnce()
    {
        test::savePlace("Tools", 3, {test::recorderPath(), "Recorder", ""});
        Form3& myPrograms = Forms::get<Form3>();
        myPrograms.ProgramName = "Tools";
        myPrograms.Form_Activate();
        Mini& bar = openBar();
        const QPoint home = bar.Picture1[2]->pos();
        const int starts = platform::ProgramStarter::handedOver();
        QTest::mouseDClick(bar.windowHandle(), Qt::LeftButton, {},
                           inWindow(bar.Picture1[2], QPoint(8, 8)));
        // Lets pending events run so that a second start, if any, would be counted.
        QVERIFY(test::settle());
        QCOMPARE(platform::ProgramStarter::handedOver(), starts + 1);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
        QCOMPARE(test::recordedRuns(fixture_->home()).size(), 1);
        QCOMPARE(bar.Picture1[2]->pos(), home);
    }

    // Place 7 sits at index 6; pressing shifts the icon by (1, 1) and draws a sunken 25 px frame
    // at its home minus (4, 5).
    void pressAndReleaseDrawTheIcon()
    {
        test::savePlace("Tools", 7, {test::recorderPath(), "Recorder", ""});
        Forms::get<Form3>().ProgramName = "Tools";
        Forms::get<Form3>().Form_Activate();
        Mini& bar = openBar();
        const QPoint home = bar.Picture1[6]->pos();
        const QPoint corner = home - QPoint(4, 5);
        QTest::mousePress(bar.windowHandle(), Qt::LeftButton, {},
                          inWindow(bar.Picture1[6], QPoint(8, 8)));
        QCOMPARE(bar.Picture1[6]->pos(), home + QPoint(1, 1));
        const auto& frames = bar.Picture2->drawnFrames();
        QCOMPARE(frames.back().corner, corner);
        QCOMPARE(frames.back().extent, 25);
        QCOMPARE(frames.back().look, FrameLook::Sunken);
        // Released outside the icon: it comes back raised and nothing starts.
        QTest::mouseRelease(bar.windowHandle(), Qt::LeftButton, {}, QPoint(120, 100));
        QCOMPARE(bar.Picture1[6]->pos(), home);
        QCOMPARE(bar.Picture2->drawnFrames().back().corner, corner);
        QCOMPARE(bar.Picture2->drawnFrames().back().look, FrameLook::Raised);
        QVERIFY(!Forms::get<Form3>().Timer3->armed());
    }

    void pointerFeedback()
    {
        // Category slots 3 and 5 fill Choose[2] and Choose[4]; places 2 and 8 sit at indices 1 and
        // 7.
        test::saveCategory(3, "Office");
        test::saveCategory(5, "Games");
        test::savePlace("Tools", 2, {"", "Two", ""});
        test::savePlace("Tools", 8, {"", "Eight", ""});
        Forms::get<Form3>().ProgramName = "Tools";
        Forms::get<Form3>().Form_Activate();
        Mini& bar = openBar();
        bar.Picture6_Click();  // the list unfolded

        moveOver(bar.Picture1[1], {8, 8});
        QCOMPARE(bar.HoverIndex(), 1);
        QCOMPARE(bar.Label4->text(), QString("Two"));
        moveOver(bar.Picture1[7], {8, 8});
        QCOMPARE(bar.HoverIndex(), 7);
        QCOMPARE(bar.Label4->text(), QString("Eight"));
        const auto& frames = bar.Picture2->drawnFrames();
        // Moving from icon 1 to icon 7 leaves a single frame, so the previous hover frame is
        // replaced rather than added.
        QCOMPARE(int(frames.size()), 1);
        QCOMPARE(frames[0].corner, bar.Picture1[7]->pos() - QPoint(4, 5));
        QCOMPARE(frames[0].extent, 25);
        QCOMPARE(frames[0].look, FrameLook::Raised);
        QCOMPARE(QPoint(bar.HoverLeft(), bar.HoverTop()), frames[0].corner);

        // HoverIndex reads 100 over the grid background or the window, and the frame list is then
        // empty.
        moveOver(bar.Picture2, {2, 2});  // the grid's background
        QCOMPARE(bar.HoverIndex(), 100);
        QVERIFY(bar.Picture2->drawnFrames().empty());
        QCOMPARE(bar.Label4->text(), QString("Eight"));  // the title line stays

        // Only the hovered category label turns gold; the previous one goes back to black.
        moveOver(bar.Choose[2], {48, 8});
        QCOMPARE(goldChoices(bar), QList<int>{2});
        moveOver(bar.Choose[4], {48, 8});
        QCOMPARE(goldChoices(bar), QList<int>{4});
        moveOver(bar.Picture1[1], {8, 8});
        QCOMPARE(goldChoices(bar), QList<int>{4});  // the grid leaves the labels
        moveOver(&bar, {120, 200});                 // the window's background
        QCOMPARE(goldChoices(bar), QList<int>{});
        QCOMPARE(bar.HoverIndex(), 100);
    }

    // Only "0" hides the panel; an empty option (nothing saved), "1" or non-numeric text all keep
    // the panel and no periodic reload.
    void functionPanelOption_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("periodic");
        QTest::newRow("not stored: panel") << "" << false;
        QTest::newRow("1: panel") << "1" << false;
        QTest::newRow("0: grid only, reloads every 2 s") << "0" << true;
        QTest::newRow("text that is not a number reads as 1") << "lots" << false;
    }
    void functionPanelOption()
    {
        QFETCH(QString, stored);
        QFETCH(bool, periodic);
        if (!stored.isEmpty()) Options::ShowFunctionPanel.save(stored);
        test::savePlace("Games", 1, {"", "Chess", ""});
        test::savePlace("Office", 2, {"", "Letters", ""});
        Form3& myPrograms = test::showMyPrograms("Games");
        Mini& bar = openBar();
        QCOMPARE(shownIcons(bar), QList<int>{0});
        QCOMPARE(bar.Timer3->armed(), periodic);
        // The 2000 ms interval is checked even in the rows where Timer3 is not armed.
        QCOMPARE(bar.Timer3->interval(), 2000);
        QCOMPARE(bar.OuterHeight(), periodic ? Mini::kGridHeight : Mini::kPanelHeight);
        if (!periodic) return;

        // The 3000 ms wait covers more than one 2 s period, so the bar must have reloaded Office
        // by itself and kept Timer3 armed.
        myPrograms.RequestReload("Office");  // My Programs moves on, as another window asks

        QVERIFY(test::waitUntil([&] { return shownIcons(bar) == QList<int>{1}; }, 3000));
        QVERIFY(bar.Timer3->armed());
    }

    void toolbarOnTop_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("top");
        // Only "0" and "2" give an ordinary window; an empty option, "1" and non-numeric text keep
        // the bar on top.
        QTest::newRow("not stored: on top") << "" << true;
        QTest::newRow("1: on top") << "1" << true;
        QTest::newRow("0: an ordinary window") << "0" << false;
        QTest::newRow("2: an ordinary window") << "2" << false;
        QTest::newRow("text that is not a number reads as 1") << "yes" << true;
    }
    void toolbarOnTop()
    {
        QFETCH(QString, stored);
        QFETCH(bool, top);
        if (!stored.isEmpty()) Options::ToolbarOnTop.save(stored);
        Mini& bar = openBar();
        QCOMPARE(onTop(bar), top);
        QVERIFY(bar.isVisible());

        // The change takes effect at the next activation, and only towards the top.
        Options::ToolbarOnTop.save(top ? "0" : "1");
        // Showing My Programs and then showing the bar again is the activation that reapplies the
        // option; in both rows the bar must end up on top.
        test::showMyPrograms("Games");
        bar.show();
        QVERIFY(onTop(bar));
        QVERIFY(bar.isVisible());
    }

    void closing_data()
    {
        QTest::addColumn<bool>("myProgramsShown");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<bool>("ended");
        // Closing by the user ends the program only when no other window is on screen; unloading
        // by code never does.
        QTest::newRow("another window on screen: only the bar goes") << true << false << false;
        QTest::newRow("nothing else on screen: the program ends") << false << false << true;
        QTest::newRow("unloaded by code: only the bar goes") << false << true << false;
    }
    void closing()
    {
        QFETCH(bool, myProgramsShown);
        QFETCH(bool, byCode);
        QFETCH(bool, ended);
        if (myProgramsShown) test::showMyPrograms("Games");
        Mini& bar = openBar();
        // Makes sure My Programs is loaded in every row, so the test can check whether it
        // survives.
        Forms::get<Form3>();  // loaded, hidden or not
        test::MessageBoxAnswerer answerer;
        if (byCode) {
            bar.unload();
        } else {
            bar.close();
        }
        QVERIFY(!Forms::isLoaded<Mini>());
        QCOMPARE(fixture_->processEnded(), ended);
        QCOMPARE(Forms::isLoaded<Form3>(), !ended);
        // Neither kind of closing may ask for confirmation or set ExitConfirmed.
        QCOMPARE(answerer.shown().size(), size_t(0));
        QVERIFY(!Module1::ExitConfirmed);
    }

    // The bar and the scanner both borrow My Programs as their loader: each reload answers one of
    // them, and both finish with the category they asked for.
    void categoryChangedWhileAScanRuns_data()
    {
        // How many categories the scan has reached before the bar's choice is made.
        QTest::addColumn<int>("scanStepsFirst");
        QTest::newRow("chosen in the same turn as Start") << 0;
        QTest::newRow("chosen while the second category is scanned") << 2;
        QTest::newRow("chosen near the end of the scan") << 9;
    }
    void categoryChangedWhileAScanRuns()
    {
        QFETCH(int, scanStepsFirst);
        // Category n gets place n with a path under /nowhere, so a full scan lists exactly one
        // broken place per category.
        for (int n = 1; n <= kCategoryCount; ++n) {
            const QString name = QStringLiteral("Shelf %1").arg(n);
            test::saveCategory(n, name);
            test::savePlace(MakeCategoryKey(name), n, {"/nowhere/" + name, name + " gone", ""});
        }
        // Place 20 of Shelf 7 has no path, so the scan does not list it, but the bar shows it.
        test::savePlace("Shelf7", 20, {"", "Seventh", ""});
        Form3& myPrograms = test::showMyPrograms("Shelf 1");
        Mini& bar = openBar();
        Links& links = Forms::get<Links>();
        links.show();
        QVERIFY(test::waitUntil([&] { return !links.Timer4->armed(); }));

        links.Command1->click();
        // In the row that chooses at step 0, the wait ends at once, so the choice happens in the
        // same turn as Start.
        QVERIFY(test::waitUntil(
            [&] { return links.Label2->text().startsWith("Scanning in") || scanStepsFirst == 0; }));
        // Advances one event turn at a time until the scan reaches the row's category or finishes.
        while (links.ScanCategory < scanStepsFirst && links.Label2->text() != "Done.") {
            test::turns(1);
        }
        // Choose_Click(6) picks category slot 7, "Shelf 7", in the middle of the scan.
        bar.Choose_Click(6);

        QVERIFY(test::waitUntil([&] { return links.Label2->text() == "Done."; }));
        QVERIFY(test::waitUntil([&] { return !bar.Timer1->armed(); }));
        QStringList everyBrokenPlace;
        for (int n = 1; n <= kCategoryCount; ++n)
            everyBrokenPlace << QString("Shelf %1 gone").arg(n);
        QStringList listed;
        for (int i = 0; i < links.List1->count(); ++i) listed << links.List1->textAt(i);
        // Every broken place is listed in category order, so the bar's reload made the scan skip
        // no category.
        QCOMPARE(listed, everyBrokenPlace);
        // The bar shows Shelf 7 (places 7 and 20), whatever the scan loaded around its choice.
        QCOMPARE(shownIcons(bar), (QList<int>{6, 19}));
        QCOMPARE(bar.windowTitle(), QString("Shelf 7"));
        QVERIFY(test::waitUntil([&] { return !myPrograms.RefreshTimer->armed(); }));
        QCOMPARE(myPrograms.ProgramName, QString("Shelf1"));  // the scan switched it back last
    }

private:
    // Rebuilt in init and reset in cleanup; tests read its home directory and whether the process
    // ended.
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstQuickLaunch)
#include "tst_quick_launch.moc"
