/*
 * Checks what the windows expose to screen readers through QAccessible. Each test gets a fresh
 * fixture with a store holding the categories "Tools" (1) and "Games" (3). Tools has places 1 and
 * 4, and both run the recorder. controlNamed opens the window that a data row names, the way a
 * user meets it, and returns the control. The row then checks that control's accessible role and
 * name. The other tests check that a place's name follows the shown category, and that keyboard
 * moves raise focus events through platform::AccessibleFocus.
 */
#include "core/category_keys.h"
#include "core/options.h"
#include "platform/hidden_list.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/drawing.h"
#include "platform/selection_controls.h"
#include "test_support.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/about.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/aopt.h"
#include "windows/program_properties/transport.h"
#include "windows/quick_launch/mini.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using platform::Forms;

namespace {

void storeTools()
{
    Options::FirstTime.save(QStringLiteral("False"));
    test::saveCategory(1, "Tools");
    test::saveCategory(3, "Games");
    // Places 1 and 4 appear at Button indices 0 and 3. Their titles differ, so the rows can tell
    // them apart.
    test::savePlace("Tools", 1, {test::recorderPath(), "Recorder", "Records that it ran"});
    test::savePlace("Tools", 4, {test::recorderPath(), "Editor", "Edits"});
}

Form3& showTools()
{
    Form3& form = Forms::get<Form3>();
    form.setWindowTitle("Tools");
    form.ProgramName = MakeCategoryKey("Tools");
    // "0" is the 0-based position of category 1, as showMyPrograms would store it.
    form.Label1 = "0";
    form.show();
    // Only logged: a plain qWarning is not in the "vantor" category, so the fixture does not fail
    // the test for it.
    if (!QTest::qWaitForWindowActive(&form)) qWarning("My Programs did not become active");
    return form;
}

// The control that a row names, in a window shown as the user meets it.
QWidget* controlNamed(const QString& window, const QString& control)
{
    // The second word is the index: "place 3" gives 3. "list button" and "mail" give 0, since
    // their second word is not a number or is absent.
    const int index = control.section(' ', 1).toInt();
    if (window == "Form3") {
        Form3& form = showTools();
        // Indices are 0-based: "place 0" is stored place 1 ("Recorder"), and "place 1" is the
        // empty place 2.
        if (control.startsWith("place")) return form.Button[index];
        if (control.startsWith("icon")) return form.Icon[index];
        return form.Choose[index];
    }
    if (window == "Form1") {
        Form1& menu = Forms::get<Form1>();
        menu.show();
        return control.startsWith("button") ? menu.Back[index]
                                            : static_cast<QWidget*>(menu.Icon[index]);
    }
    if (window == "Form2") {
        Form2& chooser = Forms::get<Form2>();
        chooser.show();
        // Waits until all kCategoryCount lines are loaded, so the squares already show the stored
        // categories.
        test::waitUntil([&] { return chooser.List1->count() == kCategoryCount; });
        // "category 2" is category 3, "Games"; "category 1" is the unsaved category 2, named
        // "empty".
        return chooser.Picture1[index];
    }
    if (window == "Mini") {
        showTools();
        Mini& bar = Forms::get<Mini>();
        bar.show();
        // There is no condition to wait on while the window manager places the bar, so the loop
        // just runs for a number of turns.
        test::turns(12);
        return control.startsWith("place") ? bar.Picture1[index]
               : control == "list button"  ? bar.Picture6
                                           : static_cast<QWidget*>(bar.Choose[index]);
    }
    if (window == "About") {
        About& about = Forms::get<About>();
        about.show();
        return control == "mail" ? about.Label4 : about.Label5;
    }
    // Any other window name opens the properties window over My Programs.
    showTools();
    AOPT& properties = Forms::get<AOPT>();
    properties.show();
    test::turns(12);
    if (control == "title") return properties.Text2;
    if (control == "description") return properties.Text1;
    // "picture 1" is Cut and "picture 2" is Paste.
    return properties.Picture3[index];
}

}  // namespace

