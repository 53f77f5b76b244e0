// The program on the desktop: one running copy per user and display, starting at login, and the
// window system it runs on. Starts the real program where the behaviour spans processes.
#include "core/options.h"
#include "core/password.h"
#include "core/splash.h"
#include "core/start_history.h"
#include "core/start_request.h"
#include "platform/autostart.h"
#include "platform/window_system.h"
#include "test_support.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini.h"
#include "windows/settings/password1.h"
#include "windows/settings/settings.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <csignal>
#include <cstring>
#include <memory>

using platform::Forms;

namespace {

// A copy of the real program in the fixture's store, with its own runtime folder, offscreen.
class Program {
public:
    // Starts the program at VANTOR3_PATH right away. QProcess::start does not wait, so a copy may
    // still be starting when the constructor returns. The store lives below configHome and the
    // socket below runtimeDir.
    Program(const QString& configHome, const QString& runtimeDir, const QStringList& arguments = {})
    {
        // Inheriting the system environment keeps DISPLAY and WAYLAND_DISPLAY, but
        // QT_QPA_PLATFORM=offscreen decides. As the displayKey rows show, an offscreen copy keys
        // its socket by the platform name, so the copies of one test meet at
        // vantor3-offscreen.socket whatever display the test runs under.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Turns on info messages of the vantor logging category, which Qt writes to standard
        // error; logged() looks there for lines such as "brought Form1 to the front".
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("vantor.info=true"));
        // In AddressSanitizer builds, leak reports at exit could change the exit code that
        // endedWith checks; other builds ignore the variable.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(VANTOR3_PATH), arguments);
    }
    // Kills and reaps a copy that is still starting or running, so no copy outlives the test that
    // started it; state() is used rather than running() so a copy still being started is caught
    // too.
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    QProcess& process() { return process_; }
    bool running() const { return process_.state() == QProcess::Running; }
    // A copy still being started is neither running nor ended.
    bool ended() const { return process_.state() == QProcess::NotRunning; }
    // Whether its log says so, reading what it wrote since.
    bool logged(const QString& text)
    {
        // readAllStandardError drains the pipe, so each call appends to log_ and a line read by an
        // earlier call still counts; log() returns only what calls of logged() have collected.
        log_ += QString::fromLocal8Bit(process_.readAllStandardError());
        return log_.contains(text);
    }
    QString log() const { return log_; }
    // A copy killed by a signal ends with CrashExit, so a crash never passes for any exit code; by
    // default this waits up to 20 s.
    bool endedWith(int code, int timeoutMs = 20000)
    {
        // Qt's wait answers false for a process that has already ended.
        const bool ended =
            process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
        return ended && process_.exitStatus() == QProcess::NormalExit
               && process_.exitCode() == code;
    }

private:
    QProcess process_;
    QString log_;
};

// The log line the running copy writes when a hand-over reaches it: "Form2" gives "brought Form2
// to the front". Tests look for it with contains, so other text around it does not matter.
QString broughtToFront(const QString& window)
{
    return QStringLiteral("brought %1 to the front").arg(window);
}

// Runs the start inside the test process: getting the Splash form begins it, and the wait passes
// once that form is unloaded again. A failed QVERIFY here returns only from this helper, though
// QTest still marks the test failed.
void finishStart()
{
    Forms::get<Splash>();
    QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Splash>(); }));
}

}  // namespace

