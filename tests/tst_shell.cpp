/*
 * Tests the platform shell layer from the outside. It covers how a command line is read into a
 * program, launcher, document or nothing; whether it would start and what is missing; what
 * actually runs and in which folder; which icon a line gets and how icons are cached; and reading
 * files only when they are regular. initTestCase builds one temporary tree that every test shares:
 * HOME, PATH, an icon theme, launchers and copies of the recorder program. init and cleanup give
 * each data row a fresh fixture and an empty icon cache. Rows write "@" for the tree's root and
 * "$R" for the recorder, and expand turns them into real paths before the code under test sees
 * them.
 */
#include "platform/application.h"
#include "platform/command_line.h"
#include "platform/program_starter.h"
#include "platform/regular_file.h"
#include "platform/shell_icons.h"
#include "platform/window_icon.h"
#include "test_support.h"

#include <sys/stat.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using platform::CommandKind;
using platform::CommandLine;
using platform::ProgramStarter;
using Problem = platform::StartOutcome::Problem;
using platform::ShellIcons;

namespace {

// Rows name their files relative to the test's own folder: "@" stands for it, "$R" for the
// recorder program.
QString expand(QString text, const QString& root)
{
    // The text is taken by value, so the caller's string is left alone. "$R" is replaced before
    // "@", so "$R one" becomes the recorder path followed by " one", and "@/notes.txt" becomes the
    // root followed by "/notes.txt".
    return text.replace(QLatin1String("$R"), test::recorderPath()).replace(QLatin1Char('@'), root);
}

QStringList expand(QStringList texts, const QString& root)
{
    // Each entry is expanded in place on the copy, so an empty list comes back empty.
    for (QString& text : texts) text = expand(text, root);
    return texts;
}

void writeFile(const QString& path, const QByteArray& content)
{
    // Parent folders are made first because rows name nested paths such as special/text. WriteOnly
    // truncates, so writing the same path twice leaves only the second content.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY here returns from this helper only: the test is marked failed, but the
    // caller goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void copyRecorder(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy refuses to overwrite, so copying onto a path that already exists fails this
    // check.
    QVERIFY(QFile::copy(test::recorderPath(), path));
}

void writePicture(const QString& path, QSize size, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The pictures are solid fills, so any pixel of a loaded icon tells which file it came from.
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path));
}

QByteArray launcher(const QByteArray& keys)
{
    // Name=Recorder is what the %c field code becomes. The trailing action group has its own Exec
    // and Icon, and none of them may be taken for the main entry's keys.
    return "# a comment\n[Desktop Entry]\nType=Application\nName=Recorder\n" + keys
           + "\n[Desktop Action Other]\nExec=/bin/false\nIcon=wrong\n";
}

void makePipe(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // mkfifo fails when the path exists, so callers must not make the same pipe twice.
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
}

// A file of that size whose first bytes are `start`, taking no room on the disk.
void writeSparseFile(const QString& path, const QByteArray& start, qint64 size)
{
    writeFile(path, start);
    // Resizing past the end leaves a hole, so a 200 MiB file costs only its first bytes.
    QVERIFY(QFile::resize(path, size));
}

// Stands in for an absent result, so optional and null outcomes can be compared with QCOMPARE next
// to real bytes.
const QByteArray kNothing = "<nothing>";

QColor centreColour(const QPixmap& pixmap)
{
    // Looks only at the centre, which is enough because every test picture is one solid colour.
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

}  // namespace

// Registering the enums lets them serve as QTest columns and be read back with QFETCH.
Q_DECLARE_METATYPE(platform::CommandKind)
Q_DECLARE_METATYPE(platform::StartOutcome::Problem)

class TstShell : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests. init and cleanup run around every data row of every test.
    void initTestCase();
    void init();
    void cleanup();

    void parse_data();
    void parse();

    void wouldStart_data();
    void wouldStart();

    void start_data();
    void start();

    void workingFolder_data();
    void workingFolder();

    void icons_data();
    void icons();
    void iconPictures_data();
    void iconPictures();
    void launcherWithFixedArgumentsLendsNoIcon();
    void themeIconOfAnotherNameIsNotTheProgramsIcon();
    void secondLookupComesFromTheCache();

    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void iconFileThatIsNoRegularFileGivesNoIcon_data();
    void iconFileThatIsNoRegularFileGivesNoIcon();
    void launcherIndexSkipsPipesAndHugeFiles();
    void windowIconIsMadeOncePerFile();

private:
    // Holds the shared tree for the lifetime of the test object. QTemporaryDir deletes it on
    // destruction.
    QTemporaryDir root_;
    // Replaced for each row, so what a row records cannot leak into the next.
    std::unique_ptr<test::Fixture> fixture_;
};

