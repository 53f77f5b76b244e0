/*
 * Tests that DesktopShortcut writes launchers into the user's XDG desktop folder. Each test gets a
 * fresh fixture whose home holds a user-dirs.dirs file that names a Desktop folder.
 * DesktopShortcut::create is given a title and a command line. The file it writes is read back
 * with DesktopEntry::read, its Exec words are compared with what was asked for, and
 * desktop-file-validate must accept it. Other tests cover file-name cleaning, numbering of taken
 * names, documents opened through xdg-open, failures that leave no file behind, and the two escape
 * helpers.
 */
#include "platform/application.h"
#include "platform/command_line.h"
#include "platform/desktop_shortcut.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

using platform::DesktopEntry;
using platform::DesktopShortcut;

namespace {

// Points the XDG desktop folder at `folder`, as xdg-user-dirs records it.
void useDesktopFolder(const test::Fixture& fixture, const QString& folder)
{
    // Opening WriteOnly truncates the file, so a later call, as in failuresWriteNothing, replaces
    // the folder that init chose.
    QFile dirs(fixture.home().path() + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // The folder goes between the quotes unescaped; every caller here passes a plain path.
    dirs.write("XDG_DESKTOP_DIR=\"" + folder.toUtf8() + "\"\n");
}

// What desktop-file-validate says about the file; empty when it finds nothing wrong.
QString validatorComplaints(const QString& file)
{
    QProcess validator;
    validator.start(QStringLiteral("desktop-file-validate"), {file});
    // waitForFinished returns false if the program cannot start or does not finish within its
    // default timeout; that becomes a complaint, so a missing validator fails the test instead of
    // passing it.
    if (!validator.waitForFinished()) return QStringLiteral("desktop-file-validate did not run");
    const QString said =
        QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError());
    // Standard output and error are joined, so the file passes only when the exit code is 0 and
    // nothing at all was printed, warnings included.
    return validator.exitCode() == 0 && said.trimmed().isEmpty() ? QString() : said;
}

}  // namespace

