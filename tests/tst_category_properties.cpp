/*
 * Drives the category editor (Catagory) through Qt Test against a fresh settings store that init
 * builds for each test. Each test seeds categories and programs, opens the editor (sometimes with
 * the Form2 chooser), clicks its buttons, then reads the store back through storedCategory and
 * storedToolbar. Names sit under numbered keys, with optional IconN keys beside them. A category's
 * programs sit under toolbar keys whose stem the tests expect to be the name without spaces, so a
 * rename must move them. Some tests open a second connection to the same file to fake a full disk
 * or another running copy. A MessageBoxAnswerer records every box shown.
 */
#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "on_screen.h"
#include "platform/hidden_list.h"
#include "platform/deferred_task.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "pointer.h"
#include "store_access.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::Forms;
using test::kMissing;
using test::saveCategory;
using test::storedCategory;
using test::storedToolbar;

namespace {

// Compared word for word with shown texts. It is expected when a typed name matches another
// category once spaces and letter case are ignored.
const QString kNameTaken = QStringLiteral(
    "Another category already has this name (spaces and letter case do not count). Please "
    "choose another name.");
// Expected when the typed name is only spaces. An empty name is allowed instead, and frees the
// place.
const QString kOnlySpaces =
    QStringLiteral("A category name needs more than spaces. Please type a name.");

}  // namespace