void TstShell::initTestCase()
{
    platform::initApplication(*qApp);
    const QString root = root_.path();
    // With HOME at the root, "~/notes.txt" resolves to the root's notes.txt. Programs found on
    // PATH and launchers without Path are expected to run in the root itself.
    qputenv("HOME", root.toUtf8());
    // The tree's bin comes first, so the row "vantor-test-tool --flag" expects
    // "@/bin/vantor-test-tool" and not some other program of that name.
    qputenv("PATH", (root + QStringLiteral("/bin:") + qEnvironmentVariable("PATH")).toUtf8());
    // Launchers written later under these two folders' applications subfolders are the installed
    // ones, user folder first. Documents and folders are expected to reach the recorder as "ran
    // [--opened] [path]", while pictures find no application.
    test::useRecorderAsDefaultApplication(root + QStringLiteral("/data-home"),
                                          root + QStringLiteral("/data-dirs"));

    // The space in the folder name checks that an unquoted path with spaces is read as one file.
    copyRecorder(root + QStringLiteral("/My Programs/recorder copy"));
    copyRecorder(root + QStringLiteral("/bin/vantor-test-tool"));
    copyRecorder(root + QStringLiteral("/bin/vantor-tryexec-tool"));
    copyRecorder(root + QStringLiteral("/bin/vantor-themed-tool"));
    copyRecorder(root + QStringLiteral("/bin/vantor-interpreter"));
    copyRecorder(root + QStringLiteral("/bin/x-terminal-emulator"));
    // Shares a prefix with the themed icon's name, so a lookup that matches by prefix would
    // wrongly turn it yellow.
    copyRecorder(root + QStringLiteral("/bin/vantor-themed-tool-helper"));
    writeFile(root + QStringLiteral("/notes.txt"), "some notes\n");
    writeFile(root + QStringLiteral("/.hidden notes"), "hidden notes\n");
    // QFile::link takes the target first. "moved away" is never created, so the link dangles.
    QFile::link(root + QStringLiteral("/moved away"), root + QStringLiteral("/dangling link"));
    writeFile(root + QStringLiteral("/special/text"), "hello");
    // The special folder holds one of each kind: a regular file, a pipe and a link to each. The
    // regular-file and icon tests use them.
    makePipe(root + QStringLiteral("/special/pipe"));
    QFile::link(root + QStringLiteral("/special/text"),
                root + QStringLiteral("/special/text-link"));
    QFile::link(root + QStringLiteral("/special/pipe"),
                root + QStringLiteral("/special/pipe-link"));
    for (const QString& where :
         {QStringLiteral("/scripts/where"), QStringLiteral("/bin/vantor-where")}) {
        // Writes the physical working folder into the file named by its first argument.
        // workingFolder compares that against a canonical path because pwd -P resolves links.
        writeFile(root + where, "#!/bin/sh\npwd -P > \"$1\"\n");
        QFile::setPermissions(root + where, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Marked executable but in no runnable format. The start row expects the system's own "execv:
    // Exec format error", so the program is handed to the system without a shell.
    writeFile(root + QStringLiteral("/bin/not-a-program"), "no program format at all\n");
    QFile::setPermissions(root + QStringLiteral("/bin/not-a-program"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Has a shebang but no execute bit, so the parse row expects it to count as a document.
    writeFile(root + QStringLiteral("/script.sh"), "#!/bin/sh\necho not executable\n");
    QDir().mkpath(root + QStringLiteral("/folder with space"));

    // An icon theme of our own that falls back on the desktop's theme for everything else.
    const QString theme = root + QStringLiteral("/icons/VantorTest");
    // The one fixed 32-pixel folder matches the 32-pixel large icons that the tests expect.
    writeFile(theme + QStringLiteral("/index.theme"),
              "[Icon Theme]\nName=VantorTest\nInherits=Adwaita,hicolor\n"
              "Directories=32x32/apps\n[32x32/apps]\nSize=32\nType=Fixed\n");
    // Named exactly after the program in bin, so that program's icon comes out yellow.
    writePicture(theme + QStringLiteral("/32x32/apps/vantor-themed-tool.png"), {32, 32},
                 Qt::yellow);
    // No program has this name. It can only be reached through named.desktop's Icon key.
    writePicture(theme + QStringLiteral("/32x32/apps/vantor-named-icon.png"), {32, 32},
                 Qt::magenta);
    QIcon::setThemeSearchPaths(QStringList{root + QStringLiteral("/icons")}
                               + QIcon::themeSearchPaths());
    QIcon::setThemeName(QStringLiteral("VantorTest"));

    writePicture(root + QStringLiteral("/pictures/red.png"), {32, 32}, Qt::red);
    // Smaller than the 32-pixel icon, so iconPictures can check that it is scaled to fill the
    // square rather than framed.
    writePicture(root + QStringLiteral("/pictures/small-blue.png"), {20, 20}, Qt::blue);
    writePicture(root + QStringLiteral("/pictures/green.png"), {48, 48}, Qt::green);
    writePicture(root + QStringLiteral("/pictures/cyan.png"), {32, 32}, Qt::cyan);
    const QByteArray recorder = test::recorderPath().toUtf8();
    const QByteArray pictures = root.toUtf8() + "/pictures/";
    // Traced in start_data: %f and %U vanish because no files are given, %c becomes
    // "--name=Recorder", and "100%%" becomes "100%".
    writeFile(
        root + QStringLiteral("/tool.desktop"),
        launcher("Icon=" + pictures + "red.png\nExec=\"" + recorder + "\" %f --name=%c %U 100%%"));
    writeFile(root + QStringLiteral("/small.desktop"),
              launcher("Icon=" + pictures + "small-blue.png\nExec=true"));
    writeFile(root + QStringLiteral("/named.desktop"),
              launcher("Icon=vantor-named-icon\nExec=true"));
    writeFile(root + QStringLiteral("/no-icon.desktop"), launcher("Exec=true"));
    // The file holds four backslashes and "\s". Undoing string escapes gives two backslashes and a
    // space; undoing Exec quoting gives one backslash. The result runs as [say "hi"] [back\slash]
    // [two] [parts].
    writeFile(root + QStringLiteral("/quoted.desktop"),
              launcher("Exec=\"" + recorder + R"(" "say \"hi\"" "back\\\\slash" two\sparts)"));
    // Made executable at the next step but one, to show that the execute bit does not turn a
    // launcher into a program.
    writeFile(root + QStringLiteral("/executable.desktop"), launcher("Exec=true"));
    const QByteArray where = root.toUtf8() + "/scripts/where " + root.toUtf8() + "/cwd.txt";
    writeFile(root + QStringLiteral("/where.desktop"), launcher("Exec=" + where));
    writeFile(root + QStringLiteral("/where-path.desktop"),
              launcher("Exec=" + where + "\nPath=" + root.toUtf8() + "/folder with space"));
    QFile::setPermissions(root + QStringLiteral("/executable.desktop"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFile(root + QStringLiteral("/hidden.desktop"),
              launcher("Hidden=true\nExec=\"" + recorder + "\""));
    writeFile(root + QStringLiteral("/tryexec.desktop"),
              launcher("TryExec=/no/such/program\nExec=\"" + recorder + "\""));
    writeFile(root + QStringLiteral("/malformed.desktop"),
              launcher("Exec=\"" + recorder + "\" \"unterminated"));
    writeFile(root + QStringLiteral("/lost-program.desktop"),
              launcher("Exec=/no/such/program --x"));
    // Terminal=true makes the starter run the bin copy of the recorder named x-terminal-emulator.
    // That copy logs "-e", the recorder path and "--in-terminal".
    writeFile(root + QStringLiteral("/terminal.desktop"),
              launcher("Terminal=true\nExec=\"" + recorder + "\" --in-terminal"));

    // Installed launchers: the user's own folder comes before the system's.
    const QString userApps = root + QStringLiteral("/data-home/applications/");
    const QString systemApps = root + QStringLiteral("/data-dirs/applications/");
    // Same file name in both folders. The green user copy must win over the red system copy.
    writeFile(userApps + QStringLiteral("vantor-test-tool.desktop"),
              launcher("Icon=" + pictures + "green.png\nExec=vantor-test-tool %U"));
    writeFile(systemApps + QStringLiteral("vantor-test-tool.desktop"),
              launcher("Icon=" + pictures + "red.png\nExec=vantor-test-tool %U"));
    // In a subfolder, with Exec going through sh -c, so only TryExec names vantor-tryexec-tool.
    // The cyan rows show that TryExec alone ties a program to this icon.
    writeFile(systemApps + QStringLiteral("sub/other.desktop"),
              launcher("Icon=" + pictures
                       + "cyan.png\nTryExec=vantor-tryexec-tool\n"
                         "Exec=sh -c \"vantor-tryexec-tool --go\""));
    // The interpreter is followed by a fixed script argument.
    // launcherWithFixedArgumentsLendsNoIcon checks that this green icon stays with the script.
    writeFile(systemApps + QStringLiteral("script-runner.desktop"),
              launcher("Icon=" + pictures + "green.png\nExec=vantor-interpreter /opt/tool.py"));
}

void TstShell::init()
{
    // A new fixture per row gives recordedRuns an empty log to start from.
    fixture_ = std::make_unique<test::Fixture>();
    // Clearing the icon cache keeps a picture cached in one row from answering the next.
    ShellIcons::clearCache();
}

void TstShell::cleanup()
{
    fixture_.reset();
}

void TstShell::parse_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<CommandKind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("arguments");

    const auto nothing = CommandKind::Nothing;
    const auto program = CommandKind::Program;
    const auto document = CommandKind::Document;
    const QString copy = QStringLiteral("@/My Programs/recorder copy");
    // An empty or blank line yields kind Nothing with an empty file and no arguments, not an
    // error.
    QTest::newRow("empty line names nothing") << "" << nothing << "" << QStringList{};
    QTest::newRow("blank line names nothing") << " \t " << nothing << "" << QStringList{};
    QTest::newRow("path with spaces counts as a whole") << copy << program << copy << QStringList{};
    QTest::newRow("quoted program with arguments")
        << "\"@/My Programs/recorder copy\" one 'two  three'" << program << copy
        << QStringList{"one", "two  three"};
    // Shell syntax is never interpreted: separators, substitutions, globs and variables all arrive
    // as plain words.
    QTest::newRow("metacharacters stay literal arguments")
        << "$R ; rm -rf x | cat $(id) `id` *.txt && echo $HOME > out" << program << "$R"
        << QStringList{";",    "rm",    "-rf", "x",    "|",     "cat", "$(id)",
                       "`id`", "*.txt", "&&",  "echo", "$HOME", ">",   "out"};
    QTest::newRow("backslashes and quotes as in a shell")
        << R"($R a\ b "c\"d\e" 'f\g' "" x"y"'z')" << program << "$R"
        << QStringList{"a b", R"(c"d\e)", R"(f\g)", "", "xyz"};
    QTest::newRow("word found on PATH") << "vantor-test-tool --flag" << program
                                        << "@/bin/vantor-test-tool" << QStringList{"--flag"};
    QTest::newRow("missing program names nothing")
        << "vantor-no-such-program" << nothing << "" << QStringList{};
    QTest::newRow("missing path names nothing")
        << "@/My Programs/gone" << nothing << "" << QStringList{};
    // A path with a slash is not looked up on PATH, nor against any folder, so this names nothing
    // even though root/bin holds the tool.
    QTest::newRow("relative path names nothing")
        << "bin/vantor-test-tool" << nothing << "" << QStringList{};
    QTest::newRow("unterminated quote names nothing")
        << "$R \"open" << nothing << "" << QStringList{};
    QTest::newRow("trailing backslash names nothing")
        << "$R open\\" << nothing << "" << QStringList{};
    QTest::newRow("desktop file is a launcher")
        << "@/tool.desktop" << CommandKind::DesktopLauncher << "@/tool.desktop" << QStringList{};
    QTest::newRow("executable desktop file is still a launcher")
        << "@/executable.desktop" << CommandKind::DesktopLauncher << "@/executable.desktop"
        << QStringList{};
    // Only a program may take arguments. A launcher or document followed by words names nothing at
    // all.
    QTest::newRow("launcher with arguments names nothing")
        << "@/tool.desktop --x" << nothing << "" << QStringList{};
    QTest::newRow("document") << "@/notes.txt" << document << "@/notes.txt" << QStringList{};
    QTest::newRow("script without execute permission is a document")
        << "@/script.sh" << document << "@/script.sh" << QStringList{};
    QTest::newRow("folder is a document")
        << "@/folder with space" << document << "@/folder with space" << QStringList{};
    QTest::newRow("document with arguments names nothing")
        << "@/notes.txt --print" << nothing << "" << QStringList{};
    QTest::newRow("home folder shorthand")
        << "~/notes.txt" << document << "@/notes.txt" << QStringList{};
    // The URL is percent-decoded, so %20 becomes a space in the local path.
    QTest::newRow("file URL names its local file")
        << "file://@/folder%20with%20space" << document << "@/folder with space" << QStringList{};
}

void TstShell::parse()
{
    QFETCH(QString, line);
    QFETCH(CommandKind, kind);
    QFETCH(QString, file);
    QFETCH(QStringList, arguments);
    const QString root = root_.path();

    // The expected columns are expanded too, so "$R" in the file column compares against the real
    // recorder path.
    const CommandLine command = CommandLine::parse(expand(line, root));
    QCOMPARE(command.kind, kind);
    QCOMPARE(command.file, expand(file, root));
    QCOMPARE(command.arguments, expand(arguments, root));
}

// The one decision the link scanner, the missing badges and Repoint ask: would the line start, and
// if not, what is missing? "@" is the test's folder.
void TstShell::wouldStart_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("missing");
    const auto starts = Problem::None;
    const auto missing = Problem::Missing;
    QTest::newRow("program") << "$R" << starts << "";
    QTest::newRow("path with spaces counts as a whole")
        << "@/My Programs/recorder copy" << starts << "";
    QTest::newRow("quoted program with arguments")
        << "\"@/My Programs/recorder copy\" --flag" << starts << "";
    QTest::newRow("program with arguments") << "$R one two" << starts << "";
    QTest::newRow("word found on PATH") << "vantor-test-tool --flag" << starts << "";
    QTest::newRow("folder") << "@/folder with space" << starts << "";
    QTest::newRow("document") << "@/notes.txt" << starts << "";
    QTest::newRow("hidden file") << "@/.hidden notes" << starts << "";
    QTest::newRow("launcher") << "@/tool.desktop" << starts << "";
    QTest::newRow("terminal launcher") << "@/terminal.desktop" << starts << "";
    QTest::newRow("home folder shorthand") << "~/notes.txt" << starts << "";
    // When the first word is a document, the report names the whole line as one path, not the
    // first word.
    QTest::newRow("document followed by more words: the line read whole is missing")
        << "@/notes.txt --print" << missing << "@/notes.txt --print";
    QTest::newRow("folder followed by more words") << "@/special --x" << missing << "@/special --x";
    // "@/special" exists, but only the full path counts, so the whole text is reported missing.
    QTest::newRow("deleted program with a space, the part before the space existing")
        << "@/special dir/my prog" << missing << "@/special dir/my prog";
    QTest::newRow("deleted program") << "@/My Programs/gone" << missing << "@/My Programs/gone";
    // With the path quoted, only the quoted part is missing; the arguments are left out of the
    // report.
    QTest::newRow("deleted program with arguments")
        << "'@/My Programs/gone' --flag" << missing << "@/My Programs/gone";
    QTest::newRow("word not on PATH")
        << "vantor-no-such-program" << missing << "vantor-no-such-program";
    QTest::newRow("relative path") << "bin/vantor-test-tool" << missing << "bin/vantor-test-tool";
    // "?" and "*" are taken literally, so no existing file matches them.
    QTest::newRow("no wildcard matching") << "@/note?.txt" << missing << "@/note?.txt";
    QTest::newRow("star matches nothing either") << "@/*" << missing << "@/*";
    QTest::newRow("dangling link") << "@/dangling link" << missing << "@/dangling link";
    // A 5000-character name is beyond any single file-name limit. It must still be reported as
    // Missing, not as some other failure.
    QTest::newRow("name too long for the file system")
        << "@/" + QString(5000, 'x') << missing << "@/" + QString(5000, 'x');
    // For a launcher, the report names the program from its Exec, or from its TryExec, not the
    // launcher's own path.
    QTest::newRow("launcher whose program is missing names that program")
        << "@/lost-program.desktop" << missing << "/no/such/program";
    QTest::newRow("launcher whose TryExec is missing names it")
        << "@/tryexec.desktop" << missing << "/no/such/program";
    QTest::newRow("hidden launcher") << "@/hidden.desktop" << Problem::NotStartable << "";
    QTest::newRow("launcher with arguments")
        << "'@/tool.desktop' --x" << Problem::NotStartable << "";
    QTest::newRow("unterminated quote") << "\"@/notes.txt" << Problem::NotStartable << "";
    QTest::newRow("pipe") << "@/special/pipe" << Problem::NotStartable << "";
    QTest::newRow("document that no application opens")
        << "@/pictures/red.png" << Problem::NoApplication << "";
    QTest::newRow("empty line") << "" << Problem::Empty << "";
    QTest::newRow("blank line") << " \t " << Problem::Empty << "";
}

void TstShell::wouldStart()
{
    QFETCH(QString, line);
    QFETCH(Problem, problem);
    QFETCH(QString, missing);
    const QString root = root_.path();

    const platform::StartOutcome outcome = ProgramStarter::check(expand(line, root));
    QCOMPARE(outcome.problem, problem);
    QCOMPARE(outcome.missing, expand(missing, root));
    // broken() holds for every problem except None and Empty, so an empty line never counts as
    // broken.
    QCOMPARE(outcome.broken(), problem != Problem::None && problem != Problem::Empty);
    // Only None and Empty come without a reason text.
    QCOMPARE(outcome.reason.isEmpty(), problem == Problem::None || problem == Problem::Empty);
}

void TstShell::start_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("runs");
    QTest::addColumn<QString>("reason");  // how the logged reason begins when nothing starts

    QTest::newRow("program runs with its arguments")
        << "$R one \"two words\"" << true << QStringList{"ran [one] [two words]"} << QString();
    QTest::newRow("path with spaces runs as a whole")
        << "@/My Programs/recorder copy" << true << QStringList{"ran"} << QString();
    // Were any of this run by a shell, "touch" would create root/pwned. start checks that it never
    // appears.
    QTest::newRow("metacharacters reach the program literally")
        << "$R ; touch @/pwned | $(id) `id` *" << true
        << QStringList{"ran [;] [touch] [@/pwned] [|] [$(id)] [`id`] [*]"} << QString();
    QTest::newRow("word found on PATH runs")
        << "vantor-test-tool x" << true << QStringList{"ran [x]"} << QString();
    QTest::newRow("launcher runs its Exec without field codes")
        << "@/tool.desktop" << true << QStringList{"ran [--name=Recorder] [100%]"} << QString();
    QTest::newRow("launcher's Exec quoting and escapes undone")
        << "@/quoted.desktop" << true << QStringList{R"(ran [say "hi"] [back\slash] [two] [parts])"}
        << QString();
    // The terminal program receives "-e" followed by the launcher's expanded Exec words.
    QTest::newRow("terminal launcher runs in the terminal emulator")
        << "@/terminal.desktop" << true << QStringList{"ran [-e] [$R] [--in-terminal]"}
        << QString();
    // Each failing row gives the start of the reason. start expects a warning of the form "cannot
    // start <line>: <reason>".
    QTest::newRow("hidden launcher starts nothing")
        << "@/hidden.desktop" << false << QStringList{}
        << QString("the launcher is hidden or starts no application: @/hidden.desktop");
    QTest::newRow("launcher whose TryExec is missing starts nothing")
        << "@/tryexec.desktop" << false << QStringList{}
        << QString("the launcher's TryExec program is missing: /no/such/program");
    QTest::newRow("launcher with a malformed Exec starts nothing")
        << "@/malformed.desktop" << false << QStringList{}
        << QString("the launcher's Exec cannot be read: @/malformed.desktop");
    QTest::newRow("document opens with its default application")
        << "@/notes.txt" << true << QStringList{"ran [--opened] [@/notes.txt]"} << QString();
    QTest::newRow("folder opens with its default application")
        << "@/folder with space" << true << QStringList{"ran [--opened] [@/folder with space]"}
        << QString();
    QTest::newRow("document of a type that no application opens fails")
        << "@/pictures/red.png" << false << QStringList{}
        << QString("no application opens @/pictures/red.png");
    QTest::newRow("document with arguments starts nothing")
        << "@/notes.txt --print" << false << QStringList{}
        << QString("only a program takes arguments, and this is none: @/notes.txt");
    QTest::newRow("missing program starts nothing")
        << "@/My Programs/gone" << false << QStringList{}
        << QString("no such file: @/My Programs/gone");
    QTest::newRow("launcher whose program is missing starts nothing")
        << "@/lost-program.desktop" << false << QStringList{}
        << QString("the launcher's program is missing: /no/such/program");
    // The system's refusal, named after execv, is passed on, so this row has the Failed problem.
    QTest::newRow("a program the system cannot run: the system's reason")
        << "@/bin/not-a-program" << false << QStringList{}
        << QString("@/bin/not-a-program: execv: Exec format error");
    // An empty line fails without a reason and without a warning.
    QTest::newRow("empty line starts nothing") << "" << false << QStringList{} << QString();
}

void TstShell::start()
{
    QFETCH(QString, line);
    QFETCH(bool, started);
    QFETCH(QStringList, runs);
    QFETCH(QString, reason);
    const QString root = root_.path();
    // Rows with no reason expect no warning at all.
    if (!reason.isEmpty()) {
        test::expectWarning("cannot start " + expand(line, root) + ": " + expand(reason, root));
    }
    // Counts hand-overs to the system, sampled before the call so only this row's start is
    // measured.
    const int handedOver = ProgramStarter::handedOver();

    const platform::StartOutcome outcome = ProgramStarter::start(expand(line, root));
    QCOMPARE(outcome.starts(), started);
    QVERIFY2(outcome.reason.startsWith(expand(reason, root))
                 && outcome.reason.isEmpty() == reason.isEmpty(),
             qPrintable(outcome.reason));
    // Only what the plan allows reaches the system (which may still refuse it); nothing else ran.
    const bool reachedTheSystem =
        started || outcome.problem == platform::StartOutcome::Problem::Failed;
    // The count grows by exactly one when the line started or when the system refused it (Failed),
    // and stays the same when the starter refused it itself.
    QCOMPARE(ProgramStarter::handedOver(), handedOver + int(reachedTheSystem));
    if (!runs.isEmpty()) {
        // The started program runs on its own, so the test waits until the recorder has logged
        // something before comparing.
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
    }
    // When no runs are expected, this also shows that nothing ran during the call.
    QCOMPARE(test::recordedRuns(fixture_->home()), expand(runs, root));
    QVERIFY(!QFile::exists(root + QStringLiteral("/pwned")));
}

void TstShell::workingFolder_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("folder");

    QTest::newRow("program given by its path runs in its own folder") << "@/scripts/where @/cwd.txt"
                                                                      << "@/scripts";
    QTest::newRow("program found on PATH runs in the home folder") << "vantor-where @/cwd.txt"
                                                                   << "@";
    QTest::newRow("launcher runs in its Path") << "@/where-path.desktop"
                                               << "@/folder with space";
    QTest::newRow("launcher without Path runs in the home folder") << "@/where.desktop"
                                                                   << "@";
}

void TstShell::workingFolder()
{
    QFETCH(QString, line);
    QFETCH(QString, folder);
    const QString root = root_.path();
    // Removing the old output makes waitUntil wait for this row's write, not an earlier row's.
    QFile::remove(root + QStringLiteral("/cwd.txt"));

    QVERIFY(ProgramStarter::start(expand(line, root)).starts());
    QFile written(root + QStringLiteral("/cwd.txt"));
    // Waits for a non-empty file, since the file may exist before the script has written to it.
    QVERIFY(test::waitUntil([&] { return written.size() > 0; }));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // pwd -P prints the resolved folder, so the expected folder is canonicalised too. This matters
    // when the temporary root lies behind a link.
    QCOMPARE(QString::fromUtf8(written.readAll()).trimmed(),
             QFileInfo(expand(folder, root)).canonicalFilePath());
}

void TstShell::icons_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("hasIcon");

    QTest::newRow("document has its type's icon") << "@/notes.txt" << true;
    QTest::newRow("folder has an icon") << "@/folder with space" << true;
    QTest::newRow("program without a launcher has an icon")
        << "@/My Programs/recorder copy" << true;
    QTest::newRow("launcher without Icon= has its type's icon") << "@/no-icon.desktop" << true;
    QTest::newRow("empty path has none") << "" << false;
    QTest::newRow("missing file has none") << "@/gone.txt" << false;
    // Arguments after an existing program leave its icon in place. After a missing program,
    // launcher or document they give no icon.
    QTest::newRow("program without a launcher, with arguments, has an icon")
        << "'@/My Programs/recorder copy' --flag" << true;
    QTest::newRow("missing program has none") << "vantor-no-such-program" << false;
    QTest::newRow("missing program with arguments has none")
        << "vantor-no-such-program --new-instance" << false;
    QTest::newRow("missing program path with arguments has none") << "@/bin/gone -e top" << false;
    QTest::newRow("launcher with arguments has none") << "@/tool.desktop --flag" << false;
    QTest::newRow("document with arguments has none") << "@/notes.txt --flag" << false;
}

void TstShell::icons()
{
    QFETCH(QString, line);
    QFETCH(bool, hasIcon);
    const QString path = expand(line, root_.path());

    const QPixmap large = ShellIcons::large(path);
    const QPixmap small = ShellIcons::small(path);
    QCOMPARE(!large.isNull(), hasIcon);
    QCOMPARE(!small.isNull(), hasIcon);
    if (!hasIcon) return;
    // Large icons are 32 pixels and small ones 16, whatever the source size.
    QCOMPARE(large.size(), QSize(32, 32));
    QCOMPARE(small.size(), QSize(16, 16));
    // Only checks that the centre is not fully transparent. The colour varies with the desktop's
    // theme.
    QVERIFY(centreColour(large).alpha() > 0);
}

void TstShell::iconPictures_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("launcher's Icon= picture file") << "@/tool.desktop" << QColor(Qt::red);
    QTest::newRow("launcher's smaller picture fills the square")
        << "@/small.desktop" << QColor(Qt::blue);
    QTest::newRow("launcher's Icon= theme name") << "@/named.desktop" << QColor(Qt::magenta);
    QTest::newRow("program that the user's installed launcher starts")
        << "@/bin/vantor-test-tool" << QColor(Qt::green);
    QTest::newRow("program named by an installed launcher's TryExec")
        << "vantor-tryexec-tool" << QColor(Qt::cyan);
    QTest::newRow("theme icon named after the program")
        << "@/bin/vantor-themed-tool" << QColor(Qt::yellow);
    // Arguments do not change the lookup: the program's own launcher still gives the green icon.
    QTest::newRow("program on PATH with arguments: its launcher's icon")
        << "vantor-test-tool --new-instance" << QColor(Qt::green);
    QTest::newRow("program path with arguments: its launcher's icon")
        << "@/bin/vantor-test-tool -e top" << QColor(Qt::green);
    QTest::newRow("program with arguments named by a launcher's TryExec")
        << "vantor-tryexec-tool --go" << QColor(Qt::cyan);
    QTest::newRow("quoted program path with arguments: its theme icon")
        << "\"@/bin/vantor-themed-tool\" 'two words' --flag" << QColor(Qt::yellow);
}

