/*
 * Qt Test cases for program start-up: the splash form, the three timer ticks that load the other
 * forms, how options in the settings store choose the first window, how start-up errors are
 * reported in message boxes, and how the program ends. Each test gets a fresh test::Fixture and
 * saves only the options it needs. A test opens the Splash through Forms::get. It then either
 * waits for the splash to unload, or disarms Timer2 and calls Timer2_Timer by hand to check each
 * step. Message boxes are caught and answered by test::MessageBoxAnswerer, so no dialog waits for
 * a user.
 */
#include "core/module1.h"
#include "core/options.h"
#include "core/shutdown.h"
#include "core/splash.h"
#include "platform/deferred_task.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "store_access.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"
#include "windows/program_properties/aopt.h"
#include "windows/quick_launch/mini.h"

#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSessionManager>
#include <QTest>
#include <QWindow>

using platform::Forms;

namespace {

// The store file and its log, byte for byte.
QByteArray storeBytes(const QString& store)
{
    QByteArray bytes;
    // Reads the main file, then its "-wal" log, so that a write landing in either one changes the
    // result.
    for (const QString& file : {store, store + "-wal"}) {
        QFile f(file);
        // A file that cannot be opened adds nothing, so a store with no log still gives a
        // comparable result.
        if (f.open(QIODevice::ReadOnly)) bytes += f.readAll();
    }
    return bytes;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh fixture per test, so options saved by one test never reach the next one.
        fixture_ = std::make_unique<test::Fixture>();
        // A returning user: the first run's welcome has tests of its own.
        Options::FirstTime.save(QStringLiteral("False"));
        Splash::setPictureResource(QStringLiteral(":/pictures/splash.png"));
    }
    void cleanup() { fixture_.reset(); }

