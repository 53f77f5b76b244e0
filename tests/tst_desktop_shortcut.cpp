#include "platform/application.h"
#include "platform/command_line.h"
#include "platform/desktop_shortcut.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using platform::DesktopEntry;
using platform::DesktopShortcut;

namespace {

// Points the XDG desktop folder at `folder`, as xdg-user-dirs records it.
void useDesktopFolder(const test::Fixture& fixture, const QString& folder)
{
    QFile dirs(fixture.home().path() + QStringLiteral("/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"" + folder.toUtf8() + "\"\n");
}

// What desktop-file-validate says about the file; empty when it finds nothing wrong.
QString validatorComplaints(const QString& file)
{
    QProcess validator;
    validator.start(QStringLiteral("desktop-file-validate"), {file});
    if (!validator.waitForFinished()) return QStringLiteral("desktop-file-validate did not run");
    const QString said =
        QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError());
    return validator.exitCode() == 0 && said.trimmed().isEmpty() ? QString() : said;
}

}  // namespace

class TstDesktopShortcut : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        desktop_ = fixture_->home().path() + QStringLiteral("/Desktop");
        useDesktopFolder(*fixture_, desktop_);
    }
    void cleanup() { fixture_.reset(); }

    void desktopFolderFollowsTheUserDirs() { QCOMPARE(DesktopShortcut::folder(), desktop_); }

    void launcherStartsWhatThePlaceStarts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("arguments");  // appended to the recorder's path
        QTest::addColumn<QStringList>("argv");   // what the launcher runs after the recorder
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain program") << "Recorder"
                                       << "" << QStringList{} << "Recorder.desktop";
        QTest::newRow("title with slashes and dots stays in the folder")
            << "../../etc/passwd"
            << "" << QStringList{} << "_._etc_passwd.desktop";
        QTest::newRow("title that is only dots") << ".."
                                                 << "" << QStringList{} << "Program.desktop";
        QTest::newRow("control characters and a leading blank")
            << " Tab\there\nnew"
            << "" << QStringList{} << "Tab_here_new.desktop";
        QTest::newRow("arguments with quotes, blanks, percent and dollars")
            << "Args"
            << " 'a b' '50%' '$HOME' 'say \"hi\"' 'back\\slash' '`x`'"
            << QStringList{"a b", "50%", "$HOME", "say \"hi\"", "back\\slash", "`x`"}
            << "Args.desktop";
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
        QCOMPARE(QDir(desktop_).entryList(QDir::Files), QStringList{fileName});
        QVERIFY(QFileInfo(result.file).isExecutable());

        const std::optional<DesktopEntry> entry = DesktopEntry::read(result.file);
        QVERIFY(entry);
        QCOMPARE(entry->type, QString("Application"));
        QCOMPARE(entry->name, title);
        QCOMPARE(entry->execWords(result.file), QStringList{test::recorderPath()} + argv);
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

        const auto second = DesktopShortcut::create(QStringLiteral("Editor"), test::recorderPath());
        const auto third = DesktopShortcut::create(QStringLiteral("Editor"), test::recorderPath());
        QCOMPARE(QFileInfo(second.file).fileName(), QString("Editor (2).desktop"));
        QCOMPARE(QFileInfo(third.file).fileName(), QString("Editor (3).desktop"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the user's own file\n"));
    }

    void documentOpensWithItsApplication()
    {
        const QString document = fixture_->home().path() + QStringLiteral("/notes 1.txt");
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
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
        QTest::newRow("desktop folder cannot be made") << "file/Desktop"
                                                       << "recorder";
        QTest::newRow("desktop folder is a file") << "file"
                                                  << "recorder";
        QTest::newRow("empty command line") << "Desktop"
                                            << "";
        QTest::newRow("unterminated quote") << "Desktop"
                                            << "'/usr/bin/env";
    }
    void failuresWriteNothing()
    {
        QFETCH(QString, desktop);
        QFETCH(QString, commandLine);
        QFile blocker(fixture_->home().path() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        useDesktopFolder(*fixture_, fixture_->home().path() + QLatin1Char('/') + desktop);
        const QString line =
            commandLine == QLatin1String("recorder") ? test::recorderPath() : commandLine;

        const auto result = DesktopShortcut::create(QStringLiteral("Title"), line);
        QVERIFY(!result.created());
        QVERIFY(!result.failure.isEmpty());
        QCOMPARE(QDir(desktop_).entryList(QDir::Files), QStringList{});
    }

    void nameAndExecEscapes()
    {
        QCOMPARE(DesktopShortcut::escapeValue(" a\\b\nc\td"), QString("\\sa\\\\b\\nc\\td"));
        QCOMPARE(DesktopShortcut::execValue({"/opt/my app/run", "100%", "plain"}),
                 QString("\"/opt/my app/run\" 100%% plain"));
        // A literal backslash in a quoted argument takes four in the file.
        QCOMPARE(DesktopShortcut::execValue({"a b\\"}), QString("\"a b\\\\\\\\\""));
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
    QString desktop_;
};

QTEST_MAIN(TstDesktopShortcut)
#include "tst_desktop_shortcut.moc"