void TstShell::iconPictures()
{
    QFETCH(QString, line);
    QFETCH(QColor, colour);
    const QString path = expand(line, root_.path());

    // Both sizes are checked at the centre and near two opposite corners, so a smaller picture
    // must fill the square. The 20-pixel blue one is the case that would otherwise leave
    // transparent margins.
    for (const QPixmap& pixmap : {ShellIcons::large(path), ShellIcons::small(path)}) {
        const QImage image = pixmap.toImage();
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), colour);
        QCOMPARE(image.pixelColor(1, 1), colour);
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), colour);
    }
}

void TstShell::launcherWithFixedArgumentsLendsNoIcon()
{
    // script-runner.desktop runs "vantor-interpreter /opt/tool.py" with a green icon: that is the
    // script's icon, not the interpreter's.
    const QPixmap icon =
        ShellIcons::large(root_.path() + QStringLiteral("/bin/vantor-interpreter"));
    QVERIFY(!icon.isNull());
    // The icon may come from anywhere but the script's launcher. Its not being green shows that
    // launchers with fixed arguments were passed over.
    QVERIFY(centreColour(icon) != QColor(Qt::green));
}

void TstShell::themeIconOfAnotherNameIsNotTheProgramsIcon()
{
    // The theme knows "vantor-themed-tool" (yellow), not "vantor-themed-tool-helper".
    const QPixmap icon =
        ShellIcons::large(root_.path() + QStringLiteral("/bin/vantor-themed-tool-helper"));
    QVERIFY(!icon.isNull());
    // Its not being yellow shows that theme names are matched exactly, not by prefix.
    QVERIFY(centreColour(icon) != QColor(Qt::yellow));
}

