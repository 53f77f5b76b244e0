#include "core/category_keys.h"
#include "on_screen.h"
#include "platform/application.h"
#include "platform/drawing.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "test_support.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/place_drops.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>

using platform::Forms;

namespace {

// Where place i lies on the places panel: a point inside it, and one in the gap after it.
QPoint onPlace(int index)
{
    return {8 + 96 * (index % 5) + 44, 8 + 88 * (index / 5) + 40};
}

struct Offered {
    bool accepted;
    Qt::DropAction action;
};

// Drags the data over place `index` and drops it there, as a drag from another program does.
Offered dropOn(Form3& form, int index, const QMimeData& data,
               Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
{
    const QPoint at = onPlace(index);
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form.Picture2, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form.Picture2, &move);
    if (!move.isAccepted()) return {false, move.dropAction()};
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form.Picture2, &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

QMimeData* filesData(const QStringList& files)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    return data;
}

QString write(const QString& path, const QByteArray& text, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text);
    file.close();
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

const QByteArray kLauncher =
    "[Desktop Entry]\n"
    "Type=Application\n"
    "Name=Text Editor\n"
    "Name[de]=Texteditor\n"
    "Name[de_AT]=Texteditor (AT)\n"
    "Name[sr@latin]=Uredjivac\n"
    "Comment=Edit text files\n"
    "Comment[de]=Textdateien bearbeiten\n"
    "Exec=true %F\n";

// The place as the store holds it and as Form3's cells hold it: they must agree.
void comparePlace(const Form3& form, int index, const ProgramSlot& expected)
{
    QCOMPARE(readPlace("Tools", index + 1), expected);
    QCOMPARE(form.Path[index], expected.path);
    QCOMPARE(form.Title[index]->text(), expected.title);
    QCOMPARE(form.Description[index], expected.description);
    QCOMPARE(form.Button[index]->isVisibleTo(&form), expected.occupied());
    QCOMPARE(form.Icon2[index]->pixmap().isNull(),
             platform::ShellIcons::large(expected.path).isNull());
}

}  // namespace

