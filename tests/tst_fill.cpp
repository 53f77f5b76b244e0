// Filling places from the installed applications: the picker behind Program Properties'
// Browse..., a launcher's own actions in its place's menu, and the first start's filled categories.
#include "core/category_fill.h"
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "core/start_history.h"
#include "on_screen.h"
#include "platform/application.h"
#include "platform/desktop_entries.h"
#include "platform/popup_menu.h"
#include "platform/program_starter.h"
#include "platform/selection_controls.h"
#include "pointer.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"
#include "windows/program_properties/aopt.h"
#include "windows/program_properties/application_picker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::Forms;

namespace {

// The box shown whenever the first start does not fill the categories, after a No or when the
// store already holds a category; theFirstStartOffersTheFill expects its exact text.
const QString kWelcome = QStringLiteral(
    "This is your first time using Vantor III. To get started the Edit Categories box will be "
    "brought up so you can create categories for your programs.");
// The question is asked only when no category is stored yet. The answer queued in
// MessageBoxAnswerer decides whether the fill happens.
const QString kFillQuestion = QStringLiteral(
    "This is your first time using Vantor III. Shall Vantor III fill your categories with the "
    "applications installed on this computer? Choose No to create the categories yourself.");

// Parent folders are made first, so nested paths such as data-dirs/applications/game01.desktop can
// be written in one call. Truncate replaces any earlier content. A failed open stops the whole run
// at once instead of letting a later comparison fail for an unclear reason.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
}

// An entry that starts the recorder with `--<tag>`.
QByteArray entryText(const QByteArray& name, const QByteArray& tag, const QByteArray& more)
{
    // The recorder path is quoted in Exec so a path with spaces stays one argument. `more` is
    // appended after the Exec line, so it must supply its own line ends. The tag shows up in the
    // recorded run, as in "ran [--new-window]".
    return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=\""
           + test::recorderPath().toUtf8() + "\" --" + tag + "\n" + more;
}

// An installed application as the index gives it, for the category table.
platform::InstalledApplication application(const QString& name, const QString& categories,
                                           const QString& icon = QStringLiteral("app"))
{
    // The id comes from the name with spaces turned into dashes, so "Zebra Game" gives
    // "zebra-game.desktop". The file path is carried into the filled place as it is;
    // categoriesAndPlacesInOrder expects "/usr/share/applications/writer.desktop".
    platform::InstalledApplication installed;
    installed.id = name.toLower().replace(' ', '-') + QStringLiteral(".desktop");
    installed.file = QStringLiteral("/usr/share/applications/") + installed.id;
    installed.entry.type = QStringLiteral("Application");
    installed.entry.name = name;
    installed.entry.comment = QStringLiteral("About ") + name;
    installed.entry.icon = icon;
    // SkipEmptyParts drops the empty piece after a trailing ';', so "Office;WordProcessor;" yields
    // exactly two categories.
    installed.entry.categories = categories.split(';', Qt::SkipEmptyParts);
    return installed;
}

// "Category: title, title" for each category.
QStringList describe(const std::vector<FilledCategory>& categories)
{
    // Lines follow the vector's order, so one comparison checks both the category order and each
    // category's place order. An empty vector gives an empty list.
    QStringList lines;
    for (const FilledCategory& category : categories) {
        QStringList titles;
        for (const ProgramSlot& place : category.places) titles << place.title;
        lines << category.name + QStringLiteral(": ") + titles.join(QStringLiteral(", "));
    }
    return lines;
}

// The stored categories 1 to 10 by name, empty ones included.
QStringList storedCategoryNames()
{
    QStringList names;
    // Every number up to kCategoryCount is read, and empty names are kept. Positions therefore
    // compare too: a category stored as number 4 shows as the fourth entry.
    for (int number = 1; number <= kCategoryCount; ++number) names << readCategoryName(number);
    return names;
}