class TstDesktopShortcut : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        // Every test function gets a new fixture, and cleanup drops it before the next init builds
        // another.
        fixture_ = std::make_unique<test::Fixture>();
        // The folder is not made here; tests that list it after create need create to make it.
        desktop_ = fixture_->home().path() + QStringLiteral("/Desktop");
        useDesktopFolder(*fixture_, desktop_);
    }
    void cleanup() { fixture_.reset(); }

    void desktopFolderFollowsTheUserDirs() { QCOMPARE(DesktopShortcut::folder(), desktop_); }

    void launcherStartsWhatThePlaceStarts_data()
    {
        QTest::addColumn<QString>("title");
        // Shell-style quoted text appended to the recorder's path; argv holds the words it must
        // parse into.
        QTest::addColumn<QString>("arguments");  // appended to the recorder's path
        QTest::addColumn<QStringList>("argv");   // what the launcher runs after the recorder
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain program") << "Recorder"
                                       << "" << QStringList{} << "Recorder.desktop";
        // The expected name contains no slash, so the file lands inside the Desktop folder, while
        // the Name key still holds the title unchanged.
        QTest::newRow("title with slashes and dots stays in the folder")
            << "../../etc/passwd"
            << "" << QStringList{} << "_._etc_passwd.desktop";
        // A title of nothing but dots gives no usable name, so the file falls back to "Program".
        QTest::newRow("title that is only dots") << ".."
                                                 << "" << QStringList{} << "Program.desktop";
        // The leading blank is dropped and the tab and newline each become an underscore.
        QTest::newRow("control characters and a leading blank")
            << " Tab\there\nnew"
            << "" << QStringList{} << "Tab_here_new.desktop";
        QTest::newRow("arguments with quotes, blanks, percent and dollars")
            << "Args"
            << " 'a b' '50%' '$HOME' 'say \"hi\"' 'back\\slash' '`x`'"
            << QStringList{"a b", "50%", "$HOME", "say \"hi\"", "back\\slash", "`x`"}
            << "Args.desktop";
        // U+202E is taken out of the file name only; the entry's Name keeps it.
        QTest::newRow("a right-to-left override leaves the file name")
            << QString("Invoice") + QChar(0x202E) + "txt.exe"
            << "" << QStringList{} << "Invoicetxt.exe.desktop";
        // A backslash and angle brackets stay in the file name, and the validator must still
        // accept the Name value.
        QTest::newRow("title with a backslash and markup")
            << "C:\\Games <b>"
            << "" << QStringList{} << "C:\\Games <b>.desktop";
    }
    void launcherStartsWhatThePlaceStarts()
    {
        QFETCH(QString, title);
        QFETCH(QString, arguments);
        QFETCH(QStringList, argv);
        QFETCH(QString, fileName);

        const DesktopShortcut::Result result =
            DesktopShortcut::create(title, test::recorderPath() + arguments);
        QVERIFY2(result.created(), qPrintable(result.failure));
        QCOMPARE(result.file, desktop_ + QLatin1Char('/') + fileName);
        // Exactly one file must be in the folder, so create leaves no temporary or extra file
        // behind.
        QCOMPARE(QDir(desktop_).entryList(QDir::Files), QStringList{fileName});
        QVERIFY(QFileInfo(result.file).isExecutable());

        const std::optional<DesktopEntry> entry = DesktopEntry::read(result.file);
        QVERIFY(entry);
        QCOMPARE(entry->type, QString("Application"));
        QCOMPARE(entry->name, title);
        // The Exec words read back must be the recorder followed by the row's argv, so quoting,
        // percent signs and dollars survive the write-and-parse round trip.
        QCOMPARE(entry->execWords(result.file), QStringList{test::recorderPath()} + argv);
        const QString complaints = validatorComplaints(result.file);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
    }

    // The shortcut starts what a click starts, as a click starts it. "@" is the temporary home,
    // "$R" the recorder; a row with launcher keys writes them to "@/app.desktop".
    void shortcutStartsAsAClickDoes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QByteArray>("launcher");
        QTest::addColumn<QStringList>("exec");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("tryExec");
        QTest::addColumn<bool>("terminal");
        // "$D" is the recorder's folder: a program given by absolute path gets that folder as
        // Path.
        QTest::newRow("program runs in its own folder")
            << "$R --x" << QByteArray() << QStringList{"$R", "--x"} << "$D"
            << "" << false;
        // The bare name is looked up on PATH, which the test starts with "@/bin", where a copy of
        // the recorder sits under that name.
        QTest::newRow("program found on PATH gets its absolute path")
            << "vantor-shortcut-tool -v" << QByteArray()
            << QStringList{"@/bin/vantor-shortcut-tool", "-v"} << "@"
            << "" << false;
        // "~" is expanded with HOME, which the test sets to the temporary home, even though no
        // such program exists.
        QTest::newRow("a missing program's home shorthand is made absolute")
            << "~/gone/tool -v" << QByteArray() << QStringList{"@/gone/tool", "-v"} << ""
            << "" << false;
        // The line names a launcher file, and its keys are carried into the shortcut.
        QTest::newRow("terminal launcher keeps Terminal=true")
            << "@/app.desktop" << QByteArray("Terminal=true\nExec=\"$R\" --in-terminal")
            << QStringList{"$R", "--in-terminal"} << ""
            << "" << true;
        QTest::newRow("launcher's Path and TryExec come along")
            << "@/app.desktop" << QByteArray("Path=@/work\nTryExec=$R\nExec=\"$R\"")
            << QStringList{"$R"} << "@/work"
            << "$R" << false;
        // The TryExec is copied even though it names no existing program.
        QTest::newRow("launcher that a click refuses: its missing TryExec comes along")
            << "@/app.desktop" << QByteArray("TryExec=/no/such/program\nExec=\"$R\"")
            << QStringList{"$R"} << ""
            << "/no/such/program" << false;
        // The %U field code is dropped and the bare word is resolved through PATH.
        QTest::newRow("launcher's program by a bare word is made absolute")
            << "@/app.desktop" << QByteArray("Exec=vantor-shortcut-tool %U")
            << QStringList{"@/bin/vantor-shortcut-tool"} << ""
            << "" << false;
    }
    void shortcutStartsAsAClickDoes()
    {
        QFETCH(QString, line);
        QFETCH(QByteArray, launcher);
        QFETCH(QStringList, exec);
        QFETCH(QString, path);
        QFETCH(QString, tryExec);
        QFETCH(bool, terminal);
        const QString home = fixture_->home().path();
        // The text is taken by value, so replace changes a local copy; "$R" and "$D" are replaced
        // before "@".
        const auto expand = [&](QString text) {
            return text.replace("$R", test::recorderPath())
                .replace("$D", QFileInfo(test::recorderPath()).absolutePath())
                .replace("@", home);
        };
        // "bin" is where the PATH rows find the tool, and "work" is the Path named by one launcher
        // row.
        QVERIFY(QDir().mkpath(home + "/bin"));
        QVERIFY(QDir().mkpath(home + "/work"));
        QVERIFY(QFile::copy(test::recorderPath(), home + "/bin/vantor-shortcut-tool"));
        const QByteArray savedPath = qgetenv("PATH");
        const QByteArray savedHome = qgetenv("HOME");
        // PATH is prefixed so the copied tool is found first, and HOME is moved so "~" expands
        // into the temporary home.
        qputenv("PATH", (home + "/bin:" + savedPath).toUtf8());
        qputenv("HOME", home.toUtf8());
        // The guard restores both variables even when a QVERIFY below returns early.
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", savedPath);
            qputenv("HOME", savedHome);
        });
        // Only launcher rows write "@/app.desktop", with their placeholders expanded inside the
        // keys.
        if (!launcher.isEmpty()) {
            QFile file(home + "/app.desktop");
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nName=App\n"
                       + expand(QString::fromUtf8(launcher)).toUtf8() + "\n");
        }

        const DesktopShortcut::Result result = DesktopShortcut::create("App", expand(line));

        QVERIFY2(result.created(), qPrintable(result.failure));
        const std::optional<DesktopEntry> entry = DesktopEntry::read(result.file);
        QVERIFY(entry);
        QStringList expected;
        // The expected words carry placeholders too, so each one is expanded the same way.
        for (const QString& word : exec) expected << expand(word);
        QCOMPARE(entry->execWords(result.file), expected);
        QCOMPARE(entry->path, expand(path));
        QCOMPARE(entry->tryExec, expand(tryExec));
        QCOMPARE(entry->terminal, terminal);
        const QString complaints = validatorComplaints(result.file);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
    }

    void takenNamesGetANumber()
    {
        QVERIFY(QDir().mkpath(desktop_));
        QFile mine(desktop_ + QStringLiteral("/Editor.desktop"));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("the user's own file\n");
        mine.close();

        // A file the user made already holds "Editor.desktop", so the first shortcut is numbered 2
        // and the next one 3.
        const auto second = DesktopShortcut::create(QStringLiteral("Editor"), test::recorderPath());
        const auto third = DesktopShortcut::create(QStringLiteral("Editor"), test::recorderPath());
        QCOMPARE(QFileInfo(second.file).fileName(), QString("Editor (2).desktop"));
        QCOMPARE(QFileInfo(third.file).fileName(), QString("Editor (3).desktop"));
        // The user's own file must be left byte for byte as it was.
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the user's own file\n"));
    }

    void documentOpensWithItsApplication()
    {
        const QString document = fixture_->home().path() + QStringLiteral("/notes 1.txt");
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A document is not executable, so the shortcut opens it with xdg-open and keeps its path
        // as one word despite the blank.
        const auto result = DesktopShortcut::create(QStringLiteral("Notes"), document);
        QVERIFY2(result.created(), qPrintable(result.failure));
        const std::optional<DesktopEntry> entry = DesktopEntry::read(result.file);
        QCOMPARE(entry->execWords(result.file), (QStringList{"xdg-open", document}));
        QCOMPARE(entry->icon, QString("text-x-generic"));  // the theme has no text-plain
    }

    void failuresWriteNothing_data()
    {
        QTest::addColumn<QString>("desktop");  // relative to the temporary home
        QTest::addColumn<QString>("commandLine");
        // "file" is a plain file made below, so no folder can be created beneath it.
        QTest::newRow("desktop folder cannot be made") << "file/Desktop"
                                                       << "recorder";
        QTest::newRow("desktop folder is a file") << "file"
                                                  << "recorder";
        QTest::newRow("empty command line") << "Desktop"
                                            << "";
        QTest::newRow("unterminated quote") << "Desktop"
                                            << "'/usr/bin/env";
        QTest::newRow("relative path, which no click starts") << "Desktop"
                                                              << "bin/vantor-gone --x";
    }
    void failuresWriteNothing()
    {
        QFETCH(QString, desktop);
        QFETCH(QString, commandLine);
        // The blocker is the plain file that the first two rows use.
        QFile blocker(fixture_->home().path() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // This replaces the desktop folder chosen in init with the row's folder.
        useDesktopFolder(*fixture_, fixture_->home().path() + QLatin1Char('/') + desktop);
        const QString line =
            commandLine == QLatin1String("recorder") ? test::recorderPath() : commandLine;

        const auto result = DesktopShortcut::create(QStringLiteral("Title"), line);
        QVERIFY(!result.created());
        QVERIFY(!result.failure.isEmpty());
        // desktop_ is still init's folder, which must hold no file afterwards; the list is also
        // empty when the folder does not exist.
        QCOMPARE(QDir(desktop_).entryList(QDir::Files), QStringList{});
    }

    void nameAndExecEscapes()
    {
        // A leading blank becomes \s, a backslash is doubled, and newline and tab become \n and
        // \t.
        QCOMPARE(DesktopShortcut::escapeValue(" a\\b\nc\td"), QString("\\sa\\\\b\\nc\\td"));
        // A word with a blank is quoted and % is doubled; a word with neither is written as it is.
        QCOMPARE(DesktopShortcut::execValue({"/opt/my app/run", "100%", "plain"}),
                 QString("\"/opt/my app/run\" 100%% plain"));
        // A literal backslash in a quoted argument takes four in the file.
        QCOMPARE(DesktopShortcut::execValue({"a b\\"}), QString("\"a b\\\\\\\\\""));
    }

private:
    // Made in init and reset in cleanup, so the temporary home lasts exactly one test function.
    std::unique_ptr<test::Fixture> fixture_;
    QString desktop_;
};

QTEST_MAIN(TstDesktopShortcut)
#include "tst_desktop_shortcut.moc"
