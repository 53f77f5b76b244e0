/*
 * Checks that ProgramStarter::start runs plain programs, desktop launchers and documents as a
 * detached new session with the expected arguments, working folder and startup id, and that it
 * reports failures with a problem and a reason. initTestCase builds a sandbox under one temporary
 * folder: HOME, PATH, the XDG data folders and the report path all point into it, and copies of
 * the child_report helper sit there under several names. Each started child writes its facts to
 * the file named by VANTOR_CHILD_REPORT, reportOfTheChild waits for that file, and Report parses
 * it. The process also opens a file without close-on-exec and ignores or blocks signals, so runs
 * can check that none of this reaches the child.
 */
#include "platform/application.h"
#include "platform/program_starter.h"
#include "test_support.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>
#include <QWidget>

using platform::ProgramStarter;
using Problem = platform::StartOutcome::Problem;

namespace {

// Rows name their files relative to the test's own folder: "@" stands for it.
QString expand(QString text, const QString& root)
{
    // Replaces every "@", so "@/bin/gone" with root "/tmp/x" becomes "/tmp/x/bin/gone".
    return text.replace(QLatin1Char('@'), root);
}

// Takes the list by value, expands each entry in place and returns that copy.
QStringList expand(QStringList texts, const QString& root)
{
    for (QString& text : texts) text = expand(text, root);
    return texts;
}

// Missing parent folders are created first. The default permissions are owner read and write, so
// the file is not executable. A failed QVERIFY returns only from this helper, but the failure is
// still recorded for the running test.
void writeFile(const QString& path, const QByteArray& content,
               QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

// Owner read, write and execute, used for the scripts under bin that must get as far as exec
// before failing.
const QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

void copyReporter(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The helper's path comes from the CHILD_REPORT_PATH build definition; QFile::copy does not
    // overwrite, so each target must not exist yet.
    QVERIFY(QFile::copy(QStringLiteral(CHILD_REPORT_PATH), path));
}

// Builds a minimal desktop entry; keys supplies the extra lines, such as Exec= and Path=.
QByteArray launcher(const QByteArray& keys)
{
    return "[Desktop Entry]\nType=Application\nName=Reporter\n" + keys + "\n";
}

// What the child_report helper wrote: its facts, one "<name> <value>" a line.
class Report {
public:
    // A missing or unreadable file leaves lines_ empty, so all() returns an empty list and one()
    // an empty string.
    explicit Report(const QString& file)
    {
        QFile in(file);
        if (in.open(QIODevice::ReadOnly)) {
            lines_ = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
    }
    QStringList all(const QString& name) const
    {
        QStringList values;
        const QString start = name + QLatin1Char(' ');
        for (const QString& line : lines_) {
            // Keeps the values in file order; "arg" appears once per argument, so runs compares
            // the whole list at once.
            if (line.startsWith(start)) values << line.mid(start.size());
        }
        return values;
    }
    QString one(const QString& name) const { return all(name).value(0); }

private:
    QStringList lines_;
};

bool reaped(qint64 pid)
{
    // A zombie still has its /proc entry, so the entry is gone only once the process has been
    // reaped.
    return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

// A user's press or release reaches the application with its window system time.
void userActsAt(ulong time)
{
    // The widget exists only to receive the event; startupId expects the timestamp given here to
    // reappear as _TIME4242 in the child's id.
    QWidget target;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    release.setTimestamp(time);
    QApplication::sendEvent(&target, &release);
}

}  // namespace

class TstProgramStarter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runs_data();
    void runs();

    void failures_data();
    void failures();

    void startupId_data();
    void startupId();

private:
    QString reportFile() const { return root_.path() + QStringLiteral("/report.txt"); }
    // Waits for the child's report; empty when none came.
    Report reportOfTheChild();

    // QTemporaryDir removes the folder and everything under it when the test object is destroyed.
    QTemporaryDir root_;
    std::unique_ptr<test::Fixture> fixture_;
};

void TstProgramStarter::initTestCase()
{
    platform::initApplication(*qApp);
    const QString root = root_.path();
    // Rows that expect "@/home" as the working folder rely on HOME pointing here.
    qputenv("HOME", (root + QStringLiteral("/home")).toUtf8());
    // @/bin comes first, so bare names such as vantor-child-report and x-terminal-emulator resolve
    // to the copies.
    qputenv("PATH", (root + QStringLiteral("/bin:") + qEnvironmentVariable("PATH")).toUtf8());
    qputenv("VANTOR_CHILD_REPORT", reportFile().toUtf8());
    QDir().mkpath(root + QStringLiteral("/home"));
    QDir().mkpath(root + QStringLiteral("/work"));

    // The spaces in both path parts test that a path with spaces runs as a single word.
    copyReporter(root + QStringLiteral("/My Programs/child report"));
    copyReporter(root + QStringLiteral("/bin/vantor-child-report"));
    // The terminal row expects this copy to receive "-e", the full program path and
    // "--in-terminal".
    copyReporter(root + QStringLiteral("/bin/x-terminal-emulator"));
    const QByteArray reporter = root.toUtf8() + "/bin/vantor-child-report";
    writeFile(root + QStringLiteral("/launchers/in-path.desktop"),
              launcher("Exec=" + reporter + " --from-launcher\nPath=" + root.toUtf8() + "/work"));
    // The "gone" folder is never created, so start is expected to fall back to the home folder.
    writeFile(root + QStringLiteral("/launchers/gone-path.desktop"),
              launcher("Exec=vantor-child-report\nPath=" + root.toUtf8() + "/gone"));
    writeFile(root + QStringLiteral("/launchers/terminal.desktop"),
              launcher("Exec=vantor-child-report --in-terminal\nTerminal=true"));
    writeFile(root + QStringLiteral("/launchers/notify.desktop"),
              launcher("Exec=vantor-child-report\nStartupNotify=true"));
    writeFile(root + QStringLiteral("/launchers/no-notify.desktop"),
              launcher("Exec=vantor-child-report\nStartupNotify=false"));
    // Exec names a folder; failures expects this to be reported as the launcher's program missing.
    writeFile(root + QStringLiteral("/launchers/folder.desktop"),
              launcher("Exec=" + root.toUtf8() + "/work"));

    // Documents open through GIO with the reporter: plain text by an application that takes a
    // startup id, folders by one that takes none.
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data-home")).toUtf8());
    // Only sandbox folders are searched, so the system MIME database is linked in next for type
    // detection to keep working.
    qputenv("XDG_DATA_DIRS", (root + QStringLiteral("/data-dirs")).toUtf8());
    QDir().mkpath(root + QStringLiteral("/data-dirs"));
    QFile::link(QStringLiteral("/usr/share/mime"), root + QStringLiteral("/data-dirs/mime"));
    const QString applications = root + QStringLiteral("/data-home/applications/");
    writeFile(applications + QStringLiteral("vantor-text.desktop"),
              launcher("Exec=vantor-child-report --opened %f\nMimeType=text/plain;\n"
                       "StartupNotify=true"));
    writeFile(applications + QStringLiteral("vantor-folder.desktop"),
              launcher("Exec=vantor-child-report --opened %f\nMimeType=inode/directory;\n"
                       "StartupNotify=false"));
    // Makes the two applications above the defaults for plain text and folders.
    writeFile(applications + QStringLiteral("mimeapps.list"),
              "[Default Applications]\ntext/plain=vantor-text.desktop\n"
              "inode/directory=vantor-folder.desktop\n");
    writeFile(root + QStringLiteral("/notes.txt"), "some notes\n");

    // Without a "#!" line, execv fails with ENOEXEC, reported as "Exec format error".
    writeFile(root + QStringLiteral("/bin/no-shebang"), "echo no program format\n", kExecutable);
    writeFile(root + QStringLiteral("/bin/lost-interpreter"), "#!/no/such/interpreter\n",
              kExecutable);
    writeFile(root + QStringLiteral("/plain-file"), "not a program\n");
    // The interpreter is a file without execute permission, so execv fails with "Permission
    // denied".
    writeFile(root + QStringLiteral("/bin/plain-interpreter"),
              "#!" + root.toUtf8() + "/plain-file\n", kExecutable);

    // What a started program must not inherit from us: an open file not marked close-on-exec,
    // ignored and blocked signals.
    QVERIFY(::open(QFile::encodeName(root + QStringLiteral("/leaked-file")).constData(),
                   O_RDONLY | O_CREAT, 0600)
            >= 0);
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    // SIGUSR2 is blocked in this thread, and runs expects the child's "blocked" list to be empty.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    QVERIFY(::pthread_sigmask(SIG_BLOCK, &blocked, nullptr) == 0);
}

void TstProgramStarter::init()
{
    // QtTest calls init before every data row, so each row gets a fresh fixture.
    fixture_ = std::make_unique<test::Fixture>();
    // Removing the report makes reportOfTheChild wait for this row's child rather than read an
    // earlier one; failures relies on it to prove that no child started.
    QFile::remove(reportFile());
    // startupId sets both variables only for inherited rows, so they must be cleared between rows.
    qunsetenv("DESKTOP_STARTUP_ID");
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

void TstProgramStarter::cleanup()
{
    fixture_.reset();
}

Report TstProgramStarter::reportOfTheChild()
{
    // The result of waitUntil is ignored: if no report arrives, Report reads nothing and the
    // comparisons then fail on empty values.
    test::waitUntil([&] { return QFileInfo::exists(reportFile()); });
    return Report(reportFile());
}

void TstProgramStarter::runs_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");

    // Single quotes keep $HOME and ";" literal, the backslash escapes a space, and "" yields an
    // empty argument; a program named by path runs in its own folder.
    QTest::newRow("program by its path, quoted arguments reach it as words")
        << R"('@/My Programs/child report' one "two words" 'a $HOME ; b' back\ slash "")"
        << QStringList{"one", "two words", "a $HOME ; b", "back slash", ""} << "@/My Programs";
    QTest::newRow("path with spaces runs as a whole")
        << "@/My Programs/child report" << QStringList{} << "@/My Programs";
    QTest::newRow("word found on PATH runs in the home folder")
        << "vantor-child-report x" << QStringList{"x"} << "@/home";
    QTest::newRow("launcher runs its Exec in its Path")
        << "@/launchers/in-path.desktop" << QStringList{"--from-launcher"} << "@/work";
    QTest::newRow("launcher whose Path is gone runs in the home folder")
        << "@/launchers/gone-path.desktop" << QStringList{} << "@/home";
    // The program and its argument are passed after "-e" to the x-terminal-emulator copy found on
    // PATH.
    QTest::newRow("terminal launcher runs its program in the terminal emulator")
        << "@/launchers/terminal.desktop"
        << QStringList{"-e", "@/bin/vantor-child-report", "--in-terminal"} << "@/home";
}

// The program runs as asked, detached from us as a new session, with nothing of ours but our
// environment and output, and leaves no zombie when it ends.
void TstProgramStarter::runs()
{
    QFETCH(QString, line);
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);
    const QString root = root_.path();

    // starts() must be true before a report is worth waiting for.
    QVERIFY(ProgramStarter::start(expand(line, root)).starts());
    const Report report = reportOfTheChild();
    QCOMPARE(report.all("arg"), expand(arguments, root));
    // Both sides are canonical paths, so links inside the temporary path cannot cause a mismatch.
    QCOMPARE(report.one("cwd"), QFileInfo(expand(folder, root)).canonicalFilePath());
    QCOMPARE(report.one("session-leader"), QStringLiteral("yes"));
    QCOMPARE(report.one("stdin"), QStringLiteral("/dev/null"));
    QVERIFY2(!report.all("file").contains(root + QStringLiteral("/leaked-file")),
             qPrintable(report.all("file").join(", ")));
    QCOMPARE(report.all("ignored"), QStringList{});
    QCOMPARE(report.all("blocked"), QStringList{});
    // The child's parent is this process, and the wait below shows it is reaped rather than left
    // as a zombie.
    QCOMPARE(report.one("parent").toLongLong(), qint64(::getpid()));
    const qint64 child = report.one("pid").toLongLong();
    QVERIFY(test::waitUntil([&] { return reaped(child); }));
}

void TstProgramStarter::failures_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("reason");