// Runs `act` on the application picker once it is open and modal.
void onPicker(std::function<void(ApplicationPicker&)> act)
{
    // ApplicationPicker::choose runs a modal loop and returns only after the picker closes, so the
    // action cannot simply follow the call. This timer fires inside that nested loop every 5 ms
    // until the active modal widget is a visible picker. onPicker must be called before whatever
    // opens the picker.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        auto* picker = qobject_cast<ApplicationPicker*>(QApplication::activeModalWidget());
        if (!picker || !picker->isVisible()) return;
        // The timer is stopped before `act` runs. If `act` opens another modal loop, such as the
        // Other file... dialog, the timer cannot fire again. The parentless timer is freed through
        // deleteLater.
        timer->stop();
        timer->deleteLater();
        act(*picker);
    });
    timer->start();
}

int rowOf(const ApplicationPicker& picker, const QString& title)
{
    // Returns -1 when no row carries the title.
    for (int row = 0; row < picker.lineCount(); ++row) {
        if (picker.line(row).title == title) return row;
    }
    return -1;
}

QStringList pickerTitles(const ApplicationPicker& picker)
{
    QStringList titles;
    for (int row = 0; row < picker.lineCount(); ++row) titles << picker.line(row).title;
    return titles;
}

QString ownPath()
{
    // The place's own command adds --old to the recorder path. Label1 can then tell the place's
    // path apart from the bare recorder path that Other file... returns.
    return test::recorderPath() + QStringLiteral(" --old");
}

// Program Properties on place 1 of "Tools", which holds the recorder as "Old Title".
AOPT& propertiesOnAPlace()
{
    // The category and place are stored before My Programs is shown, so the window loads "Tools"
    // with the recorder in place 1.
    test::saveCategory(1, QStringLiteral("Tools"));
    test::savePlace(QStringLiteral("Tools"), 1, ownPath(), QStringLiteral("Old Title"),
                    QStringLiteral("Old description"));
    Form3& programs = test::showMyPrograms(QStringLiteral("Tools"), 1);
    if (!QTest::qWaitForWindowExposed(&programs)) qWarning("My Programs is not shown");
    // This click opens Program Properties, which is then fetched through Forms.
    test::clickOn(programs.Icon[7]);
    AOPT& properties = Forms::get<AOPT>();
    // Combo1 index 0 selects place 1. The Text2 check confirms its title was loaded. The warnings
    // do not fail the test, so a wrong setup shows up later in the field comparisons.
    test::settle();
    properties.Combo1->setListIndex(0);
    if (properties.Text2->text() != QLatin1String("Old Title")) qWarning("place 1 is not shown");
    return properties;
}

QStringList menuCaptions(const QMenu& menu)
{
    QStringList captions;
    for (QAction* item : menu.actions()) {
        // Separators become "-", so the expected caption lists can mark where they fall.
        captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    return captions;
}

}  // namespace

class TstFill : public QObject {
    Q_OBJECT
private slots:
    // The launchers are written before platform::initApplication and the index start, so the index
    // sees them on its first scan. Waiting for ready() means every test finds the full list of
    // installed applications.
    void initTestCase()
    {
        QVERIFY(folders_.isValid());
        test::useRecorderAsDefaultApplication(folders_.filePath("data-home"),
                                              folders_.filePath("data-dirs"));
        writeInstalledApplications();
        platform::initApplication(*qApp);
        platform::ApplicationIndex::instance().start();
        QVERIFY(test::waitUntil([] { return platform::ApplicationIndex::instance().ready(); }));
    }
    void init()
    {
        // Each test gets a new fixture, which cleanup drops again.
        fixture_ = std::make_unique<test::Fixture>();
        Module1::ClickSoundIndex = -1;
        // The hooks are reset before every test, so a replacement made by one test does not carry
        // over. The default for the file dialog aborts, so an unexpected dialog fails the run
        // instead of blocking it.
        AOPT::chooseProgramFile = &AOPT::browseForProgram;
        ApplicationPicker::chooseOtherFile = [](QWidget*) -> QString {
            qFatal("the file dialog was not expected");
        };
    }
    void cleanup() { fixture_.reset(); }

