/*
 * Tests the main menu (Form1) and the windows it leads to: the first-run welcome, how bad stored
 * options are handled, the password gate, hover frames and texts, the icons, closing, the clock
 * and the About box. Each case starts from a fresh test::Fixture with the click sound index at -1.
 * shownMenu stores FirstTime as "False" before loading the menu, so it opens as it does for a
 * returning user, then waits until the menu is on screen. MessageBoxAnswerer records the message
 * boxes shown while it exists, and LinkCatcher takes over mailto, http and https so that opened
 * links are recorded. clickOn, moveOver and inWindow drive the pointer over widgets, and
 * framesWithLook reads which boxes show a given frame look.
 */
#include "core/module1.h"
#include "core/options.h"
#include "core/password.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "pointer.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/about.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini.h"
#include "windows/settings/password1.h"
#include "windows/settings/set_password.h"
#include "windows/settings/settings.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using platform::Forms;
using platform::FrameLook;

using test::clickOn;
using test::inWindow;
using test::moveOver;

namespace {

// The text of the warning expected once when a stored option cannot be read.
const QString kCorrupt =
    QStringLiteral("One of Vantor's registry items is corrupt. Vantor III will fix this problem.");

QString firstTime()
{
    // "<missing>" tells an absent FirstTime value apart from any text actually stored.
    return Options::FirstTime.text(QStringLiteral("<missing>"));
}

// A button box outside its label: on its picture, which belongs to the box.
void clickOnBox(const Form1& menu, int box)
{
    // The offset of 12,12 is taken from the top-left of Back[box], which keeps the click off
    // ButtonText.
    clickOn(menu.Back[size_t(box)], {12, 12});
}

// The main menu of a returning user, shown and ready for the pointer.
Form1& shownMenu()
{
    // Saved before the menu loads, because loading is what decides between the first-run path and
    // the returning user's.
    Options::FirstTime.save(QStringLiteral("False"));
    Form1& menu = Forms::get<Form1>();
    // qFatal ends the whole run, since a function returning a reference has no way to report
    // failure to the case.
    if (!QTest::qWaitForWindowExposed(&menu)) qFatal("the main menu was never exposed");
    return menu;
}

QList<int> framesWithLook(const Form1& menu, FrameLook look)
{
    QList<int> boxes;
    // Walks from kMyCategories to kExit, so the constants must bound the boxes as one range. The
    // list comes out in ascending order, and the cases expect six boxes in all to be flat when
    // nothing is under the pointer.
    for (int k = Form1::kMyCategories; k <= Form1::kExit; ++k) {
        if (menu.frameLook(k) == look) boxes << k;
    }
    return boxes;
}

// Records the links the desktop would open.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    LinkCatcher()
    {
        for (const char* scheme : {"mailto", "http", "https"}) {
            // Passing the slot by name means it must stay called "open" and stay a slot.
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
        }
    }
    ~LinkCatcher() override
    {
        // Unregistering on destruction keeps a catcher from one case out of later cases.
        for (const char* scheme : {"mailto", "http", "https"}) {
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        }
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

class TstMainMenu : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        // -1 is the starting index; cases that count sounds set it themselves before the menu
        // loads.
        Module1::ClickSoundIndex = -1;
    }
    void cleanup() { fixture_.reset(); }

