/*
 * Tests a windowing layer built on Qt widgets with QtTest, covering: windows fetched by type
 * through Forms that load, activate, query and unload; deferred tasks; mouse event dispatch;
 * selection controls; message boxes; picture buttons; and the guard that reports a failing
 * handler. Small Form subclasses append a word to a string log in each handler, so tests can
 * compare the exact order of calls. init and cleanup create and drop a test::Fixture around every
 * test function. Message boxes are answered by test::MessageBoxAnswerer, which also records each
 * box it saw, so no test waits for a user.
 */
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/form.h"
#include "platform/hidden_list.h"
#include "platform/message_box.h"
#include "platform/picture_buttons.h"
#include "platform/popup_menu.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "test_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace platform;

// Needed so FormStyle can serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(platform::FormStyle)

// Small windows that log what their handlers see.
class LogForm : public Form {
    Q_OBJECT
public:
    // Each overridden handler appends one fixed word, so showing a fresh window leaves {"load",
    // "activate"}.
    QStringList log;
    // When left empty, queryUnload answers true and the unload goes ahead; a test sets it to
    // refuse.
    std::function<bool(UnloadMode)> onQueryUnload;

protected:
    void load() override { log << "load"; }
    void activate() override { log << "activate"; }
    bool queryUnload(UnloadMode mode) override
    {
        // UserClose is logged as "query:user" and every other mode as "query:code".
        log << (mode == UnloadMode::UserClose ? "query:user" : "query:code");
        return onQueryUnload ? onQueryUnload(mode) : true;
    }
    void unloaded() override { log << "unload"; }
};

// Two distinct types, so Forms keeps a separate instance of each; neither adds anything to
// LogForm.
class WindowA : public LogForm {
    Q_OBJECT
};
class WindowB : public LogForm {
    Q_OBJECT
};

// A window whose deferred task unloads the window itself, then keeps using its own members.
class SelfUnloader : public Form {
    Q_OBJECT
public:
    // The lambda captures this and unloads its own window while it runs, then still touches its
    // own member task.
    DeferredTask* task = makeTask("task", [this] {
        unload();
        task->disarm();  // the window must still be alive here
        ranAfterUnload = true;
    });
    // Static, so the flag can be read after the window is deleted; the test resets it before
    // arming the task.
    static inline bool ranAfterUnload = false;
};

// A window whose every entry point fails, to show that the guard keeps the program running.
class Thrower : public Form {
    Q_OBJECT
public:
    // Default member initializers have already built box, list, menu and item before this body
    // names them. The names are what the failure log shows, for example index 2 makes the click
    // appear as "Picture3_Click(2)".
    Thrower()
    {
        setWindowTitle("Thrower");
        nameControl(box, "Picture3", 2);
        nameControl(list, "List1");
        nameControl(item, "mnuOpen");
        // Maps handler names to the words the box uses, so a failed Picture3_Click reads "Thrower
        // could not open the picture."
        describeHandlers(
            {{"Picture3_Click", "open the picture"}, {"Store_Timer", "save the picture"}});
        // Index 2 is passed to the click handler and shows in the logged entry name.
        events->attach(box, 2);
        // One entry makes setListIndex(0) valid, so the test can reach onClick.
        list->addEntry("one");
        list->onClick = [] { throw std::runtime_error("list broke"); };
        events->click = [](int) { throw std::runtime_error("click broke"); };
    }
    DeferredTask* task = makeTask("Task_Timer", [] { throw std::runtime_error("task broke"); });
    DeferredTask* storeTask = makeTask("Store_Timer", [] {
        // Of the guarded failures, only this kind adds its reason to the box; the expected text
        // capitalises it and ends it with a full stop.
        throw StoreError(StoreError::Kind::Unavailable,
                         "cannot write /home/a/settings.sqlite3: database is locked");
    });
    // Goes on after its failed step, as a handler run statement by statement does.
    DeferredTask* steps = makeTask("Steps_Timer", [this] {
        // Disarming first stops a second run, and it also lets the test see through armed() that
        // the body ran.
        steps->disarm();
        // The failing step is caught and kept here, and the task body carries on, so the guard
        // logs a "went on after a failed step" warning instead of a failure.
        StatementErrors step;
        step([] { throw std::runtime_error("step broke"); });
    });
    QLabel* box = new QLabel(this);
    ControlEvents* events = new ControlEvents(this);
    ListBox* list = new ListBox(this);
    PopupMenu* menu = new PopupMenu("Menu", this);
    QAction* item = menu->addItem("Open", [] { throw std::runtime_error("item broke"); });
    // Only the Form_Activate row sets this, so only that row makes showing the window throw.
    bool failActivate = false;

protected:
    void activate() override
    {
        if (failActivate) throw std::runtime_error("activate broke");
    }
};