    // --- The picker -----------------------------------------------------------------------------

    void thePickerListsWhatTheMenusShow()
    {
        // The titles are read twice, before and after typing, with "|" between the two reads. The
        // part after "|" is what the query left.
        QStringList shown;
        onPicker([&](ApplicationPicker& picker) {
            shown = pickerTitles(picker);
            // "txed" is no substring of "Text Editor", yet that title is the only one left. The
            // filter therefore matches more loosely than a plain substring search.
            QTest::keyClicks(picker.Query, "txed");
            shown << QStringLiteral("|") << pickerTitles(picker);
            picker.Cancel->click();
        });
        // Cancel makes choose return an empty string.
        QCOMPARE(ApplicationPicker::choose(nullptr), QString());
        QVERIFY(shown.contains("Text Editor"));
        QVERIFY(shown.contains("Web Browser"));
        // The hidden launcher sets NoDisplay=true, and the picker leaves it out just as the menus
        // do.
        QVERIFY(!shown.contains("Hidden Tool"));  // NoDisplay
        QCOMPARE(shown.mid(shown.indexOf("|") + 1), QStringList{"Text Editor"});
    }

    // What Browse... leaves in the fields, by what the user does in the picker.
    void browseFillsTheFields_data()
    {
        QTest::addColumn<QString>("way");
        // "editor" and "recorder" stand for those files. An empty value means the place's own
        // path, ownPath().
        QTest::addColumn<QString>("path");  // "editor", "recorder", or "" the place's own
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("an application chosen with Enter") << "enter"
                                                          << "editor"
                                                          << "Text Editor"
                                                          << "Edits text";
        QTest::newRow("an application chosen with a double click") << "double click"
                                                                   << "editor"
                                                                   << "Text Editor"
                                                                   << "Edits text";
        QTest::newRow("a program through Other file... keeps title and description")
            << "other program"
            << "recorder"
            << "Old Title"
            << "Old description";
        QTest::newRow("a launcher through Other file... as a dropped one") << "other launcher"
                                                                           << "editor"
                                                                           << "Text Editor"
                                                                           << "Edits text";
        QTest::newRow("Cancel changes nothing") << "cancel"
                                                << ""
                                                << "Old Title"
                                                << "Old description";
        QTest::newRow("OK with nothing chosen keeps the picker open, then Escape")
            << "ok then escape"
            << ""
            << "Old Title"
            << "Old description";
        QTest::newRow("a cancelled file dialog leads back to the list") << "other cancelled"
                                                                        << "editor"
                                                                        << "Text Editor"
                                                                        << "Edits text";
    }
    // Each row drives the picker one way and then checks what Browse... left in Program
    // Properties. Label1 holds the path, Text2 the title and Text1 the description.
    void browseFillsTheFields()
    {
        QFETCH(QString, way);
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QString, description);
        const QString editor = editorFile();
        AOPT& properties = propertiesOnAPlace();
        // This hook stands in for the file dialog behind Other file.... The empty string returned
        // for the other ways acts as a cancelled dialog.
        ApplicationPicker::chooseOtherFile = [&](QWidget*) {
            if (way == "other program") return test::recorderPath();
            if (way == "other launcher") return editor;
            return QString();
        };
        bool pickerStayed = false;
        onPicker([&](ApplicationPicker& picker) {
            if (way == "enter") {
                QTest::keyClicks(picker.Query, "text ed");
                QTest::keyClick(picker.Query, Qt::Key_Return);
            } else if (way == "double click") {
                // The row is clicked once before the double click so that it is selected when the
                // double click arrives.
                const int row = rowOf(picker, "Text Editor");
                const QRect line =
                    picker.Applications->visualRect(picker.Applications->model()->index(row, 0));
                QTest::mouseClick(picker.Applications->viewport(), Qt::LeftButton, {},
                                  line.center());
                QTest::mouseDClick(picker.Applications->viewport(), Qt::LeftButton, {},
                                   line.center());
            } else if (way == "cancel") {
                QTest::keyClicks(picker.Query, "text ed");
                picker.Cancel->click();
            } else if (way == "ok then escape") {
                picker.OK->click();
                // Read while still inside the picker's loop: OK with no selection must leave the
                // picker open. Escape then closes it as a cancel.
                pickerStayed = picker.isVisible();
                QTest::keyClick(picker.Query, Qt::Key_Escape);
            } else if (way == "other cancelled") {
                picker.OtherFile->click();
                // The empty path from the hook brings the picker back, and the user then chooses
                // Text Editor by typing and pressing Return.
                pickerStayed = picker.isVisible();
                QTest::keyClicks(picker.Query, "text ed");
                QTest::keyClick(picker.Query, Qt::Key_Return);
            } else {
                picker.OtherFile->click();
            }
        });