// Category Properties: the editor that names, renames, gives icons to and deletes categories.
class TstCategoryProperties : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test slot, so each test starts from a new store and from
    // reset shared statics.
    void init()
    {
        // Built before anything touches the store, so every read and write in the test goes to
        // this test's own file.
        fixture_ = std::make_unique<test::Fixture>();
        // A returning user: the first run's welcome has tests of its own.
        Options::FirstTime.save(QStringLiteral("False"));
        // The static keeps its value across tests, so it is set to -1 here and no test inherits
        // another's value.
        Module1::ClickSoundIndex = -1;
        // Tests swap this static hook for lambdas, and one of them captures locals by reference.
        // Restoring it here keeps a later test from calling a lambda whose captures are gone.
        Catagory::chooseIconFile = &Catagory::browseForIcon;
    }
    // Dropping the fixture after each slot tears down that test's store before init makes the
    // next.
    void cleanup() { fixture_.reset(); }

    // Rows give the used place numbers (keys start at 1) and the list index expected after opening
    // (from 0). For example, {1,2,4,5} leaves key 3 free, which is index 2. With all ten used, the
    // seek stops on the last line, index 9.
    void seekLandsOnTheFirstFreePlace_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("selected");
        QTest::newRow("fresh store") << QList<int>{} << 0;
        QTest::newRow("after three") << QList<int>{1, 2, 3} << 3;
        QTest::newRow("gap left by a deletion") << QList<int>{1, 2, 4, 5} << 2;
        QTest::newRow("all ten used") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 9;
    }
    void seekLandsOnTheFirstFreePlace()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, selected);
        for (int n : used) saveCategory(n, QString("Category %1").arg(n));
        // Opening the editor is what runs the seek. No click is needed for the selection to land.
        Catagory& editor = test::openCategoryProperties();
        QCOMPARE(editor.List1->listIndex(), selected);
        // The name box follows the selected line, even when that line is an empty place.
        QCOMPARE(editor.Text1->text(), editor.List1->textAt(selected));
    }

    // Keys 1, 2 and 4 are used, so the first free place is key 3, list index 2. A program saved
    // with an empty stem belongs to an unnamed place, and naming the place must move it under the
    // new stem.
    void saveCreatesCategoryAtAFreePlace()
    {
        saveCategory(1, "Office", "/icons/1.png");
        saveCategory(2, "Net", "/icons/2.png");
        saveCategory(4, "Music", "/icons/4.png");
        test::savePlace("", 1, "/usr/bin/editor", "Editor");  // added to an unnamed place earlier
        Form2& chooser = test::openMyCategories();
        // The hook returns a fixed path without any dialog, so Command2 can be clicked in a
        // headless run.
        Catagory::chooseIconFile = [](QWidget*) { return QString("/icons/new.png"); };
        Catagory& editor = test::openCategoryProperties();
        QCOMPARE(editor.List1->listIndex(), 2);
        QTest::mouseClick(editor.Command2, Qt::LeftButton);
        editor.Text1->setText("New Stuff");
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        // The new name lands at key 3 and leaves key 4 untouched, so the free place was filled
        // rather than appended.
        QCOMPARE(storedCategory("3"), QString("New Stuff"));
        QCOMPARE(storedCategory("Icon3"), QString("/icons/new.png"));
        QCOMPARE(storedCategory("4"), QString("Music"));
        // The unnamed program's keys moved. "Title1" becomes "NewStuffTitle1", and the old key is
        // removed.
        QCOMPARE(storedToolbar("NewStuffTitle1"), QString("Editor"));
        QCOMPARE(storedToolbar("Title1"), kMissing);
        // Both lists reload; the editor's with nothing selected and an empty name box.
        QVERIFY(test::finished(chooser.Timer1));
        QVERIFY(test::finished(editor.Timer1));
        QCOMPARE(chooser.List1->textAt(2), QString("New Stuff"));
        QCOMPARE(editor.List1->textAt(2), QString("New Stuff"));
        QCOMPARE(editor.List1->listIndex(), -1);
        QCOMPARE(editor.Text1->text(), QString());
    }

    // Rows hold the typed name, whether the editor is activated again before saving, and the
    // expected key stem. Changing only the letter case keeps the stem "MyGames".
    void renameMovesTheOccupiedPlaces_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("reactivated");
        QTest::addColumn<QString>("newStem");
        QTest::newRow("new name") << "Old Games" << false << "OldGames";
        QTest::newRow("typed, away and back, then saved") << "Old Games" << true << "OldGames";
        QTest::newRow("only letter case differs") << "my games" << false << "MyGames";
    }
    void renameMovesTheOccupiedPlaces()
    {
        QFETCH(QString, newName);
        QFETCH(bool, reactivated);
        QFETCH(QString, newStem);
        saveCategory(1, "My Games", "/icons/games.png");
        test::savePlace("MyGames", 1, "/usr/games/chess", "Chess", "Kings");
        // A place with a path but no title. The checks below expect it left under the old stem and
        // not copied to the new one.
        test::savePlace("MyGames", 2, "/usr/games/unfinished", "");  // a path without a title
        test::savePlace("MyGames", 3, "/usr/games/go", "Go");
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(0);
        editor.Text1->setText(newName);
        // Showing Form2 and then the editor reactivates it. Activation copies the typed text into
        // Module1::OldCategoryName, yet the save must still move the programs stored under "My
        // Games".
        if (reactivated) {
            Forms::get<Form2>().show();
            editor.show();
            QCOMPARE(Module1::OldCategoryName, newName);  // the activation took the typed text
        }
        // Calling the click handler directly skips the event loop, so the save has finished when
        // the checks run.
        editor.Command1_Click();

        QCOMPARE(storedCategory("1"), newName);
        QCOMPARE(storedCategory("Icon1"), QString("/icons/games.png"));
        QCOMPARE(storedToolbar(newStem + "Title1"), QString("Chess"));
        QCOMPARE(storedToolbar(newStem + "Description1"), QString("Kings"));
        QCOMPARE(storedToolbar(newStem + "Path3"), QString("/usr/games/go"));
        // With a case-only rename the stem is unchanged, so old keys cannot be expected missing.
        if (newStem != "MyGames") {
            QCOMPARE(storedToolbar("MyGamesTitle1"), kMissing);
            QCOMPARE(storedToolbar(newStem + "Path2"), kMissing);
        }
        QCOMPARE(storedToolbar("MyGamesPath2"), QString("/usr/games/unfinished"));
    }

    // The name box holds any name the store holds: a name cut to the box's length would be saved
    // as a rename and move the category's places.
    void saveKeepsAVeryLongName()
    {
        // 40000 characters, far beyond a line edit's default length limit. This checks that the
        // box keeps the whole name.
        const QString name = QString(40000, 'n');
        saveCategory(1, name);
        test::savePlace(name, 1, "/usr/games/chess", "Chess", "Kings");
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(0);
        QCOMPARE(editor.Text1->text().size(), name.size());
        // An unchanged name saved again must not count as a rename, so the programs stay under the
        // long stem.
        editor.Command1_Click();

        QCOMPARE(storedCategory("1"), name);
        QCOMPARE(storedToolbar(name + "Title1"), QString("Chess"));
    }

    void saveWithoutASelectionStoresNothing()
    {
        saveCategory(1, "Office");
        test::savePlace("", 1, "/usr/bin/editor", "Editor");
        Catagory& editor = test::openCategoryProperties();
        // Index -1 means no place is chosen. A save must not write under key "0" or invent a new
        // place.
        editor.List1->setListIndex(-1);
        editor.Text1->setText("Orphan");
        QTest::mouseClick(editor.Command1, Qt::LeftButton);
        QCOMPARE(storedCategory("0"), kMissing);
        QCOMPARE(storedCategory("Icon0"), kMissing);
        QCOMPARE(storedCategory("1"), QString("Office"));
        QCOMPARE(storedCategory("2"), kMissing);
        // The unnamed program stays where it was, so no rename ran either.
        QCOMPARE(storedToolbar("Title1"), QString("Editor"));
        QCOMPARE(storedToolbar("OrphanTitle1"), kMissing);
        QCOMPARE(editor.Text1->text(), QString("Orphan"));  // nothing was thrown away either
    }

    // Keys for place 1 are written before the trigger aborts the place-2 insert. The checks expect
    // none of the save to remain, including the icon and name.
    void saveThatFailsHalfwayStoresNothingAndCanBeDoneAgain()
    {
        saveCategory(1, "Work", "/icons/work.png");
        test::savePlace("Work", 1, "/usr/bin/mail", "Mail", "Letters");
        test::savePlace("Work", 2, "/usr/bin/calc", "Calc");
        // Writing the second place under the new name fails: a trigger stands in for a full disk.
        test::OtherCopy other(fixture_->storePath());
        // The trigger fires only for the NewWorkPath2 key, so the save fails partway through the
        // rename.
        QVERIFY(
            other.run("CREATE TRIGGER full BEFORE INSERT ON settings WHEN NEW.key = "
                      "'NewWorkPath2' BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        // Declares the logged failure text as expected, so the fixture does not treat it as a test
        // fault.
        test::expectSkippedStep("cannot write " + fixture_->storePath()
                            + ": disk full");
        test::MessageBoxAnswerer answerer;
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(0);
        // Label2 holds the icon path that Save writes to IconN. It is set directly here instead of
        // through the browse hook.
        editor.Label2 = "/icons/new.png";
        editor.Text1->setText("New Work");
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        QCOMPARE(answerer.texts(), QStringList{"Cannot save category!"});
        // Failures use the title "Vantor III Error". Refusals elsewhere use plain "Vantor III".
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
        QCOMPARE(storedCategory("1"), QString("Work"));
        QCOMPARE(storedCategory("Icon1"), QString("/icons/work.png"));
        QCOMPARE(storedToolbar("WorkTitle1"), QString("Mail"));
        QCOMPARE(storedToolbar("WorkTitle2"), QString("Calc"));
        QCOMPARE(storedToolbar("NewWorkTitle1"), kMissing);
        QCOMPARE(editor.Text1->text(), QString("New Work"));  // ready for another try

        // With the trigger gone, the same click must do the whole rename and show no further box,
        // so the count stays at 1.
        QVERIFY(other.run("DROP TRIGGER full"));
        QTest::mouseClick(editor.Command1, Qt::LeftButton);
        QCOMPARE(answerer.shown().size(), size_t(1));
        QCOMPARE(storedCategory("1"), QString("New Work"));
        QCOMPARE(storedCategory("Icon1"), QString("/icons/new.png"));
        QCOMPARE(storedToolbar("NewWorkTitle1"), QString("Mail"));
        QCOMPARE(storedToolbar("NewWorkDescription1"), QString("Letters"));
        QCOMPARE(storedToolbar("NewWorkTitle2"), QString("Calc"));
        QCOMPARE(storedToolbar("WorkTitle1"), kMissing);
    }

    // Another copy of the program renames the same category at the same moment.
    void saveWhileAnotherCopyRenamesTheCategory()
    {
        saveCategory(1, "Work");
        test::savePlace("Work", 1, "/usr/bin/mail", "Mail");
        test::MessageBoxAnswerer answerer;
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(0);
        editor.Text1->setText("New Work");
        platform::SettingsStore otherCopy(fixture_->storePath());
        test::expectSkippedStep("cannot write " + fixture_->storePath()
                            + ": database is locked");
        {
            platform::SettingsStore::Transaction rename(otherCopy);
            otherCopy.save(kAppName, kCategoriesSection, "1", "Job");
            otherCopy.save(kAppName, kToolbarSection, "JobPath1", "/usr/bin/mail");
            otherCopy.save(kAppName, kToolbarSection, "JobTitle1", "Mail");
            otherCopy.remove(kAppName, kToolbarSection, "WorkPath1");
            otherCopy.remove(kAppName, kToolbarSection, "WorkTitle1");
            QElapsedTimer waited;
            waited.start();
            // The click returns while the other transaction is still uncommitted.
            QTest::mouseClick(editor.Command1, Qt::LeftButton);
            // Bounds how long the save may wait for the lock before giving up.
            QVERIFY(waited.elapsed() < 10000);
            QCOMPARE(answerer.texts(), QStringList{"Cannot save category!"});
            // Nothing of this Save landed; the other copy's work is not yet there either.
            QCOMPARE(storedCategory("1"), QString("Work"));
            QCOMPARE(storedToolbar("WorkTitle1"), QString("Mail"));
            QCOMPARE(storedToolbar("NewWorkTitle1"), kMissing);
            // Committing publishes the other copy's rename of Work to Job.
            rename.commit();
        }
        // Saved again, the rename starts from the name the store holds now.
        QTest::mouseClick(editor.Command1, Qt::LeftButton);
        // The second save renames from "Job", as the store now holds it. It moves JobTitle1, not
        // the "Work" keys the editor loaded.
        QCOMPARE(storedCategory("1"), QString("New Work"));
        QCOMPARE(storedToolbar("NewWorkTitle1"), QString("Mail"));
        QCOMPARE(storedToolbar("JobTitle1"), kMissing);
    }

    // Work has Mail at place 1, Old Games has Chess; the programs of a deleted Archive stayed.
    void saveRefusesANameOfAnotherCategory_data()
    {
        // Place is the list index, and message is the expected box (empty for none). StoredName is
        // expected at key place+1, and mailStem is where Mail's keys end up.
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("mailStem");
        QTest::newRow("another category's name") << 0 << "Old Games" << kNameTaken << "Work"
                                                 << "Work";
        QTest::newRow("other spaces and letter case") << 0 << " old  GAMES" << kNameTaken << "Work"
                                                      << "Work";
        // "ÄRGER" matches the stored "ärger" only if case is folded beyond ASCII.
        QTest::newRow("unicode letter case") << 0 << "ÄRGER" << kNameTaken << "Work"
                                             << "Work";
        // Index 3 is the empty key 4. "OLDGAMES" matches "Old Games" once spaces are ignored, so
        // nothing is stored there.
        QTest::newRow("new category on a used name")
            << 3 << "OLDGAMES" << kNameTaken << kMissing << "Work";
        QTest::newRow("only spaces") << 0 << "   " << kOnlySpaces << "Work"
                                     << "Work";
        // Matching its own name in another case is not a clash. The name is saved as typed, and
        // Mail keeps the "Work" stem.
        QTest::newRow("own name in another case") << 0 << "WORK"
                                                  << ""
                                                  << "WORK"
                                                  << "Work";
        // An empty name is accepted. Work's programs move to the empty stem, so Mail is read from
        // "Title1".
        QTest::newRow("empty name frees the place") << 0 << ""
                                                    << ""
                                                    << ""
                                                    << "";
        // Archive's programs remain, but no category holds that name, so the rename is allowed.
        // Mail moves to ArchiveTitle1 beside the kept Tar at ArchiveTitle2.
        QTest::newRow("kept programs of a deleted category") << 0 << "Archive"
                                                             << ""
                                                             << "Archive"
                                                             << "Archive";
    }
    void saveRefusesANameOfAnotherCategory()
    {
        QFETCH(int, place);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, storedName);
        QFETCH(QString, mailStem);
        saveCategory(1, "Work");
        saveCategory(2, "Old Games");
        saveCategory(3, "ärger");
        test::savePlace("Work", 1, "/usr/bin/mail", "Mail");
        test::savePlace("OldGames", 1, "/usr/games/chess", "Chess");
        test::savePlace("Archive", 2, "/usr/bin/tar", "Tar");
        test::MessageBoxAnswerer answerer;
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(place);
        editor.Text1->setText(typed);
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        // An empty message column means the row expects no box at all.
        QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // On a refusal the typed text and the selection stay as they were, so the user can edit
        // and retry.
        if (!message.isEmpty()) {
            QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
            QCOMPARE(editor.Text1->text(), typed);
            QCOMPARE(editor.List1->listIndex(), place);
        }
        // List indices start at 0 and keys at 1. Index 0 is read back as key "1".
        QCOMPARE(storedCategory(QString::number(place + 1)), storedName);
        // Whatever happens to the name, Mail must sit under exactly the stem the row names.
        QCOMPARE(storedToolbar(mailStem + "Title1"), QString("Mail"));
        QCOMPARE(storedToolbar("OldGamesTitle1"), QString("Chess"));
        QCOMPARE(storedToolbar("ArchiveTitle2"), QString("Tar"));
    }

    // Another copy, whose list this editor has not seen, gives a name to another category; this
    // copy then saves the same name for Board Games.
    void saveRefusesANameAnotherCopyGaveMeanwhile_data()
    {
        // Row 1 renames Office at key 1. Row 7 creates a category in a place the editor showed as
        // empty.
        QTest::addColumn<int>("otherPlace");  // where the other copy stored "Work"
        QTest::addColumn<QString>("typed");
        QTest::newRow("other copy renamed Office") << 1 << "Work";
        QTest::newRow("other spaces and letter case") << 1 << " w ORK";
        QTest::newRow("other copy made a new category") << 7 << "Work";
    }
    void saveRefusesANameAnotherCopyGaveMeanwhile()
    {
        QFETCH(int, otherPlace);
        QFETCH(QString, typed);
        // The checks below rely on this set holding Office at key 1 and Board Games at key 3, with
        // Chess and Go.
        test::saveFiveCategories();
        test::savePlace("Office", 1, "/usr/bin/writer", "Writer");
        test::MessageBoxAnswerer answerer;
        Catagory& editor = test::openCategoryProperties();
        // Index 2 is key 3, Board Games, the category this copy tries to rename.
        editor.List1->setListIndex(2);
        editor.Text1->setText(typed);
        {
            platform::SettingsStore otherCopy(fixture_->storePath());
            platform::SettingsStore::Transaction rename(otherCopy);
            otherCopy.save(kAppName, kCategoriesSection, QString::number(otherPlace), "Work");
            if (otherPlace == 1) {
                otherCopy.save(kAppName, kToolbarSection, "WorkPath1", "/usr/bin/writer");
                otherCopy.save(kAppName, kToolbarSection, "WorkTitle1", "Writer");
                otherCopy.remove(kAppName, kToolbarSection, "OfficePath1");
                otherCopy.remove(kAppName, kToolbarSection, "OfficeTitle1");
            }
            rename.commit();
        }
        QTest::mouseClick(editor.Command1, Qt::LeftButton);

        QCOMPARE(answerer.texts(), QStringList{kNameTaken});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
        QCOMPARE(storedCategory("3"), QString("Board Games"));
        QCOMPARE(storedCategory(QString::number(otherPlace)), QString("Work"));
        QCOMPARE(storedToolbar("BoardGamesTitle1"), QString("Chess"));
        QCOMPARE(storedToolbar("BoardGamesTitle2"), QString("Go"));
        // Writer sits under whichever stem the other copy left it. Work's stem here is Office's
        // renamed one only in row 1.
        QCOMPARE(storedToolbar(otherPlace == 1 ? "WorkTitle1" : "OfficeTitle1"), QString("Writer"));
        QCOMPARE(storedToolbar("WorkTitle2"), kMissing);
        QCOMPARE(editor.Text1->text(), typed);  // kept for another try
    }

    // Rows pair the selection with the exact sequence of boxes. A selected category asks two
    // questions, while no selection only warns.
    void deleteFromTheEditor_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("selected category")
            << 1
            << QStringList{"Are you sure you want to delete this Category?",
                           "Do you want to delete all the programs in this Category?"};
        QTest::newRow("nothing selected")
            << -1 << QStringList{"You must select a Category to delete it."};
    }
    void deleteFromTheEditor()
    {
        QFETCH(int, selected);
        QFETCH(QStringList, texts);
        test::saveFiveCategories();
        // Answers are given in order: Yes to deleting the category, No to deleting its programs.
        test::MessageBoxAnswerer answerer({"Yes", "No"});
        Form2& chooser = test::openMyCategories();
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(selected);
        QTest::mouseClick(editor.Command4, Qt::LeftButton);
        // The prompts appear asynchronously, so the test waits until as many boxes as expected
        // texts have been shown.
        QVERIFY(test::waitUntil([&] { return answerer.shown().size() == size_t(texts.size()); }));
        // Form2's Timer2 has to finish before the chooser's state is checked.
        QVERIFY(test::finished(chooser.Timer2));
        QCOMPARE(answerer.texts(), texts);
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III"));
        if (selected < 0) {
            QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Warning));
            QCOMPARE(storedCategory("2"), QString("Net"));
        } else {
            QCOMPARE(chooser.Label5, QString("1"));
            QCOMPARE(storedCategory("2"), kMissing);
            // After a deletion the editor reloads through Timer1, and index 1 (key 2) becomes an
            // empty line.
            QVERIFY(test::finished(editor.Timer1));
            QCOMPARE(editor.List1->textAt(1), QString());
        }
    }

    // An empty return stands for a cancelled dialog, which must keep the icon already loaded for
    // Net.
    void browseForIcon_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("stored");
        QTest::newRow("file chosen") << "/icons/chosen.png"
                                     << "/icons/chosen.png";
        QTest::newRow("cancelled") << ""
                                   << "/icons/2.png";
    }
    void browseForIcon()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        saveCategory(1, "Office", "/icons/1.png");
        saveCategory(2, "Net", "/icons/2.png");
        Catagory& editor = test::openCategoryProperties();
        editor.List1->setListIndex(1);
        QWidget* askedBy = nullptr;
        // The lambda captures locals by reference. Init restores the real hook before those locals
        // are gone.
        Catagory::chooseIconFile = [&](QWidget* parent) {
            askedBy = parent;
            return chosen;
        };
        QTest::mouseClick(editor.Command2, Qt::LeftButton);
        // The dialog is parented to the editor, so the hook must receive the editor itself.
        QCOMPARE(askedBy, &editor);
        QCOMPARE(editor.Label2, stored);
        editor.Command1_Click();
        // The chosen or kept path reaches the store only through Save, as Icon2.
        QCOMPARE(storedCategory("Icon2"), stored);
    }

    // Runs the real dialog. browseForIcon blocks in its own modal loop, so a timer polls every 5
    // ms for the modal QFileDialog.
    void browseDialogStartsAtHomeShowingAllFiles()
    {
        Catagory& editor = test::openCategoryProperties();
        QString title, folder;
        QStringList filters;
        QTimer look;
        look.setInterval(5);
        connect(&look, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            look.stop();
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            // Rejecting the dialog ends the modal loop, and browseForIcon returns an empty string,
            // as checked below.
            dialog->reject();
        });
        look.start();
        QCOMPARE(Catagory::browseForIcon(&editor), QString());
        QCOMPARE(title, QString("Browse for Icon"));
        QCOMPARE(folder, QDir::home().absolutePath());
        QCOMPARE(filters, QStringList{"All Files (*)"});
    }

    // Rows give how the editor closes, the ReturnToMainMenu flag set beforehand, and which form
    // should then be visible. Command5 is the OK button.
    void closingTheEditorChoosesTheWayBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("returnToMainMenu");
        QTest::addColumn<bool>("mainMenuShown");
        QTest::addColumn<bool>("myCategoriesShown");
        QTest::newRow("OK to the main menu") << "ok" << true << true << false;
        QTest::newRow("OK to my categories") << "ok" << false << false << true;
        QTest::newRow("closed to the main menu") << "close" << true << true << false;
        QTest::newRow("closed to my categories") << "close" << false << false << true;
        // Unloading from code shows neither form and leaves the flag as it was.
        QTest::newRow("unloaded by code") << "code" << true << false << false;
    }
    void closingTheEditorChoosesTheWayBack()
    {
        QFETCH(QString, how);
        QFETCH(bool, returnToMainMenu);
        QFETCH(bool, mainMenuShown);
        QFETCH(bool, myCategoriesShown);
        Catagory& editor = test::openCategoryProperties();
        Module1::ReturnToMainMenu = returnToMainMenu;
        if (how == "ok") {
            QTest::mouseClick(editor.Command5, Qt::LeftButton);
        } else if (how == "close") {
            editor.close();
        } else {
            editor.unload();
        }
        QVERIFY(!Forms::isLoaded<Catagory>());
        QCOMPARE(Forms::isVisible<Form1>(), mainMenuShown);
        QCOMPARE(Forms::isVisible<Form2>(), myCategoriesShown);
        // Showing the main menu clears the flag. For example, true && !true gives false after OK
        // or close, while the code unload keeps true.
        QCOMPARE(Module1::ReturnToMainMenu, returnToMainMenu && !mainMenuShown);
    }

    void unusableStoreIsReported()
    {
        // A folder path cannot be opened as a store file, so every load and save fails.
        platform::SettingsStore::useFile(fixture_->home().path());  // a folder cannot be a store
        // Every read and write fails, each in its own statement.
        test::allowSkippedSteps("cannot open " + fixture_->home().path());
        test::MessageBoxAnswerer answerer;
        Catagory& editor = test::openCategoryProperties();
        // One failed load, one message; the next load that fails says so again.
        QVERIFY(test::waitUntil([&] { return !answerer.shown().empty(); }));
        QCOMPARE(answerer.texts(), QStringList{"Cannot load categories!"});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        // A failed load still leaves all ten places as lines, so indices keep matching keys.
        QCOMPARE(editor.List1->count(), 10);  // every line stays in its place
        // A second load that fails reports again rather than staying silent after the first box.
        editor.EmptyAndReload();
        QVERIFY(test::finished(editor.Timer1));
        QVERIFY(test::waitUntil([&] { return answerer.shown().size() == 2; }));
        // After things settle there are still exactly two load messages, so a single failed load
        // never produces two boxes.
        QVERIFY(test::settle());
        QCOMPARE(answerer.texts(), QStringList(2, "Cannot load categories!"));
        editor.List1->setListIndex(0);
        editor.Text1->setText("Office");
        // Saving against the broken store reports "Cannot save category!" in place of the load
        // message.
        editor.Command1_Click();
        QVERIFY(
            test::waitUntil([&] { return answerer.texts().contains("Cannot save category!"); }));
    }

private:
    // Owns the per-test store. Init and cleanup create and destroy it.
    std::unique_ptr<test::Fixture> fixture_;
};

// Creates the QApplication and runs each private slot in turn, with init and cleanup around each.
QTEST_MAIN(TstCategoryProperties)
#include "tst_category_properties.moc"