    // Failed reasons take the form "<path>: execv: <system error text>".
    QTest::newRow("script without a first line naming its interpreter")
        << "@/bin/no-shebang" << Problem::Failed << "@/bin/no-shebang: execv: Exec format error";
    QTest::newRow("script whose interpreter is missing")
        << "@/bin/lost-interpreter" << Problem::Failed
        << "@/bin/lost-interpreter: execv: No such file or directory";
    QTest::newRow("script whose interpreter is no program")
        << "@/bin/plain-interpreter --x" << Problem::Failed
        << "@/bin/plain-interpreter: execv: Permission denied";
    // Missing rows fail before anything is handed over, so handedOver stays unchanged for them.
    QTest::newRow("missing program")
        << "@/bin/gone" << Problem::Missing << "no such file: @/bin/gone";
    QTest::newRow("launcher whose program is a folder")
        << "@/launchers/folder.desktop" << Problem::Missing
        << "the launcher's program is missing: @/work";
}

void TstProgramStarter::failures()
{
    QFETCH(QString, line);
    QFETCH(Problem, problem);
    QFETCH(QString, reason);
    const QString root = root_.path();
    // Registered before start, so the warning "cannot start <line>: <reason>" is matched when it
    // is logged.
    test::expectWarning("cannot start " + expand(line, root) + ": " + expand(reason, root));
    const int handedOver = ProgramStarter::handedOver();

    const platform::StartOutcome outcome = ProgramStarter::start(expand(line, root));
    QCOMPARE(outcome.problem, problem);
    QCOMPARE(outcome.reason, expand(reason, root));
    // The counter rises by exactly one for a Failed outcome and by zero for a Missing one.
    QCOMPARE(ProgramStarter::handedOver(), handedOver + int(problem == Problem::Failed));
    QVERIFY(!QFileInfo::exists(reportFile()));
}