        // Browse... opens the picker and returns only once it is closed. The onPicker action has
        // run by then.
        test::clickOn(properties.Command1);

        // No modal window may be left open, whichever way the picker was closed.
        QVERIFY(!QApplication::activeModalWidget());
        const QString expectedPath = path == "editor"     ? editor
                                     : path == "recorder" ? test::recorderPath()
                                                          : ownPath();
        QCOMPARE(properties.Label1->text(), expectedPath);
        QCOMPARE(properties.Text2->text(), title);
        QCOMPARE(properties.Text1->toPlainText(), description);
        // The picker stays open only after OK with nothing chosen and after a cancelled file
        // dialog.
        QCOMPARE(pickerStayed, way == "ok then escape" || way == "other cancelled");
        // Browse writes nothing: Save does.
        QCOMPARE(readPlace("Tools", 1).title, QString("Old Title"));
    }

    // Saved, a chosen application is the place a dropped launcher makes.
    void aChosenApplicationSavesAsADroppedLauncher()
    {
        AOPT& properties = propertiesOnAPlace();
        // The hook skips the picker and hands back the browser launcher directly. Command2 then
        // saves the place.
        AOPT::chooseProgramFile = [&](QWidget*) { return browserFile(); };
        test::clickOn(properties.Command1);
        test::clickOn(properties.Command2);
        // importedPlace gives the place a dropped launcher would make. The saved place must match
        // it field by field, with the title taken from the entry's Name.
        QCOMPARE(readPlace("Tools", 1), importedPlace(browserFile()));
        QCOMPARE(readPlace("Tools", 1).title, QString("Web Browser"));
    }

    // --- A launcher's actions -------------------------------------------------------------------

    void theMenuListsTheLaunchersActions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("captions");
        // These items close every menu, with or without actions.
        const QStringList items{"Create Shortcut on Desktop", "Delete", "-", "Properties..."};
        QTest::newRow("a launcher with two actions, in its order, '&' shown as written")
            << "browser" << QStringList{"New Window", "New Private && Safe Window", "-"} + items;
        QTest::newRow("a launcher without actions") << "editor" << items;
        // The recorder, a program that is no launcher, and a missing .desktop file both give only
        // the fixed items.
        QTest::newRow("a program that is no launcher") << "recorder" << items;
        QTest::newRow("a launcher that is gone") << "gone" << items;
    }
    void theMenuListsTheLaunchersActions()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, captions);
        // "gone.desktop" is never written, so that place points at a file that does not exist.
        const QString file = path == "browser"  ? browserFile()
                             : path == "editor" ? editorFile()
                             : path == "gone"   ? folders_.filePath("gone.desktop")
                                                : test::recorderPath();
        test::saveCategory(1, "Tools");
        // Another launcher's actions before: the menu shows only those of the place it is on.
        test::savePlace("Tools", 1, browserFile(), "Browser");
        test::savePlace("Tools", 2, file, "Place");
        Form3& programs = test::showMyPrograms("Tools", 1);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        MenuForm& menus = Forms::get<MenuForm>();
        test::choosePopupItem("");
        // The first right click, on the browser's place, builds a menu that holds its actions. The
        // captions captured on the second click must not keep them.
        test::clickOn(programs.Title[0], Qt::RightButton);
        QStringList shown;
        // Connected after the menu's own handler, so it sees what that made.
        const auto connection = connect(menus.mnuPrograms, &QMenu::aboutToShow, this,
                                        [&] { shown = menuCaptions(*menus.mnuPrograms); });
        test::choosePopupItem("");

        test::clickOn(programs.Title[1], Qt::RightButton);

        // The lambda writes to the local `shown`, so it is disconnected before the function
        // returns and the lambda can no longer fire.
        disconnect(connection);
        QCOMPARE(shown, captions);
    }

    // An action starts through the place's start path: counted, recorded with its own Exec, and
    // counted in the start history as a start of the launcher.
    void anActionStartsItsOwnCommand_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("ran");
        QTest::newRow("the first action") << "New Window"
                                          << "ran [--new-window]";
        QTest::newRow("the second action") << "New Private && Safe Window"
                                           << "ran [--private]";
    }
    // Place 3 is Title[2] because the Title array counts from zero. The queued caption picks the
    // action from the menu that the right click opens.
    void anActionStartsItsOwnCommand()
    {
        QFETCH(QString, caption);
        QFETCH(QString, ran);
        test::saveCategory(1, "Tools");
        test::savePlace("Tools", 3, browserFile(), "Browser");
        Form3& programs = test::showMyPrograms("Tools", 1);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        // The count is read before the click. Waiting for it to rise and then requiring exactly
        // one more proves a single start was handed over.
        const int started = platform::ProgramStarter::handedOver();
        test::choosePopupItem(caption);

        test::clickOn(programs.Title[2], Qt::RightButton);

        QVERIFY(test::waitUntil([&] { return platform::ProgramStarter::handedOver() > started; }));
        QCOMPARE(platform::ProgramStarter::handedOver(), started + 1);
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
        // The recorder writes its run into the fixture's home, and only the action's own argument
        // may appear.
        QCOMPARE(test::recordedRuns(fixture_->home()), QStringList{ran});
        // The history counts the start under the launcher file, not under the action's command.
        QCOMPARE(readStartHistory().value(browserFile()).count, 1);
    }

    void anActionWhoseProgramIsGoneSaysSo()
    {
        // The launcher's main Exec is the recorder, but its one action points at a program that
        // does not exist.
        const QString launcher = folders_.filePath("broken.desktop");
        writeFile(launcher, entryText("Broken", "main",
                                      "Actions=gone;\n\n[Desktop Action gone]\nName=Gone "
                                      "Action\nExec=/nowhere/gone-program\n"));
        test::saveCategory(1, "Tools");
        test::savePlace("Tools", 1, launcher, "Broken Tool");
        Form3& programs = test::showMyPrograms("Tools", 1);
        QVERIFY(QTest::qWaitForWindowExposed(&programs));
        test::expectFailedStart(launcher + " (action gone)");
        test::MessageBoxAnswerer answerer;
        const int started = platform::ProgramStarter::handedOver();
        test::choosePopupItem("Gone Action");

        test::clickOn(programs.Title[0], Qt::RightButton);

        QVERIFY(test::waitUntil([&] { return !answerer.shown().empty(); }));
        // The message names the place's title, "Broken Tool", not the entry's Name "Broken". The
        // path it gives is the action's Exec.
        QCOMPARE(answerer.texts(),
                 QStringList{"The program Broken Tool in the location /nowhere/gone-program was "
                             "not found, you should check to see if this program still exists."});
        // Nothing was handed over, and a failed start leaves the start history empty.
        QCOMPARE(platform::ProgramStarter::handedOver(), started);
        QVERIFY(readStartHistory().isEmpty());
    }

    // --- The first start ------------------------------------------------------------------------

    // Which main category an application lands in, if any.
    void applicationsFindTheirCategory_data()
    {
        QTest::addColumn<QString>("categories");
        QTest::addColumn<QString>("icon");
        // An empty category means the table leaves the application out altogether.
        QTest::addColumn<QString>("category");  // empty: left out
        QTest::newRow("Office") << "Office;WordProcessor;"
                                << "app"
                                << "Office";
        QTest::newRow("Network is Internet") << "Network;WebBrowser;"
                                             << "app"
                                             << "Internet";
        QTest::newRow("Game is Games") << "Game;ArcadeGame;"
                                       << "app"
                                       << "Games";
        QTest::newRow("AudioVideo is Multimedia") << "AudioVideo;Player;"
                                                  << "app"
                                                  << "Multimedia";
        QTest::newRow("Audio is Multimedia") << "Audio;"
                                             << "app"
                                             << "Multimedia";
        QTest::newRow("Video is Multimedia") << "Video;"
                                             << "app"
                                             << "Multimedia";
        QTest::newRow("Utility is Accessories") << "Utility;TextEditor;"
                                                << "app"
                                                << "Accessories";
        QTest::newRow("the first main category named wins") << "Education;Science;"
                                                            << "app"
                                                            << "Education";
        // Categories with no main name, such as GTK, are skipped until one with a main name
        // appears.
        QTest::newRow("a later main category counts") << "GTK;Science;Math;"
                                                      << "app"
                                                      << "Science";
        QTest::newRow("a settings panel is left out") << "System;Settings;"
                                                      << "app"
                                                      << "";
        // A settings panel is left out even when a main category such as Utility comes later in
        // its list.
        QTest::newRow("a desktop settings panel is left out") << "GTK;DesktopSettings;Utility;"
                                                              << "app"
                                                              << "";
        QTest::newRow("without an icon it is left out") << "Development;IDE;"
                                                        << ""
                                                        << "";
        QTest::newRow("without a main category it is left out") << "Qt;KDE;"
                                                                << "app"
                                                                << "";
    }
    void applicationsFindTheirCategory()
    {
        QFETCH(QString, categories);
        QFETCH(QString, icon);
        QFETCH(QString, category);
        // With one application the result holds at most one category, described as "Category:
        // Tool".
        const std::vector<FilledCategory> made =
            categoriesFromApplications({application("Tool", categories, icon)});
        QCOMPARE(describe(made),
                 category.isEmpty() ? QStringList{} : QStringList{category + ": Tool"});
    }

    // The fixed order of the categories, the name order of the places, the first twenty.
    void categoriesAndPlacesInOrder()
    {
        platform::InstalledApplications applications;
        const auto game = [](int n) { return QStringLiteral("game %1").arg(n, 2, 10, QChar('0')); };
        // 25 games are added in reverse order, then "Zebra Game" and "Arcade", making 27 under
        // Games. Only twenty are kept: Arcade, then game 01 to game 19. "Zebra Game" falls after
        // "game 25", so the name order is not plain character-code order; in that order 'Z' would
        // sort before 'g'.
        for (int n = 25; n >= 1; --n) applications.push_back(application(game(n), "Game;"));
        applications.push_back(application("Writer", "Office;"));
        applications.push_back(application("Atlas", "Education;"));
        applications.push_back(application("Zebra Game", "Game;"));
        applications.push_back(application("Arcade", "Game;"));
        const std::vector<FilledCategory> made = categoriesFromApplications(applications);
        QStringList games{"Arcade"};
        for (int n = 1; n <= 19; ++n) games << game(n);
        // Writer is added after the games, yet Office comes first. The categories follow a fixed
        // order, not the order of the input.
        QCOMPARE(describe(made),
                 (QStringList{"Office: Writer", "Games: " + games.join(", "), "Education: Atlas"}));
        QCOMPARE(made[0].iconNames.first(), QString("applications-office"));
        // The place takes its path from the file, its title from Name and its description from
        // Comment.
        QCOMPARE(made[0].places[0],
                 (ProgramSlot{"/usr/share/applications/writer.desktop", "Writer", "About Writer"}));
    }

    // What the first start does, by the answer and by what the store holds.
    void theFirstStartOffersTheFill_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("storeHasACategory");
        QTest::addColumn<bool>("filled");
        QTest::newRow("Yes fills the categories") << "Yes" << false << true;
        QTest::newRow("No keeps the way to the category editor") << "No" << false << false;
        QTest::newRow("a store with a category is not offered the fill") << "" << true << false;
    }
    void theFirstStartOffersTheFill()
    {
        QFETCH(QString, answer);
        QFETCH(bool, storeHasACategory);
        QFETCH(bool, filled);
        // A category stored as number 7 makes the store non-empty, which is enough to skip the
        // question.
        if (storeHasACategory) test::saveCategory(7, "Mine");
        // Places left under a category's name by an earlier organiser.
        test::savePlace("Games", 20, "/opt/old-game", "Old Game");
        const QStringList before = storedCategoryNames();
        test::MessageBoxAnswerer answerer(QStringList{answer});
        // Fetching Form2 runs the start. Waiting on Timer1 lets its timed work, the boxes
        // included, finish first.
        Form2& categories = Forms::get<Form2>();  // the start loads it before the main menu
        QVERIFY(test::finished(categories.Timer1));

        Form1& menu = Forms::get<Form1>();

        QStringList expectedBoxes;
        if (!storeHasACategory) expectedBoxes << kFillQuestion;
        // Only a No, or a store that already has a category, leads to the welcome box and the
        // category editor.
        if (!filled) expectedBoxes << kWelcome;
        QCOMPARE(answerer.texts(), expectedBoxes);
        QCOMPARE(menu.isVisible(), filled);
        QCOMPARE(Forms::isVisible<Catagory>(), !filled);
        if (!filled) {
            QCOMPARE(storedCategoryNames(), before);
            QCOMPARE(readPlace("Games", 20).title, QString("Old Game"));
            return;
        }
        // Only categories that have installed applications are written, in the fixed order.
        // Internet holds the browser, and Education holds Atlas through its first main name.
        // System holds Monitor, because Display Settings is a panel and No Icon Tool has no icon.
        // Accessories holds the editor. No Office launcher is installed, so Office is absent and
        // the last four names stay empty.
        const QStringList names{"Internet",    "Games", "Multimedia", "Education", "System",
                                "Accessories", "",      "",           "",          ""};
        QCOMPARE(storedCategoryNames(), names);
        QVERIFY(test::finished(categories.Timer1));
        QCOMPARE(test::listEntries(*categories.List1), names);
        QCOMPARE(readPlace("Games", 1).title, QString("Game 01"));
        // 22 game launchers are installed and Hidden Tool is NoDisplay. Places 1 to 20 hold Game
        // 01 to Game 20, and Game 21 and Game 22 are dropped.
        QCOMPARE(readPlace("Games", 20).title, QString("Game 20"));
        QCOMPARE(readPlace("Internet", 1), importedPlace(browserFile()));
        QCOMPARE(readPlace("Multimedia", 1).title, QString("Music Player"));
        QCOMPARE(readPlace("Multimedia", 2).title, QString("Video Player"));
        QCOMPARE(readPlace("Multimedia", 3), ProgramSlot{});
        QCOMPARE(readPlace("System", 1).title, QString("Monitor"));  // no panel, nothing iconless
        QCOMPARE(readPlace("System", 2), ProgramSlot{});
        // Category 2 is Games. Its icon is written as a 64 by 64 image file under the data-home
        // folder.
        const QString icon = readCategoryIcon(2);
        QVERIFY2(icon.startsWith(folders_.filePath("data-home")), qPrintable(icon));
        QCOMPARE(QImage(icon).size(), QSize(64, 64));
        // FirstTime is set to False, so the next start does not ask again.
        QCOMPARE(Options::FirstTime.text({}), QString("False"));
    }

    void theFillWritesNothingOverAStoreWithACategory()
    {
        test::saveCategory(4, "Mine");
        const std::vector<FilledCategory> made =
            categoriesFromApplications({application("Writer", "Office;")});
        // Any stored category makes writeFilledCategories refuse. It returns false and leaves the
        // store as it was, with "Mine" still fourth and no Office place written.
        QVERIFY(!writeFilledCategories(made));
        QCOMPARE(storedCategoryNames(), (QStringList{"", "", "", "Mine", "", "", "", "", "", ""}));
        QCOMPARE(readPlace("Office", 1), ProgramSlot{});
    }

