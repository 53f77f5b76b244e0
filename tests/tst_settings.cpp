/*
 * Checks the password unit and the Settings and Set Password windows inside the test process, each
 * test on a fresh fixture store. Tests save options through Options or SaveSetting, open forms
 * with Forms::get, drive them with QTest clicks and read the store back through stored() and
 * storedOptions(). test::MessageBoxAnswerer records each message box and answers it from a queue.
 * test::OtherCopy opens the same store as a second writer, either to hold its write lock or to add
 * a row while a question is open. Export and import are driven by swapping Settings' file chooser
 * for one that returns a fixed path.
 */
#include "core/module1.h"
#include "core/options.h"
#include "core/organiser_file.h"
#include "core/password.h"
#include "core/places.h"
#include "platform/deferred_task.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/sound_player.h"
#include "store_access.h"
#include "test_support.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/settings/password1.h"
#include "windows/settings/set_password.h"
#include "windows/settings/settings.h"

#include <crypt.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using platform::Forms;

// Lets Password::Verdict be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Password::Verdict)

namespace {

// stored() hands this back when an option has no value. The angle brackets keep it apart from any
// value these tests save, so comparing with it means "nothing stored".
const QString kMissing = QStringLiteral("<missing>");
// The exact text expected when loading Settings finds an unusable option.
const QString kRepair = QStringLiteral(
    "One of Vantor's registry items is corrupt. Vantor III will default your settings to correct "
    "this problem.");

QString stored(const Option& option)
{
    return option.text(kMissing);
}

// Loading happens inside Forms::get, so messages raised by the load appear before show; showing
// makes the window visible for the visibility and active-window checks.
Settings& openSettings()
{
    Settings& settings = Forms::get<Settings>();
    settings.show();
    return settings;
}

// The seven options in the order the repair writes them.
const Option* const kSevenOptions[] = {
    &Options::MyProgramsPassword, &Options::SettingsPassword,  &Options::ToolbarOnTop,
    &Options::ShowSplashScreen,   &Options::ShowFunctionPanel, &Options::Sound,
    &Options::StartMyPrograms,
};

// A yescrypt hash of `secret` at the given cost (hash() always writes the default one).
QString withCost(unsigned long cost, const char* secret)
{
    // The "$y$" prefix selects yescrypt; the setting buffer holds prefix, cost and salt for
    // crypt_r.
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    crypt_gensalt_rn("$y$", cost, nullptr, 0, setting, sizeof setting);
    // crypt_data must start zeroed before its first use. crypt_r returns a pointer into it, so the
    // QString is built before scratch goes out of scope.
    crypt_data scratch{};
    return QString::fromLatin1(crypt_r(secret, setting, &scratch));
}

// The hash with another cost field in place of its own.
QString withCostField(const QString& hash, const char* field)
{
    // A yescrypt hash reads "$y$", cost, "$", salt, "$", hash, and indexOf('$', 3) finds the "$"
    // after the cost field. For "$y$C$S$H" and field "jHT" the result is "$y$jHT$S$H", with salt
    // and hash untouched.
    return QStringLiteral("$y$") + QLatin1String(field) + hash.mid(hash.indexOf('$', 3));
}

// An organiser file that puts "Checkers" and "Ludo" into places 1 and 4 of Board Games, where
// the five test categories hold "Chess" in place 1.
const QByteArray kOverChess = R"({"format": "vantor3-organiser", "version": 1, "categories": [
    {"number": 3, "name": "Board Games", "icon": "/icons/3.png", "places": [
        {"number": 1, "title": "Checkers", "path": "/usr/games/checkers"},
        {"number": 4, "title": "Ludo", "path": "/usr/games/ludo"}]}],
    "options": {"Sound": "5"}})";

// Runs the Settings window's Export/Import... menu item on a file the chooser hands over.
void chooseOrganiserItem(Settings& settings, const QString& item, const QString& path)
{
    // "Export..." selects the export chooser, and any other text selects the import one. The fake
    // chooser ignores its parent and returns path; an empty path stands for a cancelled dialog.
    Settings::FileChooser& chooser =
        item == "Export..." ? Settings::chooseExportFile : Settings::chooseImportFile;
    const Settings::FileChooser original = chooser;
    chooser = [path](QWidget*) { return path; };
    // The item is named before the click, since the click on CommandOrganiser opens the menu it is
    // picked from.
    test::choosePopupItem(item);
    QTest::mouseClick(settings.CommandOrganiser, Qt::LeftButton);
    // Put back after the click so later tests get the real chooser; no check in between can return
    // early and skip this.
    chooser = original;
}

// Values come in kSevenOptions order, with missing ones as kMissing. Expected lists therefore read
// MyProgramsPassword, SettingsPassword, ToolbarOnTop, ShowSplashScreen, ShowFunctionPanel, Sound,
// StartMyPrograms.
QStringList storedOptions()
{
    QStringList values;
    for (const Option* option : kSevenOptions) values << stored(*option);
    return values;
}

}  // namespace