class TstDrops : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        qunsetenv("LANGUAGE");
        qunsetenv("LC_MESSAGES");
        qputenv("LC_ALL", "C.UTF-8");
        folder_ = fixture_->home().filePath("files");
        QDir().mkpath(folder_ + "/Photos 2024.summer");
    }
    void cleanup() { fixture_.reset(); }

    void oneFileOntoAFreePlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("launcher: its Name and Comment") << "editor.desktop"
                                                        << "Text Editor"
                                                        << "Edit text files";
        QTest::newRow("program: its name without extension") << "backup.sh"
                                                             << "backup"
                                                             << "";
        QTest::newRow("document: its name without extension") << "Letter to Anna.final.odt"
                                                              << "Letter to Anna.final"
                                                              << "";
        QTest::newRow("folder: its whole name") << "Photos 2024.summer"
                                                << "Photos 2024.summer"
                                                << "";
        QTest::newRow("hidden file keeps its name") << ".profile"
                                                    << ".profile"
                                                    << "";
        QTest::newRow("a file called .desktop that is no launcher") << "notes.desktop"
                                                                    << "notes"
                                                                    << "";
    }
    void oneFileOntoAFreePlace()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, description);
        write(folder_ + "/editor.desktop", kLauncher);
        write(folder_ + "/backup.sh", "#!/bin/sh\n", true);
        write(folder_ + "/Letter to Anna.final.odt", "letter");
        write(folder_ + "/.profile", "PATH=$PATH\n");
        write(folder_ + "/notes.desktop", "just notes\n");
        test::savePlace("Tools", 1, {"/usr/bin/env", "Env", ""});
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData({folder_ + "/" + file}));
        const Offered offered = dropOn(form, 7, *data);

        QVERIFY(offered.accepted);
        QCOMPARE(offered.action, Qt::LinkAction);  // never a move: the source keeps its file
        QCOMPARE(answerer.texts(), QStringList{});
        comparePlace(form, 7, {folder_ + "/" + file, title, description});
        comparePlace(form, 0, {"/usr/bin/env", "Env", ""});
        QCOMPARE(form.HoverIndex(), 7);  // the drop shows where it landed
    }

    void launcherNameFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("C locale: plain keys") << ""
                                              << "C"
                                              << "de_DE.UTF-8"
                                              << "Text Editor"
                                              << "Edit text files";
        QTest::newRow("LANG de_DE: language alone") << ""
                                                    << ""
                                                    << "de_DE.UTF-8"
                                                    << "Texteditor"
                                                    << "Textdateien bearbeiten";
        QTest::newRow("de_AT: country before language") << ""
                                                        << "de_AT.UTF-8"
                                                        << ""
                                                        << "Texteditor (AT)"
                                                        << "Textdateien bearbeiten";
        QTest::newRow("modifier kept") << ""
                                       << "sr_RS.UTF-8@latin"
                                       << ""
                                       << "Uredjivac"
                                       << "Edit text files";
        QTest::newRow("LANGUAGE list: first language that has it") << "fr:de"
                                                                   << "fr_FR.UTF-8"
                                                                   << ""
                                                                   << "Texteditor"
                                                                   << "Textdateien bearbeiten";
        QTest::newRow("language without a name: plain") << ""
                                                        << "fr_FR.UTF-8"
                                                        << ""
                                                        << "Text Editor"
                                                        << "Edit text files";
    }
    void launcherNameFollowsTheLocale()
    {
        QFETCH(QString, language);
        QFETCH(QString, lcAll);
        QFETCH(QString, lang);
        QFETCH(QString, title);
        QFETCH(QString, description);
        const QString launcher = write(folder_ + "/editor.desktop", kLauncher);
        qputenv("LANGUAGE", language.toUtf8());
        qputenv("LC_ALL", lcAll.toUtf8());
        qputenv("LANG", lang.toUtf8());
        const ProgramSlot slot = PlaceDrops::slotFor(launcher);
        qputenv("LC_ALL", "C.UTF-8");
        QCOMPARE(slot.title, title);
        QCOMPARE(slot.description, description);
        QCOMPARE(slot.path, launcher);
    }

    // A launcher brings in no more than a name and a sentence or two; its path stays whole.
    void aLauncherBringsInAtMostAFewWords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // two UTF-16 units
        QTest::newRow("a 900 KB name")
            << QString("N").repeated(900 * 1024) << "c" << QString("N").repeated(255) << "c";
        QTest::newRow("a long comment")
            << "n" << QString("c").repeated(5000) << "n" << QString("c").repeated(1024);
        QTest::newRow("a cut inside a character pair keeps the pair out")
            << QString("N").repeated(254) + clef << "c" << QString("N").repeated(254) << "c";
        QTest::newRow("short ones whole") << "Editor"
                                          << "Edits"
                                          << "Editor"
                                          << "Edits";
    }
    void aLauncherBringsInAtMostAFewWords()
    {
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(QString, title);
        QFETCH(QString, description);
        const QString launcher = write(folder_ + "/long.desktop",
                                       "[Desktop Entry]\nType=Application\nName=" + name.toUtf8()
                                           + "\nComment=" + comment.toUtf8() + "\nExec=true\n");
        const ProgramSlot slot = PlaceDrops::slotFor(launcher);
        QCOMPARE(slot.title, title);
        QCOMPARE(slot.description, description);
        QCOMPARE(slot.path, launcher);
    }

    void ontoAnOccupiedPlaceAsks_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Yes replaces the place") << "Yes" << true;
        QTest::newRow("No keeps it") << "No" << false;
    }
    void ontoAnOccupiedPlaceAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        const ProgramSlot old{"/usr/bin/env", "Env", "the environment"};
        test::savePlace("Tools", 3, old);
        const QString document = write(folder_ + "/plan.txt", "plan");
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer({answer});

        const std::unique_ptr<QMimeData> data(filesData({document}));
        dropOn(form, 2, *data);

        QCOMPARE(answerer.texts(), QStringList{"Replace Env with plan?"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Question));
        comparePlace(form, 2, replaced ? ProgramSlot{document, "plan", ""} : old);
    }

    void severalFilesFillTheFreePlacesFromThePointerOn()
    {
        QStringList files;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            files << write(folder_ + "/" + name, "x");
        }
        test::savePlace("Tools", 5, {"", "Kept", ""});  // index 4: skipped, never asked about
        test::savePlace("Tools", 1, {"", "Before", ""});
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData(files));
        QVERIFY(dropOn(form, 3, *data).accepted);

        QCOMPARE(answerer.texts(), QStringList{});
        comparePlace(form, 3, {files[0], "a", ""});
        comparePlace(form, 4, {"", "Kept", ""});
        comparePlace(form, 5, {files[1], "b", ""});
        comparePlace(form, 6, {files[2], "c", ""});
        comparePlace(form, 0, {"", "Before", ""});
        comparePlace(form, 2, {});
    }

    void filesBeyondTheLastFreePlaceAreNamed()
    {
        const QStringList files = {write(folder_ + "/a.txt", "x"), write(folder_ + "/b.txt", "x"),
                                   write(folder_ + "/c.txt", "x")};
        test::savePlace("Tools", 19, {"", "Full", ""});
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData(files));
        dropOn(form, 17, *data);

        comparePlace(form, 17, {files[0], "a", ""});
        comparePlace(form, 19, {files[1], "b", ""});
        QCOMPARE(answerer.texts(),
                 QStringList{"Only 2 of the 3 dropped files found a free place in this category."});
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Information));
    }

    void whatIsNotALocalFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "text";
        QTest::newRow("web address") << "web";
        QTest::newRow("a local file with a web address") << "mixed";
        QTest::newRow("a local file that does not exist") << "missing";
        QTest::newRow("a drag that can only move the file") << "move only";
    }
    void whatIsNotALocalFileIsRefused()
    {
        QFETCH(QString, kind);
        const QString file = write(folder_ + "/a.txt", "x");
        QMimeData data;
        Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        if (kind == "text") data.setText(file);
        if (kind == "web") data.setUrls({QUrl("https://example.org/tool")});
        if (kind == "mixed")
            data.setUrls({QUrl::fromLocalFile(file), QUrl("https://example.org/tool")});
        if (kind == "missing") data.setUrls({QUrl::fromLocalFile(folder_ + "/gone.txt")});
        if (kind == "move only") {
            data.setUrls({QUrl::fromLocalFile(file)});
            actions = Qt::MoveAction;
        }
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer;

        QVERIFY(!dropOn(form, 0, data, actions).accepted);
        // Dropped all the same (a platform may deliver it): nothing changes.
        QDropEvent drop(QPointF(onPlace(0)), actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(form.Picture2, &drop);

        QVERIFY(test::settle());
        QCOMPARE(answerer.texts(), QStringList{});
        comparePlace(form, 0, {});
    }

    void storeFailureKeepsThePlaces()
    {
        test::savePlace("Tools", 1, {"", "Before", ""});
        const QString file = write(folder_ + "/a.txt", "x");
        Form3& form = test::showMyPrograms("Tools");
        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store
        test::expectSkippedStep("cannot open " + fixture_->home().path());
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData({file}));
        dropOn(form, 1, *data);

        QCOMPARE(answerer.shown().size(), size_t(1));
        QVERIFY(answerer.shown()[0].text.startsWith("The dropped files could not be saved ("));
        QVERIFY(answerer.shown()[0].text.endsWith("); the places are as they were."));
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(form.Title[1]->text(), QString());
        QVERIFY(form.Button[1]->isHidden());
        platform::SettingsStore::useFile(fixture_->storePath());
        QCOMPARE(readPlace("Tools", 2), ProgramSlot{});
    }

    void placeUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("place");
        QTest::newRow("inside the first place") << QPoint(20, 20) << 0;
        QTest::newRow("panel's corner") << QPoint(0, 0) << 0;
        QTest::newRow("gap between two columns") << QPoint(98, 20) << 0;
        QTest::newRow("past the gap") << QPoint(101, 20) << 1;
        QTest::newRow("second row") << QPoint(20, 95) << 5;
        QTest::newRow("bottom right, below the places") << QPoint(488, 360) << 19;
    }
    void placeUnderThePointer()
    {
        QFETCH(QPoint, point);
        QFETCH(int, place);
        QCOMPARE(PlaceDrops::placeAt(point), place);
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
    QString folder_;
};

QTEST_MAIN(TstDrops)
#include "tst_drops.moc"