void TstProgramStarter::startupId_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("inherited");  // we were started with an id and a token of our own
    QTest::addColumn<bool>("getsId");

    QTest::newRow("program") << "vantor-child-report" << false << true;
    QTest::newRow("program, ours not passed on") << "vantor-child-report" << true << true;
    QTest::newRow("launcher that takes an id") << "@/launchers/notify.desktop" << true << true;
    QTest::newRow("launcher that says it takes none")
        << "@/launchers/no-notify.desktop" << true << false;
    QTest::newRow("launcher that says nothing about it")
        << "@/launchers/in-path.desktop" << false << true;
    QTest::newRow("document, by an application that takes an id") << "@/notes.txt" << true << true;
    QTest::newRow("folder, by an application that takes none") << "@/work" << true << false;
}

// The started program's first window takes the focus: it gets an id of its own that carries the
// time of the user's last action; never the id or the token that were meant for our own window.
void TstProgramStarter::startupId()
{
    QFETCH(QString, line);
    QFETCH(bool, inherited);
    QFETCH(bool, getsId);
    if (inherited) {
        // Neither value may reach the child: the pattern below requires our own pid and host name,
        // and the token must be absent.
        qputenv("DESKTOP_STARTUP_ID", "ours-1-host-vantor3-1_TIME1");
        qputenv("XDG_ACTIVATION_TOKEN", "our-token");
    }
    userActsAt(4242);

    QVERIFY(ProgramStarter::start(expand(line, root_.path())).starts());
    const Report report = reportOfTheChild();
    const QString id = report.one("DESKTOP_STARTUP_ID");
    // For example "tst_program_starter-1234-box-vantor-child-report-7_TIME4242": our executable
    // name, our pid, the host, the started program, a number, then the time from userActsAt.
    const QString pattern =
        QStringLiteral("^%1-%2-%3-vantor-child-report-[0-9]+_TIME4242$")
            .arg(QRegularExpression::escape(
                     QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                 QString::number(::getpid()),
                 QRegularExpression::escape(QSysInfo::machineHostName()));
    if (getsId) {
        QVERIFY2(QRegularExpression(pattern).match(id).hasMatch(), qPrintable(id));
    } else {
        // A launcher or application that declares no startup notification must get no id at all.
        QCOMPARE(id, QStringLiteral("(none)"));
    }
    QCOMPARE(report.one("XDG_ACTIVATION_TOKEN"), QStringLiteral("(none)"));
}

// QTEST_MAIN creates the application that initTestCase passes to initApplication.
QTEST_MAIN(TstProgramStarter)
#include "tst_program_starter.moc"