    // No to the offer to fill the categories from the installed applications.
    void firstRunWelcomesAndOpensTheEditor()
    {
        // The first box is answered "No", which declines filling the categories; the second box
        // only informs.
        test::MessageBoxAnswerer answerer({"No"});
        Form1& menu = Forms::get<Form1>();
        QCOMPARE(answerer.shown().size(), size_t(2));
        QCOMPARE(answerer.shown()[0].title, QString("Welcome to Vantor III"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Question));
        QCOMPARE(answerer.shown()[1].text,
                 QString("This is your first time using Vantor III. To get started the Edit "
                         "Categories box will be brought up so you can create categories for "
                         "your programs."));
        QCOMPARE(answerer.shown()[1].title, QString("Welcome to Vantor III"));
        QCOMPARE(answerer.shown()[1].icon, int(QMessageBox::Information));
        QVERIFY(menu.FirstTime);
        QVERIFY(Forms::isVisible<Catagory>());
        QVERIFY(!menu.isVisible());
        // FirstTime stays unset while the category editor is open. It is saved as "False" only
        // once Command5 of that editor is clicked.
        QCOMPARE(firstTime(), QString("<missing>"));

        QTest::mouseClick(Forms::get<Catagory>().Command5, Qt::LeftButton);
        QVERIFY(menu.isVisible());
        QCOMPARE(firstTime(), QString("False"));
        // A second load is a returning user's.
        menu.Timer1->arm();
        QVERIFY(test::waitUntil([&] { return !menu.Timer1->armed(); }));
        QCOMPARE(answerer.shown().size(), size_t(2));
    }

    void corruptOptionsAreReportedAndMended_data()
    {
        QTest::addColumn<QString>("firstTimeStored");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<int>("clickSound");
        QTest::addColumn<QString>("logged");
        // Each row gives the stored FirstTime and Sound, whether the warning shows, the click
        // sound index expected and the log line expected. A FirstTime that is a word is reported
        // while the sound "3" still applies. A sound of "40000" is only logged, and the index
        // keeps the 0 set before loading.
        QTest::newRow("first time is a word")
            << "perhaps"
            << "3" << true << 3 << "\"FirstTime\" is no truth value";
        QTest::newRow("sound is a word") << "False"
                                         << "loud" << true << 0 << "\"Sound\" is not a number";
        QTest::newRow("sound out of range is no conversion fault")
            << "False"
            << "40000" << false << 0 << "\"Sound\" is out of range";
        QTest::newRow("truth in any case, sound off") << "fALSE"
                                                      << "-1" << false << -1 << "";
        QTest::newRow("a number is a truth value") << "0"
                                                   << "8" << false << 8 << "";
    }
    void corruptOptionsAreReportedAndMended()
    {
        QFETCH(QString, firstTimeStored);
        QFETCH(QString, sound);
        QFETCH(bool, reported);
        QFETCH(int, clickSound);
        QFETCH(QString, logged);
        // Rows with an empty logged value expect no skipped-step message.
        if (!logged.isEmpty()) test::expectSkippedStep(logged);
        Options::FirstTime.save(firstTimeStored);
        Options::Sound.save(sound);
        // Set to 0 before loading, so rows whose sound cannot be used show that the index is left
        // at 0 rather than reset.
        Module1::ClickSoundIndex = 0;
        test::MessageBoxAnswerer answerer;
        Form1& menu = Forms::get<Form1>();
        QVERIFY(menu.isVisible());
        QVERIFY(!Forms::isLoaded<Catagory>());
        QCOMPARE(answerer.texts(), reported ? QStringList{kCorrupt} : QStringList{});
        if (reported) {
            QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        }
        QCOMPARE(int(Module1::ClickSoundIndex), clickSound);
        QCOMPARE(firstTime(), QString("False"));
        // The stored text must be unchanged, even "loud" or "40000".
        QCOMPARE(Options::Sound.text({}), sound);  // Settings mends it, not the main menu
    }

