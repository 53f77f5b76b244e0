/*
 * Changes the stored password once the old one has been checked. load disables and greys the
 * old-password box when the stored password matches the empty one. Command2_Click checks, in
 * order, the old password, whether the two new entries agree, and whether the new one can be
 * hashed whole. It stops at the first failure with a message and leaves the dialog open. Only when
 * every check passes is the hash saved, the dialog unloaded and Settings shown.
 */
#include "windows/settings/set_password.h"

#include "core/options.h"
#include "core/password.h"
#include "platform/control_names.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/password_box.h"
#include "platform/settings_store.h"
#include "windows/settings/settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using platform::Forms;

namespace {

// One row: a caption 120 wide at x 8 and a password box from x 128, both at the same top. The
// parent owns the label, and only the box is returned.
QLineEdit* makeRow(QWidget* parent, const QString& caption, int top)
{
    auto* label = new QLabel(caption, parent);
    label->setGeometry(8, top, 120, 19);
    return platform::makePasswordBox(parent, QRect(128, top, 153, 19));
}

// Every refusal in this dialog uses the same exclamation box and title.
void showError(const QString& text)
{
    platform::MessageBox(text, platform::MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(SetPassword& window)
{
    platform::nameControl(window.Text3, QStringLiteral("Text3"));
    platform::nameControl(window.Text2, QStringLiteral("Text2"));
    platform::nameControl(window.Text1, QStringLiteral("Text1"));
    platform::nameControl(window.Command2, QStringLiteral("Command2"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
}

}  // namespace

// The rows sit 24 apart, at tops 8, 32 and 56, with the buttons below them at 88.
SetPassword::SetPassword()
    : Form(platform::FormStyle::FixedTool),
      Text3(makeRow(this, QStringLiteral("Old Password:"), 8)),
      Text2(makeRow(this, QStringLiteral("New Password:"), 32)),
      Text1(makeRow(this, QStringLiteral("Retype New Password:"), 56)),
      Command2(platform::makeCommandButton(this, QStringLiteral("OK"), QRect(128, 88, 73, 25))),
      Command1(platform::makeCommandButton(this, QStringLiteral("Cancel"), QRect(208, 88, 73, 25)))
{
    setWindowTitle(QStringLiteral("Set Password"));
    setClientSize(284, 122);
    connect(Command2, &QPushButton::clicked, this,
            guard("Command2_Click", [this] { Command2_Click(); }));
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    nameControls(*this);
    describeHandlers({
        {"Command2_Click", "save the new password"},
    });
}

// With no password (or an empty one) there is no old password to type.
void SetPassword::load()
{
    centreOnScreen();
    // This dialog alone reads a missing password as the empty one.
    const QString stored = Options::Password.text(QString());
    // A stored password that an empty entry does not match needs the old box, so the box stays
    // enabled.
    if (!Password::matches(QString(), stored)) return;
    Text3->clear();
    Text3->setEnabled(false);
    QPalette grey = Text3->palette();
    // Disabling alone does not change the box's colour, so its base is set to the button face
    // colour.
    grey.setColor(QPalette::Base, platform::systemColour(platform::SystemColour::ButtonFace));
    Text3->setPalette(grey);
}

// A new password that the hashing cannot take whole is refused before anything is stored.
void SetPassword::Command2_Click()
{
    const QString stored = Options::Password.text(QString());
    // While the box is disabled it stays empty, so this check passes exactly when the empty
    // password matches the stored one.
    const Password::Verdict old = Password::check(Text3->text(), stored);
    if (old == Password::Verdict::Damaged) {
        showError(Password::damagedMessage(platform::SettingsStore::current().path()));
    } else if (old == Password::Verdict::Differs) {
        showError(QStringLiteral("Your old password was incorrect!"));
    } else if (Text2->text() != Text1->text()) {
        showError(QStringLiteral("Your passwords do not match, please retype them."));
    } else if (const QString why = Password::whyUnusable(Text2->text()); !why.isEmpty()) {
        showError(why);
    } else {
        // Only the hash is stored, never the typed text.
        Options::Password.save(Password::hash(Text2->text()));
        unload();
        Forms::get<Settings>().show();
    }
}

void SetPassword::Command1_Click()
{
    // Cancel saves nothing and, unlike OK, does not show Settings again.
    unload();
}