void TstShell::secondLookupComesFromTheCache()
{
    // Qt keeps its own cache of loaded pictures, so identity alone proves little: the launcher
    // changes its picture between the look-ups, and only a cleared cache shows the new one.
    const QString path = root_.path() + QStringLiteral("/changing.desktop");
    const QByteArray pictures = root_.path().toUtf8() + "/pictures/";
    writeFile(path, launcher("Icon=" + pictures + "red.png\nExec=true"));
    // Red is read here. The file is then rewritten to point at cyan.
    const QPixmap first = ShellIcons::large(path);
    writeFile(path, launcher("Icon=" + pictures + "cyan.png\nExec=true"));

    const QPixmap second = ShellIcons::large(path);
    // An equal cacheKey shows the very same pixmap came back, so the file was not read again.
    QCOMPARE(second.cacheKey(), first.cacheKey());
    QCOMPARE(centreColour(second), QColor(Qt::red));
    // The small size was never looked up, so it reads the file afresh and finds cyan. The cache is
    // therefore kept per size.
    QCOMPARE(centreColour(ShellIcons::small(path)), QColor(Qt::cyan));  // cached by size too

    ShellIcons::clearCache();
    // After clearing, the large look-up also reads the rewritten file.
    QCOMPARE(centreColour(ShellIcons::large(path)), QColor(Qt::cyan));
}

