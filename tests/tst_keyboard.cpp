/*
 * Drives the program's windows from the keyboard with Qt Test and checks the focus, frames,
 * colours, texts and what gets started or opened. init saves into a fresh fixture the categories
 * and places that saveTools lays out. Most tests open My Programs on "Tools" through showTools and
 * then send keys with press. press hands each key to whichever widget holds the focus at that
 * moment, so a key that moves the focus steers the next one. Results come from the forms' members
 * and from the ProgramStarter and SoundPlayer counters, taken before and after the keys. They also
 * come from the runs the recorder program writes into the fixture's home, and from message boxes
 * that MessageBoxAnswerer catches and answers.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "on_screen.h"
#include "platform/hidden_list.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/program_starter.h"
#include "platform/selection_controls.h"
#include "platform/sound_player.h"
#include "test_support.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/about.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/aopt.h"
#include "windows/program_properties/transport.h"
#include "windows/quick_launch/mini.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using platform::Forms;
using platform::FrameLook;

namespace {

// kHoverTitle is the title colour of a hovered or focused place; kGold is the colour of the marked
// name in a category list.
const QColor kHoverTitle(0, 0, 122);
const QColor kGold(240, 208, 48);

// The places of the category "Tools", by index (five to a row):
//   row 0:  0 Alpha    1 Beta     .          3 Bravo    .
//   row 1:  .          6 Gamma    .          .          .
//   row 2:  .          11 Delta   .          .          .
//   row 3:  .          .          .          .          19 Omega
void saveTools()
{
    // Each place runs the recorder with its title as argument, which is how recordedRuns later
    // reads "ran [Bravo]" and the like.
    const QString recorder = test::recorderPath();
    test::saveCategory(1, "Games");
    test::saveCategory(3, "Tools");
    test::saveCategory(6, "Office");
    for (const auto& [index, title] : std::initializer_list<std::pair<int, QString>>{
             {0, "Alpha"}, {1, "Beta"}, {3, "Bravo"}, {6, "Gamma"}, {11, "Delta"}, {19, "Omega"}}) {
        // Places are saved one-based, so the zero-based index in the table is the index of Title
        // and Button; Omega, saved as 20, shows at Title[19].
        test::savePlace("Tools", index + 1, {recorder + " " + title, title, title + " does it"});
    }
    // "Office" gets a single place, number 5, so it shows at Title[4]; the page-key tests land on
    // it.
    test::savePlace("Office", 5, {"", "Letters", ""});
}

// My Programs on "Tools", as My Categories opens it, with the keyboard in its places.
Form3& showTools()
{
    // 3 is the category number of "Tools". Failing to become active only warns; the focus on
    // Picture2, the places panel, is set either way, so the first keys reach the places.
    Form3& form = test::showMyPrograms("Tools", 3);
    if (!QTest::qWaitForWindowActive(&form)) qWarning("My Programs did not become active");
    form.Picture2->setFocus(Qt::ActiveWindowFocusReason);
    return form;
}

// Presses the keys through the window, as the keyboard does: names of keys, or text to type.
void press(QWidget& window, const QString& keys)
{
    // Any word not in this table and not "Shift+F10" is typed as text, so "bb" types b twice.
    static const QHash<QString, Qt::Key> named = {
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},       {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},     {"Home", Qt::Key_Home},         {"End", Qt::Key_End},
        {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},       {"Space", Qt::Key_Space},
        {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}, {"Escape", Qt::Key_Escape},
        {"Tab", Qt::Key_Tab},       {"Backtab", Qt::Key_Backtab},   {"Menu", Qt::Key_Menu}};
    for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) {
        // The target is looked up again for each key, since Tab or a key that opens a window moves
        // the focus; with nothing focused the window itself gets the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        if (key == "Shift+F10") {
            QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
        } else if (named.contains(key)) {
            QTest::keyClick(target, named[key]);
        } else {
            QTest::keyClicks(target, key);
        }
    }
}

}  // namespace

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        saveTools();
    }
    void cleanup() { fixture_.reset(); }

    // Before the keys: the pointer rests on place `from` (-1: nowhere).
    void placeKeys_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("keys");
        // focus is the place expected to hold the hover afterwards (-1: none); started is the
        // title expected to have run (empty: nothing started).
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("started");
        QTest::newRow("first arrow shows the focus on the first place") << -1 << "Down" << 0 << "";
        QTest::newRow("arrows start where the pointer is") << 1 << "Right" << 3 << "";
        QTest::newRow("right skips free places") << 0 << "Right Right" << 3 << "";
        QTest::newRow("left at the first place stays") << 0 << "Left" << 0 << "";
        QTest::newRow("right at the last place stays") << 19 << "Right" << 19 << "";
        QTest::newRow("down keeps the column") << 1 << "Down Down" << 11 << "";
        // Bravo (3) stands in column 3; row 1 has only Gamma, in column 1, so Down lands there.
        QTest::newRow("down to the nearest column") << 3 << "Down" << 6 << "";
        QTest::newRow("up skips an empty row") << 19 << "Up" << 11 << "";
        QTest::newRow("down from the last row stays") << 19 << "Down" << 19 << "";
        QTest::newRow("home and end") << 6 << "End" << 19 << "";
        QTest::newRow("home") << 6 << "Home" << 0 << "";
        QTest::newRow("a letter finds the next title") << 0 << "b" << 1 << "";
        // From Alpha, the first b finds Beta (1); the second goes on to the next title with b,
        // Bravo (3).
        QTest::newRow("the same letter again goes on") << 0 << "bb" << 3 << "";
        QTest::newRow("letters in a row narrow the search") << 0 << "br" << 3 << "";
        // From Delta (11), no later title starts with a, so the search goes round to Alpha (0).
        QTest::newRow("the search wraps round") << 11 << "a" << 0 << "";
        QTest::newRow("upper case finds lower case") << 0 << "G" << 6 << "";
        QTest::newRow("no title with the letter: focus stays") << 1 << "z" << 1 << "";
        QTest::newRow("Return starts the focused program") << 3 << "Return" << 3 << "Bravo";
        QTest::newRow("Enter starts the focused program") << 6 << "Enter" << 6 << "Gamma";
        QTest::newRow("Space starts the focused program") << 0 << "Space" << 0 << "Alpha";
        QTest::newRow("keys alone: find and start") << -1 << "d Return" << 11 << "Delta";
        QTest::newRow("Return with no focus starts nothing") << -1 << "Return" << -1 << "";
    }
    void placeKeys()
    {
        QFETCH(int, from);
        QFETCH(QString, keys);
        QFETCH(int, focus);
        QFETCH(QString, started);
        Form3& form = showTools();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (from >= 0) {
            // The pointer goes elsewhere first, so the second move is a real change onto the title
            // and the window sees a hover; the comparison then confirms it.
            QTest::mouseMove(form.windowHandle(), QPoint(640, 350));
            QTest::mouseMove(form.windowHandle(),
                             form.Title[from]->mapTo(&form, form.Title[from]->rect().center()));
            QCOMPARE(form.HoverIndex(), from);
        }
        // The counters are cumulative; reading them now lets the checks below count only what
        // these keys hand over.
        const int sounds = platform::SoundPlayer::handedOver();
        const int starts = platform::ProgramStarter::handedOver();

        press(form, keys);

        QCOMPARE(form.HoverIndex(), focus < 0 ? platform::kNoHover : focus);
        if (focus >= 0) {
            // The focus looks as the pointer's hover: one raised frame, a blue title, its texts.
            const auto& frames = form.Picture2->drawnFrames();
            QCOMPARE(int(frames.size()), 1);
            // Exactly one frame is drawn, at a fixed offset from the focused place's button.
            QCOMPARE(frames[0].corner, form.Button[focus]->pos() - QPoint(4, 5));
            QCOMPARE(frames[0].look, FrameLook::Raised);
            QCOMPARE(form.Title[focus]->palette().color(QPalette::WindowText), kHoverTitle);
            QCOMPARE(form.ProgramTitle->text(), form.Title[focus]->text());
            QCOMPARE(form.Program->text(), form.Title[focus]->text() + " does it");
        }
        if (started.isEmpty()) {
            // With nothing to start, settle lets deferred work run before the counters are checked
            // unchanged; otherwise the recorder's run is awaited and exactly one sound must have
            // been handed over with it.
            QVERIFY(test::settle());
            QCOMPARE(platform::ProgramStarter::handedOver(), starts);
            QCOMPARE(platform::SoundPlayer::handedOver(), sounds);
        } else {
            QVERIFY(test::waitUntil([&] {
                return test::recordedRuns(fixture_->home()) == QStringList{"ran [" + started + "]"};
            }));
            QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        }
        QVERIFY(!form.Click);  // the keys leave the mouse's swallowed first click alone
    }

    void startFailureIsReportedAsForAClick()
    {
        // Place 1 is overwritten with a path that does not exist; expectFailedStart is told of
        // that path before the keys, and Home Return then starts Alpha.
        test::savePlace("Tools", 1, {"/nowhere/alpha", "Alpha", ""});
        Form3& form = showTools();
        test::expectFailedStart("/nowhere/alpha");
        test::MessageBoxAnswerer answerer;
        press(form, "Home Return");
        QCOMPARE(answerer.texts(),
                 QStringList{"The program Alpha in the location /nowhere/alpha was not found, you "
                             "should check to see if this program still exists."});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
    }

    // "Tools" is category 3; the named ones are 1 "Games", 3 "Tools" and 6 "Office".
    void pageKeysSwitchTheCategory_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("caption");
        // label1 is the category's zero-based number as text: Office, category 6, gives "5", and
        // Games, category 1, gives "0".
        QTest::addColumn<QString>("label1");
        QTest::newRow("Page Down: the next named category") << "PageDown"
                                                            << "Office"
                                                            << "5";
        QTest::newRow("Page Up: the previous one") << "PageUp"
                                                   << "Games"
                                                   << "0";
        // From Tools, the first Page Down reaches Office; the second goes round past the end to
        // Games.
        QTest::newRow("Page Down round the end") << "PageDown PageDown"
                                                 << "Games"
                                                 << "0";
        QTest::newRow("Page Up round the start") << "PageUp PageUp"
                                                 << "Office"
                                                 << "5";
    }
    void pageKeysSwitchTheCategory()
    {
        QFETCH(QString, keys);
        QFETCH(QString, caption);
        QFETCH(QString, label1);
        Form3& form = showTools();
        // End first puts the focus on place 19, so the check below shows the page key moves it to
        // the new category's first place.
        press(form, "End");
        const int sounds = platform::SoundPlayer::handedOver();

        press(form, keys);

        QCOMPARE(form.windowTitle(), caption);
        QCOMPARE(form.Label1, label1);
        QCOMPARE(form.ProgramName, MakeCategoryKey(caption));
        // One sound for each page key: "PageDown PageDown" has one space and so expects two
        // sounds.
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + keys.count(' ') + 1);
        // The focus goes to the new category's first place (none when it has none).
        const int first = caption == "Office" ? 4 : -1;
        QCOMPARE(form.HoverIndex(), first < 0 ? platform::kNoHover : first);
        if (first >= 0) QCOMPARE(form.Title[first]->text(), QString("Letters"));
        QCOMPARE(int(form.Picture2->drawnFrames().size()), first < 0 ? 0 : 1);
    }

    void escapeClosesAsTheCloseBox_data()
    {
        QTest::addColumn<bool>("barOpen");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        // answer is what the answerer gives the exit question; asked says whether that question is
        // expected at all.
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("ended");
        QTest::newRow("asks to exit; No keeps the window")
            << false << "No" << true << true << false;
        QTest::newRow("asks to exit; Yes ends the program")
            << false << "Yes" << true << false << true;
        QTest::newRow("quick launch bar open: hides") << true << "" << false << false << false;
    }
    void escapeClosesAsTheCloseBox()
    {
        QFETCH(bool, barOpen);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, visible);
        QFETCH(bool, ended);
        Form3& form = showTools();
        if (barOpen) {
            // Showing the bar and then My Programs again, with the focus back on the places, lets
            // Escape reach the places with the bar open.
            Forms::get<Mini>().show();
            form.show();
            form.Picture2->setFocus();
        }
        test::MessageBoxAnswerer answerer({answer});
        press(form, "Escape");
        QCOMPARE(answerer.texts(),
                 asked ? QStringList{"Do you really want to exit Vantor III?"} : QStringList{});
        QCOMPARE(Forms::isVisible<Form3>(), visible);
        // processEnded tells whether the program went on to end after the keys.
        QCOMPARE(fixture_->processEnded(), ended);
    }

    // Tab walks the window as it is laid out: places, function icons, category chooser.
    void tabOrderFollowsTheLayout()
    {
        Form3& form = showTools();
        press(form, "Tab");
        QCOMPARE(QApplication::focusWidget(), form.Picture4);
        // Focus on the function icons frames icon 3 and shows its name; the arrows then move the
        // frame from icon to icon.
        QCOMPARE(form.Picture4->fixedFrameLook(3), FrameLook::Raised);
        QCOMPARE(form.ProgramTitle->text(), QString("Quick Launch Bar"));
        press(form, "Right Down");
        QCOMPARE(form.Picture4->fixedFrameLook(3), FrameLook::Flat);
        QCOMPARE(form.Picture4->fixedFrameLook(7), FrameLook::Raised);
        QCOMPARE(form.ProgramTitle->text(), QString("Properties"));

        press(form, "Tab");
        QCOMPARE(QApplication::focusWidget(), form.Picture3);
        QCOMPARE(form.Choose[0]->palette().color(QPalette::WindowText), kGold);
        press(form, "Down");  // category 2 has no name
        QCOMPARE(form.Choose[2]->palette().color(QPalette::WindowText), kGold);
        QCOMPARE(form.Choose[0]->palette().color(QPalette::WindowText), QColor(Qt::black));

        // Tab from the chooser goes round to the places and focuses place 0; Backtab goes back to
        // the chooser.
        press(form, "Tab");
        QCOMPARE(QApplication::focusWidget(), form.Picture2);
        QCOMPARE(form.HoverIndex(), 0);
        press(form, "Backtab");
        QCOMPARE(QApplication::focusWidget(), form.Picture3);
    }

    void enterOnTheChooserOpensTheCategory()
    {
        Form3& form = showTools();
        // The first Tab goes to the icons and the second to the chooser on Games; Down goes to
        // Tools, and Down again to Office, which Return opens.
        press(form, "Tab Tab Down Down Return");
        QCOMPARE(form.windowTitle(), QString("Office"));
        QCOMPARE(form.Label1, QString("5"));
        QCOMPARE(form.Title[4]->text(), QString("Letters"));
    }

    void enterOnAFunctionIconClicksIt()
    {
        test::MessageBoxAnswerer answerer;
        Form3& form = showTools();
        // The frame must be flat again on icon 8 after the click, even though My Programs is
        // hidden.
        press(form, "Tab End Return");  // My Categories
        QVERIFY(Forms::isVisible<Form2>());
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Picture4->fixedFrameLook(8), FrameLook::Flat);
    }

    // Leaving a panel with Tab takes away the frame or colour it showed.
    void tabClearsTheMarksLeftBehind()
    {
        Form3& form = showTools();
        // Right focuses place 0, and Tab then leaves the places with no hover, no frame and a
        // black title.
        press(form, "Right Tab");
        QCOMPARE(int(form.HoverIndex()), int(platform::kNoHover));
        QVERIFY(form.Picture2->drawnFrames().empty());
        QCOMPARE(form.Title[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
        press(form, "Tab");
        for (int k = Form3::kFirstIcon; k <= Form3::kLastIcon; ++k) {
            QCOMPARE(form.Picture4->fixedFrameLook(k), FrameLook::Flat);
        }
        press(form, "Tab");
        for (QLabel* choice : form.Choose) {
            QCOMPARE(choice->palette().color(QPalette::WindowText), QColor(Qt::black));
        }
    }

    void menuKeyOpensThePlacePopup_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("place");
        // place is the place whose popup should act (-1: no popup). From no focus, the first Right
        // shows place 0 and the second moves to 1.
        QTest::newRow("Menu key") << "Right Right Menu" << 1;
        QTest::newRow("Shift+F10") << "End Shift+F10" << 19;
        QTest::newRow("no place framed: no menu") << "Menu" << -1;
    }
    void menuKeyOpensThePlacePopup()
    {
        QFETCH(QString, keys);
        QFETCH(int, place);
        Form3& form = showTools();
        // The popup choice is arranged before the keys, so the Properties window opening shows
        // that the popup acted, and PopupIndex which place it was for.
        test::choosePopupItem("Properties...");

        press(form, keys);

        // With no place framed the wait times out after 500 ms, which "|| place < 0" lets pass;
        // the exact comparison follows.
        QVERIFY(test::waitUntil([&] { return Forms::isVisible<AOPT>() == (place >= 0); }, 500)
                || place < 0);
        QCOMPARE(Forms::isVisible<AOPT>(), place >= 0);
        if (place >= 0) QCOMPARE(int(Module1::PopupIndex), place);
        QVERIFY(!QApplication::activePopupWidget() || place < 0);
        // A popup left open would take the next row's keys, so it is closed here.
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
    }

    // The main menu's six boxes in the order they stand; Enter clicks as a click on the label.
    void mainMenuKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("framed");
        QTest::addColumn<QString>("info");
        // framed is the box expected to be raised (-1: none, when a window opened); Tab and the
        // arrows go different ways through the boxes.
        QTest::addColumn<QString>("opened");
        QTest::newRow("Tab frames the first button") << "Tab" << 0 << "My Categories"
                                                     << "";
        QTest::newRow("Down goes as the buttons stand") << "Tab Down" << 2 << "Edit Categories"
                                                        << "";
        QTest::newRow("Tab goes on to the icons") << "Tab Tab Tab Tab" << 3 << "Quick Launch Bar"
                                                  << "";
        QTest::newRow("Shift+Tab goes round to the last") << "Tab Backtab" << 5 << "Exit Button"
                                                          << "";
        QTest::newRow("Right on the last stays") << "End Right" << 5 << "Exit Button"
                                                 << "";
        QTest::newRow("Enter on About opens it") << "End Up Return" << -1 << "About Box"
                                                 << "About";
        QTest::newRow("Enter on My Categories opens it") << "Home Return" << -1 << "My Categories"
                                                         << "Form2";
    }
    void mainMenuKeys()
    {
        QFETCH(QString, keys);
        QFETCH(int, framed);
        QFETCH(QString, info);
        QFETCH(QString, opened);
        Options::FirstTime.save("False");
        Form1& menu = Forms::get<Form1>();
        menu.show();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        menu.setFocus(Qt::ActiveWindowFocusReason);

        press(menu, keys);

        for (int box = 0; box < 6; ++box) {
            // Exactly the expected box is raised and no other; with -1, none may be.
            QCOMPARE(menu.frameLook(box) == FrameLook::Raised, box == framed);
        }
        QCOMPARE(menu.ProgramTitle->text(), info);
        QCOMPARE(Forms::isVisible<About>(), opened == "About");
        QCOMPARE(Forms::isVisible<Form2>(), opened == "Form2");
    }

    void quickLaunchBarKeys()
    {
        showTools();
        Mini& bar = Forms::get<Mini>();
        bar.show();
        // My Programs may take the activation back as it finishes showing: the bar asks again.
        if (!QTest::qWaitForWindowActive(&bar, 1000)) bar.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&bar));
        test::turns(12);
        bar.Picture2->setFocus(Qt::ActiveWindowFocusReason);

        // The arrows skip the free place 2, so the third Right lands on Bravo (3).
        press(bar, "Right Right Right");  // the first arrow shows the frame on the first icon
        QCOMPARE(int(bar.HoverIndex()), 3);
        QCOMPARE(bar.Label4->text(), QString("Bravo"));
        press(bar, "Return");
        QVERIFY(test::waitUntil(
            [&] { return test::recordedRuns(fixture_->home()) == QStringList{"ran [Bravo]"}; }));

        press(bar, "Tab");  // the list button
        QCOMPARE(int(bar.HoverIndex()), int(platform::kNoHover));
        QCOMPARE(QApplication::focusWidget(), bar.Picture6);
        // Return unfolds the list and Down marks its first name; Down and Return then choose
        // Tools.
        press(bar, "Return Down");  // unfolds; the first name
        QCOMPARE(bar.Label2, QString("1"));
        QCOMPARE(bar.Choose[0]->palette().color(QPalette::WindowText), kGold);
        press(bar, "Down Return");
        QCOMPARE(bar.windowTitle(), QString("Tools"));
        QCOMPARE(bar.Label2, QString("0"));
    }

    void escapeClosesProgramPropertiesAsItsCloseBox_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("close box") << false;
        QTest::newRow("Escape") << true;
    }
    void escapeClosesProgramPropertiesAsItsCloseBox()
    {
        QFETCH(bool, byKey);
        Form3& form = showTools();
        AOPT& properties = Forms::get<AOPT>();
        properties.show();
        QVERIFY(QTest::qWaitForWindowActive(&properties));
        // Both ways of closing must unload the Properties window and leave My Programs showing.
        test::turns(12);

        if (byKey) {
            // Escape is sent straight to the focused widget, as press would send it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            properties.close();
        }

        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<AOPT>(); }));
        QVERIFY(form.isVisible());
    }

    void cutAndPasteTakeTheKeyboard()
    {
        showTools();
        AOPT& properties = Forms::get<AOPT>();
        properties.show();
        QVERIFY(QTest::qWaitForWindowActive(&properties));
        properties.Command7->setFocus(Qt::ActiveWindowFocusReason);
        // Tab from Command7 reaches the cut and paste panel and focuses Cut; Down moves on to
        // Paste, and leaving with Tab clears the hover.
        press(properties, "Tab");
        QCOMPARE(QApplication::focusWidget(), properties.Picture2);
        QCOMPARE(int(properties.HoverIndex()), AOPT::kCut);
        press(properties, "Down");
        QCOMPARE(int(properties.HoverIndex()), AOPT::kPaste);
        press(properties, "Tab");
        QCOMPARE(int(properties.HoverIndex()), int(platform::kNoHover));
    }

    void wizardPlaceGridTakesTheKeyboard()
    {
        Form3& form = showTools();
        Transport& wizard = Forms::get<Transport>();
        wizard.show();
        QVERIFY(QTest::qWaitForWindowActive(&wizard));
        // Three entries, one for each named category saved by saveTools.
        QVERIFY(test::waitUntil([&] { return wizard.Combo1->count() == 3; }));
        wizard.Combo1->setListIndex(wizard.Combo1->findText("Tools"));
        QVERIFY(test::waitUntil([&] { return wizard.List1->count() == kPlaceCount; }));
        wizard.Combo1->setFocus(Qt::TabFocusReason);

        press(wizard, "Tab");
        QCOMPARE(QApplication::focusWidget(), wizard.PlaceGrid);
        press(wizard, "Right Right Right");
        // The third Right skips the free place 2 and lands on place 3; the wizard names it as
        // space 4, counting from one.
        QCOMPARE(wizard.List1->listIndex(), 3);
        QCOMPARE(wizard.Label7->text(), QString("Bravo"));
        QCOMPARE(wizard.Label9->text(), QString("Space 4 in Tools"));
        // form is kept only so My Programs is open under the wizard.
        Q_UNUSED(form);
    }

    void aboutLinksTakeTheKeyboard()
    {
        About& about = Forms::get<About>();
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        about.Command2->setFocus(Qt::ActiveWindowFocusReason);
        press(about, "Tab");
        QCOMPARE(QApplication::focusWidget(), about.Label4);
        // A focused link shows a frame, and moving on takes it away; Escape must then unload the
        // About window.
        QVERIFY(about.Label4->frameShape() != QFrame::NoFrame);
        press(about, "Tab");
        QCOMPARE(QApplication::focusWidget(), about.Label5);
        QCOMPARE(about.Label4->frameShape(), QFrame::NoFrame);
        press(about, "Escape");
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<About>(); }));
    }

    // My Categories: two columns of five; "Games" is 0, "Tools" 2, "Office" 5.
    void categoryKeys_data()
    {
        QTest::addColumn<QString>("keys");
        // focus is the category place expected to hold the hover (-1: none); opened is the title
        // My Programs should show.
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("opened");
        QTest::newRow("first arrow shows the first category") << "Right" << 0 << "";
        QTest::newRow("right skips unnamed places") << "Right Right" << 2 << "";
        // Down goes to the nearest named place, so from Games (0) it passes the unnamed place 1
        // and lands on Tools (2).
        QTest::newRow("down to the nearest named place") << "Down Down" << 2 << "";
        QTest::newRow("down again to the other column") << "Down Down Down" << 5 << "";
        QTest::newRow("end") << "End" << 5 << "";
        QTest::newRow("Return opens the focused category") << "End Left Return" << 2 << "Tools";
        QTest::newRow("Return with no focus opens nothing") << "Return" << -1 << "";
    }
    void categoryKeys()
    {
        QFETCH(QString, keys);
        QFETCH(int, focus);
        QFETCH(QString, opened);
        Form2& chooser = Forms::get<Form2>();
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QVERIFY(test::waitUntil([&] { return !chooser.Timer1->armed(); }));
        chooser.Picture2->setFocus(Qt::ActiveWindowFocusReason);

        press(chooser, keys);

        QCOMPARE(chooser.HoverIndex(), focus < 0 ? platform::kNoHover : focus);
        if (focus >= 0) {
            // The info label shows the focused category's name, and the last frame drawn is the
            // raised one.
            QCOMPARE(chooser.Label4->text(), chooser.List1->textAt(focus));
            QCOMPARE(chooser.Picture2->drawnFrames().back().look, FrameLook::Raised);
        }
        QCOMPARE(Forms::isVisible<Form3>(), !opened.isEmpty());
        QCOMPARE(chooser.isVisible(), opened.isEmpty());
        if (!opened.isEmpty()) {
            Form3& form = Forms::get<Form3>();
            QCOMPARE(form.windowTitle(), opened);
            // Label1 holds the opened category's zero-based number, e.g. "2" for Tools; Omega at
            // Title[19] shows the Tools places were loaded.
            QCOMPARE(form.Label1, QString::number(focus));
            QCOMPARE(form.Title[19]->text(), QString("Omega"));
        }
        QVERIFY(!chooser.Click);
    }

private:
    // Created in init and reset in cleanup, so each row starts from freshly saved categories and
    // places.
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