class TstPlatform : public QObject {
    Q_OBJECT
private slots:
    // A fresh fixture per test function keeps state from one test out of the next.
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    void cleanup() { fixture_.reset(); }

    // The log says which window and which handler failed, by the names the window gives its
    // controls, and why. The user reads in words what could not be done, never a handler's name,
    // and the reason only when it is about the store.
    void guardReportsAFailedHandler_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box");
        QTest::newRow("deferred task") << "Task_Timer"
                                       << "task broke"
                                       << "Thrower"
                                       << "Thrower could not finish its work.";
        QTest::newRow("described click on a member of a control array")
            << "Picture3_Click(2)"
            << "click broke"
            << "Thrower"
            << "Thrower could not open the picture.";
        QTest::newRow("selection click") << "List1_Click"
                                         << "list broke"
                                         << "Thrower"
                                         << "Thrower could not show what you chose.";
        QTest::newRow("popup menu item") << "mnuOpen_Click"
                                         << "item broke"
                                         << "Thrower"
                                         << "Thrower could not do what you chose in the menu.";
        // A caption of one space makes the box name the program instead of the window.
        QTest::newRow("activate, blank caption") << "Form_Activate"
                                                 << "activate broke"
                                                 << " "
                                                 << "Vantor III could not bring itself up to date.";
        QTest::newRow("store error")
            << "Store_Timer"
            << "cannot write /home/a/settings.sqlite3: database is locked"
            << "Thrower"
            << "Thrower could not save the picture.\n\nCannot write /home/a/settings.sqlite3: "
               "database is locked.";
    }

    void guardReportsAFailedHandler()
    {
        QFETCH(QString, entry);
        QFETCH(QString, reason);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        // The expected warning is assembled from the row, for example "Thrower.List1_Click failed:
        // list broke".
        test::expectWarning("Thrower." + entry + " failed: " + reason);
        test::MessageBoxAnswerer answerer;
        Thrower& window = Forms::get<Thrower>();
        window.setWindowTitle(caption);
        // Gives the label an area, because mouseClick aims at the centre of the widget.
        window.box->resize(20, 20);
        // Each row reaches its failing entry point by its own route: arming a task, clicking,
        // selecting, triggering the menu item, or showing the window.
        if (entry == "Task_Timer") {
            window.task->arm();
        } else if (entry == "Store_Timer") {
            window.storeTask->arm();
        } else if (entry.startsWith("Picture3")) {
            QTest::mouseClick(window.box, Qt::LeftButton);
        } else if (entry == "List1_Click") {
            window.list->setListIndex(0);
        } else if (entry == "mnuOpen_Click") {
            window.item->trigger();
        } else {
            window.failActivate = true;
            window.show();
        }
        // Deferred tasks and the guard's box run from the event loop, so the test polls until the
        // answerer has seen a box.
        QVERIFY(test::waitUntil([&] { return !answerer.shown().empty(); }));
        const test::ShownBox shown = answerer.shown().front();
        QCOMPARE(shown.title, QString("Vantor III Error"));
        QCOMPARE(shown.text, box);
        // Drops the index part, so "Picture3_Click(2)" becomes "Picture3_Click"; the box must not
        // contain that name.
        const QString handler = entry.section('(', 0, 0);
        QVERIFY2(!shown.text.contains(handler), qPrintable(shown.text));
        // The program goes on: the window still answers.
        QVERIFY(Forms::isLoaded<Thrower>());
        // Stops both tasks, so they raise no further failures before cleanup.
        window.task->disarm();
        window.storeTask->disarm();
    }

    void skippedStatementNamesTheRunningHandler_data()
    {
        QTest::addColumn<bool>("inHandler");
        QTest::addColumn<QString>("logged");
        QTest::newRow("inside a handler")
            << true << "Thrower.Steps_Timer went on after a failed step: step broke";
        QTest::newRow("outside every handler") << false << "a step failed: step broke";
    }

    void skippedStatementNamesTheRunningHandler()
    {
        QFETCH(bool, inHandler);
        QFETCH(QString, logged);
        test::MessageBoxAnswerer answerer;
        test::expectWarning(logged);
        if (inHandler) {
            Thrower& window = Forms::get<Thrower>();
            window.steps->arm();
            // The task disarms itself as its first step, so an unarmed task means its body has
            // run.
            QVERIFY(test::waitUntil([&] { return !window.steps->armed(); }));
        } else {
            StatementErrors step;
            step([] { throw std::runtime_error("step broke"); });
            // pending() is true when a failed step has been kept for the caller instead of being
            // thrown on.
            QVERIFY(step.pending());
        }
        QVERIFY(answerer.shown().empty());  // a skipped step is the handler's to report
    }

    void centreOnScreenCentresTheOuterWindow_data()
    {
        QTest::addColumn<FormStyle>("style");
        QTest::newRow("framed window") << FormStyle::FixedSingle;
        QTest::newRow("tool window") << FormStyle::FixedTool;
        QTest::newRow("borderless window") << FormStyle::Borderless;
    }
    void centreOnScreenCentresTheOuterWindow()
    {
        QFETCH(FormStyle, style);
        Form window(style);
        // Sets the inside area; the check below is made on frameGeometry, which includes any
        // frame.
        window.setClientSize(301, 201);
        window.centreOnScreen();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::turns(5);

        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QRect outer = window.frameGeometry();
        // For framed and tool windows the frame must add size, or the test could not tell outer
        // placement from inner placement.
        if (style != FormStyle::Borderless) QVERIFY(outer.size() != window.size());
        const QSize room = screen.size() - outer.size();
        // Integer halves of the leftover room: on a 1920x1080 screen with a 303x227 outer frame,
        // the room is 1617x853 and the top-left corner is (808, 426).
        QCOMPARE(outer.topLeft(), screen.topLeft() + QPoint(room.width() / 2, room.height() / 2));
    }

    // Some window managers give the focus to another of the program's windows when a dialog
    // closes; only a later activation is the user's.
    void focusHandedAwayByADialogIsNoActivation()
    {
        WindowA& a = Forms::get<WindowA>();
        WindowB& b = Forms::get<WindowB>();
        b.show();
        a.show();
        // Cleared, so only activations that arrive after the box are seen.
        b.log.clear();
        {
            test::MessageBoxAnswerer answerer({"OK"});
            MessageBox("Saved", MsgIcon::Information, "Vantor III");
            QCOMPARE(answerer.texts(), QStringList{"Saved"});
        }
        // An activation arriving just after the box closes is treated as handed over: b runs no
        // activate and a stays active.
        QEvent handedOver(QEvent::WindowActivate);
        QApplication::sendEvent(&b, &handedOver);
        QCOMPARE(b.log, QStringList{});
        QCOMPARE(Forms::active(), static_cast<Form*>(&a));

        // Waiting puts the next activation past the time in which it counts as handed over, so it
        // runs b's activate.
        QTest::qWait(400);
        QEvent broughtToFront(QEvent::WindowActivate);
        QApplication::sendEvent(&b, &broughtToFront);
        QCOMPARE(b.log, QStringList{"activate"});
        QCOMPARE(Forms::active(), static_cast<Form*>(&b));
    }

    void firstTouchLoadsWithoutShowing()
    {
        WindowA& a = Forms::get<WindowA>();
        // Fetching the window ran load only; it is not shown and gets no activate.
        QCOMPARE(a.log, QStringList{"load"});
        QVERIFY(!a.isVisible());
        // A second fetch returns the same instance.
        QCOMPARE(&Forms::get<WindowA>(), &a);
    }

    void showActivatesOnlyWhenNotActive()
    {
        WindowA& a = Forms::get<WindowA>();
        WindowB& b = Forms::get<WindowB>();
        a.show();
        // Showing a window that is already active adds nothing to the log.
        a.show();
        // The extra parentheses keep the commas of the braced list from splitting the QCOMPARE
        // macro arguments.
        QCOMPARE(a.log, (QStringList{"load", "activate"}));
        b.show();
        a.show();  // visible behind b: becomes active again
        QCOMPARE(a.log, (QStringList{"load", "activate", "activate"}));
        // Qt's own activation of the window that is already ours (a message box closed) runs
        // nothing.
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&a, &activation);
        // The counts stay at two for a and one for b.
        QCOMPARE(a.log.count("activate"), 2);
        QCOMPARE(b.log.count("activate"), 1);
    }

    void hidingTheActiveWindowActivatesThePreviousOne()
    {
        WindowA& a = Forms::get<WindowA>();
        WindowB& b = Forms::get<WindowB>();
        a.show();
        b.show();
        b.hide();
        QCOMPARE(Forms::active(), &a);
        // a activated once when shown, and once more when b was hidden.
        QCOMPARE(a.log.count("activate"), 2);
    }

    void unloadTellsUserCloseFromCode_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("stillLoaded");
        QTest::newRow("user close") << true << false << false;
        QTest::newRow("user close refused") << true << true << true;
        QTest::newRow("unload by code") << false << false << false;
    }
    void unloadTellsUserCloseFromCode()
    {
        QFETCH(bool, byUser);
        QFETCH(bool, refuse);
        QFETCH(bool, stillLoaded);
        WindowA& a = Forms::get<WindowA>();
        // Captures refuse by value, so the answer stays fixed for this row.
        a.onQueryUnload = [refuse](UnloadMode) { return !refuse; };
        a.show();
        if (byUser) {
            // close goes through Qt's close path and is reported as UserClose; unload is reported
            // as a close from code.
            a.close();
        } else {
            a.unload();
        }
        QCOMPARE(Forms::isLoaded<WindowA>(), stillLoaded);
        // Index 2, because show has already logged "load" and "activate".
        QCOMPARE(a.log.at(2), QString(byUser ? "query:user" : "query:code"));
        QCOMPARE(a.log.contains("unload"), !stillLoaded);
        // A refused close leaves the window visible; an accepted one hides it.
        QCOMPARE(a.isVisible(), stillLoaded);
    }

    void unloadedWindowIsCreatedAfreshOnNextTouch()
    {
        // QPointer clears itself when the object is deleted; unload only defers the deletion,
        // which the flush below carries out.
        QPointer<WindowA> first = &Forms::get<WindowA>();
        first->unload();
        QVERIFY(!Forms::isLoaded<WindowA>());
        WindowA& second = Forms::get<WindowA>();
        // The new instance has logged only its own load.
        QCOMPARE(second.log, QStringList{"load"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void taskOfUnloadedWindowNeverFires()
    {
        int ticks = 0;
        WindowA& a = Forms::get<WindowA>();
        // Parented to a, so the task is deleted with the window and the QPointer turns null.
        QPointer<DeferredTask> task = new DeferredTask(&a, [&ticks] { ++ticks; });
        task->arm();
        a.unload();
        // Turns of the event loop pass until the window goes, and its task with it.
        QVERIFY(test::waitUntil([&] { return task.isNull(); }));
        // The armed task never fired between the unload and the deletion.
        QCOMPARE(ticks, 0);
    }

    void windowUnloadingItselfInsideItsHandler()
    {
        SelfUnloader::ranAfterUnload = false;
        QPointer<SelfUnloader> window = &Forms::get<SelfUnloader>();
        window->task->arm();
        // The flag is set after unload and disarm inside the task, so seeing it proves the window
        // outlived its own unload.
        QVERIFY(test::waitUntil([] { return SelfUnloader::ranAfterUnload; }));
        QVERIFY(!Forms::isLoaded<SelfUnloader>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }

    void taskDoesNotReenterWhileItsModalBoxIsOpen()
    {
        test::MessageBoxAnswerer answerer;
        WindowA& a = Forms::get<WindowA>();
        int running = 0, maxRunning = 0, runs = 0;
        DeferredTask* task = nullptr;
        // task is assigned before arm, so the lambda can disarm it on the third run.
        task = new DeferredTask(&a, [&] {
            ++running;
            maxRunning = std::max(maxRunning, running);
            // The answerer closes each modal box; while it is open the event loop turns, and this
            // is where a re-entered run would show up.
            MessageBox(QStringLiteral("tick"), MsgIcon::Information, QStringLiteral("t"));
            --running;
            if (++runs == 3) task->disarm();
        });
        task->arm();
        QVERIFY(test::waitUntil([&] { return runs == 3; }));
        // maxRunning of one shows that no run started while another was waiting in its box.
        QCOMPARE(maxRunning, 1);
        QCOMPARE(answerer.shown().size(), size_t(3));
    }

    void mouseEventsInTheirOrder_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QStringList>("expected");
        // In the double-click row, the second press arrives as "dbl" followed by "up", with no
        // second down or click.
        QTest::newRow("left click")
            << Qt::LeftButton << false << QStringList{"down", "up", "click"};
        QTest::newRow("right click")
            << Qt::RightButton << false << QStringList{"down", "up", "click"};
        QTest::newRow("left double click")
            << Qt::LeftButton << true << QStringList{"down", "up", "click", "dbl", "up"};
    }
    void mouseEventsInTheirOrder()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, doubleClick);
        QFETCH(QStringList, expected);
        WindowA& a = Forms::get<WindowA>();
        a.resize(200, 100);
        auto* label = new QLabel(QStringLiteral("x"), &a);
        label->setGeometry(10, 10, 50, 50);
        // A standalone ControlEvents; handlers are set before attach binds it to the label with
        // index 7.
        ControlEvents events;
        QStringList seen;
        events.mouseDown = [&](int i, const MouseArgs&) {
            // Appends "down?" for any index other than 7, so a wrong index fails the comparison.
            seen << "down" + QString(i == 7 ? "" : "?");
        };
        events.mouseUp = [&](int, const MouseArgs&) { seen << "up"; };
        events.click = [&](int) { seen << "click"; };
        events.dblClick = [&](int) { seen << "dbl"; };
        events.attach(label, 7);
        a.show();
        QVERIFY(QTest::qWaitForWindowExposed(&a));
        if (doubleClick) {
            // Through the window, as the platform delivers a real double click.
            QWindow* window = a.windowHandle();
            const QPoint at = label->mapTo(&a, QPoint(5, 5));
            QTest::mouseDClick(window, button, {}, at);
        } else {
            QTest::mouseClick(label, button, {}, QPoint(5, 5));
        }
        QCOMPARE(seen, expected);
    }

    void releaseOutsideTheControlRaisesNoClick()
    {
        WindowA& a = Forms::get<WindowA>();
        a.resize(200, 100);
        auto* label = new QLabel(QStringLiteral("x"), &a);
        label->setGeometry(10, 10, 50, 50);
        ControlEvents events;
        QStringList seen;
        events.mouseUp = [&](int, const MouseArgs&) { seen << "up"; };
        events.click = [&](int) { seen << "click"; };
        // Attached without an index.
        events.attach(label);
        a.show();
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        // The release at x = 120 falls outside the label's 50-pixel width, so only "up" is raised.
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(120, 5));
        QCOMPARE(seen, QStringList{"up"});
    }

    void listSelectionByCodeRaisesClickOnlyOnChange_data()
    {
        QTest::addColumn<QList<int>>("selections");
        QTest::addColumn<int>("clicks");
        QTest::newRow("one change") << QList<int>{1} << 1;
        QTest::newRow("same selection twice") << QList<int>{1, 1} << 1;
        QTest::newRow("two changes") << QList<int>{0, 2} << 2;
        // Moving to -1 raises no click. Counts are read after clearEntries, so clearing raises
        // none either.
        QTest::newRow("to nothing") << QList<int>{1, -1} << 1;
    }
    void listSelectionByCodeRaisesClickOnlyOnChange()
    {
        QFETCH(QList<int>, selections);
        QFETCH(int, clicks);
        ListBox list;
        ComboBox combo;
        HiddenList hidden;
        int listClicks = 0, comboClicks = 0, hiddenClicks = 0;
        list.onClick = [&] { ++listClicks; };
        combo.onClick = [&] { ++comboClicks; };
        hidden.onClick = [&] { ++hiddenClicks; };
        for (const char* text : {"a", "b", "c"}) {
            list.addEntry(QLatin1String(text));
            combo.addEntry(QLatin1String(text));
            hidden.addEntry(QLatin1String(text));
        }
        // Adding entries selects nothing in the combo box or in the hidden list.
        QCOMPARE(combo.listIndex(), -1);
        QCOMPARE(hidden.listIndex(), -1);
        for (int index : selections) {
            list.setListIndex(index);
            combo.setListIndex(index);
            hidden.setListIndex(index);
        }
        // The hidden list ends on the same index as the list box.
        QCOMPARE(hidden.listIndex(), list.listIndex());
        list.clearEntries();
        combo.clearEntries();
        hidden.clearEntries();
        QCOMPARE(listClicks, clicks);
        QCOMPARE(comboClicks, clicks);
        QCOMPARE(hiddenClicks, clicks);
        QCOMPARE(hidden.listIndex(), -1);
    }

    void selectingAMissingEntryFails()
    {
        ListBox list;
        HiddenList hidden;
        list.addEntry(QStringLiteral("only"));
        hidden.addEntry(QStringLiteral("only"));
        // Index 1 with a single entry throws std::out_of_range, as does textAt(-1).
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.setListIndex(1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, hidden.setListIndex(1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, hidden.textAt(-1));
        // A failed selection leaves the index at -1.
        QCOMPARE(list.listIndex(), -1);
        QCOMPARE(hidden.listIndex(), -1);
    }

    void messageBoxShowsExactTextIconAndTitle_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("qtIcon");
        QTest::newRow("exclamation")
            << int(MsgIcon::Exclamation) << "OK" << int(MsgAnswer::Ok) << int(QMessageBox::Warning);
        QTest::newRow("question yes")
            << int(MsgIcon::Question) << "Yes" << int(MsgAnswer::Yes) << int(QMessageBox::Question);
        QTest::newRow("question no")
            << int(MsgIcon::Question) << "No" << int(MsgAnswer::No) << int(QMessageBox::Question);
        QTest::newRow("no icon") << int(MsgIcon::None) << "OK" << int(MsgAnswer::Ok)
                                 << int(QMessageBox::NoIcon);
    }
    void messageBoxShowsExactTextIconAndTitle()
    {
        QFETCH(int, icon);
        QFETCH(QString, press);
        QFETCH(int, answer);
        QFETCH(int, qtIcon);
        // The answerer presses the button with the given text.
        test::MessageBoxAnswerer answerer({press});
        // The doubled spaces check that the text reaches the box unchanged.
        const MsgAnswer got = MessageBox(QStringLiteral("Really?  Two  spaces."), MsgIcon(icon),
                                         QStringLiteral("Vantor III"));
        QCOMPARE(int(got), answer);
        QCOMPARE(answerer.shown().size(), size_t(1));
        QCOMPARE(answerer.shown()[0].text, QStringLiteral("Really?  Two  spaces."));
        QCOMPARE(answerer.shown()[0].title, QStringLiteral("Vantor III"));
        // Exclamation maps to Warning, Question to Question, and None to NoIcon.
        QCOMPARE(answerer.shown()[0].icon, qtIcon);
    }

    // Whatever order presses and releases come in, a picture rests at its home or one pixel
    // down and right of it, and its frame stays where the hover frame is drawn.
    void pictureButtonsNeverDrift_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QPoint>("picture");
        QTest::addColumn<int>("look");
        // home is the second label's position; sunk is home shifted by one pixel right and down.
        const QPoint home(8, 32), sunk(9, 33);
        const int raised = int(FrameLook::Raised), sunken = int(FrameLook::Sunken);
        QTest::newRow("click") << "p r" << home << raised;
        QTest::newRow("double click") << "p r p r" << home << raised;
        QTest::newRow("held down") << "p" << sunk << sunken;
        QTest::newRow("pressed twice") << "p p" << sunk << sunken;
        QTest::newRow("released twice") << "p r r" << home << raised;
        QTest::newRow("release without a press") << "r" << home << raised;
    }
    void pictureButtonsNeverDrift()
    {
        QFETCH(QString, events);
        QFETCH(QPoint, picture);
        QFETCH(int, look);
        FramePanel panel;
        QLabel first(&panel), second(&panel);
        first.move(8, 8);
        second.move(8, 32);
        PictureButtons buttons(&panel, 25);
        buttons.add(1, &first);
        buttons.add(2, &second);
        buttons.hover(2);
        const QPoint corner = buttons.hoverCorner();
        QCOMPARE(corner, QPoint(4, 27));
        // The row's script is split on spaces; "p" presses button 2 and "r" releases it.
        for (const QString& event : events.split(u' ')) {
            if (event == u"p") buttons.press(2);
            if (event == u"r") buttons.release(2);
        }
        QCOMPARE(second.pos(), picture);
        QCOMPARE(first.pos(), QPoint(8, 8));
        // The last drawn frame stays at the hover corner: sunken while held, raised after release.
        QCOMPARE(panel.drawnFrames().back().corner, corner);
        QCOMPARE(int(panel.drawnFrames().back().look), look);
    }

    // Indices that are no button (a hole, one past the end) draw nothing and keep the hover.
    void pictureButtonsIgnoreIndicesThatAreNoButton_data()
    {
        QTest::addColumn<int>("index");
        // No button was added at 0, because the buttons start at 1.
        QTest::newRow("hole") << 0;
        QTest::newRow("past the end") << 3;
        QTest::newRow("negative") << -1;
    }
    void pictureButtonsIgnoreIndicesThatAreNoButton()
    {
        QFETCH(int, index);
        FramePanel panel;
        QLabel first(&panel), second(&panel);
        PictureButtons buttons(&panel, 25);
        buttons.add(1, &first);
        buttons.add(2, &second);
        buttons.hover(1);
        buttons.hover(index);
        buttons.press(index);
        buttons.release(index);
        QCOMPARE(buttons.hoverIndex(), 1);
        // Only the hover frame for button 1 was drawn.
        QCOMPARE(panel.drawnFrames().size(), size_t(1));
        // kNoHover removes the hover, and no frame is left drawn.
        buttons.hover(kNoHover);
        QCOMPARE(buttons.hoverIndex(), kNoHover);
        QVERIFY(panel.drawnFrames().empty());
    }

    // Entries stand for numbers with gaps between them (categories without a name are left out):
    // a choice by number selects the right entry, and a number no entry stands for changes
    // nothing and raises no click.
    void comboBoxChoosesByNumber_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("clicks");
        // The entries stand for 2, 5 and 9, so choosing 3 or 0 matches none: the selection stays
        // at 0 and no click is raised.
        QTest::newRow("listed after a gap") << 5 << 5 << 1;
        QTest::newRow("first") << 2 << 2 << 1;
        QTest::newRow("left out") << 3 << 0 << 0;
        QTest::newRow("none") << 0 << 0 << 0;
    }
    void comboBoxChoosesByNumber()
    {
        QFETCH(int, number);
        QFETCH(int, selected);
        QFETCH(int, clicks);
        ComboBox box;
        int clicked = 0;
        box.onClick = [&] { ++clicked; };
        box.addEntry(QStringLiteral("Two"), 2);
        box.addEntry(QStringLiteral("Five"), 5);
        box.addEntry(QStringLiteral("Nine"), 9);
        // Nothing is chosen at first, which reads as 0.
        QCOMPARE(box.selectedNumber(), 0);
        box.selectNumber(number);
        QCOMPARE(box.selectedNumber(), selected);
        QCOMPARE(clicked, clicks);
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
};

// QTEST_MAIN builds the application and runs the slots; the moc include is needed because Q_OBJECT
// classes are declared in this file.
QTEST_MAIN(TstPlatform)
#include "tst_platform.moc"