class TstAccessibility : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the program, before any fixture exists.
    void initTestCase() { platform::initApplication(*qApp); }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        // Filled after the fixture is made, so the data goes into that test's temporary store.
        storeTools();
    }
    void cleanup() { fixture_.reset(); }

    // What a screen reader says of each control: a role and the name a user would say.
    void everyControlHasARoleAndAName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = QAccessible::Button;
        QTest::newRow("a place by its title") << "Form3"
                                              << "place 0" << button << "Recorder";
        QTest::newRow("an empty place") << "Form3"
                                        << "place 1" << button << "empty";
        QTest::newRow("a function icon by its title") << "Form3"
                                                      << "icon 3" << button << "Quick Launch Bar";
        QTest::newRow("the properties icon") << "Form3"
                                             << "icon 7" << button << "Properties";
        QTest::newRow("a category of the chooser") << "Form3"
                                                   << "choice 2" << button << "Games";
        QTest::newRow("main menu button") << "Form1"
                                          << "button 2" << button << "Edit Categories";
        QTest::newRow("main menu icon") << "Form1"
                                        << "icon 5" << button << "Exit Button";
        QTest::newRow("My Categories: a category") << "Form2"
                                                   << "category 2" << button << "Games";
        QTest::newRow("My Categories: a free place") << "Form2"
                                                     << "category 1" << button << "empty";
        QTest::newRow("bar: a place") << "Mini"
                                      << "place 3" << button << "Editor";
        QTest::newRow("bar: the list button") << "Mini"
                                              << "list button" << button << "Categories";
        QTest::newRow("About: mail link")
            << "About"
            << "mail" << int(QAccessible::Link) << "E-Mail: " + Maker::kMailAddress;
        QTest::newRow("Properties: title box")
            << "AOPT"
            << "title" << int(QAccessible::EditableText) << "Title";
        QTest::newRow("Properties: description box")
            << "AOPT"
            << "description" << int(QAccessible::EditableText) << "Description";
        QTest::newRow("Properties: Cut") << "AOPT"
                                         << "picture 1" << button << "Cut";
        QTest::newRow("Properties: Paste") << "AOPT"
                                           << "picture 2" << button << "Paste";
    }
    void everyControlHasARoleAndAName()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        // Lives while the window is shown, so a box it raises is answered instead of blocking.
        // Since texts() is never read, any box that appears fails the row.
        test::MessageBoxAnswerer answerer;

        QAccessibleInterface* described =
            QAccessible::queryAccessibleInterface(controlNamed(window, control));

        QVERIFY(described);
        QCOMPARE(int(described->role()), role);
        QCOMPARE(described->text(QAccessible::Name), name);
    }

    // A place's name follows its title as the category changes.
    void aPlaceIsNamedAfterWhatItShowsNow()
    {
        Form3& form = showTools();
        QAccessibleInterface* place = QAccessible::queryAccessibleInterface(form.Button[0]);
        QCOMPARE(place->text(QAccessible::Name), QString("Recorder"));
        // Choose index 2 is "Games", which has no stored places.
        form.Choose_Click(2);  // "Games": no places
        QCOMPARE(place->text(QAccessible::Name), QString("empty"));
    }

    // As the keyboard frame moves, the screen reader hears of each control it reaches, and only
    // the control with the frame says it is focused.
    void keyboardFrameRaisesFocusEvents_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("first arrow") << "Right" << QStringList{"Recorder"};
        QTest::newRow("on to the next place") << "Right Right" << QStringList{"Recorder", "Editor"};
        QTest::newRow("Tab to the function icons")
            << "Right Tab" << QStringList{"Recorder", "Quick Launch Bar"};
        QTest::newRow("and to the chooser")
            << "Tab Tab Down" << QStringList{"Quick Launch Bar", "Tools", "Games"};
    }
    void keyboardFrameRaisesFocusEvents()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, heard);
        Form3& form = showTools();
        // Picture2 holds Qt's focus, and each key below goes to whatever widget holds it.
        form.Picture2->setFocus(Qt::ActiveWindowFocusReason);
        QStringList names;
        QObject::connect(
            &platform::AccessibleFocus::instance(), &platform::AccessibleFocus::moved, &form,
            [&](QObject* control) {
                names << QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            });

        for (const QString& key : keys.split(' ')) {
            // Any word other than "Right" or "Down" is sent as Tab.
            const Qt::Key code = key == "Right"  ? Qt::Key_Right
                                 : key == "Down" ? Qt::Key_Down
                                                 : Qt::Key_Tab;
            // Sent to the current focus widget each time, so after a key moves Qt's focus the next
            // key goes to the new holder.
            QTest::keyClick(QApplication::focusWidget(), code);
        }

        QCOMPARE(names, heard);
        int focused = 0;
        for (QWidget* control : form.findChildren<QWidget*>()) {
            QAccessibleInterface* described = QAccessible::queryAccessibleInterface(control);
            // The widget holding Qt's focus is skipped, so the count covers only controls that
            // report focus because of the frame. Exactly one must, and it must be the one heard
            // last.
            if (described && described->state().focused && control != QApplication::focusWidget()) {
                ++focused;
                QCOMPARE(described->text(QAccessible::Name), heard.last());
            }
        }
        QCOMPARE(focused, 1);
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstAccessibility)
#include "tst_accessibility.moc"