void TstShell::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QByteArray>("whole");   // what readRegularFile gives
    QTest::addColumn<QByteArray>("opened");  // what openRegularFile lets one read

    QTest::newRow("regular file") << "@/special/text" << 100LL << QByteArray("hello")
                                  << QByteArray("hello");
    QTest::newRow("file exactly at the cap")
        << "@/special/text" << 5LL << QByteArray("hello") << QByteArray("hello");
    // Traced with the 5-byte file "hello" and a cap of 3: readRegularFile refuses the whole file,
    // while openRegularFile hands out a device that yields only "hel".
    QTest::newRow("file beyond the cap: whole refused, opened cut")
        << "@/special/text" << 3LL << kNothing << QByteArray("hel");
    QTest::newRow("link to a regular file")
        << "@/special/text-link" << 100LL << QByteArray("hello") << QByteArray("hello");
    QTest::newRow("named pipe") << "@/special/pipe" << 100LL << kNothing << kNothing;
    QTest::newRow("link to a named pipe") << "@/special/pipe-link" << 100LL << kNothing << kNothing;
    // A character device, which would never end if read without a limit.
    QTest::newRow("character device") << "/dev/zero" << 100LL << kNothing << kNothing;
    QTest::newRow("folder") << "@/special" << 100LL << kNothing << kNothing;
    QTest::newRow("missing file") << "@/special/gone" << 100LL << kNothing << kNothing;
    // An empty path is refused like a missing file, not taken as the current folder.
    QTest::newRow("empty path") << "" << 100LL << kNothing << kNothing;
}