    void labelAndBoxLeadToDifferentPlaces_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<bool>("onLabel");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("menuStays");
        QTest::addColumn<bool>("returnToMainMenu");
        // Only the Edit Categories label keeps the menu shown and sets ReturnToMainMenu; the box
        // hides the menu and clears the flag.
        QTest::newRow("edit categories box")
            << Form1::kEditCategories << false << "Catagory" << false << false;
        QTest::newRow("edit categories label")
            << Form1::kEditCategories << true << "Catagory" << true << true;
        QTest::newRow("settings box") << Form1::kSettings << false << "Settings" << false << false;
        QTest::newRow("settings label") << Form1::kSettings << true << "Settings" << false << false;
        QTest::newRow("my categories box")
            << Form1::kMyCategories << false << "Form2" << false << false;
        QTest::newRow("my categories label")
            << Form1::kMyCategories << true << "Form2" << false << false;
    }
    void labelAndBoxLeadToDifferentPlaces()
    {
        QFETCH(int, box);
        QFETCH(bool, onLabel);
        QFETCH(QString, opens);
        QFETCH(bool, menuStays);
        QFETCH(bool, returnToMainMenu);
        Options::Sound.save(QStringLiteral("4"));
        Form1& menu = shownMenu();
        Module1::ClickSoundIndex = 0;
        // Counted before the click, so the later comparison counts only the sounds of this click.
        const int sounds = platform::SoundPlayer::handedOver();

        if (onLabel)
            clickOn(menu.ButtonText[box]);
        else
            clickOnBox(menu, box);

        const platform::Form* opened = Forms::lookup(opens);
        QVERIFY(opened && opened->isVisible());
        QCOMPARE(menu.isVisible(), menuStays);
        QCOMPARE(Module1::ReturnToMainMenu, returnToMainMenu);
        QCOMPARE(framesWithLook(menu, FrameLook::Flat).size(), 6);
        // The click sound, and for Settings opened by its box the preview of the stored sound.
        const bool preview = box == Form1::kSettings && !onLabel;
        // A click on the Settings box hands over two sounds, the click and the preview of the
        // stored sound, so the count rises by 2. Every other row rises by 1.
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + (preview ? 2 : 1));
        if (preview) QCOMPARE(platform::SoundPlayer::lastHandedOver(), QString(":/sounds/6.wav"));
        // The flag must be clear after each of the six ways in, whether or not a preview played.
        QVERIFY(!Module1::SuppressNextSoundPreview);
    }

    void protectionFlagChoosesTheGate_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("gated");
        // Only the flags "0" and "2" open without asking. "1", "1.0" and a word all bring up the
        // password dialog.
        QTest::newRow("1 asks") << "1" << true;
        QTest::newRow("2 opens") << "2" << false;
        QTest::newRow("0 opens") << "0" << false;
        QTest::newRow("1.0 asks") << "1.0" << true;
        QTest::newRow("a word keeps the section closed") << "yes" << true;
    }
    void protectionFlagChoosesTheGate()
    {
        QFETCH(QString, flag);
        QFETCH(bool, gated);
        Options::MyProgramsPassword.save(flag);
        Options::SettingsPassword.save(flag);
        Form1& menu = shownMenu();
        for (int box : {Form1::kMyCategories, Form1::kSettings}) {
            // Shown again on each pass because an ungated open hides the menu; a gated one leaves
            // it shown.
            menu.show();
            clickOnBox(menu, box);
            QCOMPARE(Forms::isVisible<Password1>(), gated);
            QCOMPARE(menu.isVisible(), gated);
            if (gated) {
                // Label3 names the section the dialog guards. The dialog is unloaded between
                // passes so the second box starts without one.
                QCOMPARE(Forms::get<Password1>().Label3,
                         QString(box == Form1::kSettings ? "settings" : "myprograms"));
                Forms::get<Password1>().unload();
            } else {
                Forms::unload(box == Form1::kSettings ? "Settings" : "Form2");
            }
        }
    }

    void gateOpensTheSectionForTheRightPassword_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("my categories, right") << Form1::kMyCategories << "Sesame 7" << true;
        QTest::newRow("my categories, wrong") << Form1::kMyCategories << "sesame" << false;
        QTest::newRow("my categories, other case") << Form1::kMyCategories << "SESAME 7" << false;
        QTest::newRow("settings, right") << Form1::kSettings << "Sesame 7" << true;
        QTest::newRow("settings, wrong") << Form1::kSettings << "" << false;
        QTest::newRow("settings, other case") << Form1::kSettings << "sesame 7" << false;
        // A match up to a NUL still fails, so the whole typed text is compared, not just the part
        // before the NUL.
        QTest::newRow("my categories, more after a NUL")
            << Form1::kMyCategories << QString("Sesame 7") + QChar(0) + "x" << false;
    }
    void gateOpensTheSectionForTheRightPassword()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        // Only the hash is stored; the rows check that matching is exact and case-sensitive.
        Options::Password.save(Password::hash(QStringLiteral("Sesame 7")));
        Options::MyProgramsPassword.save(QStringLiteral("1"));
        Options::SettingsPassword.save(QStringLiteral("1"));
        Form1& menu = shownMenu();
        clickOn(menu.ButtonText[box]);
        Password1& dialog = Forms::get<Password1>();
        // The gate opened from a label leaves the menu shown while the dialog asks.
        QVERIFY(menu.isVisible());

        // Made after the dialog opens, so only boxes brought up by the Return press are recorded.
        test::MessageBoxAnswerer answerer;
        dialog.Text1->setText(typed);
        // The entry shows one asterisk for each typed character, including the NUL.
        QCOMPARE(dialog.Text1->displayText(), QString(typed.size(), '*'));
        QTest::keyClick(dialog.Text1, Qt::Key_Return);

        const QString section = box == Form1::kSettings ? "Settings" : "Form2";
        QCOMPARE(Forms::isVisible<Password1>(), !opens);
        QCOMPARE(menu.isVisible(), !opens);
        const platform::Form* opened = Forms::lookup(section);
        QCOMPARE(opened && opened->isVisible(), opens);
        QCOMPARE(
            answerer.texts(),
            opens ? QStringList{} : QStringList{"That is the incorrect password, please retry."});
        if (!opens) QCOMPARE(dialog.Text1->text(), typed);  // the dialog keeps its contents
    }

    // The window manager may minimise any window, tool windows included; whatever shows a window
    // again brings it back on screen.
    void minimisedWindowComesBack_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("shownBy");
        QTest::newRow("bar, main menu's icon") << "Mini"
                                               << "main menu";
        QTest::newRow("bar, My Programs' icon") << "Mini"
                                                << "My Programs";
        QTest::newRow("bar, main menu closed") << "Mini"
                                               << "main menu closed";
        QTest::newRow("about box, main menu's icon") << "About"
                                                     << "main menu";
        QTest::newRow("password dialog, main menu's button") << "Password1"
                                                             << "main menu";
        QTest::newRow("set password, Settings' button") << "SetPassword"
                                                        << "Settings";
    }
    void minimisedWindowComesBack()
    {
        QFETCH(QString, window);
        QFETCH(QString, shownBy);
        Options::MyProgramsPassword.save(QStringLiteral("1"));
        Form1& menu = shownMenu();
        Form3& myPrograms = Forms::get<Form3>();
        Settings& settings = Forms::get<Settings>();
        // The again flag matters only for the "main menu closed" row: the first call falls through
        // to clicking the menu's quick-launch icon, and the second call closes the menu instead.
        const auto showFromItsOpener = [&](bool again) {
            if (window == "Mini" && shownBy == "My Programs") {
                myPrograms.show();
                QVERIFY(QTest::qWaitForWindowExposed(&myPrograms));
                clickOn(myPrograms.Icon[3]);
            } else if (window == "Mini" && shownBy == "main menu closed" && again) {
                menu.close();
            } else if (window == "Mini" || window == "About") {
                clickOn(menu.Icon[window == "Mini" ? Form1::kQuickLaunch : Form1::kAbout]);
            } else if (window == "Password1") {
                clickOn(menu.ButtonText[Form1::kMyCategories]);
            } else {
                settings.show();
                QTest::mouseClick(settings.Command6, Qt::LeftButton);
            }
        };
        showFromItsOpener(false);
        platform::Form* shown = Forms::lookup(window);
        QVERIFY(shown && shown->isVisible());
        // Minimised through the window state, as the window manager would do it.
        shown->setWindowState(Qt::WindowMinimized);
        QVERIFY(shown->isMinimized());

        showFromItsOpener(true);

        // The same instance comes back; showing it again must not load a new window.
        QCOMPARE(Forms::lookup(window), shown);
        QVERIFY(shown->isVisible());
        QVERIFY(!shown->isMinimized());
        // Closing the menu while the bar is shown must not end the process.
        QVERIFY(!fixture_->processEnded());
    }

    void secondClickRetargetsTheOpenDialog()
    {
        Options::Password.save(Password::hash(QStringLiteral("pw")));
        Options::MyProgramsPassword.save(QStringLiteral("1"));
        Options::SettingsPassword.save(QStringLiteral("1"));
        Form1& menu = shownMenu();
        // The Settings box opens the dialog for settings, and then the My Categories label reuses
        // that one dialog.
        clickOnBox(menu, Form1::kSettings);
        Password1& dialog = Forms::get<Password1>();
        QCOMPARE(dialog.Label3, QString("settings"));
        clickOn(menu.ButtonText[Form1::kMyCategories]);
        QCOMPARE(&Forms::get<Password1>(), &dialog);
        QCOMPARE(dialog.Label3, QString("myprograms"));
        dialog.Text1->setText(QStringLiteral("pw"));
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        QVERIFY(Forms::isVisible<Form2>());
        // The right password then opens only the section the dialog was last aimed at; Settings is
        // never loaded.
        QVERIFY(!Forms::isLoaded<Settings>());
        QVERIFY(!menu.isVisible());
    }

    void sectionProtectedWithoutPasswordExpectsTheMarker()
    {
        Options::MyProgramsPassword.save(QStringLiteral("1"));
        Form1& menu = shownMenu();
        clickOnBox(menu, Form1::kMyCategories);
        Password1& dialog = Forms::get<Password1>();
        test::MessageBoxAnswerer answerer;
        // With no password stored, an empty entry is refused with one message box, and the text
        // "^^" opens the section.
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);  // nothing typed
        QCOMPARE(answerer.shown().size(), size_t(1));
        dialog.Text1->setText(QStringLiteral("^^"));
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        QVERIFY(Forms::isVisible<Form2>());
    }

    void pointerShowsWhatABoxDoes()
    {
        Form1& menu = shownMenu();
        QCOMPARE(menu.ProgramTitle->text(), QString("Vantor III"));
        moveOver(menu.ButtonText[Form1::kEditCategories]);
        QCOMPARE(menu.ProgramTitle->text(), QString("Edit Categories"));
        QCOMPARE(menu.Program->text(),
                 QString("Brings up the box that allows you to edit, create, and delete "
                         "categories."));
        // Frames already raised stay raised as the pointer moves on: after the icon both boxes are
        // raised.
        QCOMPARE(framesWithLook(menu, FrameLook::Raised), QList<int>{Form1::kEditCategories});
        moveOver(menu.Icon[Form1::kQuickLaunch]);
        QCOMPARE(menu.ProgramTitle->text(), QString("Quick Launch Bar"));
        QCOMPARE(framesWithLook(menu, FrameLook::Raised),
                 (QList<int>{Form1::kEditCategories, Form1::kQuickLaunch}));
        // Pressing shows only the exit frame sunken. Letting go outside the icon raises the frame
        // again without exiting, which the check at the end confirms.
        QTest::mousePress(menu.windowHandle(), Qt::LeftButton, {},
                          inWindow(menu.Icon[Form1::kExit], {4, 4}));
        QCOMPARE(framesWithLook(menu, FrameLook::Sunken), QList<int>{Form1::kExit});
        QTest::mouseRelease(menu.windowHandle(), Qt::LeftButton, {},
                            inWindow(menu.Icon[Form1::kExit], {40, 4}));  // let go outside
        QCOMPARE(framesWithLook(menu, FrameLook::Raised).last(), Form1::kExit);
        // Over the icon bar's background the frames go flat and the text stays.
        QTest::mouseMove(menu.windowHandle(), inWindow(menu.Picture2, {2, 2}));
        QCOMPARE(framesWithLook(menu, FrameLook::Flat).size(), 6);
        QCOMPARE(menu.ProgramTitle->text(), QString("Exit Button"));
        // Over the window's own background the text goes too.
        QTest::mouseMove(menu.windowHandle(), QPoint(444, 250));
        QCOMPARE(menu.ProgramTitle->text(), QString());
        QCOMPARE(menu.Program->text(), QString());
        QVERIFY(!fixture_->processEnded());
    }

    void iconsOpenTheBarTheAboutBoxAndTheExit()
    {
        Form1& menu = shownMenu();
        clickOn(menu.Icon[Form1::kQuickLaunch]);
        QVERIFY(Forms::isVisible<Mini>());
        QVERIFY(menu.isVisible());
        clickOn(menu.Icon[Form1::kAbout]);
        QVERIFY(Forms::isVisible<About>());
        QVERIFY(menu.isVisible());
        // The exit icon ends the process and unloads every window.
        clickOn(menu.Icon[Form1::kExit]);
        QVERIFY(fixture_->processEnded());
        QVERIFY(Forms::loadedNames().isEmpty());
    }

    void closingTheMenu_data()
    {
        QTest::addColumn<bool>("barShown");
        QTest::addColumn<bool>("ends");
        QTest::newRow("bar hidden: the program ends") << false << true;
        QTest::newRow("bar shown: the program goes on") << true << false;
    }
    void closingTheMenu()
    {
        QFETCH(bool, barShown);
        QFETCH(bool, ends);
        // My Programs is loaded so that the closing path runs with it present, as it is at every
        // start.
        Forms::get<Form3>();  // loaded as at every start
        Form1& menu = shownMenu();
        if (barShown) Forms::get<Mini>().show();
        test::MessageBoxAnswerer answerer;
        menu.close();
        QCOMPARE(fixture_->processEnded(), ends);
        QVERIFY(!Forms::isLoaded<Form1>());
        QCOMPARE(Forms::isVisible<Mini>(), barShown);
        QVERIFY(answerer.texts().isEmpty());  // ended as the exit icon ends it, without asking
    }

    void clockShowsTheTime()
    {
        Form1& menu = shownMenu();
        QVERIFY(menu.Timer2->armed());
        menu.Label1->clear();
        // The label is cleared and must be filled again within 2500 ms, so the clock has to tick
        // at least once in that time.
        QVERIFY(test::waitUntil([&] { return !menu.Label1->text().isEmpty(); }, 2500));
    }

    void aboutBoxLinksAndButtons()
    {
        LinkCatcher links;
        About& about = Forms::get<About>();
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QCOMPARE(about.windowTitle(), QString("About Vantor III"));
        QCOMPARE(about.size(), QSize(311, 260));
        QVERIFY(about.Label4->text().endsWith(Maker::kMailAddress));
        clickOn(about.Label4);
        clickOn(about.Label5);
        // Clicking each label opens one link, first the mail link and then the web link.
        QCOMPARE(links.opened.size(), 2);
        QCOMPARE(links.opened[0], QUrl("mailto:" + Maker::kMailAddress));
        QCOMPARE(links.opened[1].host(), Maker::kWebAddress);
        QVERIFY(links.opened[1].host().endsWith("example.org"));
        // Command1 unloads the About box rather than only hiding it.
        QTest::mouseClick(about.Command1, Qt::LeftButton);
        QVERIFY(!Forms::isLoaded<About>());
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstMainMenu)
#include "tst_main_menu.moc"