    // These come first: a library once loaded stays for the rest of the process.
    void startLoadsNoLibraryBeforeItsUse_data()
    {
        QTest::addColumn<QString>("library");
        // GIO and what it brings (GObject, libmount, libselinux) load with the first document.
        QTest::newRow("documents") << "libgio-2.0";
        QTest::newRow("passwords") << "libcrypt";
        // Drawings load through Qt's image plugin, on a scaled screen only.
        QTest::newRow("drawings") << "libQt6Svg";
    }
    void startLoadsNoLibraryBeforeItsUse()
    {
        QFETCH(QString, library);
        // Sounds are off, so no sound backend can be the reason a library is loaded.
        Options::Sound.save("-1");
        Forms::get<Splash>();
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Splash>(); }));
        // Twenty more event-loop turns let work queued after the splash closes run before the
        // library is checked.
        test::turns(20);
        QVERIFY(Forms::isVisible<Form1>());
        QVERIFY(!test::libraryLoaded(library));
    }
    void startLoadsNoSoundPlugin_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::newRow("sounds off") << "-1";
        QTest::newRow("click sound on") << "0";
    }
    void startLoadsNoSoundPlugin()
    {
        QFETCH(QString, sound);
        // The sound plugin must stay unloaded whether sounds are off or the click sound is on.
        Options::Sound.save(sound);
        Forms::get<Splash>();
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Splash>(); }));
        QVERIFY(Forms::isVisible<Form1>());
        // Waiting until Form1 is exposed and settled means the first paint has already happened
        // when the plugin is checked.
        QVERIFY(QTest::qWaitForWindowExposed(Forms::find<Form1>()));
        QVERIFY(test::settle());
        // The plugin and the sound library load at the first click.
        QVERIFY(!platform::SoundPlayer::backendLoaded());
        QVERIFY(!test::libraryLoaded(QStringLiteral("libasound")));
    }

    void threeTicksBringUpTheProgram_data()
    {
        QTest::addColumn<QString>("startMyPrograms");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("atMyCategories");
        // An empty cell leaves that option unsaved, so its default applies. My categories opens
        // only when StartMyPrograms is non-zero and the password option is unset or "0". Both "1"
        // and the unreadable "on" keep it shut.
        QTest::newRow("no options: main menu") << ""
                                               << "" << false;
        QTest::newRow("start at my categories") << "1"
                                                << "0" << true;
        QTest::newRow("any non-zero number") << "2"
                                             << "" << true;
        QTest::newRow("password guards my categories") << "1"
                                                       << "1" << false;
        QTest::newRow("a damaged password flag guards too") << "1"
                                                            << "on" << false;
    }
    void threeTicksBringUpTheProgram()
    {
        QFETCH(QString, startMyPrograms);
        QFETCH(QString, password);
        QFETCH(bool, atMyCategories);
        if (!startMyPrograms.isEmpty()) Options::StartMyPrograms.save(startMyPrograms);
        if (!password.isEmpty()) Options::MyProgramsPassword.save(password);

        Splash& splash = Forms::get<Splash>();
        // With the timer disarmed, the checks below see the state between one tick and the next.
        splash.Timer2->disarm();  // tick by hand to see each step
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.size(), QSize(333, 126));

        // The first tick sets Label2 to "1" and loads Form3 hidden, but does not load Form2 yet.
        splash.Timer2_Timer();
        QCOMPARE(splash.Label2, QString("1"));
        QVERIFY(Forms::isLoaded<Form3>());
        QVERIFY(!Forms::isVisible<Form3>());
        QVERIFY(!Forms::isLoaded<Form2>());

        // The second tick loads Form2 and chooses the start window: either Form2 is shown, or
        // Form1 is loaded and shown, never both.
        splash.Timer2_Timer();
        QVERIFY(Forms::isLoaded<Form2>());
        QCOMPARE(Forms::isVisible<Form2>(), atMyCategories);
        QCOMPARE(Forms::isLoaded<Form1>(), !atMyCategories);
        QCOMPARE(Forms::isVisible<Form1>(), !atMyCategories);

        // The third tick unloads the splash and leaves Form3 loaded but hidden.
        splash.Timer2_Timer();
        QVERIFY(!Forms::isLoaded<Splash>());
        QVERIFY(!Forms::isVisible<Form3>());
    }

    void ticksRunOnTheirOwn()
    {
        // Here the armed timer runs all three ticks itself. With only FirstTime saved, the start
        // ends at Form1.
        Forms::get<Splash>();
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Splash>(); }));
        QVERIFY(Forms::isVisible<Form1>());
        QVERIFY(Forms::isLoaded<Form3>());
        QVERIFY(!Forms::isVisible<Form3>());
    }

    void splashVisibility_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("visible");
        QTest::newRow("shown by default") << "" << true;
        // Any value that is not a positive number hides the splash, as the "never" row shows.
        QTest::newRow("0 hides it") << "0" << false;
        QTest::newRow("text that is no number hides it") << "never" << false;
        QTest::newRow("1 shows it") << "1" << true;
    }
    void splashVisibility()
    {
        QFETCH(QString, option);
        QFETCH(bool, visible);
        if (!option.isEmpty()) Options::ShowSplashScreen.save(option);
        Splash& splash = Forms::get<Splash>();
        QCOMPARE(splash.isVisible(), visible);
        // The timer is armed even when the splash is hidden, so a hidden splash still brings the
        // program up.
        QVERIFY(splash.Timer2->armed());
    }

    void startUpTakesTheClickSound_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("index");
        QTest::newRow("sounds off") << "-1" << -1;
        QTest::newRow("sound 5") << "5" << 5;
        // A Sound value that is not a number leaves ClickSoundIndex at 0 rather than turning
        // sounds off (-1).
        QTest::newRow("not a number keeps it") << "loud" << 0;
    }
    void startUpTakesTheClickSound()
    {
        QFETCH(QString, sound);
        QFETCH(int, index);
        Options::Sound.save(sound);
        Forms::get<Splash>();
        QCOMPARE(int(Module1::ClickSoundIndex), index);
    }

    void brokenPictureIsReported()
    {
        // A picture that cannot be loaded raises one warning box, and the start still ends at
        // Form1.
        Splash::setPictureResource(QStringLiteral(":/test/data/broken-splash.png"));
        test::MessageBoxAnswerer answerer;
        Forms::get<Splash>();
        QCOMPARE(answerer.shown().size(), size_t(1));
        QCOMPARE(answerer.shown()[0].text,
                 QString("Your computer encountered an error while starting up Vantor III"));
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Splash>(); }));
        QVERIFY(Forms::isVisible<Form1>());
    }

    void tickErrorIsReportedAndTheStartGoesOn()
    {
        Options::StartMyPrograms.save("soon");
        // One expected skipped step per tick, because each of the three ticks reads the option
        // again.
        for (int tick = 1; tick <= 3; ++tick) {
            test::expectSkippedStep("\"StartMyPrograms\" is not a number");
        }
        test::MessageBoxAnswerer answerer;
        Splash& splash = Forms::get<Splash>();
        splash.Timer2->disarm();
        // The error box appears during the first tick, before any window is shown.
        splash.Timer2_Timer();
        QCOMPARE(answerer.texts(),
                 QStringList{"Vantor III encountered an error while starting up!"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        splash.Timer2_Timer();
        splash.Timer2_Timer();
        QVERIFY(Forms::isVisible<Form1>());
        QVERIFY(!Forms::isLoaded<Splash>());
        // Each tick reads the option again, and says so again.
        QCOMPARE(answerer.texts(),
                 QStringList(3, "Vantor III encountered an error while starting up!"));
    }

    // A start that cannot read the store says so once, before any window, and offers to try again
    // or to quit; quitting writes nothing.
    void unreadableStoreAsksToRetryOrQuit_data()
    {
        QTest::addColumn<bool>("folder");  // the store's path names a folder, not a locked store
        QTest::addColumn<QString>("answer");
        QTest::newRow("held by another program, quit") << false << "Quit";
        QTest::newRow("held by another program, freed, retry") << false << "Retry";
        QTest::newRow("a folder, quit") << true << "Quit";
    }
    void unreadableStoreAsksToRetryOrQuit()
    {
        QFETCH(bool, folder);
        QFETCH(QString, answer);
        const QString store = fixture_->storePath();
        // The start opens the store afresh.
        platform::SettingsStore::useFile(folder ? fixture_->home().path() : store);
        std::unique_ptr<test::OtherCopy> other;
        if (!folder) {
            other = std::make_unique<test::OtherCopy>(store);
            // In SQLite's exclusive locking mode the lock is kept after COMMIT, so the store stays
            // held until the other copy is destroyed.
            QVERIFY(other->run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;"));
        }
        // A snapshot taken now lets the Quit rows show that quitting writes nothing to the store
        // or its log.
        const QByteArray before = storeBytes(store);
        const QString reason =
            folder ? "cannot open " + fixture_->home().path() + ": not a regular file"
                   : "cannot use " + store + ": database is locked";
        test::expectSkippedStep(reason);
        test::MessageBoxAnswerer answerer({answer});
        if (answer == "Retry") {
            // The callback drops the other copy, which frees the lock, just before the box is
            // answered with Retry.
            answerer.answerWhen([&] {
                other.reset();
                return true;
            });
        }

        Forms::get<Splash>();

        // The box embeds the reason with its first letter capitalised. For example, "cannot use X:
        // database is locked" becomes "Cannot use X: database is locked".
        QCOMPARE(answerer.texts(),
                 QStringList{"Vantor III cannot read its settings, so it cannot start.\n\nC"
                             + reason.mid(1)
                             + ".\n\nAnother program may be using them. Close it and press Retry, "
                               "or press Quit."});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        if (answer == "Quit") {
            // After Quit, neither Form3 nor Form1 has been loaded, and the splash is still known
            // to Forms but is not visible.
            QVERIFY(fixture_->processEnded());
            QVERIFY(!Forms::isLoaded<Form3>() && !Forms::isLoaded<Form1>());
            QVERIFY(!Forms::find<Splash>()->isVisible());
            // Settling first lets any pending write reach the disk before the bytes are compared.
            QVERIFY(test::settle());
            QCOMPARE(storeBytes(store), before);
        } else {
            QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Splash>(); }));
            QVERIFY(Forms::isVisible<Form1>());
            QVERIFY(!fixture_->processEnded());
        }
    }

    // The session manager saves the session now and then (a checkpoint); only the session's end,
    // a Quit event to the application, ends the program.
    void onlyTheSessionsEndEndsTheProgram_data()
    {
        QTest::addColumn<bool>("sessionEnds");
        QTest::newRow("checkpoint") << false;
        QTest::newRow("the session ends") << true;
    }
    void onlyTheSessionsEndEndsTheProgram()
    {
        QFETCH(bool, sessionEnds);
        Forms::get<Splash>();
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Splash>(); }));
        QVERIFY(Forms::isVisible<Form1>());
        test::MessageBoxAnswerer answerer;
        if (sessionEnds) {
            // sendEvent delivers the Quit event at once, so its effects can be checked on the next
            // line.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        } else {
            // Only its address travels with the signal: the program asks nothing of it.
            alignas(QSessionManager) unsigned char manager[sizeof(QSessionManager)] = {};
            emit qApp->commitDataRequest(*reinterpret_cast<QSessionManager*>(manager));
        }
        // A checkpoint leaves Form1 up with its forms still loaded. The end of the session unloads
        // every form. Neither path asks the user to confirm exiting.
        QCOMPARE(fixture_->processEnded(), sessionEnds);
        QCOMPARE(Forms::isVisible<Form1>(), !sessionEnds);
        QCOMPARE(Forms::loadedNames().isEmpty(), sessionEnds);
        QVERIFY(!Module1::ExitConfirmed);
        QCOMPARE(answerer.shown().size(), size_t(0));
    }

    void shutDownUnloadsInOrderAndEnds()
    {
        QStringList destroyed;
        // Records each form's name when it is destroyed, so the test can check the order of
        // destruction.
        const auto watch = [&destroyed](platform::Form& form, const char* name) {
            connect(&form, &QObject::destroyed, [&destroyed, name] { destroyed << name; });
        };
        // Loaded in another order than the one ShutDown keeps.
        watch(Forms::get<Form3>(), "Form3");
        watch(Forms::get<AOPT>(), "AOPT");
        watch(Forms::get<Form2>(), "Form2");
        watch(Forms::get<Mini>(), "Mini");
        watch(Forms::get<MenuForm>(), "MenuForm");
        watch(Forms::get<Form1>(), "Form1");
        watch(Forms::get<Catagory>(), "Catagory");
        // ShutDown is expected to clear ExitConfirmed again once it has run.
        Module1::ExitConfirmed = true;
        ShutDown();
        QVERIFY(fixture_->processEnded());
        QVERIFY(!Module1::ExitConfirmed);
        QVERIFY(Forms::loadedNames().isEmpty());
        // Any deletions that ShutDown left as deferred deletes run here, before the recorded order
        // is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The expected order is the exact reverse of the get calls above.
        QCOMPARE(destroyed,
                 (QStringList{"Catagory", "Form1", "MenuForm", "Mini", "Form2", "AOPT", "Form3"}));
    }

private:
    // Created in init and released in cleanup, so each test sees its own store and home folder.
    std::unique_ptr<test::Fixture> fixture_;
};

// Supplies main, which runs every test slot in order, with init before each one and cleanup after
// it.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