void TstShell::onlyRegularFilesAreRead()
{
    QFETCH(QString, path);
    QFETCH(qint64, cap);
    QFETCH(QByteArray, whole);
    QFETCH(QByteArray, opened);
    path = expand(path, root_.path());

    // readRegularFile returns an optional; value_or maps "no value" to kNothing.
    QCOMPARE(platform::readRegularFile(path, cap).value_or(kNothing), whole);
    const std::unique_ptr<QIODevice> file = platform::openRegularFile(path, cap);
    // A null device from openRegularFile is mapped to kNothing too.
    QCOMPARE(file ? file->readAll() : kNothing, opened);
}

void TstShell::iconFileThatIsNoRegularFileGivesNoIcon_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("named pipe") << "@/special/pipe";
    QTest::newRow("link to a named pipe") << "@/special/pipe-link";
    QTest::newRow("named pipe called a picture") << "@/special/picture.png";
    QTest::newRow("named pipe called a launcher") << "@/special/launcher.desktop";
    QTest::newRow("character device") << "/dev/zero";
}

// A pipe would block the program for good in open(); a device could be read for ever.
void TstShell::iconFileThatIsNoRegularFileGivesNoIcon()
{
    QFETCH(QString, path);
    path = expand(path, root_.path());
    // Pipes given picture or launcher names are made on demand. They stay in the shared tree, and
    // mkfifo would fail on a second run.
    if (path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".desktop"))) {
        if (!QFileInfo::exists(path)) makePipe(path);
    }

    // Each entry point is tried in turn: category icon, window icon, shell icon and start. Each
    // must refuse without ever opening the file.
    QVERIFY(platform::categoryIconFromFile(path).isNull());
    QVERIFY(platform::windowIconFromFile(path).isNull());
    QVERIFY(ShellIcons::large(path).isNull());
    // Starting a non-regular file fails with the reason "not a file" before anything reaches the
    // system.
    test::expectWarning("cannot start " + path + ": not a file");
    QVERIFY(!ProgramStarter::start(path).starts());
}