// The platform helpers and bringForward are called in this process, while the hand-over tests
// start separate copies with Program that share the fixture's store and a private runtime folder.
class TstSession : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every data row, so each row gets an empty store and runtime folder.
    // The folder is made owner-only (0700), the mode the XDG base directory spec requires of
    // XDG_RUNTIME_DIR.
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        Options::FirstTime.save(QStringLiteral("False"));
        Options::ShowSplashScreen.save(QStringLiteral("0"));
        runtime_ = std::make_unique<QTemporaryDir>();
        QFile::setPermissions(runtime_->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Tears down in reverse order of init; removing the temporary folder also removes any socket a
    // killed copy left in it.
    void cleanup()
    {
        runtime_.reset();
        fixture_.reset();
    }

    // The columns are the user's QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and whether -platform
    // was given. The expected value is a Qt platform list tried left to right; empty means nothing
    // is forced and Qt chooses, as in the rows where the user already chose.
    void preferredPlatform_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<bool>("argument");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("X11 session")
            << QByteArray() << QByteArray(":0") << QByteArray() << false << QByteArray("xcb");
        QTest::newRow("Wayland with XWayland: X11, Wayland if X cannot be reached")
            << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << false
            << QByteArray("xcb;wayland");
        QTest::newRow("Wayland without XWayland: Qt's choice")
            << QByteArray() << QByteArray() << QByteArray("wayland-0") << false << QByteArray();
        QTest::newRow("the user's QT_QPA_PLATFORM wins")
            << QByteArray("wayland") << QByteArray(":1") << QByteArray("wayland-0") << false
            << QByteArray();
        QTest::newRow("the user's -platform wins")
            << QByteArray() << QByteArray(":1") << QByteArray("wayland-0") << true << QByteArray();
        QTest::newRow("no display at all: Qt's choice")
            << QByteArray() << QByteArray() << QByteArray() << false << QByteArray();
    }
    // The braced list fills the struct by field order, so the columns must stay in that order.
    void preferredPlatform()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(bool, argument);
        QFETCH(QByteArray, platform);
        QCOMPARE(platform::preferredPlatform({chosen, display, wayland, argument}), platform);
    }

    // Each key is one file name in the runtime folder. ":0.0" drops the screen number and gives
    // "_0", "localhost:10.0" gives "localhost_10", and "unix:1" counts as ":1". Colons and slashes
    // become underscores, so "../../x:0" stays inside as ".._.._x_0". Wayland keys by
    // WAYLAND_DISPLAY, or "wayland-0" when that is unset; any other platform keys by its name.
    void displayKey_data()
    {
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QString>("key");
        QTest::newRow("X display") << "xcb" << QByteArray(":0") << QByteArray() << "_0";
        QTest::newRow("its screen is the same display")
            << "xcb" << QByteArray(":0.0") << QByteArray() << "_0";
        QTest::newRow("a remote display")
            << "xcb" << QByteArray("localhost:10.0") << QByteArray() << "localhost_10";
        QTest::newRow("unix: is the local display")
            << "xcb" << QByteArray("unix:1") << QByteArray() << "_1";
        QTest::newRow("Wayland display")
            << "wayland" << QByteArray(":0") << QByteArray("wayland-1") << "wayland-1";
        QTest::newRow("Wayland's default display")
            << "wayland" << QByteArray() << QByteArray() << "wayland-0";
        QTest::newRow("no display: the platform")
            << "offscreen" << QByteArray(":0") << QByteArray() << "offscreen";
        QTest::newRow("a slash cannot leave the runtime folder")
            << "xcb" << QByteArray("../../x:0") << QByteArray() << ".._.._x_0";
    }
    void displayKey()
    {
        QFETCH(QString, platformName);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, wayland);
        QFETCH(QString, key);
        // {{}, display, wayland} leaves the user's choice empty and the -platform flag at its
        // default.
        QCOMPARE(platform::displayKey(platformName, {{}, display, wayland}), key);
    }

    // A later start hands its request to the running copy, which brings the asked-for window to
    // the front, and ends; the running copy goes on.
    void secondStartHandsOver_data()
    {
        // The window column is the class name the running copy writes in its log line: Form1 for a
        // plain start, and Form2 and Mini for the two desktop actions.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("window");
        QTest::newRow("plain start: the main menu") << QStringList() << "Form1";
        QTest::newRow("desktop action My Categories") << QStringList{"--my-categories"} << "Form2";
        QTest::newRow("desktop action Quick Launch Bar") << QStringList{"--quick-launch"} << "Mini";
    }
    void secondStartHandsOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, window);
        Program first(fixture_->home().path(), runtime_->path());
        // The second copy starts only once the first has made its socket file. The fresh runtime
        // folder means that file is the first copy's and not a leftover; starts at the same moment
        // are covered by twoStartsAtOnceLeaveOneCopy.
        QVERIFY(waitForSocket());

        Program second(fixture_->home().path(), runtime_->path(), arguments);
        // The hand-over copy must end by itself with exit code 0 within 20 s.
        QVERIFY2(second.endedWith(0), qPrintable(second.log()));
        // Polls the first copy's standard error until its line for the asked window appears, then
        // checks that the first copy kept running after serving the request.
        QVERIFY2(test::waitUntil([&] { return first.logged(broughtToFront(window)); }, 20000),
                 qPrintable(first.log()));
        QVERIFY(first.running());
    }

    // A copy that crashed leaves its socket behind; the next start runs all the same and takes
    // later starts itself.
    void staleSocketDoesNotBlockTheStart()
    {
        {
            Program crashed(fixture_->home().path(), runtime_->path());
            // The socket file must exist before the kill, or the crash would leave nothing stale
            // behind.
            QVERIFY(waitForSocket());
            ::kill(pid_t(crashed.process().processId()), SIGKILL);
            // SIGKILL gives the copy no chance to remove its socket; waiting here reaps it, so the
            // next start cannot meet a process still dying.
            QVERIFY(crashed.process().waitForFinished());
        }
        // Proves the stale file is really there, so the rest of the test exercises a start over
        // it.
        QVERIFY(QFile::exists(socketPath()));

        Program next(fixture_->home().path(), runtime_->path());
        // The stale file already exists, so its existence proves nothing; the test waits for a
        // listener that accepts connections.
        QVERIFY(test::waitUntil([this] { return socketAnswers(); }, 20000));
        // A later start must hand over to next, which shows next took over the socket path rather
        // than running beside it.
        Program later(fixture_->home().path(), runtime_->path());
        QVERIFY2(later.endedWith(0), qPrintable(later.log()));
        QVERIFY2(test::waitUntil([&] { return next.logged(broughtToFront("Form1")); }, 20000),
                 qPrintable(next.log()));
        QVERIFY(next.running());
    }

    // Started together, one copy runs and the other hands over to it.
    void twoStartsAtOnceLeaveOneCopy()
    {
        Program one(fixture_->home().path(), runtime_->path());
        Program two(fixture_->home().path(), runtime_->path());
        // Both copies start moments apart against the same runtime folder, and either one may be
        // the copy that hands over and ends.
        QVERIFY(test::waitUntil([&] { return one.ended() || two.ended(); }, 20000));
        // If both have ended, ended is one and running is two, and the running check below fails.
        Program& ended = one.ended() ? one : two;
        Program& running = one.ended() ? two : one;
        QVERIFY2(ended.endedWith(0), qPrintable(ended.log()));
        // Waits half a second, so a survivor that ends shortly after the other is caught by the
        // running check.
        QTest::qWait(500);
        QVERIFY(running.running());
    }

    // What the running copy brings to the front for each request.
    void bringForward_data()
    {
        // Rows give the StartMyPrograms value, whether a password guards, the window left on
        // screen, the request, and the class name expected to be active.
        QTest::addColumn<QString>("startMyPrograms");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("onScreen");
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("window");
        // The request column holds StartRequest values as int; they are turned back into the enum
        // when bringForward is called.
        const int usual = int(StartRequest::Usual);
        const int categories = int(StartRequest::MyCategories);
        const int bar = int(StartRequest::QuickLaunch);
        QTest::newRow("main menu on screen") << "0" << false << "Form1" << usual << "Form1";
        QTest::newRow("My Programs stays in front, no main menu over it")
            << "0" << false << "Form3" << usual << "Form3";
        QTest::newRow("only the bar on screen: the main menu")
            << "0" << false << "Mini" << usual << "Form1";
        QTest::newRow("only the bar on screen, start at My Categories")
            << "1" << false << "Mini" << usual << "Form2";
        QTest::newRow("start at My Categories, but a password guards it: the main menu")
            << "1" << true << "Mini" << usual << "Form1";
        QTest::newRow("My Categories") << "0" << false << "Form1" << categories << "Form2";
        QTest::newRow("My Categories behind its password: the password dialog")
            << "0" << true << "Form1" << categories << "Password1";
        QTest::newRow("quick launch bar") << "0" << false << "Form1" << bar << "Mini";
    }
    void bringForward()
    {
        QFETCH(QString, startMyPrograms);
        QFETCH(bool, password);
        QFETCH(QString, onScreen);
        QFETCH(int, request);
        QFETCH(QString, window);
        // Password rows store a hash of "secret" and set the MyProgramsPassword flag before the
        // start runs.
        if (password) {
            Options::Password.save(Password::hash(QStringLiteral("secret")));
            Options::MyProgramsPassword.save(QStringLiteral("1"));
        }
        finishStart();
        // StartMyPrograms is saved after the start, so its value is in the store for bringForward
        // whatever the start itself read.
        Options::StartMyPrograms.save(startMyPrograms);
        // Shows the named window and hides the main menu so that window alone is on screen; Form1
        // rows keep what the start left up.
        if (onScreen == QLatin1String("Form3")) {
            Forms::get<Form3>().show();
            Forms::get<Form1>().hide();
        } else if (onScreen == QLatin1String("Mini")) {
            Forms::get<Mini>().show();
            Forms::get<Form1>().hide();
        }
        test::turns(5);

        ::bringForward(StartRequest(request));
        test::turns(5);
        // The active form must be of the expected class and visible. For the My Programs row the
        // main menu must also not have been shown over it.
        QVERIFY(Forms::active());
        QCOMPARE(QString::fromLatin1(Forms::active()->metaObject()->className()), window);
        QVERIFY(Forms::active()->isVisible());
        if (window == QLatin1String("Form3")) QVERIFY(!Forms::isVisible<Form1>());
    }

    // --autostart works from a terminal without a display, and the entry it writes is valid.
    void autostartOption_data()
    {
        // before means an entry exists first; value is the word after --autostart, and empty
        // passes none; after tells whether an entry exists at the end. A wrong or missing value
        // must exit with 1 and leave the entry as it was.
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("after");
        QTest::newRow("on writes the entry") << false << "on" << 0 << true;
        QTest::newRow("on again keeps it") << true << "on" << 0 << true;
        QTest::newRow("off removes it") << true << "off" << 0 << false;
        QTest::newRow("off without an entry") << false << "off" << 0 << false;
        QTest::newRow("a wrong value changes nothing") << true << "yes" << 1 << true;
        QTest::newRow("no value changes nothing") << false << "" << 1 << false;
    }
    void autostartOption()
    {
        QFETCH(bool, before);
        QFETCH(QString, value);
        QFETCH(int, exitCode);
        QFETCH(bool, after);
        // An empty result from turnOn is taken as success.
        if (before)
            QVERIFY(platform::Autostart::turnOn(QStringLiteral("/usr/bin/vantor3")).isEmpty());

        QProcess process;
        // Starting from an empty environment rather than the system one keeps every display
        // variable out. HOME and XDG_CONFIG_HOME both point at the fixture, so the entry is
        // written below it.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), fixture_->home().path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), fixture_->home().path());
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);  // no display, no platform
        QStringList arguments{QStringLiteral("--autostart")};
        if (!value.isEmpty()) arguments << value;
        process.start(QStringLiteral(VANTOR3_PATH), arguments);
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), exitCode);
        // isOn and entryPath run in this test process; the path check confirms that it and the
        // child look at the same file under the fixture's folder.
        QCOMPARE(platform::Autostart::isOn(), after);
        QCOMPARE(platform::Autostart::entryPath(),
                 fixture_->home().path() + QStringLiteral("/autostart/vantor3.desktop"));
        // Only an entry the child wrote is inspected: rows with before set keep the entry turnOn
        // wrote for /usr/bin/vantor3, whose Exec line would not match. The Exec line must name the
        // child's own path, and desktop-file-validate must accept the file with exit code 0.
        if (after && !before) {
            QFile entry(platform::Autostart::entryPath());
            QVERIFY(entry.open(QIODevice::ReadOnly));
            // VANTOR3_PATH is a string literal, joined with the neighbouring literals at compile
            // time.
            QVERIFY(entry.readAll().contains("\nExec=" VANTOR3_PATH "\n"));
            QCOMPARE(QProcess::execute(QStringLiteral("desktop-file-validate"),
                                       {platform::Autostart::entryPath()}),
                     0);
        }
    }

    // --clear-history forgets the start history from a terminal, without a display.
    void clearHistoryOption_data()
    {
        // kept means a start is recorded first; storeWritable tells whether XDG_CONFIG_HOME points
        // at a usable folder; exitCode is what --clear-history must return.
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("storeWritable");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("a kept history is forgotten") << true << true << 0;
        QTest::newRow("no history is no failure") << false << true << 0;
        QTest::newRow("a store that cannot be written fails") << true << false << 1;
    }
    void clearHistoryOption()
    {
        QFETCH(bool, kept);
        QFETCH(bool, storeWritable);
        QFETCH(int, exitCode);
        if (kept) recordStart(QStringLiteral("/usr/bin/env"), 100);
        // A configuration folder that is a file: no store can be made below it, even for root.
        const QString notAFolder = fixture_->home().filePath(QStringLiteral("not-a-folder"));
        // Creates the plain file in every row, though only the unwritable row points the child at
        // it; the temporary QFile closes it at the end of the statement.
        QFile(notAFolder).open(QIODevice::WriteOnly);

        QProcess process;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), fixture_->home().path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           storeWritable ? fixture_->home().path() : notAFolder);
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(environment);  // no display, no platform
        process.start(QStringLiteral(VANTOR3_PATH), {QStringLiteral("--clear-history")});
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), exitCode);
        // readStartHistory reads the fixture's store from this process. After exit code 0 the
        // history must be empty; after the failure the recorded start must still be there, since
        // the child never reached this store.
        QCOMPARE(readStartHistory().isEmpty(), exitCode == 0);
    }

    // The check box in Settings shows whether the entry is there; OK changes the entry, Cancel
    // does not.
    void settingsAutostartBox_data()
    {
        // entry is empty for none, "on" for the entry turnOn writes, or other text appended to
        // that entry as an extra line. Hidden=true is the desktop entry key that marks an
        // autostart entry as switched off, so the box must show clear although the file exists.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("after");
        QTest::newRow("no entry: clear; ticked and OK writes it")
            << "" << false << true << true << true;
        QTest::newRow("an entry: ticked; cleared and OK removes it")
            << "on" << true << false << true << false;
        QTest::newRow("an entry switched off by the desktop shows clear")
            << "Hidden=true" << false << false << true << false;
        QTest::newRow("Cancel leaves no entry") << "" << false << true << false << false;
        QTest::newRow("Cancel keeps the entry") << "on" << true << false << false << true;
    }
    void settingsAutostartBox()
    {
        QFETCH(QString, entry);
        QFETCH(bool, shown);
        QFETCH(bool, ticked);
        QFETCH(bool, ok);
        QFETCH(bool, after);
        if (!entry.isEmpty()) {
            QVERIFY(platform::Autostart::turnOn(QStringLiteral("/usr/bin/vantor3")).isEmpty());
            if (entry != QLatin1String("on")) {
                QFile file(platform::Autostart::entryPath());
                QVERIFY(file.open(QIODevice::Append));
                file.write(entry.toUtf8() + '\n');
            }
        }
        // Loading the Settings form reads the entry, and the box is checked right after the window
        // is shown.
        Settings& settings = Forms::get<Settings>();
        settings.show();
        QCOMPARE(settings.CheckAutostart->isChecked(), shown);

        settings.CheckAutostart->setChecked(ticked);
        // Command5 is OK and Command4 is Cancel; only OK may change the entry.
        QTest::mouseClick(ok ? settings.Command5 : settings.Command4, Qt::LeftButton);
        QCOMPARE(platform::Autostart::isOn(), after);
    }

