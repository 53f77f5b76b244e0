/*
 * Qt Test cases for the My Programs window (Form3). They cover loading a category's places from
 * the store, switching categories, the reload mailbox in Label3 that other windows wait on, and
 * starting programs and documents by click or deferred on Timer3. They also cover hover and press
 * drawing, closing, and the function icons. initTestCase installs a recorder program as the
 * default application once. Each test then gets a fresh Fixture whose home folder collects the
 * recorder's runs. The helpers in the anonymous namespace save places under a category's key stem,
 * read label colours and function frame looks, and open a category through the chooser the way a
 * user does. The tests count what was handed to SoundPlayer and ProgramStarter and record every
 * box through MessageBoxAnswerer.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "core/shutdown.h"
#include "on_screen.h"
#include "platform/hidden_list.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/place_picture.h"
#include "platform/popup_menu.h"
#include "platform/program_starter.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "platform/sound_player.h"
#include "pointer.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/link_scanner/links.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"
#include "windows/program_properties/aopt.h"
#include "windows/quick_launch/mini.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

using platform::Forms;
using platform::FrameLook;

namespace {

// The text colours pointerMovement expects: black for plain labels, blue for a hovered title and
// gold for the hovered category label.
const QColor kBlack(0, 0, 0);
const QColor kHoverTitle(0, 0, 122);
const QColor kGold(240, 208, 48);

// One stored program slot. number is one based, while Form3's arrays are zero based, so place 7
// lands in Title[6] and Button[6].
struct Place {
    int number;  // 1 to 20
    QString path;
    QString title;
    QString description;
};

using test::clickOn;
using test::inWindow;
using test::moveOver;
using test::saveCategory;

// The stem is a category key, such as "WorkTools" for "Work Tools" or "BoardGames" for "Board
// Games". An empty stem stores the places of an unnamed category.
void savePlaces(const QString& stem, const QList<Place>& places)
{
    for (const Place& place : places) {
        test::savePlace(stem, place.number, {place.path, place.title, place.description});
    }
}

QColor textColour(const QLabel* label)
{
    // Only the WindowText role is compared. Other palette roles are left unchecked.
    return label->palette().color(QPalette::WindowText);
}

// Works on any indexable array of labels, such as Title or Choose, and skips null entries. Indexes
// come back in ascending order.
QList<int> indexesWithColour(const auto& labels, const QColor& colour)
{
    QList<int> indexes;
    for (int i = 0; i < int(labels.size()); ++i) {
        if (labels[i] && textColour(labels[i]) == colour) indexes << i;
    }
    return indexes;
}

// Returns the numbers of the function icons, from kFirstIcon to kLastIcon, whose fixed frame in
// Picture4 has the given look.
QList<int> framesWithLook(const Form3& form, FrameLook look)
{
    QList<int> frames;
    for (int k = Form3::kFirstIcon; k <= Form3::kLastIcon; ++k) {
        if (form.Picture4->fixedFrameLook(k) == look) frames << k;
    }
    return frames;
}

// What a label shows, as Qt draws it: plain text, exactly the value.
void verifyShownPlain(const QLabel* label, const QString& value)
{
    // PlainText keeps markup from being rendered. QLabel::text is named directly because the
    // labels' own text() returns the whole stored value, which can differ from what is drawn.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->QLabel::text(), value);
}

// The caption the window system gets.
QString shownCaption(const QWidget* window)
{
    // This is the caption handed to the native window, which can differ from windowTitle(). A
    // window without a handle yields an empty string.
    return window->windowHandle() ? window->windowHandle()->title() : QString();
}

// Opens the first category through My Categories as a user does; returns My Programs.
Form3& openFirstCategory()
{
    Form2& chooser = Forms::get<Form2>();
    chooser.show();
    // The chooser must finish loading its list first, or there would be no category 1 to click.
    test::waitUntil([&] { return !chooser.Timer1->armed(); });
    // Marking the first click as swallowed lets a single Picture1_Click open the category.
    chooser.Click = true;
    chooser.Picture1_Click(0);
    return Forms::get<Form3>();
}

QPoint placeFrameCorner(const Form3& form, int index)
{
    // A place's frame starts 4 pixels left of its button and 5 pixels above it. The drawn frames
    // in pointerMovement and pressAndReleaseDrawThePlace are compared against this corner.
    return form.Button[index]->pos() - QPoint(4, 5);
}

}  // namespace

// Waits for Form3's reload mailbox the way the other windows do: each tick looks at Label3 and
// takes an "ok" by writing "no" back.
class Waiter : public QObject {
    Q_OBJECT
public:
    // The task is a child of the Waiter, so it is deleted together with it.
    explicit Waiter(Form3& form)
        : task(new platform::DeferredTask(this, [this, &form] {
              // Any other value, such as the "no" a previous waiter wrote back, leaves this waiter
              // ticking.
              if (form.Label3 != QLatin1String("ok")) return;
              form.Label3 = QStringLiteral("no");
              released = true;
              // Disarming after one "ok" means a waiter releases at most once. A second "ok" is
              // then left for another waiter.
              task->disarm();
          }))
    {
    }
    // Armed by the test. It polls Label3 until it takes an "ok".
    platform::DeferredTask* task;
    // Set once this waiter has taken an "ok".
    bool released = false;
};

class TstMyPrograms : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class. The recorder's data folders live in applications_, which
    // outlives every Fixture.
    void initTestCase()
    {
        test::useRecorderAsDefaultApplication(applications_.filePath("data-home"),
                                              applications_.filePath("data-dirs"));
        platform::initApplication(*qApp);
    }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        // A returning user: the first run's welcome has tests of its own.
        Options::FirstTime.save(QStringLiteral("False"));
    }
    void cleanup() { fixture_.reset(); }

    void activationLoadsTheCategory_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("shown");
        // A place shows when it has a title, even without a path. A path alone leaves the place
        // hidden.
        QTest::newRow("program with title") << "/usr/bin/env"
                                            << "Environment" << true;
        QTest::newRow("title without path: shown, no icon") << ""
                                                            << "Notes" << true;
        QTest::newRow("path without title: hidden") << "/usr/bin/env"
                                                    << "" << false;
        QTest::newRow("missing program: shown with the missing badge") << "/nowhere/gone"
                                                                       << "Gone" << true;
        QTest::newRow("command line with arguments: its program's icon") << "/usr/bin/env -i"
                                                                         << "With Args" << true;
    }
    void activationLoadsTheCategory()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(bool, shown);
        saveCategory(1, "Work Tools");
        saveCategory(3, "Games");
        savePlaces("WorkTools", {{7, path, title, "what it does"}});

        Form3& form = test::showMyPrograms("Work Tools");

        // The key names are the category key followed by a field name. The place number is
        // appended to these to read each program.
        QCOMPARE(form.ProgramPath, QString("WorkToolsPath"));
        QCOMPARE(form.ProgramTitle1, QString("WorkToolsTitle"));
        QCOMPARE(form.ProgramDescription, QString("WorkToolsDescription"));
        QCOMPARE(form.Path[6], path);
        QCOMPARE(form.Title[6]->text(), title);
        QCOMPARE(form.Description[6], QString("what it does"));
        QCOMPARE(form.Button[6]->isVisibleTo(&form), shown);
        // Only index 6, the saved place 7, may be shown. Every other button must be hidden.
        for (int i = 0; i < kPlaceCount; ++i) {
            if (i != 6) QVERIFY2(form.Button[i]->isHidden(), qPrintable(QString::number(i)));
        }
        // The expected icon is whatever placePicture gives for the same path at 32 pixels,
        // including none for an empty path.
        const QPixmap expected = platform::placePicture(path, 32);
        QCOMPARE(form.Icon2[6]->pixmap().isNull(), expected.isNull());
        if (!expected.isNull()) QCOMPARE(form.Icon2[6]->pixmap().toImage(), expected.toImage());
        QCOMPARE(form.Choose[0]->text(), QString("Work Tools"));
        // Choose lists the categories by place. Place 2 was never saved, so its label is empty
        // while place 3 shows "Games".
        QCOMPARE(form.Choose[1]->text(), QString());
        QCOMPARE(form.Choose[2]->text(), QString("Games"));
        QCOMPARE(form.CountLabel, QString("10"));
    }

    void programIconIsTheShellIcon()
    {
        const QString program = QStringLiteral("/usr/bin/env");
        // Without an icon theme for programs no shell icon exists, so there is nothing to compare.
        if (platform::ShellIcons::large(program).isNull()) QSKIP("no icon theme for programs");
        savePlaces("Tools", {{1, program, "Env", ""}, {2, program, "Env again", ""}});
        Form3& form = test::showMyPrograms("Tools");
        QCOMPARE(form.Icon2[0]->pixmap().size(), QSize(32, 32));
        // Two places holding the same program must get the same image.
        QCOMPARE(form.Icon2[1]->pixmap().toImage(), form.Icon2[0]->pixmap().toImage());
    }

    void categoryWithoutProgramsHidesEveryPlace()
    {
        saveCategory(1, "Empty");
        Form3& form = test::showMyPrograms("Empty");
        // Every place is hidden, yet the function panel, the chooser and the text panel stay
        // visible.
        for (QWidget* place : form.Button) QVERIFY(place->isHidden());
        QVERIFY(form.Picture4->isVisible());
        QVERIFY(form.Picture3->isVisible());
        QVERIFY(form.Frame1->isVisible());
    }

    void activationReloadsWhatOthersWrote()
    {
        savePlaces("Games", {{1, "", "Chess", ""}});
        Form3& form = test::showMyPrograms("Games");
        // Showing the chooser takes the activation away from My Programs, so the following show
        // counts as a new activation.
        Forms::get<Form2>().show();
        // Place 1 loses its title and place 2 gains "Go". The reload on activation must hide the
        // first and show the second.
        savePlaces("Games", {{1, "", "", ""}, {2, "", "Go", ""}});
        form.show();  // active again
        QVERIFY(form.Button[0]->isHidden());
        QCOMPARE(form.Title[1]->text(), QString("Go"));
        QVERIFY(!form.Button[1]->isHidden());
    }

    void chooserSwitchesTheCategory_data()
    {
        QTest::addColumn<QString>("iconKind");
        QTest::addColumn<bool>("hasIcon");
        QTest::newRow("picture file gives the window icon") << "picture" << true;
        QTest::newRow("missing icon file gives none") << "missing" << false;
        QTest::newRow("no icon path gives none") << "" << false;
    }
    void chooserSwitchesTheCategory()
    {
        QFETCH(QString, iconKind);
        QFETCH(bool, hasIcon);
        QString icon;
        if (iconKind == "picture") {
            icon = fixture_->home().filePath("office.png");
            QImage picture(16, 16, QImage::Format_ARGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(icon));
        } else if (iconKind == "missing") {
            icon = fixture_->home().filePath("nothing.png");
        }
        saveCategory(1, "Games");
        saveCategory(2, "Office Work", icon);
        savePlaces("Games", {{1, "", "Chess", ""}});
        savePlaces("OfficeWork", {{2, "", "Letters", "Writes letters"}});
        Form3& form = test::showMyPrograms("Games");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // This category is saved after My Programs has loaded. Seeing it in Choose[4] proves the
        // chooser labels are read again on a switch.
        saveCategory(5, "Added Meanwhile");
        const int sounds = platform::SoundPlayer::handedOver();

        clickOn(form.Choose[1]);

        // Switching plays one click sound. Label1 takes the zero-based index of the label clicked,
        // "1" here.
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        QCOMPARE(form.windowTitle(), QString("Office Work"));
        QCOMPARE(form.Holder, QString("Office Work"));
        QCOMPARE(form.ProgramName, QString("OfficeWork"));
        QCOMPARE(form.ProgramTitle1, QString("OfficeWorkTitle"));
        QCOMPARE(form.Label1, QString("1"));
        QVERIFY(form.Button[0]->isHidden());
        QCOMPARE(form.Title[1]->text(), QString("Letters"));
        QVERIFY(!form.Button[1]->isHidden());
        QCOMPARE(form.Choose[4]->text(), QString("Added Meanwhile"));
        // A window icon is set only when the category's icon file is a readable picture.
        QCOMPARE(!form.windowIcon().isNull(), hasIcon);
    }

    void programFileAsCategoryIconKeepsTheWindowWorking()
    {
        saveCategory(1, "Tools", "/usr/bin/env");
        savePlaces("Tools", {{1, "", "Env", ""}});
        Form3& form = test::showMyPrograms("Other");
        form.Choose_Click(0);
        QCOMPARE(form.windowTitle(), QString("Tools"));
        // A program file as the category icon gives the window that program's shell icon, or none
        // when the theme has none. Either way the places still load.
        QCOMPARE(form.windowIcon().isNull(), platform::ShellIcons::large("/usr/bin/env").isNull());
        QVERIFY(!form.Button[0]->isHidden());
    }

    void emptyChooserNameReadsTheBareStems()
    {
        saveCategory(1, "Games");
        savePlaces("", {{3, "", "Stray", "found under the bare stems"}});
        Form3& form = test::showMyPrograms("Games");
        // Choose[4] is an empty place. Its empty name gives an empty key, so the places are read
        // from the bare "Path", "Title" and "Description" stems.
        form.Choose_Click(4);
        QCOMPARE(form.windowTitle(), QString());
        QCOMPARE(form.ProgramName, QString());
        QCOMPARE(form.ProgramPath, QString("Path"));
        QCOMPARE(form.ProgramTitle1, QString("Title"));
        QCOMPARE(form.ProgramDescription, QString("Description"));
        QCOMPARE(form.Label1, QString("4"));
        QCOMPARE(form.Title[2]->text(), QString("Stray"));
        QCOMPARE(form.Description[2], QString("found under the bare stems"));
    }

    void eachReloadReleasesOneWaiter()
    {
        savePlaces("Games", {{1, "", "Chess", ""}});
        savePlaces("Office", {{1, "", "Letters", ""}});
        Form3& form = Forms::get<Form3>();
        // Both waiters poll the same mailbox. Each reload writes a single "ok", so only the first
        // waiter to see it is released.
        Waiter first(form), second(form);
        form.ProgramName = "Games";
        form.Label3 = "no";
        first.task->arm();
        second.task->arm();
        // Arming RefreshTimer reloads the category named in ProgramName and posts "ok" to Label3.
        // The timer disarms itself afterwards.
        form.RefreshTimer->arm();
        QVERIFY(test::waitUntil([&] { return first.released || second.released; }));
        QVERIFY(test::settle());
        // Exactly one waiter was released, and the one that took the "ok" wrote "no" back.
        QVERIFY(first.released != second.released);
        QCOMPARE(form.Label3, QString("no"));
        QCOMPARE(form.Title[0]->text(), QString("Chess"));
        QVERIFY(!form.RefreshTimer->armed());

        form.ProgramName = "Office";
        // The second reload releases the waiter that is still waiting, and the places now come
        // from the "Office" stem.
        form.RefreshTimer->arm();
        QVERIFY(test::waitUntil([&] { return first.released && second.released; }));
        QCOMPARE(form.Title[0]->text(), QString("Letters"));

        // An "ok" that nobody took waits in the mailbox for the next waiter.
        form.RefreshTimer->arm();
        QVERIFY(test::waitUntil([&] { return form.Label3 == "ok"; }));
        QVERIFY(test::settle());
        QCOMPARE(form.Label3, QString("ok"));
        Waiter late(form);
        late.task->arm();
        QVERIFY(test::waitUntil([&] { return late.released; }));
        QCOMPARE(form.Label3, QString("no"));
    }

    // Two windows asking at once each get their own category and their own "ok".
    void reloadRequestsAreServedOneAtATime()
    {
        savePlaces("Games", {{1, "", "Chess", ""}});
        savePlaces("Office", {{1, "", "Letters", ""}});
        Form3& form = Forms::get<Form3>();
        QObject scanner, bar, gone;
        QStringList seen;
        // Each task keeps asking TakeReload for its requester. A "true" answer means that reload
        // has finished, so the title read at that moment belongs to that request.
        platform::DeferredTask scannerWait(&scanner, [&] {
            if (form.TakeReload(&scanner)) seen << "scanner " + form.Title[0]->text();
        });
        platform::DeferredTask barWait(&bar, [&] {
            if (form.TakeReload(&bar)) seen << "bar " + form.Title[0]->text();
        });
        scannerWait.arm();
        barWait.arm();
        // This requester is deleted before the queue is served, and its request must not block the
        // ones behind it.
        auto* leaving = new QObject;
        form.RequestReload("Games", leaving);
        form.RequestReload("Office", &scanner);
        form.RequestReload("Games", &bar);
        // This request is withdrawn at once and must never be served.
        form.RequestReload("Games", &gone);
        form.WithdrawReloads(&gone);
        delete leaving;  // a requester that went away holds up nobody

        QVERIFY(test::waitUntil([&] { return seen.size() == 2; }));
        QVERIFY(test::settle());
        // The requests are served in order: scanner with Office, then bar with Games. After the
        // last one ProgramName is back at "Games" and the mailbox reads "no".
        QCOMPARE(seen, (QStringList{"scanner Letters", "bar Chess"}));
        QVERIFY(!form.RefreshTimer->armed());
        QCOMPARE(form.ProgramName, QString("Games"));
        QCOMPARE(form.Label3, QString("no"));
    }

    void reloadWhileHiddenKeepsTheWindowHidden()
    {
        savePlaces("Games", {{4, "", "Chess", ""}});
        Form3& form = Forms::get<Form3>();
        form.ProgramName = "Games";
        form.RefreshTimer->arm();
        // A reload posts "ok" without showing the window. Place 4 is visible to the form, while
        // the window itself stays hidden.
        QVERIFY(test::waitUntil([&] { return form.Label3 == "ok"; }));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Title[3]->text(), QString("Chess"));
        QVERIFY(form.Button[3]->isVisibleTo(&form));
        QVERIFY(form.Button[0]->isHidden());
    }

    void storeFailureOnActivation()
    {
        saveCategory(1, "Games");
        savePlaces("Games", {{1, "", "Chess", ""}});
        Form3& form = test::showMyPrograms("Games");
        // Raises the frame of function icon 5, so the test can check below that the failure
        // flattens it.
        form.RaiseFrame(5);

        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store
        // The store cannot be opened. This registers the logged failure as expected before the
        // reload tries it.
        test::expectSkippedStep("cannot open " + fixture_->home().path());
        test::MessageBoxAnswerer answerer;
        form.ProgramName = "Office";
        form.RefreshTimer->arm();
        // The "ok" is posted even when the reload fails, so a waiting window is not left waiting.
        QVERIFY(test::waitUntil([&] { return form.Label3 == "ok"; }));

        QCOMPARE(answerer.texts(), QStringList{"Error bringing up programs!"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        // What was shown stays: places, names; the frames were flattened before the report.
        QCOMPARE(form.Title[0]->text(), QString("Chess"));
        QVERIFY(!form.Button[0]->isHidden());
        QCOMPARE(form.Choose[0]->text(), QString("Games"));
        QCOMPARE(framesWithLook(form, FrameLook::Raised), QList<int>{});
    }

    void firstClickIsSwallowed()
    {
        savePlaces("Tools", {{1, test::recorderPath(), "Recorder", ""}});
        Form3& form = test::showMyPrograms("Tools");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const int sounds = platform::SoundPlayer::handedOver();
        const int starts = platform::ProgramStarter::handedOver();
        // The first click on a freshly shown window starts nothing and plays no sound. It only
        // sets Click.
        clickOn(form.Title[0]);
        QVERIFY(test::settle());
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds);
        QCOMPARE(platform::ProgramStarter::handedOver(), starts);
        QVERIFY(form.Click);
        // The second click, this time on the icon of the same place, plays one sound and hands
        // over one start. The recorder then writes "ran" into the fixture home.
        clickOn(form.Icon2[0]);
        QVERIFY(test::settle());
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        QCOMPARE(platform::ProgramStarter::handedOver(), starts + 1);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
        QCOMPARE(test::recordedRuns(fixture_->home()), QStringList{"ran"});
    }

    void rightClickPopsTheMenuAndStartsNothing()
    {
        savePlaces("Tools", {{1, "", "Other", ""}, {3, test::recorderPath(), "Recorder", ""}});
        Form3& form = test::showMyPrograms("Tools");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Click = true;
        const QPoint home = form.Button[2]->pos();
        int popups = 0;
        // Counts how often the programs popup is about to show, to prove the right click raised it
        // exactly once.
        connect(Forms::get<MenuForm>().mnuPrograms, &QMenu::aboutToShow, [&] { ++popups; });
        // The popup is dismissed with no item chosen, so it starts nothing itself.
        test::choosePopupItem("");
        const int starts = platform::ProgramStarter::handedOver();

        clickOn(form.Title[2], Qt::RightButton);

        QCOMPARE(popups, 1);
        // PopupIndex holds 2, the zero-based index of place 3, and the pressed button is back at
        // its home position.
        QCOMPARE(int(Module1::PopupIndex), 2);
        QCOMPARE(form.Button[2]->pos(), home);
        QVERIFY(form.Click);  // the click of the right button was the one swallowed
        QVERIFY(test::settle());
        QCOMPARE(platform::ProgramStarter::handedOver(), starts);
        // Click was already set by the right click, so this left click starts the recorder.
        clickOn(form.Title[2]);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
    }

    void doubleClickStartsOnce()
    {
        savePlaces("Tools", {{2, test::recorderPath(), "Recorder", ""}});
        Form3& form = test::showMyPrograms("Tools");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Click = true;
        const QPoint home = form.Button[1]->pos();
        const int starts = platform::ProgramStarter::handedOver();
        // A double click delivers two clicks. Only one start may be handed over, and the button
        // must be back at home afterwards.
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {},
                           inWindow(form.Title[1], QPoint(40, 5)));
        QVERIFY(test::settle());
        QCOMPARE(platform::ProgramStarter::handedOver(), starts + 1);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
        QCOMPARE(test::recordedRuns(fixture_->home()).size(), 1);
        QCOMPARE(form.Button[1]->pos(), home);
    }

    void pressAndReleaseDrawThePlace()
    {
        savePlaces("Tools", {{9, "", "Nine", ""}});
        Form3& form = test::showMyPrograms("Tools");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint home = form.Button[8]->pos();
        const QPoint corner = placeFrameCorner(form, 8);
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {},
                          inWindow(form.Title[8], QPoint(40, 5)));
        // Pressing shifts the button by one pixel each way and draws a sunken frame 93 pixels in
        // extent at the place's frame corner.
        QCOMPARE(form.Button[8]->pos(), home + QPoint(1, 1));
        QCOMPARE(form.Picture2->drawnFrames().back().corner, corner);
        QCOMPARE(form.Picture2->drawnFrames().back().extent, 93);
        QCOMPARE(form.Picture2->drawnFrames().back().look, FrameLook::Sunken);
        // Released away from the place: it comes back raised, and nothing is clicked.
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, QPoint(650, 350));
        QCOMPARE(form.Button[8]->pos(), home);
        QCOMPARE(form.Picture2->drawnFrames().back().corner, corner);
        QCOMPARE(form.Picture2->drawnFrames().back().look, FrameLook::Raised);
        // Pressing and then releasing away from the place does not count as the swallowed first
        // click.
        QVERIFY(!form.Click);
    }

    void clickReportsWhatCannotStart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // Each message names the place's title and its stored path. The one exception is a
        // launcher, whose Exec program is reported.
        QTest::newRow("missing program")
            << "/nowhere/tool"
            << "The program Tool in the location /nowhere/tool was not found, you should check "
               "to see if this program still exists.";
        QTest::newRow("unknown word")
            << "vantor-no-such-program --help"
            << "The program Tool in the location vantor-no-such-program --help was not found, "
               "you should check to see if this program still exists.";
        QTest::newRow("folder followed by more words: the place's path")
            << "/tmp --x"
            << "The program Tool in the location /tmp --x was not found, you should check to see "
               "if this program still exists.";
        // "HOME" is replaced with the fixture's home folder at run time, because that folder only
        // exists once the fixture is made.
        QTest::newRow("launcher whose program is gone: that program, not the launcher")
            << "HOME/lost.desktop"
            << "The program Tool in the location /vantor-gone/lost was not found, you should "
               "check to see if this program still exists.";
        // An empty path plays the click sound but tries no start and shows no box.
        QTest::newRow("empty path: only the click sound") << ""
                                                          << "";
        // The arguments reach the recorder one by one, which records them as "ran [one] [two]".
        QTest::newRow("program with arguments starts") << test::recorderPath() + " one two"
                                                       << "";
    }
    void clickReportsWhatCannotStart()
    {
        QFETCH(QString, path);
        QFETCH(QString, message);
        const QString home = fixture_->home().path();
        QFile launcher(home + "/lost.desktop");
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write("[Desktop Entry]\nType=Application\nName=Lost\nExec=/vantor-gone/lost\n");
        launcher.close();
        path.replace("HOME", home);
        savePlaces("Tools", {{1, path, "Tool", ""}});
        Form3& form = test::showMyPrograms("Tools");
        form.Click = true;
        // Rows that expect a report register the path whose start will fail before the click.
        if (!message.isEmpty()) test::expectFailedStart(path);
        test::MessageBoxAnswerer answerer;
        const int sounds = platform::SoundPlayer::handedOver();
        form.Button_Click(0);
        // Every row plays exactly one click sound, whether or not anything starts.
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        }
        if (path.startsWith(test::recorderPath())) {
            QVERIFY(test::waitUntil([&] {
                return test::recordedRuns(fixture_->home()) == QStringList{"ran [one] [two]"};
            }));
        }
    }

    // Titles, descriptions and names are the user's text, not markup: they show as written in
    // every window, and a caption keeps Qt's "[*]" modified mark literally.
    void storedTextIsShownAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bold markup") << "<b>x</b>";
        QTest::newRow("heading and picture") << "<h1>Big</h1><img src=x>";
        QTest::newRow("modified mark") << "[*]";
        QTest::newRow("modified marks inside") << "a [*][*] b[[*]]";
        QTest::newRow("entity") << "Tom &amp; Jerry";
    }
    void storedTextIsShownAsWritten()
    {
        QFETCH(QString, text);
        saveCategory(1, text);
        // The places are stored under the key made from the markup text itself, so the same text
        // is also a title and a description.
        savePlaces(MakeCategoryKey(text), {{1, "", text, text}});

        Form2& chooser = Forms::get<Form2>();
        chooser.show();
        QVERIFY(test::waitUntil([&] { return !chooser.Timer1->armed(); }));
        // Hovering the first category puts its name in Label4.
        chooser.Picture1_MouseMove(0);
        verifyShownPlain(chooser.Label4, text);
        Form3& programs = openFirstCategory();
        QVERIFY(programs.isVisible());
        QCOMPARE(shownCaption(&programs), text);
        verifyShownPlain(programs.Title[0], text);
        verifyShownPlain(programs.Choose[0], text);
        programs.Button_MouseMove(0);
        verifyShownPlain(programs.ProgramTitle, text);
        verifyShownPlain(programs.Program, text);
        // Hovering function icon 7 puts a sentence naming the category in the Program label, and
        // that sentence must stay plain too.
        programs.Icon_MouseMove(7);
        verifyShownPlain(programs.Program, "Brings up the properties for " + text + ".");
        // My Programs' own chooser sets the caption too.
        programs.setWindowTitle("Other");
        programs.Choose_Click(0);
        QCOMPARE(shownCaption(&programs), text);
        // So does the quick launch bar's, for itself and for My Programs.
        programs.setWindowTitle("Other");
        // The quick launch bar's chooser must caption both the bar and My Programs.
        Mini& bar = Forms::get<Mini>();
        bar.show();
        QVERIFY(test::waitUntil([&] { return !bar.Timer7->armed(); }));
        bar.Choose_Click(0);
        QCOMPARE(shownCaption(&bar), text);
        QCOMPARE(shownCaption(&programs), text);

        Catagory& editor = Forms::get<Catagory>();
        editor.show();
        QVERIFY(test::waitUntil([&] { return !editor.Timer1->armed(); }));
        QCOMPARE(editor.List1->item(0)->text(), text);
        editor.List1->setListIndex(0);
        QCOMPARE(editor.Text1->text(), text);
    }

    // A label draws only the start of a huge value, at once; the value stays whole in the cells
    // and the store. (A name is also part of sixty keys, so it is a smaller giant.)
    void hugeStoredValuesShowTheirStartAndStayWhole()
    {
        // Titles and descriptions are one mebibyte, and the name is a tenth of that.
        const qsizetype megabyte = 1024 * 1024;
        const QString name = "Big " + QString(megabyte / 10, QLatin1Char('n'));
        const QString title = "Title " + QString(megabyte, QLatin1Char('t'));
        const QString description = "About " + QString(megabyte, QLatin1Char('d'));
        saveCategory(1, name);
        savePlaces(MakeCategoryKey(name), {{1, "", title, description}});
        // A cut label shows kShownCharacters + 1 characters, and all but the last are the start of
        // the value.
        const auto verifyCut = [](const QLabel* label, const QString& value) {
            const QString shown = label->QLabel::text();
            QCOMPARE(shown.size(), platform::kShownCharacters + 1);
            QVERIFY(value.startsWith(shown.chopped(1)));
        };

        Form2& chooser = Forms::get<Form2>();
        chooser.show();
        QVERIFY(test::waitUntil([&] { return !chooser.Timer1->armed(); }));
        chooser.Picture1_MouseMove(0);
        verifyCut(chooser.Label4, name);
        // text() on the same label still returns the whole name, while the drawn text is cut.
        QCOMPARE(chooser.Label4->text(), name);
        Form3& programs = openFirstCategory();
        QVERIFY(programs.windowTitle().size() <= platform::kShownCharacters + 1);
        // The window title is cut as well. plainCaption returns the whole name.
        QCOMPARE(platform::plainCaption(&programs), name);
        verifyCut(programs.Title[0], title);
        QCOMPARE(programs.Title[0]->text(), title);
        QCOMPARE(programs.Description[0], description);
        verifyCut(programs.Choose[0], name);
        QCOMPARE(programs.Choose[0]->text(), name);
        programs.Button_MouseMove(0);
        verifyCut(programs.ProgramTitle, title);
        verifyCut(programs.Program, description);
        // Reading the store back gives the whole title, so nothing was cut on the way in.
        QCOMPARE(readPlace(MakeCategoryKey(name), 1).title, title);

        Catagory& editor = Forms::get<Catagory>();
        editor.show();
        QVERIFY(test::waitUntil([&] { return !editor.Timer1->armed(); }));
        // The editor's list row shows the cut text, while textAt returns the whole name.
        QCOMPARE(editor.List1->item(0)->text().size(), platform::kShownCharacters + 1);
        QCOMPARE(editor.List1->textAt(0), name);
    }

    void documentOpensWithItsApplication_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("opened");
        QTest::newRow("text document opens with its application")
            << "letter.txt" << QByteArray("Dear reader\n") << true;
        QTest::newRow("document that no application opens")
            << "letter.vantor-unknown" << QByteArray("\x89\x01\x02\x03 binary", 12) << false;
    }
    void documentOpensWithItsApplication()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, opened);
        const QString document = fixture_->home().filePath(name);
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        savePlaces("Tools", {{1, document, "Letter", ""}});
        Form3& form = test::showMyPrograms("Tools");
        form.Click = true;
        if (!opened) test::expectFailedStart(document);
        test::MessageBoxAnswerer answerer;
        form.Button_Click(0);
        if (opened) {
            QVERIFY(
                test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
            // The recorder, installed as the default application in initTestCase, is started with
            // "--opened" and the document's path.
            QCOMPARE(test::recordedRuns(fixture_->home()),
                     QStringList{"ran [--opened] [" + document + "]"});
            QCOMPARE(answerer.texts(), QStringList{});
        } else {
            QCOMPARE(answerer.texts(),
                     QStringList{"No application is set to open Letter in the location " + document
                                 + ". Choose one for this type of file in your file manager."});
        }
    }

    void deferredStart_data()
    {
        QTest::addColumn<QString>("label7");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("report");
        // Label7 holds a zero-based place index. "1" is place 2, the recorder. "2" is place 3, the
        // missing tool. "3" is place 4, with an empty path. "4" is place 5, the document. "#" and
        // "20" point at no place.
        QTest::addColumn<QString>("unstarted");  // the line that fails to start, DOC the document
        const QString notFound = "The specified program was not found.";
        QTest::newRow("program of the place") << "1" << true << ""
                                              << "";
        QTest::newRow("missing program") << "2" << false << notFound << "/nowhere/tool";
        QTest::newRow("empty path") << "3" << false << ""
                                    << "";
        QTest::newRow("document that no application opens")
            << "4" << false << "No application is set to open the specified document."
            << "DOC";
        // An index that is not a number, or one past the last place, is reported as a program not
        // found.
        QTest::newRow("no place index yet") << "#" << false << notFound << "";
        QTest::newRow("index beyond the places") << "20" << false << notFound << "";
    }
    void deferredStart()
    {
        QFETCH(QString, label7);
        QFETCH(bool, starts);
        QFETCH(QString, report);
        QFETCH(QString, unstarted);
        const QString document = fixture_->home().filePath("letter.vantor-unknown");
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x89\x01\x02\x03 binary", 12));
        file.close();
        savePlaces("Tools", {{2, test::recorderPath(), "Recorder", ""},
                             {3, "/nowhere/tool", "Tool", ""},
                             {4, "", "Nothing", ""},
                             {5, document, "Letter", ""}});
        // Form_Activate loads the Tools places without showing the window.
        Form3& form = Forms::get<Form3>();  // loaded, not shown, as the quick launch bar has it
        form.ProgramName = "Tools";
        form.Form_Activate();
        if (!unstarted.isEmpty()) {
            test::expectFailedStart(unstarted == "DOC" ? document : unstarted);
        } else if (!report.isEmpty()) {
            // Rows that report without trying a start log a skipped step instead, and it is
            // registered here.
            test::expectSkippedStep("no such place");
        }
        test::MessageBoxAnswerer answerer;
        const int sounds = platform::SoundPlayer::handedOver();
        form.Label7 = label7;
        // Timer3 runs the deferred start once and disarms. One click sound is played in every row.
        form.Timer3->arm();
        QVERIFY(test::waitUntil([&] { return !form.Timer3->armed(); }));
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        QCOMPARE(answerer.texts(), report.isEmpty() ? QStringList{} : QStringList{report});
        if (!report.isEmpty()) QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
        if (starts) {
            QVERIFY(
                test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
        }
        // The deferred start never shows My Programs.
        QVERIFY(!form.isVisible());
    }

    void closing_data()
    {
        QTest::addColumn<bool>("barOpen");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("ended");
        // The columns are barOpen, confirmed, byCode, answer, asked, loaded, visible and ended.
        // Only a plain user close with the quick launch bar closed asks about exiting.
        QTest::newRow("answer No keeps the window")
            << false << false << false << "No" << true << true << true << false;
        QTest::newRow("answer Yes ends the program")
            << false << false << false << "Yes" << true << false << false << true;
        QTest::newRow("exit already confirmed")
            << false << true << false << "" << false << false << false << false;
        // While the quick launch bar is open, a user close only hides the window, and an unload by
        // code unloads it without asking.
        QTest::newRow("quick launch bar open: the close hides")
            << true << false << false << "" << false << true << false << false;
        QTest::newRow("quick launch bar open: unload by code goes")
            << true << false << true << "" << false << false << false << false;
    }
    void closing()
    {
        QFETCH(bool, barOpen);
        QFETCH(bool, confirmed);
        QFETCH(bool, byCode);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, loaded);
        QFETCH(bool, visible);
        QFETCH(bool, ended);
        Form3& form = test::showMyPrograms("Games");
        if (barOpen) Forms::get<Mini>().show();
        // A confirmed exit skips the question. Every row ends with the flag cleared, whether it
        // was set before or not.
        Module1::ExitConfirmed = confirmed;
        test::MessageBoxAnswerer answerer({answer});
        if (byCode) {
            form.unload();
        } else {
            form.close();
        }
        QCOMPARE(answerer.shown().size(), size_t(asked ? 1 : 0));
        if (asked) {
            QCOMPARE(answerer.shown()[0].text, QString("Do you really want to exit Vantor III?"));
            QCOMPARE(answerer.shown()[0].title, QString("Really Exit?"));
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Question));
        }
        QCOMPARE(Forms::isLoaded<Form3>(), loaded);
        QCOMPARE(Forms::isVisible<Form3>(), visible);
        QCOMPARE(fixture_->processEnded(), ended);
        QVERIFY(!Module1::ExitConfirmed);
    }

    void shutDownUnloadsWithoutAsking()
    {
        test::showMyPrograms("Games");
        test::MessageBoxAnswerer answerer;
        // ShutDown unloads My Programs and ends the process without asking anything.
        ShutDown();
        QCOMPARE(answerer.shown().size(), size_t(0));
        QVERIFY(!Forms::isLoaded<Form3>());
        QVERIFY(fixture_->processEnded());
    }

    void pointerMovement_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<int>("hover");
        // hover 100 means no place is hovered and no frame is drawn. goldChoice -1 means no
        // category label is gold.
        QTest::addColumn<QList<int>>("blueTitles");
        QTest::addColumn<int>("goldChoice");
        QTest::addColumn<QList<int>>("raisedFrames");
        QTest::addColumn<QString>("programTitle");
        QTest::addColumn<QString>("program");
        // Before each move: place 1 hovered, category label 2 gold, function icon 4 raised (its
        // texts in the panel).
        const QString menu = "Main Menu", menuText = "Returns to the main menu.";
        QTest::newRow("place box")
            << "button 3" << 3 << QList<int>{3} << 2 << QList<int>{4} << "Three"
            << "Third program";
        QTest::newRow("title") << "title 3" << 3 << QList<int>{3} << 2 << QList<int>{4} << "Three"
                               << "Third program";
        QTest::newRow("title with empty description empties the text")
            << "title 4" << 4 << QList<int>{4} << 2 << QList<int>{4} << "Four"
            << "";
        // Moving over an icon box hovers its place but leaves title 1 blue and leaves the text
        // panel as it was.
        QTest::newRow("icon box keeps the other titles and the text")
            << "icon box 3" << 3 << QList<int>{1, 3} << 2 << QList<int>{4} << "Three" << menuText;
        QTest::newRow("places panel")
            << "places panel" << 100 << QList<int>{} << 2 << QList<int>{4} << menu << menuText;
        QTest::newRow("window background")
            << "window" << 100 << QList<int>{} << -1 << QList<int>{} << menu << menuText;
        QTest::newRow("category label")
            << "choose 9" << 1 << QList<int>{1} << 9 << QList<int>{4} << menu << menuText;
        QTest::newRow("chooser background")
            << "chooser" << 1 << QList<int>{1} << -1 << QList<int>{4} << menu << menuText;
        QTest::newRow("function panel background")
            << "function panel" << 1 << QList<int>{1} << -1 << QList<int>{} << menu << menuText;
        QTest::newRow("text panel changes nothing")
            << "text panel" << 1 << QList<int>{1} << 2 << QList<int>{4} << menu << menuText;
        // Hovering a function icon raises its own frame next to the frame of icon 4, which stays
        // raised, and shows its own title and text.
        QTest::newRow("quick launch bar icon")
            << "icon 3" << 1 << QList<int>{1} << 2 << QList<int>{3, 4} << "Quick Launch Bar"
            << "The quick launch bar is an easy way to launcher your programs in a compact way.";
        QTest::newRow("exit icon")
            << "icon 5" << 1 << QList<int>{1} << 2 << QList<int>{4, 5} << "Exit Button"
            << "Exits Vantor III";
        QTest::newRow("broken links icon")
            << "icon 6" << 1 << QList<int>{1} << 2 << QList<int>{4, 6} << "Scan For Broken Links"
            << "Scans all of your categories for moved or deleted programs.";
        QTest::newRow("properties icon names the category")
            << "icon 7" << 1 << QList<int>{1} << 2 << QList<int>{4, 7} << "Properties"
            << "Brings up the properties for Board Games.";
        QTest::newRow("categories icon")
            << "icon 8" << 1 << QList<int>{1} << 2 << QList<int>{4, 8} << "My Categories"
            << "Brings up the My Categories box, so that you can select or edit a category.";
    }
    void pointerMovement()
    {
        QFETCH(QString, over);
        QFETCH(int, hover);
        QFETCH(QList<int>, blueTitles);
        QFETCH(int, goldChoice);
        QFETCH(QList<int>, raisedFrames);
        QFETCH(QString, programTitle);
        QFETCH(QString, program);
        // Place 4 holds "Three", so Title[3] is "Three". Place 5 holds "Four", and its empty
        // description empties the text panel.
        savePlaces("BoardGames", {{2, "", "Two", "Second program"},
                                  {4, "", "Three", "Third program"},
                                  {5, "", "Four", ""}});
        Form3& form = test::showMyPrograms("Board Games");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // These three calls set the starting state: place index 1 hovered, category label 2 gold,
        // and function icon 4 raised.
        form.Button_MouseMove(1);
        form.Choose_MouseMove(2);
        form.Icon_MouseMove(4);

        const QStringList words = over.split(' ');
        // For target names without a number, toInt gives 0. That index is then left unused.
        const int index = words.last().toInt();
        if (over.startsWith("button")) moveOver(form.Button[index], {2, 2});
        if (over.startsWith("title")) moveOver(form.Title[index], {44, 5});
        if (over.startsWith("icon box")) moveOver(form.Icon2[index], {16, 16});
        if (over == "places panel") moveOver(form.Picture2, {200, 355});
        if (over == "window") moveOver(&form, {492, 300});
        if (over.startsWith("choose")) moveOver(form.Choose[index], {48, 14});
        if (over == "chooser") moveOver(form.Picture3, {101, 60});
        if (over == "function panel") moveOver(form.Picture4, {100, 3});
        if (over == "text panel") moveOver(form.Frame1, {80, 100});
        if (over.startsWith("icon ") && !over.startsWith("icon box")) {
            moveOver(form.Icon[index], {16, 16});
        }

        QCOMPARE(form.HoverIndex(), hover);
        const auto& frames = form.Picture2->drawnFrames();
        // Exactly one frame is drawn for a hovered place, and its corner matches HoverLeft and
        // HoverTop.
        QCOMPARE(int(frames.size()), hover == 100 ? 0 : 1);
        if (hover != 100) {
            QCOMPARE(frames[0].corner, placeFrameCorner(form, hover));
            QCOMPARE(frames[0].extent, 93);
            QCOMPARE(frames[0].look, FrameLook::Raised);
            QCOMPARE(QPoint(form.HoverLeft(), form.HoverTop()), frames[0].corner);
        }
        QCOMPARE(indexesWithColour(form.Title, kHoverTitle), blueTitles);
        // Every title that is not blue is black, out of twenty. Of the ten category labels, all
        // but the gold one are black.
        QCOMPARE(indexesWithColour(form.Title, kBlack).size(), 20 - blueTitles.size());
        QCOMPARE(indexesWithColour(form.Choose, kGold),
                 goldChoice < 0 ? QList<int>{} : QList<int>{goldChoice});
        QCOMPARE(indexesWithColour(form.Choose, kBlack).size(), goldChoice < 0 ? 10 : 9);
        QCOMPARE(framesWithLook(form, FrameLook::Raised), raisedFrames);
        QCOMPARE(form.ProgramTitle->text(), programTitle);
        QCOMPARE(form.Program->text(), program);
    }

    void functionIconPressAndRelease()
    {
        Form3& form = test::showMyPrograms("Games");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Function icon 6 opens Links when clicked, so a release away from it must leave Links
        // unloaded.
        const QPoint icon = inWindow(form.Icon[6], {16, 16});
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, icon);
        QCOMPARE(form.Picture4->fixedFrameLook(6), FrameLook::Sunken);
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, QPoint(650, 350));
        QCOMPARE(form.Picture4->fixedFrameLook(6), FrameLook::Raised);
        QVERIFY(!Forms::isLoaded<Links>());  // released away: no click
    }

    void raisedFrameIsWholeWhereTheNextRowOverlaps()
    {
        Form3& form = test::showMyPrograms("Games");
        form.RaiseFrame(3);
        const QImage panel = form.Picture4->grab().toImage();
        // The frames of the bottom row start at y = 53, inside the top row's frames.
        const QRect frame(8, 8, 48, 48);
        const QRgb light = platform::systemColour(platform::SystemColour::Highlight).rgb();
        const QRgb dark = platform::systemColour(platform::SystemColour::Shadow).rgb();
        for (int y = frame.top(); y < frame.bottom(); ++y) {
            QCOMPARE(panel.pixel(frame.left(), y), light);
            QCOMPARE(panel.pixel(frame.left() + 48, y + 1), dark);
        }
        QCOMPARE(panel.pixel(30, frame.top() + 48), dark);
    }

    void functionIconActions_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("shows");
        QTest::addColumn<bool>("staysVisible");
        QTest::newRow("quick launch bar") << 3 << "Mini" << true;
        QTest::newRow("main menu") << 4 << "Form1" << false;
        QTest::newRow("broken links") << 6 << "Links" << true;
        QTest::newRow("properties") << 7 << "AOPT" << true;
        QTest::newRow("my categories") << 8 << "Form2" << false;
    }
    void functionIconActions()
    {
        QFETCH(int, icon);
        QFETCH(QString, shows);
        QFETCH(bool, staysVisible);
        // Some of the windows that open may ask questions, so the answerer takes whatever comes.
        test::MessageBoxAnswerer answerer;  // whatever the opened windows may ask
        Forms::get<Form2>().show();
        Form3& form = test::showMyPrograms("Games");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const int sounds = platform::SoundPlayer::handedOver();

        clickOn(form.Icon[icon]);

        QVERIFY(platform::SoundPlayer::handedOver() > sounds);
        // The form is looked up by its class name, and it must be visible after the click.
        const platform::Form* opened = Forms::lookup(shows);
        QVERIFY(opened && opened->isVisible());
        QCOMPARE(form.isVisible(), staysVisible);
        // Six frames are flat after the click. The main menu icon also hides the chooser that was
        // shown before.
        QCOMPARE(framesWithLook(form, FrameLook::Flat).size(), 6);
        if (icon == 4) QVERIFY(!Forms::isVisible<Form2>());
    }

    void exitIconEndsTheProgramWithoutAsking()
    {
        Form3& form = test::showMyPrograms("Games");
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        test::MessageBoxAnswerer answerer;
        // Function icon 5 is the exit button. It ends the process with no question and leaves
        // ExitConfirmed cleared.
        clickOn(form.Icon[5]);
        QCOMPARE(answerer.shown().size(), size_t(0));
        QVERIFY(fixture_->processEnded());
        QVERIFY(!Forms::isLoaded<Form3>());
        QVERIFY(!Module1::ExitConfirmed);
    }

private:
    // Holds the recorder's data folders for every test in the class.
    QTemporaryDir applications_;
    // Owned per test: init creates it and cleanup resets it.
    std::unique_ptr<test::Fixture> fixture_;
};

// QTEST_MAIN supplies main, and the moc include is needed for the Q_OBJECT classes declared in
// this .cpp file.
QTEST_MAIN(TstMyPrograms)
#include "tst_my_programs.moc"