// The user's launchers are read when the first program icon is looked up, at the start: a pipe
// among them must not hang it, nor a huge file slow it down.
void TstShell::launcherIndexSkipsPipesAndHugeFiles()
{
    const QString root = root_.path();
    const QString userApps = root + QStringLiteral("/data-home/applications/");
    const QString huge = userApps + QStringLiteral("vantor-huge-tool.desktop");
    // The guard removes the three files even when a QVERIFY returns early. Otherwise a pipe and a
    // 200 MiB file would stay among the installed launchers for the tests that follow.
    const auto removeThem = qScopeGuard([&] {
        for (const char* name :
             {"vantor-piped.desktop", "vantor-linked.desktop", "vantor-huge-tool.desktop"}) {
            QFile::remove(userApps + QLatin1String(name));
        }
    });
    makePipe(userApps + QStringLiteral("vantor-piped.desktop"));
    QVERIFY(QFile::link(userApps + QStringLiteral("vantor-piped.desktop"),
                        userApps + QStringLiteral("vantor-linked.desktop")));
    // Ending in the open key "X-Padding=" lets the hole's zero bytes run on as its value. Only the
    // file's size is against it: 200 × 1024 × 1024 = 209715200 bytes.
    writeSparseFile(huge,
                    launcher("Icon=" + root.toUtf8() + "/pictures/red.png\nExec=vantor-huge-tool")
                        + "X-Padding=",
                    200LL * 1024 * 1024);
    copyRecorder(root + QStringLiteral("/bin/vantor-huge-tool"));

    // The entry is refused outright, so its red Icon can never reach the index.
    QVERIFY(!platform::DesktopEntry::read(huge));
    const QPixmap icon = ShellIcons::large(root + QStringLiteral("/bin/vantor-huge-tool"));
    QVERIFY(!icon.isNull());
    // A red icon would mean the huge launcher had been read after all.
    QVERIFY(centreColour(icon) != QColor(Qt::red));
    // The index went on past them: other launchers still lend their icons.
    QCOMPARE(centreColour(ShellIcons::large(root + QStringLiteral("/bin/vantor-test-tool"))),
             QColor(Qt::green));
}