private:
    // "offscreen" is the key displayKey gives the offscreen platform that every Program runs
    // under, so this is where the copies of one test meet.
    QString socketPath() const
    {
        return runtime_->path() + QStringLiteral("/vantor3-offscreen.socket");
    }
    // Whether a copy listens on the socket (a crashed copy's socket refuses).
    bool socketAnswers() const
    {
        // The {} zeroes sun_path, so the copied name stays terminated; this relies on the
        // temporary folder's path being shorter than sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // connect succeeds only while some process listens. A socket file left by a killed copy
        // refuses the connection, and a missing file fails too.
        const bool answers =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return answers;
    }
    // True as soon as the file exists, whether or not anyone listens; that is why the stale-socket
    // test waits with socketAnswers instead.
    bool waitForSocket() const
    {
        return test::waitUntil([this] { return QFile::exists(socketPath()); }, 20000);
    }

    // Both are made fresh for each row through init and cleanup: fixture_ holds the store and the
    // home folder used as XDG_CONFIG_HOME, and runtime_ the folder used as XDG_RUNTIME_DIR.
    std::unique_ptr<test::Fixture> fixture_;
    std::unique_ptr<QTemporaryDir> runtime_;
};

// QTEST_MAIN builds the application object and runs each private slot, with init and cleanup
// around every row; the moc include supplies the Q_OBJECT code for the class in this file.
QTEST_MAIN(TstSession)
#include "tst_session.moc"