// Each test gets an empty store from init, and forms are created by Forms::get as a test needs
// them.
class TstSettings : public QObject {
    Q_OBJECT
private slots:
    // ClickSoundIndex is a global that outlives a test. Setting it to -1 makes it visible when
    // loading the main menu sets it; okStoresEveryOptionAndTheMenuTakesTheSound sees 0 from a
    // fresh store.
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        Options::FirstTime.save(QStringLiteral("False"));
        Module1::ClickSoundIndex = -1;
    }
    void cleanup() { fixture_.reset(); }

    // --- The password unit -------------------------------------------------------------------

    void passwordMatches_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Password::Verdict>("verdict");
        const auto matches = Password::Verdict::Matches;
        const auto differs = Password::Verdict::Differs;
        const auto damaged = Password::Verdict::Damaged;
        // Rows cover four stored forms: a hash from hash(), a cheaper yescrypt hash made
        // elsewhere, text stored as typed, and damaged hashes. Typed text must match whole. Text
        // after a NUL counts, so "abc", NUL, "def" does not open the hash of "abc", and typing the
        // stored hash itself never opens it.
        const QString hashed = Password::hash(QStringLiteral("Tür zu 9"));
        QTest::newRow("hash, right") << hashed << "Tür zu 9" << matches;
        QTest::newRow("hash, wrong") << hashed << "Tür zu" << differs;
        QTest::newRow("hash, other case") << hashed << "tür zu 9" << differs;
        QTest::newRow("hash, typed the hash") << hashed << hashed << differs;
        QTest::newRow("hash, more after a NUL")
            << hashed << QString("Tür zu 9") + QChar(0) + "def" << differs;
        QTest::newRow("hash, typed far too long") << hashed << QString(600, 'a') << differs;
        const QString shortHash = Password::hash(QStringLiteral("abc"));
        QTest::newRow("NUL cuts nothing")
            << shortHash << QString("abc") + QChar(0) + "def" << differs;
        QTest::newRow("lower cost written elsewhere")
            << withCost(3, "Tür zu 9") << "Tür zu 9" << matches;
        QTest::newRow("written by hand, right") << "secret"
                                                << "secret" << matches;
        QTest::newRow("written by hand, other case") << "secret"
                                                     << "Secret" << differs;
        QTest::newRow("written by hand, longer") << "secret"
                                                 << "secrets" << differs;
        // The "^^" marker and the empty text are compared as plain stored text: each opens with
        // that same text typed and not with anything else tried here.
        QTest::newRow("no password: the marker") << "^^"
                                                 << "^^" << matches;
        QTest::newRow("no password: nothing typed") << "^^"
                                                    << "" << differs;
        QTest::newRow("empty stored, nothing typed") << ""
                                                     << "" << matches;
        // A damaged hash opens nothing, not even its own text, and costs no time to find so.
        QTest::newRow("broken hash") << "$y$broken"
                                     << "$y$broken" << damaged;
        QTest::newRow("dear cost field, gigabytes to check")
            << withCostField(hashed, "jHT") << "Tür zu 9" << damaged;
        // A lower cost still verifies (cost 3 above), while a cost field above what the program
        // writes counts as Damaged even with the right password typed.
        QTest::newRow("cost field above what the program writes")
            << withCostField(hashed, "jAT") << "Tür zu 9" << damaged;
        // left() up to the last "$" keeps "$y$", cost and salt but drops the hash; chopped(5) cuts
        // five characters off the hash.
        QTest::newRow("salt without its hash")
            << hashed.left(hashed.lastIndexOf('$')) << "Tür zu 9" << damaged;
        QTest::newRow("hash cut short") << hashed.chopped(5) << "Tür zu 9" << damaged;
    }
    void passwordMatches()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(Password::Verdict, verdict);
        QCOMPARE(Password::check(typed, stored), verdict);
        // matches() is true exactly when check() says Matches; Damaged gives false, just as
        // Differs does.
        QCOMPARE(Password::matches(typed, stored), verdict == Password::Verdict::Matches);
    }

    // Two hashes of the same text differ because each has its own salt. Neither holds the text,
    // and each still verifies.
    void hashesAreSaltedYescrypt()
    {
        const QString first = Password::hash(QStringLiteral("same"));
        const QString second = Password::hash(QStringLiteral("same"));
        QVERIFY(first.startsWith("$y$"));
        QVERIFY(first != second);
        QVERIFY(!first.contains("same"));
        QVERIFY(Password::matches(QStringLiteral("same"), second));
    }

    // --- Set Password --------------------------------------------------------------------------

    void setPassword_data()
    {
        QTest::addColumn<QString>("before");  // empty: none stored
        QTest::addColumn<QString>("oldTyped");
        QTest::addColumn<QString>("newTyped");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("nowStored");  // the password that verifies afterwards
        // An empty message means success. In the two refused rows with nothing stored before,
        // nowStored is empty and the store must stay without a password.
        QTest::newRow("no old password") << ""
                                         << ""
                                         << "abc"
                                         << "abc"
                                         << ""
                                         << "abc";
        QTest::newRow("right old password") << "old"
                                            << "old"
                                            << "new"
                                            << "new"
                                            << ""
                                            << "new";
        QTest::newRow("wrong old password") << "old"
                                            << "Old"
                                            << "new"
                                            << "new"
                                            << "Your old password was incorrect!"
                                            << "old";
        QTest::newRow("retype differs") << ""
                                        << ""
                                        << "abc"
                                        << "abd"
                                        << "Your passwords do not match, please retype them."
                                        << "";
        // An empty new password is accepted, and the store then holds a hash that empty text
        // verifies.
        QTest::newRow("empty new password") << ""
                                            << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "";
        const QString tooLong = QStringLiteral(
            "Your new password is too long. A password may be at most 511 characters long; "
            "accented letters and characters of other scripts count as two to four each.");
        const QString withNul = QStringLiteral(
            "Your new password contains a null character, which a password cannot hold. Please "
            "type it again without it.");
        // The limit counts UTF-8 bytes, not characters. 511 "a" make 511 bytes and pass, while 512
        // fail; "é" takes two bytes, so 255 of them make 510 bytes and pass while 256 make 512 and
        // fail.
        const QString longest(511, 'a');
        QTest::newRow("511 characters are taken whole")
            << ""
            << "" << longest << longest << "" << longest;
        QTest::newRow("512 characters are refused")
            << "old"
            << "old" << longest + "b" << longest + "b" << tooLong << "old";
        QTest::newRow("255 accented letters are taken")
            << ""
            << "" << QString(255, u'é') << QString(255, u'é') << "" << QString(255, u'é');
        QTest::newRow("256 accented letters are refused")
            << ""
            << "" << QString(256, u'é') << QString(256, u'é') << tooLong << "";
        // A NUL inside the new password is refused with its own message, and the old password
        // stays.
        const QString cut = QString("abc") + QChar(0) + "def";
        QTest::newRow("a NUL is refused") << "old"
                                          << "old" << cut << cut << withNul << "old";
    }
    void setPassword()
    {
        QFETCH(QString, before);
        QFETCH(QString, oldTyped);
        QFETCH(QString, newTyped);
        QFETCH(QString, retyped);
        QFETCH(QString, message);
        QFETCH(QString, nowStored);
        // before is stored as a hash; an empty before leaves no password at all.
        if (!before.isEmpty()) Options::Password.save(Password::hash(before));
        Settings& settings = openSettings();
        QTest::mouseClick(settings.Command6, Qt::LeftButton);
        SetPassword& dialog = Forms::get<SetPassword>();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Text3->isEnabled(), !before.isEmpty());

        // Text3 takes the old password, Text2 the new one and Text1 the retyped one; Command2 is
        // OK.
        test::MessageBoxAnswerer answerer;
        dialog.Text3->setText(oldTyped);
        dialog.Text2->setText(newTyped);
        dialog.Text1->setText(retyped);
        // The new-password field echoes one "*" per UTF-16 unit typed.
        QCOMPARE(dialog.Text2->displayText(), QString(newTyped.size(), '*'));
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);

        // After a refusal the single message box carries the error title and the dialog stays
        // loaded with its text. After success the dialog is unloaded and Settings becomes active
        // with Check1 and Check2 enabled, since a password now exists.
        const bool succeeded = message.isEmpty();
        QCOMPARE(answerer.texts(), succeeded ? QStringList{} : QStringList{message});
        if (!succeeded) QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(Forms::isLoaded<SetPassword>(), !succeeded);
        const QString now = stored(Options::Password);
        // With nothing stored before and a refusal, the store must still have no password.
        // Otherwise it holds a yescrypt hash: of the new password on success, and of the old one
        // after a refusal.
        if (!succeeded && before.isEmpty()) {
            QCOMPARE(now, kMissing);
        } else {
            QVERIFY(now.startsWith("$y$"));
            QVERIFY(Password::matches(nowStored, now));
        }
        if (succeeded) {
            QVERIFY(Forms::active() == &settings);
            QVERIFY(settings.Check1->isEnabled() && settings.Check2->isEnabled());
        } else {
            QCOMPARE(dialog.Text2->text(), newTyped);  // the dialog keeps its contents
        }
    }

    // A write the store refuses (another copy holds its write lock) is told in words with the
    // store's reason; the handler's name is only in the log.
    void refusedWriteIsToldInWords_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("words");
        QTest::newRow("Settings' OK") << "Settings"
                                      << "Command5_Click"
                                      << "Vantor II Settings could not save the settings.";
        QTest::newRow("Set Password's OK") << "SetPassword"
                                           << "Command2_Click"
                                           << "Set Password could not save the new password.";
    }
    void refusedWriteIsToldInWords()
    {
        QFETCH(QString, window);
        QFETCH(QString, handler);
        QFETCH(QString, words);
        Settings& settings = openSettings();
        QPushButton* ok = settings.Command5;
        // For Set Password the dialog is opened from Settings and given a matching new password,
        // so only the lock can make its OK fail.
        if (window == "SetPassword") {
            QTest::mouseClick(settings.Command6, Qt::LeftButton);
            SetPassword& dialog = Forms::get<SetPassword>();
            dialog.Text2->setText("new");
            dialog.Text1->setText("new");
            ok = dialog.Command2;
        }
        // OtherCopy opens the same SQLite store. BEGIN IMMEDIATE takes its write lock and keeps it
        // while other lives, so the click's write is refused with "database is locked".
        test::OtherCopy other(fixture_->storePath());
        QVERIFY(other.run("BEGIN IMMEDIATE"));
        const QString reason = "cannot write " + fixture_->storePath() + ": database is locked";
        // Registered before the click that logs the warning.
        test::expectWarning(window + "." + handler + " failed: " + reason);
        test::MessageBoxAnswerer answerer;

        QTest::mouseClick(ok, Qt::LeftButton);

        QCOMPARE(answerer.texts(), QStringList{words + "\n\nC" + reason.mid(1) + "."});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        // The refused window stays open.
        QVERIFY(Forms::isVisible<Settings>() || Forms::isVisible<SetPassword>());
    }

    // A password saved as plain text, not a hash, still enables the old-password field. Typed as
    // stored, it lets Set Password replace it with a hash of the new one; the dialog is driven
    // without being shown.
    void handWrittenPasswordCanBeReplaced()
    {
        Options::Password.save(QStringLiteral("plain"));
        SetPassword& dialog = Forms::get<SetPassword>();
        QVERIFY(dialog.Text3->isEnabled());
        dialog.Text3->setText(QStringLiteral("plain"));
        dialog.Text2->setText(QStringLiteral("next"));
        dialog.Text1->setText(QStringLiteral("next"));
        QTest::mouseClick(dialog.Command2, Qt::LeftButton);
        QVERIFY(!Forms::isLoaded<SetPassword>());
        QVERIFY(Password::matches(QStringLiteral("next"), stored(Options::Password)));
    }

    // A damaged stored password keeps every gate closed, says so and how to reset it, and stays
    // as it is.
    void damagedStoredPasswordKeepsTheGateClosed_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("damage");
        const QString hashed = Password::hash(QStringLiteral("pw"));
        // addRow puts the dialog name into the row name, giving three kinds of damage for each of
        // the two dialogs.
        for (const char* dialog : {"Enter Password", "Set Password"}) {
            QTest::addRow("%s, dear cost field", dialog) << dialog << withCostField(hashed, "jHT");
            QTest::addRow("%s, broken form", dialog) << dialog << "$y$broken";
            QTest::addRow("%s, salt alone", dialog)
                << dialog << hashed.left(hashed.lastIndexOf('$'));
        }
    }
    void damagedStoredPasswordKeepsTheGateClosed()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, damage);
        Options::Password.save(damage);
        Options::MyProgramsPassword.save(QStringLiteral("1"));
        test::MessageBoxAnswerer answerer;
        // In Enter Password, typing the damaged text itself leaves the gate shown and Form2 not
        // loaded. In Set Password, "pw", which the hash verified before it was damaged, is refused
        // and the dialog stays.
        if (dialog == "Enter Password") {
            Password1& gate = Forms::get<Password1>();
            gate.Label3 = QStringLiteral("myprograms");
            gate.show();
            gate.Text1->setText(damage);  // the damaged text itself opens nothing
            QTest::mouseClick(gate.Command2, Qt::LeftButton);
            QVERIFY(gate.isVisible());
            QVERIFY(!Forms::isLoaded<Form2>());
        } else {
            SetPassword& set = Forms::get<SetPassword>();
            set.show();
            QVERIFY(set.Text3->isEnabled());
            set.Text3->setText(QStringLiteral("pw"));
            set.Text2->setText(QStringLiteral("new"));
            set.Text1->setText(QStringLiteral("new"));
            QTest::mouseClick(set.Command2, Qt::LeftButton);
            QVERIFY(set.isVisible());
        }
        // Either way exactly one box appears, with damagedMessage for this store's path, and it
        // names Remove Password as the way out. The damaged value stays in the store unchanged.
        QCOMPARE(answerer.texts(), QStringList{Password::damagedMessage(fixture_->storePath())});
        QVERIFY(answerer.texts()[0].contains("Remove Password"));
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QCOMPARE(stored(Options::Password), damage);
    }

    // --- Settings ------------------------------------------------------------------------------

    void removePassword_data()
    {
        // Every row first asks the question. In "there is none" the second message follows Yes,
        // and the check boxes stay disabled because there was no password.
        QTest::addColumn<bool>("passwordStored");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("checksEnabled");
        QTest::addColumn<bool>("passwordLeft");
        const QString question = "Do you really want to delete your password?";
        const QString none = "You can't delete a password if you don't already have one!";
        QTest::newRow("there is one") << true << "Yes" << QStringList{question} << true << false;
        QTest::newRow("there is none")
            << false << "Yes" << QStringList{question, none} << false << false;
        QTest::newRow("answered no") << true << "No" << QStringList{question} << true << true;
    }
    void removePassword()
    {
        QFETCH(bool, passwordStored);
        QFETCH(QString, answer);
        QFETCH(QStringList, messages);
        QFETCH(bool, checksEnabled);
        QFETCH(bool, passwordLeft);
        Options::MyProgramsPassword.save(QStringLiteral("1"));
        if (passwordStored) Options::Password.save(Password::hash(QStringLiteral("pw")));
        // Check1 is enabled only while a password exists, but its tick follows the stored
        // MyProgramsPassword flag even while disabled.
        Settings& settings = openSettings();
        QCOMPARE(settings.Check1->isEnabled(), passwordStored);
        QVERIFY(settings.Check1->isChecked());

        test::MessageBoxAnswerer answerer({answer});
        QTest::mouseClick(settings.Command2, Qt::LeftButton);

        // Command2 is Remove Password. A removal deletes only the password: Check1 and Check2 stay
        // enabled and ticked, and MyProgramsPassword keeps "1" in the store.
        QCOMPARE(answerer.texts(), messages);
        QCOMPARE(answerer.shown()[0].title, QString("Really Delete Password?"));
        QCOMPARE(answerer.shown()[0].icon, int(QMessageBox::Question));
        QCOMPARE(settings.Check1->isEnabled(), checksEnabled);
        QCOMPARE(settings.Check2->isEnabled(), checksEnabled);
        QCOMPARE(stored(Options::Password) != kMissing, passwordLeft);
        QVERIFY(settings.Check1->isChecked());
        QCOMPARE(stored(Options::MyProgramsPassword), QString("1"));
    }

    // sound is the stored index, empty for none; listIndex is the selected row, where -1 means
    // sounds off and an empty size label. toolbarOnTop "1" shows Checked and "2" PartiallyChecked,
    // so the stored numbers are not Qt::CheckState values. Nothing stored shows Checked and sound
    // 0.
    void loadShowsTheStoredOptions_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("toolbarOnTop");
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QString>("fileSize");
        QTest::addColumn<int>("onTopState");
        QTest::newRow("nothing stored") << ""
                                        << "" << 0 << "12.3 KB" << int(Qt::Checked);
        QTest::newRow("sound 8, bar not on top") << "8"
                                                 << "0" << 8 << "14.5 KB" << int(Qt::Unchecked);
        QTest::newRow("sounds off") << "-1"
                                    << "1" << -1 << "" << int(Qt::Checked);
        QTest::newRow("a grey check box") << "0"
                                          << "2" << 0 << "12.3 KB" << int(Qt::PartiallyChecked);
    }
    void loadShowsTheStoredOptions()
    {
        QFETCH(QString, sound);
        QFETCH(QString, toolbarOnTop);
        QFETCH(int, listIndex);
        QFETCH(QString, fileSize);
        QFETCH(int, onTopState);
        if (!sound.isEmpty()) Options::Sound.save(sound);
        if (!toolbarOnTop.isEmpty()) Options::ToolbarOnTop.save(toolbarOnTop);
        test::MessageBoxAnswerer answerer;
        Settings& settings = openSettings();
        // Valid or missing values load without any message box.
        QVERIFY(answerer.texts().isEmpty());
        QCOMPARE(settings.windowTitle(), QString("Vantor II Settings"));
        QCOMPARE(settings.List1->count(), 9);
        QCOMPARE(settings.List1->textAt(5), QString("The 60's Click"));
        QCOMPARE(settings.List1->listIndex(), listIndex);
        QCOMPARE(settings.lblFileSize->text(), fileSize);
        const bool soundsOn = listIndex >= 0;
        QCOMPARE(settings.Option1->isChecked(), soundsOn);
        QCOMPARE(settings.Option2->isChecked(), !soundsOn);
        QCOMPARE(settings.List1->isEnabled(), soundsOn);
        QCOMPARE(settings.Command1->isEnabled(), soundsOn);
        QCOMPARE(settings.Label0->isEnabled(), soundsOn);
        QCOMPARE(int(settings.Check4->checkState()), onTopState);
        QVERIFY(settings.Check3->isChecked() && settings.Check5->isChecked());
        QVERIFY(!settings.Check6->isChecked());
        QVERIFY(!settings.Check1->isEnabled() && !settings.Check2->isEnabled());
        // After settling the window is still up: unlike after a repair, nothing closes it.
        QVERIFY(test::settle());
        QVERIFY(Forms::isVisible<Settings>());
    }

    // Each row writes one value the window cannot use. Sound 12 lies past the nine-entry list (0
    // to 8), and the check box options refuse "5", "-1" and words; logged is the expected
    // skipped-step text.
    void unusableOptionIsRepaired_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("logged");
        QTest::newRow("sound 12") << "Sound"
                                  << "12"
                                  << "list index out of range";
        QTest::newRow("bar on top 5") << "ToolbarOnTop"
                                      << "5"
                                      << "\"ToolbarOnTop\" is no check box value";
        QTest::newRow("splash a word") << "ShowSplashScreen"
                                       << "yes"
                                       << "\"ShowSplashScreen\" is no check box value";
        QTest::newRow("start flag negative") << "StartMyPrograms"
                                             << "-1"
                                             << "\"StartMyPrograms\" is no check box value";
        QTest::newRow("protection flag a word")
            << "MyProgramsPassword"
            << "on"
            << "the main menu's flag \"on\" is no check box value";
    }
    void unusableOptionIsRepaired()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, logged);
        // Set up before the load, which logs the reason.
        test::expectSkippedStep("" + logged);
        // Password "kept" and StartMyPrograms "1" show what the repair touches: all seven options
        // go back to their defaults, StartMyPrograms included, while the password stays.
        Options::Password.save(QStringLiteral("kept"));
        Options::StartMyPrograms.save(QStringLiteral("1"));
        // Writes the raw text into the store's settings section under the row's key.
        SaveSetting(kAppName, kSettingsSection, key, value);
        // The main menu is loaded first, so it exists to come back when Settings closes itself.
        Form1& menu = Forms::get<Form1>();
        test::MessageBoxAnswerer answerer;
        // The repair happens while the form loads, before any show: the message has already
        // appeared and CloseAfterRepair is set.
        Settings& settings = Forms::get<Settings>();
        QCOMPARE(answerer.texts(), QStringList{kRepair});
        QCOMPARE(answerer.shown()[0].title, QString("Vantor III Error"));
        QVERIFY(settings.CloseAfterRepair);
        QCOMPARE(storedOptions(), (QStringList{"0", "0", "1", "1", "1", "0", "0"}));
        QCOMPARE(stored(Options::Password), QString("kept"));

        // Opened as the main menu opens it: shown, then the menu hidden.
        settings.show();
        // Once shown, Settings unloads itself without a click, and the main menu is visible again.
        menu.hide();
        QVERIFY(test::waitUntil([] { return !Forms::isLoaded<Settings>(); }));
        QVERIFY(menu.isVisible());
    }

    // Traced: ticking Check1 stores MyProgramsPassword "1", clearing Check3 stores
    // ShowSplashScreen "0", clearing Check4 stores ToolbarOnTop "0", and ticking Check6 stores
    // StartMyPrograms "1". List index 7 stores Sound "7", and SettingsPassword and
    // ShowFunctionPanel keep "0" and "1".
    void okStoresEveryOptionAndTheMenuTakesTheSound()
    {
        Form1& menu = Forms::get<Form1>();
        QCOMPARE(int(Module1::ClickSoundIndex), 0);
        // A stored password enables Check1 so it can be ticked.
        Options::Password.save(Password::hash(QStringLiteral("pw")));
        Settings& settings = openSettings();
        menu.hide();
        settings.Check1->setChecked(true);
        settings.Check3->setChecked(false);
        settings.Check4->setChecked(false);
        settings.Check6->setChecked(true);
        // Picking index 7 shows that sound's size and previews it at once.
        settings.List1->setListIndex(7);
        QCOMPARE(settings.lblFileSize->text(), QString("2.99 KB"));
        QCOMPARE(platform::SoundPlayer::lastHandedOver(), QString(":/sounds/9.wav"));

        QTest::mouseClick(settings.Command5, Qt::LeftButton);

        QCOMPARE(storedOptions(), (QStringList{"1", "0", "0", "0", "1", "7", "1"}));
        QVERIFY(!Forms::isLoaded<Settings>());
        QVERIFY(menu.isVisible());
        // The test waits for the menu's Timer1 to stop before reading ClickSoundIndex and Label4,
        // so the new values are expected only after that timer has run.
        QVERIFY(test::waitUntil([&] { return !menu.Timer1->armed(); }));
        QCOMPARE(int(Module1::ClickSoundIndex), 7);
        QCOMPARE(menu.Label4, QString("1"));
    }

    // What the window shows of a fresh store is what every other reader takes for missing options.
    void okOnAFreshStoreStoresTheDefaults()
    {
        Form1& menu = Forms::get<Form1>();
        Settings& settings = openSettings();
        menu.hide();

        QTest::mouseClick(settings.Command5, Qt::LeftButton);

        // These defaults are the same ones the repair writes.
        QCOMPARE(storedOptions(), (QStringList{"0", "0", "1", "1", "1", "0", "0"}));
    }

    void soundsOnWithoutAPickStoresNone()
    {
        Form1& menu = Forms::get<Form1>();
        Settings& settings = openSettings();
        const int sounds = platform::SoundPlayer::handedOver();
        // Option2 turns sounds off and clears the pick, and Option1 turns them back on without
        // choosing one. Play then hands nothing to the player, and OK stores "-1", as for sounds
        // off.
        QTest::mouseClick(settings.Option2, Qt::LeftButton);
        QCOMPARE(settings.List1->listIndex(), -1);
        QVERIFY(settings.lblFileSize->text().isEmpty());
        QTest::mouseClick(settings.Option1, Qt::LeftButton);
        QVERIFY(settings.List1->isEnabled());
        QCOMPARE(settings.List1->listIndex(), -1);
        QTest::mouseClick(settings.Command1, Qt::LeftButton);  // Play with nothing picked
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds);
        QTest::mouseClick(settings.Command5, Qt::LeftButton);
        QCOMPARE(stored(Options::Sound), QString("-1"));
        QVERIFY(test::waitUntil([&] { return !menu.Timer1->armed(); }));
        QCOMPARE(int(Module1::ClickSoundIndex), -1);
    }

    void suppressedPreviewNeverOutlivesTheLoad_data()
    {
        QTest::addColumn<QString>("sound");
        QTest::newRow("a stored sound uses it up") << "3";
        QTest::newRow("sounds off leave it to the load") << "-1";
    }
    void suppressedPreviewNeverOutlivesTheLoad()
    {
        QFETCH(QString, sound);
        Options::Sound.save(sound);
        Forms::get<Form1>();
        // The flag is set before the load. Opening Settings must clear it in both rows and play
        // nothing while loading; the next pick then previews once.
        Module1::SuppressNextSoundPreview = true;
        const int sounds = platform::SoundPlayer::handedOver();
        Settings& settings = openSettings();
        QVERIFY(!Module1::SuppressNextSoundPreview);
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds);
        QTest::mouseClick(settings.Option1, Qt::LeftButton);
        settings.List1->setListIndex(2);
        // Picking index 2 previews exactly one sound and shows its size.
        QCOMPARE(platform::SoundPlayer::handedOver(), sounds + 1);
        QCOMPARE(settings.lblFileSize->text(), QString("6.99 KB"));
    }

    void cancelKeepsTheOptionsAndShowsTheMenu()
    {
        Form1& menu = Forms::get<Form1>();
        Settings& settings = openSettings();
        menu.hide();
        // Check6 is ticked, but Cancel (Command4) stores nothing: StartMyPrograms stays missing
        // and the menu's Timer1 is not armed, unlike after OK.
        settings.Check6->setChecked(true);
        QTest::mouseClick(settings.Command4, Qt::LeftButton);
        QVERIFY(!Forms::isLoaded<Settings>());
        QVERIFY(menu.isVisible());
        QVERIFY(!menu.Timer1->armed());
        QCOMPARE(stored(Options::StartMyPrograms), kMissing);
    }

    // --- Export and import ---------------------------------------------------------------

    void exportWritesTheStoredOrganiser_data()
    {
        // An empty target makes the path the home folder itself with a trailing slash, which
        // export refuses as a folder and logs as a skipped step; HOME in the message stands for
        // the home path.
        QTest::addColumn<QString>("target");  // below the fixture's folder
        QTest::addColumn<QString>("said");
        QTest::newRow("a new file") << "organiser.json"
                                    << "Your categories, their places and your options are in "
                                       "HOME/organiser.json. The password stays on this computer.";
        QTest::newRow("a folder") << ""
                                  << "Nothing was exported to HOME/: it is a folder.";
    }
    void exportWritesTheStoredOrganiser()
    {
        QFETCH(QString, target);
        QFETCH(QString, said);
        test::saveFiveCategories();
        const QString home = fixture_->home().path();
        const QString path = home + "/" + target;
        if (target.isEmpty()) test::expectSkippedStep("organiser not exported to " + path);
        Settings& settings = openSettings();
        test::MessageBoxAnswerer answerer;

        chooseOrganiserItem(settings, "Export...", path);

        // The last box has the plain title rather than the error one, for success and refusal
        // alike. A written file must equal exportOrganiser() byte for byte, and Settings stays
        // open.
        QCOMPARE(answerer.texts(), QStringList{QString(said).replace("HOME", home)});
        QCOMPARE(answerer.shown().back().title, QString("Vantor III"));
        if (!target.isEmpty()) {
            QFile written(path);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), exportOrganiser());
        }
        QVERIFY(Forms::isVisible<Settings>());
    }

    // The import asks before it replaces a program; what another copy changes while it asks is
    // not replaced unasked.
    void importAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("file");  // "over chess", "damaged", "" (dialog cancelled)
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("otherCopyWritesPlace4");  // while the first question is open
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("place1");
        QTest::addColumn<QString>("place4");
        QTest::addColumn<bool>("closed");

        // FILE stands for the file's path and is filled in at the check.
        const QString ask =
            "Importing FILE would replace what this computer holds in %1.\n\nDo "
            "you want to replace them?";
        // The file brings category 3, places 1 and 4 and the Sound option. Category 3 exists
        // already and is skipped, and place 4 is empty and taken without asking. Place 1 holds
        // "Chess", so only that one is asked about, which gives 0 categories, 2 places and 1
        // option.
        QTest::newRow("Yes replaces, the window closes")
            << "over chess" << QStringList{"Yes"} << false
            << QStringList{ask.arg("place 1 of \"Board Games\""),
                           "From FILE:\nImported 0 categories, 2 places and 1 option.\nReplaced: "
                           "place 1 of \"Board Games\".\nSkipped, as this computer already holds "
                           "them: category 3 (\"Board Games\")."}
            << "Checkers"
            << "Ludo" << true;
        QTest::newRow("No writes nothing")
            << "over chess" << QStringList{"No"} << false
            << QStringList{ask.arg("place 1 of \"Board Games\""), "Nothing was imported from FILE."}
            << "Chess" << kMissing << false;
        // Here the other copy writes "Snake" into place 4 while the first question is open. The
        // import checks again and asks about places 1 and 4; after No it writes nothing, so
        // "Snake" stays.
        QTest::newRow("another copy filled place 4 meanwhile: asked again")
            << "over chess" << QStringList{"Yes", "No"} << true
            << QStringList{ask.arg("place 1 of \"Board Games\""),
                           ask.arg("places 1 and 4 of \"Board Games\""),
                           "Nothing was imported from FILE."}
            << "Chess"
            << "Snake" << false;
        QTest::newRow("a damaged file is refused")
            << "damaged" << QStringList{} << false
            << QStringList{"Nothing was imported from FILE: it is damaged: unterminated string at "
                           "character 4."}
            << "Chess" << kMissing << false;
        QTest::newRow("a cancelled dialog does nothing")
            << "" << QStringList{} << false << QStringList{} << "Chess" << kMissing << false;
    }
    void importAsksBeforeReplacing()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, answers);
        QFETCH(bool, otherCopyWritesPlace4);
        QFETCH(QStringList, said);
        QFETCH(QString, place1);
        QFETCH(QString, place4);
        QFETCH(bool, closed);
        test::saveFiveCategories();
        const QString path = fixture_->home().path() + "/organiser.json";
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The damaged file is the three characters {"a, cut off inside a string.
        out.write(file == "damaged" ? QByteArray("{\"a") : kOverChess);
        out.close();
        Form1& menu = Forms::get<Form1>();
        // Form2 is loaded so the test can see a successful import unload it.
        Forms::get<Form2>();
        Settings& settings = openSettings();
        menu.hide();
        test::MessageBoxAnswerer answerer(answers);
        // The other copy opens the store before the questions start, so its write comes from a
        // second connection.
        test::OtherCopy otherCopy(fixture_->storePath());
        bool asked = false;
        bool otherCopyWrote = false;
        // Called before each answer. Only on the first call, and only in the row that asks for it,
        // the other copy inserts place 4 straight into the settings table.
        answerer.answerWhen([&] {
            if (otherCopyWritesPlace4 && !asked) {
                otherCopyWrote = otherCopy.run(
                    "INSERT INTO settings VALUES ('Vantor III', 'Toolbar', "
                    "'BoardGamesTitle4', 'Snake', 'toolbar', 'boardgamestitle4')");
            }
            asked = true;
            return true;
        });

        // An empty file column hands over an empty path, as a cancelled dialog would.
        chooseOrganiserItem(settings, "Import...", file.isEmpty() ? QString() : path);

        // Confirms the other copy's insert happened in that row and in no other.
        QCOMPARE(otherCopyWrote, otherCopyWritesPlace4);
        QCOMPARE(answerer.texts(), said.replaceInStrings("FILE", path));
        // place1 and place4 are read straight from the store's Toolbar section.
        QCOMPARE(test::storedToolbar("BoardGamesTitle1"), place1);
        QCOMPARE(test::storedToolbar("BoardGamesTitle4"), place4);
        QCOMPARE(!Forms::isLoaded<Settings>(), closed);
        // Only the Yes row closes Settings; the other rows end here.
        if (!closed) return;
        // The main menu takes the imported sound, and My Categories reads the names afresh.
        QVERIFY(menu.isVisible());
        QVERIFY(test::waitUntil([&] { return !menu.Timer1->armed(); }));
        // The 5 comes from the Sound option in kOverChess.
        QCOMPARE(int(Module1::ClickSoundIndex), 5);
        QVERIFY(!Forms::isLoaded<Form2>());
    }

private:
    // Replaced in init for every row, so no test sees another's store.
    std::unique_ptr<test::Fixture> fixture_;
};

// QTEST_MAIN builds the application object and runs each private slot, with init and cleanup
// around every row.
QTEST_MAIN(TstSettings)
#include "tst_settings.moc"