// A category switch asks for the window icon again each time; one icon per file keeps the memory
// flat. A changed file gives a new icon, and only the last ten files are kept.
void TstShell::windowIconIsMadeOncePerFile()
{
    const QString folder = root_.path() + QStringLiteral("/window-icons/");
    writePicture(folder + QStringLiteral("first.png"), {32, 32}, Qt::red);
    const qint64 first =
        platform::windowIconFromFile(folder + QStringLiteral("first.png")).cacheKey();
    // Asking again for an unchanged file returns the same icon, shown by the equal cacheKey.
    QCOMPARE(platform::windowIconFromFile(folder + QStringLiteral("first.png")).cacheKey(), first);

    // Rewriting with a new size and colour counts as a changed file, so a new icon has to be made.
    writePicture(folder + QStringLiteral("first.png"), {48, 48}, Qt::blue);
    const QIcon changed = platform::windowIconFromFile(folder + QStringLiteral("first.png"));
    QVERIFY(changed.cacheKey() != first);
    QCOMPARE(changed.availableSizes().value(0), QSize(48, 48));

    // Ten more files make eleven in all, one more than the ten that are kept, so first.png is
    // pushed out.
    for (int i = 0; i < 10; ++i) {
        const QString other = folder + QString::number(i) + QStringLiteral(".png");
        writePicture(other, {16, 16}, Qt::green);
        platform::windowIconFromFile(other);
    }
    // A new cacheKey shows first.png's icon was made afresh rather than found among the kept ones.
    QVERIFY(platform::windowIconFromFile(folder + QStringLiteral("first.png")).cacheKey()
            != changed.cacheKey());
}

// QTEST_MAIN creates the application object that initTestCase passes to initApplication.
QTEST_MAIN(TstShell)
#include "tst_shell.moc"
