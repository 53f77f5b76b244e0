/*
 * Tests dropping files from other programs onto My Programs' places panel, and dragging places
 * within it. Outside drops are faked by sending drag-enter, drag-move and drop events straight to
 * Form3::Picture2. Inner drags use QTest mouse events on the window handle. Each result is checked
 * in the settings store through readPlace and snapshots of store entries, and in Form3's per-place
 * arrays, which must agree. MessageBoxAnswerer records every box shown and gives the row's
 * answers. importedPlace's reading of launchers and PlaceDrops::placeAt's geometry are also tested
 * directly.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "on_screen.h"
#include "platform/application.h"
#include "platform/drawing.h"
#include "platform/program_starter.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "pointer.h"
#include "store_access.h"
#include "test_support.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/place_drops.h"
#include "windows/program_properties/aopt.h"
#include "windows/quick_launch/mini.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWindow>

using platform::Forms;

namespace {

// Where place i lies on the places panel: a point inside it, and one in the gap after it.
QPoint onPlace(int index)
{
    // The panel has 5 columns of 96 by 88 pixel cells after an 8-pixel margin, and the 44 and 40
    // offsets land inside a cell; index 7 is column 2, row 1, so (8+192+44, 8+88+40) = (244, 136).
    return {8 + 96 * (index % 5) + 44, 8 + 88 * (index / 5) + 40};
}

// accepted is whether the last event sent was accepted, and action is the drop action it carried.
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
    // If the move is refused, no drop is sent, as a real drag would not deliver one there.
    if (!move.isAccepted()) return {false, move.dropAction()};
    QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(form.Picture2, &drop);
    return {drop.isAccepted(), drop.dropAction()};
}

QMimeData* filesData(const QStringList& files)
{
    // The caller owns the returned data; the tests hold it in a unique_ptr.
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    return data;
}

QString write(const QString& path, const QByteArray& text, bool executable = false)
{
    QFile file(path);
    // An empty path is returned when the file cannot be opened.
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(text);
    file.close();
    // Only the owner's execute bit is added, which is enough for backup.sh to count as a program.
    if (executable) file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

// Name has plain, de, de_AT and sr@latin forms, while Comment has only plain and de, so the locale
// rows can see which key wins for each.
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
    // readPlace counts places from 1, while Form3's arrays count from 0.
    QCOMPARE(readPlace("Tools", index + 1), expected);
    QCOMPARE(form.Path[index], expected.path);
    QCOMPARE(form.Title[index]->text(), expected.title);
    QCOMPARE(form.Description[index], expected.description);
    QCOMPARE(form.Button[index]->isVisibleTo(&form), expected.occupied());
    // Only whether both pixmaps are null is compared, not the pictures.
    QCOMPARE(form.Icon2[index]->pixmap().isNull(),
             platform::ShellIcons::large(expected.path).isNull());
}

// --- Places dragged within My Programs ---------------------------------------------------------

const QString kTools = QStringLiteral("Tools");

// The places of "Tools" a drag starts from: One (1), Two (2, without a description), Three (3).
void saveToolPlaces()
{
    test::saveCategory(1, kTools);
    // A second category gives switching something to switch to.
    test::saveCategory(2, QStringLiteral("Games"));
    test::savePlace(kTools, 1, {"/opt/one", "One", "The first"});
    // This overload leaves the place without a description.
    test::savePlace(kTools, 2, "/opt/two", "Two");
    test::savePlace(kTools, 3, {"/opt/three", "Three", "The third"});
    test::savePlace(QStringLiteral("Games"), 1, {"/opt/chess", "Chess", ""});
}

// A point in the window over place `index`; over the function icons for -1.
QPoint overPlace(const Form3& form, int index)
{
    // -1 stands for a point on the function icons, outside the places panel.
    if (index < 0) return test::inWindow(form.Icon[Form3::kFirstIcon], {16, 16});
    // The panel's point is mapped into the form, because the mouse events below go to the form's
    // window.
    return form.Picture2->mapTo(&form, onPlace(index));
}

// Presses the left button on place `from` and moves the pointer past the drag distance toward
// place `to`, and over it; the button stays down.
void startDrag(Form3& form, int from, int to)
{
    QWindow* window = form.windowHandle();
    const QPoint start = overPlace(form, from);
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    const int distance = QApplication::startDragDistance();
    // Moving 2 pixels past the drag distance starts the drag while the pointer is still over the
    // starting place.
    QTest::mouseMove(window, start + QPoint(distance + 2, 0));
    QTest::mouseMove(window, overPlace(form, to));
}

void dropAt(Form3& form, int to, Qt::KeyboardModifiers modifiers = {})
{
    // The modifiers travel with the release; with Ctrl the drag copies instead of moving or
    // swapping.
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, modifiers, overPlace(form, to));
}

// What My Programs shows of each place, as "title|path", and whether it is shown.
QStringList shownPlaces(const Form3& form)
{
    QStringList places;
    for (int i = 0; i < kPlaceCount; ++i) {
        const bool shown = form.Button[i]->isVisibleTo(&form);
        // A hidden place gives an empty string, so this list lines up place by place with
        // storedPlaces.
        places << (shown ? form.Title[i]->text() + "|" + form.Path[i] : QString());
    }
    return places;
}

QStringList storedPlaces(const QString& stem)
{
    QStringList places;
    for (int n = 1; n <= kPlaceCount; ++n) {
        const ProgramSlot place = readPlace(stem, n);
        places << (place.occupied() ? place.title + "|" + place.path : QString());
    }
    return places;
}

}  // namespace

class TstDrops : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        // The locale variables are cleared and LC_ALL set so launcher names are read from the
        // plain keys unless a test sets its own locale.
        qunsetenv("LANGUAGE");
        qunsetenv("LC_MESSAGES");
        qputenv("LC_ALL", "C.UTF-8");
        folder_ = fixture_->home().filePath("files");
        // The folder's name holds a dot, so the folder row can show that a folder keeps its whole
        // name.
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
        // The program's title drops its ".sh" extension.
        QTest::newRow("program: its name without extension") << "backup.sh"
                                                             << "backup"
                                                             << "";
        // Only the last extension goes, so ".final" stays.
        QTest::newRow("document: its name without extension") << "Letter to Anna.final.odt"
                                                              << "Letter to Anna.final"
                                                              << "";
        QTest::newRow("folder: its whole name") << "Photos 2024.summer"
                                                << "Photos 2024.summer"
                                                << "";
        // A leading dot is not an extension, so the name stays whole.
        QTest::newRow("hidden file keeps its name") << ".profile"
                                                    << ".profile"
                                                    << "";
        // A file ending in ".desktop" that is no launcher is named like any other document.
        QTest::newRow("a file called .desktop that is no launcher") << "notes.desktop"
                                                                    << "notes"
                                                                    << "";
    }
    void oneFileOntoAFreePlace()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, description);
        // Every file is written in each row, so only the dropped one may change anything.
        write(folder_ + "/editor.desktop", kLauncher);
        write(folder_ + "/backup.sh", "#!/bin/sh\n", true);
        write(folder_ + "/Letter to Anna.final.odt", "letter");
        write(folder_ + "/.profile", "PATH=$PATH\n");
        write(folder_ + "/notes.desktop", "just notes\n");
        // Place 1 is occupied so the test can check that a drop on another place leaves it alone.
        test::savePlace("Tools", 1, {"/usr/bin/env", "Env", ""});
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData({folder_ + "/" + file}));
        // Index 7 is free, so no question may appear.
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
        // LC_ALL "C" wins over LANG, so the plain keys are used.
        QTest::newRow("C locale: plain keys") << ""
                                              << "C"
                                              << "de_DE.UTF-8"
                                              << "Text Editor"
                                              << "Edit text files";
        // With LANG alone, de_DE has no key of its own, so the language part "de" is used.
        QTest::newRow("LANG de_DE: language alone") << ""
                                                    << ""
                                                    << "de_DE.UTF-8"
                                                    << "Texteditor"
                                                    << "Textdateien bearbeiten";
        // Name[de_AT] is taken before Name[de]; Comment has no de_AT form and falls back to de.
        QTest::newRow("de_AT: country before language") << ""
                                                        << "de_AT.UTF-8"
                                                        << ""
                                                        << "Texteditor (AT)"
                                                        << "Textdateien bearbeiten";
        // The country is dropped but the modifier kept, so Name[sr@latin] matches; Comment has no
        // sr form and stays plain.
        QTest::newRow("modifier kept") << ""
                                       << "sr_RS.UTF-8@latin"
                                       << ""
                                       << "Uredjivac"
                                       << "Edit text files";
        // LANGUAGE is tried in order; fr has no key, so de is used.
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
        // The row's variables are set only around importedPlace; LC_ALL is put back at once, and
        // the next init clears LANGUAGE again.
        qputenv("LANGUAGE", language.toUtf8());
        qputenv("LC_ALL", lcAll.toUtf8());
        qputenv("LANG", lang.toUtf8());
        const ProgramSlot slot = importedPlace(launcher);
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
        // One character made of a surrogate pair, so it counts as two UTF-16 units.
        const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E");  // two UTF-16 units
        // A title is cut to 255 UTF-16 units and a description to 1024.
        QTest::newRow("a 900 KB name")
            << QString("N").repeated(900 * 1024) << "c" << QString("N").repeated(255) << "c";
        QTest::newRow("a long comment")
            << "n" << QString("c").repeated(5000) << "n" << QString("c").repeated(1024);
        // 254 letters plus the two-unit character make 256 units; a cut at 255 would split the
        // pair, so the whole character is left out and 254 units remain.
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
        const ProgramSlot slot = importedPlace(launcher);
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
        // Index 2, which is place 3, is occupied before the drop.
        const ProgramSlot old{"/usr/bin/env", "Env", "the environment"};
        test::savePlace("Tools", 3, old);
        const QString document = write(folder_ + "/plan.txt", "plan");
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer({answer});

        const std::unique_ptr<QMimeData> data(filesData({document}));
        dropOn(form, 2, *data);

        // The question names the old title and the new one, which is the file name without its
        // extension.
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
        // The stored occupant has an empty path.
        test::savePlace("Tools", 5, {"", "Kept", ""});  // index 4: skipped, never asked about
        // Place 1 lies before the pointer, so the drop must not touch it.
        test::savePlace("Tools", 1, {"", "Before", ""});
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData(files));
        // Dropped on index 3: the files fill 3, 5 and 6, skipping occupied 4, and the free index 2
        // before the pointer stays empty.
        QVERIFY(dropOn(form, 3, *data).accepted);

        // No question comes, because no occupied place is written over.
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
        // Index 18 is full, so from 17 only 17 and 19, the last place, are free; the third file
        // has nowhere to go.
        test::savePlace("Tools", 19, {"", "Full", ""});
        Form3& form = test::showMyPrograms("Tools");
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData(files));
        dropOn(form, 17, *data);

        comparePlace(form, 17, {files[0], "a", ""});
        comparePlace(form, 19, {files[1], "b", ""});
        // The count in the message is the files placed against the files dropped.
        QCOMPARE(answerer.texts(),
                 QStringList{"Only 2 of the 3 dropped files found a free place in this category."});
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Information));
    }

    void whatIsNotALocalFileIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "text";
        QTest::newRow("web address") << "web";
        // One web address among the URLs refuses the whole drop, local file included.
        QTest::newRow("a local file with a web address") << "mixed";
        QTest::newRow("a local file that does not exist") << "missing";
        // Only a move is offered, and the places never take a move, since the source must keep its
        // file.
        QTest::newRow("a drag that can only move the file") << "move only";
    }
    void whatIsNotALocalFileIsRefused()
    {
        QFETCH(QString, kind);
        const QString file = write(folder_ + "/a.txt", "x");
        QMimeData data;
        // The default here offers copy and move; the move-only row narrows it.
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

        // dropOn stops after the refused move, so the drop below is sent by hand.
        QVERIFY(!dropOn(form, 0, data, actions).accepted);
        // Dropped all the same (a platform may deliver it): nothing changes.
        QDropEvent drop(QPointF(onPlace(0)), actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(form.Picture2, &drop);

        // settle lets queued work run before the test checks that no box came and place 1 is still
        // empty.
        QVERIFY(test::settle());
        QCOMPARE(answerer.texts(), QStringList{});
        comparePlace(form, 0, {});
    }

    void storeFailureKeepsThePlaces()
    {
        test::savePlace("Tools", 1, {"", "Before", ""});
        const QString file = write(folder_ + "/a.txt", "x");
        Form3& form = test::showMyPrograms("Tools");
        // Pointing the store at a folder makes the save fail; expectSkippedStep expects the
        // message logged for it.
        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store
        test::expectSkippedStep("cannot open " + fixture_->home().path());
        test::MessageBoxAnswerer answerer;

        const std::unique_ptr<QMimeData> data(filesData({file}));
        dropOn(form, 1, *data);

        QCOMPARE(answerer.shown().size(), size_t(1));
        QVERIFY(answerer.shown()[0].text.startsWith("The dropped files could not be saved ("));
        QVERIFY(answerer.shown()[0].text.endsWith("); the places are as they were."));
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        // The form keeps showing place 2 as empty when the save fails.
        QCOMPARE(form.Title[1]->text(), QString());
        QVERIFY(form.Button[1]->isHidden());
        // The real store comes back first, so readPlace checks the file that was there all along.
        platform::SettingsStore::useFile(fixture_->storePath());
        QCOMPARE(readPlace("Tools", 2), ProgramSlot{});
    }

    void placeUnderThePointer_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("place");
        QTest::newRow("inside the first place") << QPoint(20, 20) << 0;
        QTest::newRow("panel's corner") << QPoint(0, 0) << 0;
        // A point in the gap after a place counts as that place.
        QTest::newRow("gap between two columns") << QPoint(98, 20) << 0;
        QTest::newRow("past the gap") << QPoint(101, 20) << 1;
        QTest::newRow("second row") << QPoint(20, 95) << 5;
        // A point below the last row still maps to index 19.
        QTest::newRow("bottom right, below the places") << QPoint(488, 360) << 19;
    }
    void placeUnderThePointer()
    {
        QFETCH(QPoint, point);
        QFETCH(int, place);
        QCOMPARE(PlaceDrops::placeAt(point), place);
    }

    // A place dragged onto another: moved, swapped or copied, both places in one commit.
    void dragArrangesThePlaces_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");  // -1: outside the places
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<QString>("answer");      // to the question, when one comes
        QTest::addColumn<QStringList>("titles");  // places 1, 2, 3 and 6 afterwards
        QTest::addColumn<QList<int>>("written");  // the places whose keys changed
        QTest::addColumn<QStringList>("messages");
        // The titles of places 1, 2, 3 and 6 as saveToolPlaces stored them.
        const QStringList before{"One", "Two", "Three", ""};
        // A move empties place 1 and fills place 6, so only those two places' keys are written.
        QTest::newRow("onto an empty place: moved")
            << 0 << 5 << false << "" << QStringList{"", "Two", "Three", "One"} << QList<int>{1, 6}
            << QStringList{};
        QTest::newRow("onto a used place: the two swap")
            << 0 << 2 << false << "" << QStringList{"Three", "Two", "One", ""} << QList<int>{1, 3}
            << QStringList{};
        // Two has no description, and the swap must not leave One's description behind in its
        // place.
        QTest::newRow("a place without a description swaps whole")
            << 1 << 0 << false << "" << QStringList{"Two", "One", "Three", ""} << QList<int>{1, 2}
            << QStringList{};
        // A copy writes only the target.
        QTest::newRow("Ctrl onto an empty place: copied")
            << 0 << 5 << true << "" << QStringList{"One", "Two", "Three", "One"} << QList<int>{6}
            << QStringList{};
        // A copy onto a used place asks first, and on Yes writes only place 3.
        QTest::newRow("Ctrl onto a used place, Yes: replaced")
            << 0 << 2 << true << "Yes" << QStringList{"One", "Two", "One", ""} << QList<int>{3}
            << QStringList{"Replace Three with One?"};
        QTest::newRow("Ctrl onto a used place, No: nothing")
            << 0 << 2 << true << "No" << before << QList<int>{}
            << QStringList{"Replace Three with One?"};
        QTest::newRow("onto itself: nothing")
            << 0 << 0 << false << "" << before << QList<int>{} << QStringList{};
        QTest::newRow("outside the places: nothing")
            << 0 << -1 << false << "" << before << QList<int>{} << QStringList{};
    }
    void dragArrangesThePlaces()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, ctrl);
        QFETCH(QString, answer);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, written);
        QFETCH(QStringList, messages);
        saveToolPlaces();
        Form3& form = test::showMyPrograms(kTools, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Click = true;
        // The store is snapshotted before the drag, so changedKeys shows exactly which keys the
        // drop wrote.
        const auto before = test::storeEntries(fixture_->storePath());
        // The count lets the test check that a drag never starts the program under it.
        const int starts = platform::ProgramStarter::handedOver();
        test::MessageBoxAnswerer answerer({answer});

        startDrag(form, from, to);
        // While the button is down, the cursor forbids a drop on the place itself or outside the
        // places, and shows a move everywhere else.
        QCOMPARE(form.cursor().shape(),
                 to < 0 || to == from ? Qt::ForbiddenCursor : Qt::DragMoveCursor);
        dropAt(form, to, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QVERIFY(test::settle());

        QCOMPARE(answerer.texts(), messages);
        QStringList keys;
        // The keys are sorted because the comparison is order-sensitive.
        for (int number : written) keys << test::keysOf(kTools, {number});
        keys.sort();
        QCOMPARE(test::changedKeys(before, test::storeEntries(fixture_->storePath())), keys);
        const QStringList stored = storedPlaces(kTools);
        QCOMPARE((QStringList{readPlace(kTools, 1).title, readPlace(kTools, 2).title,
                              readPlace(kTools, 3).title, readPlace(kTools, 6).title}),
                 titles);
        QCOMPARE(shownPlaces(form), stored);
        QCOMPARE(platform::ProgramStarter::handedOver(), starts);
        // After the drop the cursor is back to the arrow.
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        if (to >= 0 && to != from) QCOMPARE(form.HoverIndex(), to);  // where it landed
    }

    // The drop writes only when both places still hold what was shown when the drag started.
    void dropActsOnWhatWasShownAtTheStart_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QList<int>>("written");
        QTest::addColumn<QStringList>("messages");
        // With nothing in between, the move writes places 1 and 6.
        QTest::newRow("nothing") << "nothing" << QList<int>{1, 6} << QStringList{};
        // Another copy changed the source between press and release, so nothing is written and the
        // user is told.
        QTest::newRow("another copy changed the source")
            << "source changed elsewhere" << QList<int>{} << QStringList{test::kChangedElsewhere};
        QTest::newRow("another copy filled the target")
            << "target filled elsewhere" << QList<int>{} << QStringList{test::kChangedElsewhere};
        // Switching category quietly drops the drag, because the places shown at its start are
        // gone.
        QTest::newRow("My Programs switched category")
            << "category switched" << QList<int>{} << QStringList{};
        // Back on the first category, the places again match what was shown, so the drop goes
        // through.
        QTest::newRow("My Programs switched category and back")
            << "category switched and back" << QList<int>{1, 6} << QStringList{};
    }
    void dropActsOnWhatWasShownAtTheStart()
    {
        QFETCH(QString, between);
        QFETCH(QList<int>, written);
        QFETCH(QStringList, messages);
        saveToolPlaces();
        Form3& form = test::showMyPrograms(kTools, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        test::MessageBoxAnswerer answerer;
        // A second SettingsStore on the same file stands for another running copy of the program.
        platform::SettingsStore otherCopy(fixture_->storePath());

        startDrag(form, 0, 5);
        if (between == "source changed elsewhere")
            otherCopy.save(kAppName, kToolbarSection, placeKeys(kTools, 1).title, "Other's");
        if (between == "target filled elsewhere") {
            otherCopy.save(kAppName, kToolbarSection, placeKeys(kTools, 6).path, "/opt/other");
            otherCopy.save(kAppName, kToolbarSection, placeKeys(kTools, 6).title, "Other's");
        }
        if (between.startsWith("category switched")) form.Choose_Click(1);
        if (between == "category switched and back") form.Choose_Click(0);
        // This snapshot is taken after the other copy's writes, so only the drop's own writes
        // count.
        const auto before = test::storeEntries(fixture_->storePath());
        dropAt(form, 5);
        QVERIFY(test::settle());

        QCOMPARE(answerer.texts(), messages);
        QStringList keys;
        for (int number : written) keys << test::keysOf(kTools, {number});
        keys.sort();
        QCOMPARE(test::changedKeys(before, test::storeEntries(fixture_->storePath())), keys);
        // My Programs shows what is stored for the category it shows.
        QCOMPARE(shownPlaces(form), storedPlaces(form.LoadedKey()));
    }

    // The press, release and click of a place are as without dragging until the pointer has gone
    // the drag distance.
    void aShortMoveIsStillAClick()
    {
        test::saveCategory(1, kTools);
        test::savePlace(kTools, 1, {test::recorderPath(), "Recorder", ""});
        Form3& form = test::showMyPrograms(kTools, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Click = true;
        const int starts = platform::ProgramStarter::handedOver();
        const QPoint start = overPlace(form, 0);
        // The move stops 2 pixels short of the drag distance, so no drag starts.
        const QPoint nearby = start + QPoint(QApplication::startDragDistance() - 2, 0);
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(form.windowHandle(), nearby);
        QCOMPARE(form.HoverIndex(), 0);
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, nearby);
        QVERIFY(test::settle());
        // The release still counts as a click and starts the program exactly once.
        QCOMPARE(platform::ProgramStarter::handedOver(), starts + 1);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
    }

    // Program Properties, when it lists the category, and the bar follow the drop.
    void propertiesAndTheBarFollowADrag()
    {
        saveToolPlaces();
        Form3& form = test::showMyPrograms(kTools, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Module1::OpenFromPanel = true;
        AOPT& properties = Forms::get<AOPT>();
        properties.show();
        QVERIFY(test::settle());
        // Program Properties lists every place of the category.
        QCOMPARE(properties.Combo1->count(), kPlaceCount);
        Mini& bar = Forms::get<Mini>();
        bar.show();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        test::MessageBoxAnswerer answerer;
        QVERIFY(test::settle());
        // The first place is selected and shows One; after the swap the index stays 0 but must
        // show Three.
        properties.Combo1->setListIndex(0);
        QCOMPARE(properties.Text2->text(), QString("One"));

        startDrag(form, 0, 2);
        dropAt(form, 2);
        QVERIFY(test::settle());

        QCOMPARE(answerer.texts(), QStringList{});
        QStringList storedTitles;
        for (int n = 1; n <= kPlaceCount; ++n) storedTitles << readPlace(kTools, n).title;
        // Dragging place 1 onto place 3 swaps them.
        QCOMPARE(storedTitles.mid(0, 3), (QStringList{"Three", "Two", "One"}));
        QCOMPARE(test::listEntries(*properties.Combo1), storedTitles);
        QCOMPARE(properties.Combo1->listIndex(), 0);
        QCOMPARE(properties.Text2->text(), QString("Three"));  // the selected place as it is now
        // The bar shows a picture for each place whose stored title is not empty.
        for (int i = 0; i < kPlaceCount; ++i) {
            QCOMPARE(bar.Picture1[i]->isVisibleTo(&bar), !storedTitles[i].isEmpty());
        }
    }

    // A store that cannot be written keeps both places and says so.
    void dragOntoAStoreThatCannotBeWritten()
    {
        saveToolPlaces();
        Form3& form = test::showMyPrograms(kTools, 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        test::MessageBoxAnswerer answerer;
        startDrag(form, 0, 5);
        // The store breaks after the drag has started, so the failure comes when the drop commits.
        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store
        test::expectSkippedStep("cannot open " + fixture_->home().path());
        dropAt(form, 5);
        QVERIFY(test::settle());
        platform::SettingsStore::useFile(fixture_->storePath());
        // Both places are unchanged in the restored store and in the form.
        QCOMPARE(answerer.texts(), QStringList{"Error saving!"});
        QCOMPARE(readPlace(kTools, 1).title, QString("One"));
        QCOMPARE(readPlace(kTools, 6).title, QString());
        QCOMPARE(form.Title[0]->text(), QString("One"));
        QVERIFY(!form.Button[5]->isVisibleTo(&form));
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
    // The folder inside the temporary home that holds the files to drop.
    QString folder_;
};

QTEST_MAIN(TstDrops)
#include "tst_drops.moc"
