/*
 * Asks for the password before a protected section opens. load reads the stored value into Label2
 * once. OK, or Enter in the box, runs Command2_Click, which checks the typed text against that
 * value. On a mismatch or a damaged store it shows an error and keeps the dialog open. Otherwise
 * it opens the section that Label3 names, hides the main menu and unloads the dialog. Label3 has
 * to hold "myprograms" or "settings" by the time OK is pressed; with any other value nothing opens
 * and the dialog stays.
 */
#include "windows/settings/password1.h"

#include "core/options.h"
#include "core/password.h"
#include "platform/control_names.h"
#include "platform/message_box.h"
#include "platform/password_box.h"
#include "platform/pictures.h"
#include "platform/settings_store.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/settings/settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Forms;

namespace {

// Every control by the name the window calls it, so that logs say where.
void nameControls(Password1& window)
{
    platform::nameControl(window.Image1, QStringLiteral("Image1"));
    platform::nameControl(window.Label1, QStringLiteral("Label1"));
    platform::nameControl(window.Text1, QStringLiteral("Text1"));
    platform::nameControl(window.Command2, QStringLiteral("Command2"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
}

}  // namespace

Password1::Password1()
    : Form(platform::FormStyle::FixedTool),
      Image1(new QLabel(this)),
      Label1(new QLabel(this)),
      Text1(platform::makePasswordBox(this, QRect(40, 48, 353, 19))),
      Command2(platform::makeCommandButton(this, QStringLiteral("OK"), QRect(192, 80, 97, 25))),
      Command1(platform::makeCommandButton(this, QStringLiteral("Cancel"), QRect(296, 80, 97, 25)))
{
    setWindowTitle(QStringLiteral("Enter Password"));
    setClientSize(403, 114);
    Image1->setGeometry(8, 8, 32, 32);
    Image1->setPixmap(platform::ownPicture(QStringLiteral(":/pictures/password.png")));
    Label1->setGeometry(40, 8, 353, 33);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(
        QStringLiteral("You must enter a password to continue with this section of Vantor III. "
                       "Please enter the password specified in settings."));
    connect(Command2, &QPushButton::clicked, this,
            guard("Command2_Click", [this] { Command2_Click(); }));
    // Enter in the box takes the same path as OK, but under its own handler name.
    connect(Text1, &QLineEdit::returnPressed, this,
            guard("Text1_KeyPress", [this] { Command2_Click(); }));
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    nameControls(*this);
    describeHandlers({
        {"Command2_Click", "check the password"},
        {"Text1_KeyPress", "check the password"},
    });
}

// The password is read once: the dialog checks against the one stored when it opened.
void Password1::load()
{
    centreOnScreen();
    Label2 = Options::Password.text();
}

void Password1::Command2_Click()
{
    // Damaged is kept apart from a plain mismatch, so that its message can name the settings file
    // that holds the password.
    const Password::Verdict verdict = Password::check(Text1->text(), Label2);
    if (verdict != Password::Verdict::Matches) {
        const QString text =
            verdict == Password::Verdict::Damaged
                ? Password::damagedMessage(platform::SettingsStore::current().path())
                : QStringLiteral("That is the incorrect password, please retry.");
        platform::MessageBox(text, platform::MsgIcon::Exclamation,
                             QStringLiteral("Vantor III Error"));
        return;
    }
    // An unknown tag leaves the dialog and the main menu as they are, and shows no message.
    if (!openTarget()) return;
    // The main menu is hidden only after the section has been shown, and the dialog is unloaded
    // last.
    Forms::get<Form1>().hide();
    unload();
}

void Password1::Command1_Click()
{
    // Cancel opens nothing and leaves the main menu on screen.
    unload();
}

bool Password1::openTarget()
{
    // The tags are compared exactly: "MyPrograms" or a tag with spaces around it opens nothing.
    if (Label3 == QLatin1String("myprograms")) {
        Forms::get<Form2>().show();
        return true;
    }
    if (Label3 == QLatin1String("settings")) {
        Forms::get<Settings>().show();
        return true;
    }
    return false;
}