private:
    // The launchers live inside the data-dirs folder handed to useRecorderAsDefaultApplication.
    QString applicationsFolder() const { return folders_.filePath("data-dirs/applications"); }
    QString editorFile() const { return applicationsFolder() + "/fixture-editor.desktop"; }
    QString browserFile() const { return applicationsFolder() + "/fixture-browser.desktop"; }

    // Each launcher has its own tag, so the recorder's runs tell them apart. The set covers the
    // actions, NoDisplay, a settings panel, a missing icon, and more games than one category
    // keeps.
    void writeInstalledApplications()
    {
        const QString folder = applicationsFolder();
        writeFile(editorFile(), entryText("Text Editor", "editor",
                                          "Comment=Edits text\nIcon=accessories-text-editor\n"
                                          "Categories=Utility;TextEditor;\n"));
        writeFile(browserFile(),
                  entryText("Web Browser", "browser",
                            "Comment=Browses the web\nIcon=web-browser\nCategories=Network;\n"
                            "Actions=new-window;private;\n\n"
                            "[Desktop Action new-window]\nName=New Window\nExec=\""
                                + test::recorderPath().toUtf8()
                                + "\" --new-window\n\n"
                                  "[Desktop Action private]\nName=New Private & Safe Window\n"
                                  "Exec=\""
                                + test::recorderPath().toUtf8() + "\" --private\n"));
        writeFile(folder + "/hidden.desktop",
                  entryText("Hidden Tool", "hidden", "NoDisplay=true\nIcon=x\nCategories=Game;\n"));
        // The games are written from 22 down to 1, so the file order differs from the name order.
        // name.right(2) gives "01" to "22" for the file names.
        for (int n = 22; n >= 1; --n) {
            const QByteArray name = QStringLiteral("Game %1").arg(n, 2, 10, QChar('0')).toUtf8();
            writeFile(folder + "/game" + name.right(2) + ".desktop",
                      entryText(name, "game", "Icon=applications-games\nCategories=Game;\n"));
        }
        writeFile(folder + "/display.desktop",
                  entryText("Display Settings", "display",
                            "Icon=video-display\nCategories=Settings;DesktopSettings;System;\n"));
        writeFile(folder + "/iconless.desktop",
                  entryText("No Icon Tool", "iconless", "Categories=System;\n"));
        writeFile(folder + "/monitor.desktop", entryText("Monitor", "monitor",
                                                         "Icon=utilities-system-monitor\n"
                                                         "Categories=System;Monitor;\n"));
        writeFile(folder + "/music.desktop",
                  entryText("Music Player", "music",
                            "Icon=audio-x-generic\nCategories=AudioVideo;Audio;Player;\n"));
        writeFile(folder + "/video.desktop",
                  entryText("Video Player", "video", "Icon=video-x-generic\nCategories=Video;\n"));
        writeFile(folder + "/atlas.desktop",
                  entryText("Atlas", "atlas", "Icon=x-atlas\nCategories=Education;Science;\n"));
    }

    // The temporary folders last for the whole run and are removed when the test object is
    // destroyed.
    QTemporaryDir folders_;
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstFill)
#include "tst_fill.moc"
