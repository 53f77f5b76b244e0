#include "windows/settings/settings.h"

#include "core/module1.h"
#include "core/options.h"
#include "core/organiser_file.h"
#include "core/password.h"
#include "platform/autostart.h"
#include "platform/browse_dialog.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/popup_menu.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/settings/set_password.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

using platform::Forms;
using platform::MsgAnswer;
using platform::MsgIcon;

Settings::FileChooser Settings::chooseExportFile = &Settings::browseForExport;
Settings::FileChooser Settings::chooseImportFile = &Settings::browseForImport;

namespace {

// The built-in sounds in the order of the list (and of the stored "Sound"), with the sizes the
// window shows for them.
struct SoundEntry {
    const char* name;
    const char* size;
};
constexpr std::array<SoundEntry, 9> kSounds = {{
    {"Default Click", "12.3 KB"},
    {"Dangerous Creatures Click", "10.4 KB"},
    {"Inside Your Computer Click", "6.99 KB"},
    {"Mystery Click", "13.0 KB"},
    {"Science Click", "7.09 KB"},
    {"The 60's Click", "7.48 KB"},
    {"Windows 95 Click", "9.74 KB"},
    {"Toolbar Click", "2.99 KB"},
    {"Sliding Sound", "14.5 KB"},
}};

// The built-in sound that list entry `index` stands for.
int soundIdOf(int index)
{
    return index + 2;
}

// A captioned frame whose caption sits on its top edge, so that the controls placed 16 pixels
// down lie inside it.
QGroupBox* makeFrame(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
    return frame;
}

QCheckBox* makeCheck(QWidget* frame, const QString& caption, QPoint at, int width = 185)
{
    auto* box = new QCheckBox(caption, frame);
    box->setGeometry(QRect(at, QSize(width, 17)));
    return box;
}

// A check box holds 0 (clear), 1 (ticked) or 2 (grey); any other value is refused.
bool setCheckValue(QCheckBox* box, std::optional<std::int16_t> value)
{
    if (!value || *value < 0 || *value > 2) return false;
    static constexpr Qt::CheckState kStates[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    box->setCheckState(kStates[*value]);
    return true;
}

QString checkValueOf(const QCheckBox* box)
{
    switch (box->checkState()) {
        case Qt::Unchecked: return QStringLiteral("0");
        case Qt::Checked: return QStringLiteral("1");
        case Qt::PartiallyChecked: return QStringLiteral("2");
    }
    return QStringLiteral("0");
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(Settings& window)
{
    platform::nameControl(window.Check1, QStringLiteral("Check1"));
    platform::nameControl(window.Check2, QStringLiteral("Check2"));
    platform::nameControl(window.Check3, QStringLiteral("Check3"));
    platform::nameControl(window.Check4, QStringLiteral("Check4"));
    platform::nameControl(window.Check5, QStringLiteral("Check5"));
    platform::nameControl(window.Check6, QStringLiteral("Check6"));
    platform::nameControl(window.Option1, QStringLiteral("Option1"));
    platform::nameControl(window.Option2, QStringLiteral("Option2"));
    platform::nameControl(window.List1, QStringLiteral("List1"));
    platform::nameControl(window.Label0, QStringLiteral("Label0"));
    platform::nameControl(window.lblFileSize, QStringLiteral("lblFileSize"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
    platform::nameControl(window.Command2, QStringLiteral("Command2"));
    platform::nameControl(window.Command6, QStringLiteral("Command6"));
    platform::nameControl(window.Command5, QStringLiteral("Command5"));
    platform::nameControl(window.Command4, QStringLiteral("Command4"));
    platform::nameControl(window.CheckAutostart, QStringLiteral("CheckAutostart"));
    platform::nameControl(window.CommandOrganiser, QStringLiteral("CommandOrganiser"));
    platform::nameControl(window.mnuOrganiser, QStringLiteral("mnuOrganiser"));
    platform::nameControl(window.mnuExport, QStringLiteral("mnuExport"));
    platform::nameControl(window.mnuImport, QStringLiteral("mnuImport"));
}

// Import's answers all go under the program's name, as its other notices do.
void tell(const QString& text, MsgIcon icon)
{
    platform::MessageBox(text, icon, QStringLiteral("Vantor III"));
}

// Asks before replacing; Yes imports when exactly those entries still need replacing, and asks
// again when another running copy changed them meanwhile.
OrganiserImport importAsking(const QByteArray& text, const QString& shownPath)
{
    OrganiserImport result = importOrganiser(text, ReplaceRule::nothing());
    while (result.outcome == OrganiserImport::Outcome::WouldReplace) {
        const MsgAnswer answer = platform::MessageBox(
            QStringLiteral("Importing %1 would replace what this computer holds in %2.\n\nDo you "
                           "want to replace them?")
                .arg(shownPath, describeEntries(result.entries)),
            MsgIcon::Question, QStringLiteral("Vantor III"));
        if (answer != MsgAnswer::Yes) break;
        result = importOrganiser(text, ReplaceRule::exactly(result.entries));
    }
    return result;
}

}  // namespace

Settings::Settings()
    : Form(platform::FormStyle::FixedTool), CloseTimer(makeTask("CloseTimer_Timer", [this] {
          CloseTimer->disarm();
          unload();
      }))
{
    setWindowTitle(QStringLiteral("Vantor II Settings"));
    setClientSize(502, 295);
    buildPasswordFrame();
    buildToolbarFrames();
    buildSoundFrame();
    buildButtons();
    connectEvents();
    nameControls(*this);
    describeHandlers({
        {"Command5_Click", "save the settings"},
        {"Command2_Click", "remove the password"},
        {"Command1_Click", "play the sound"},
        {"mnuExport_Click", "export your programs and settings"},
        {"mnuImport_Click", "import your programs and settings"},
    });
}

void Settings::buildPasswordFrame()
{
    QGroupBox* frame =
        makeFrame(this, QStringLiteral("Password Protection"), QRect(8, 8, 281, 129));
    auto* text = new QLabel(
        QStringLiteral("Use password protection on the following sections of Vantor II:"), frame);
    text->setGeometry(8, 16, 265, 30);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Check1 = makeCheck(frame, QStringLiteral("My Programs"), {8, 48}, 121);
    Check2 = makeCheck(frame, QStringLiteral("Settings"), {8, 72}, 121);
    setProtectionEnabled(false);
    auto* picture = new QLabel(frame);
    picture->setGeometry(208, 40, 32, 32);
    picture->setPixmap(platform::ownPicture(QStringLiteral(":/pictures/password.png")));
    Command2 = platform::makeCommandButton(frame, QStringLiteral("Remove Password"),
                                           QRect(56, 96, 105, 25));
    Command6 = platform::makeCommandButton(frame, QStringLiteral("Set Password..."),
                                           QRect(168, 96, 105, 25));
}

void Settings::buildToolbarFrames()
{
    QGroupBox* mini = makeFrame(this, QStringLiteral("Mini Toolbar"), QRect(8, 144, 281, 65));
    Check4 = makeCheck(mini, QStringLiteral("Always on Top"), {8, 16});
    Check5 = makeCheck(mini, QStringLiteral("Show Function Panel"), {8, 40});
    QGroupBox* splash = makeFrame(this, QStringLiteral("Splash Screen"), QRect(8, 216, 281, 41));
    Check3 = makeCheck(splash, QStringLiteral("Show Splash Screen"), {8, 16});
    QGroupBox* general =
        makeFrame(this, QStringLiteral("General Settings"), QRect(296, 8, 201, 41));
    Check6 = makeCheck(general, QStringLiteral("Start up Vantor at My Programs"), {8, 16});
}

void Settings::buildSoundFrame()
{
    QGroupBox* frame = makeFrame(this, QStringLiteral("Sounds"), QRect(296, 56, 201, 201));
    Option1 = new QRadioButton(QStringLiteral("Use Vantor III Sounds"), frame);
    Option1->setGeometry(8, 16, 185, 17);
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Do Not Use Vantor III Sounds"), frame);
    Option2->setGeometry(8, 32, 185, 17);
    List1 = new platform::ListBox(frame);
    List1->setGeometry(16, 56, 177, 69);
    Command1 = platform::makeCommandButton(frame, QStringLiteral("Play"), QRect(64, 136, 81, 25));
    Label0 = new QLabel(QStringLiteral("File Size:"), frame);
    Label0->setGeometry(16, 168, 48, 17);
    lblFileSize = new QLabel(frame);
    lblFileSize->setGeometry(64, 168, 121, 17);
}

void Settings::buildButtons()
{
    Command5 = platform::makeCommandButton(this, QStringLiteral("OK"), QRect(8, 264, 89, 25));
    Command4 = platform::makeCommandButton(this, QStringLiteral("Cancel"), QRect(104, 264, 89, 25));
    // In the free room between Cancel and the check box, as far from each as OK from Cancel.
    CommandOrganiser = platform::makeCommandButton(this, QStringLiteral("Export/Import..."),
                                                   QRect(200, 264, 97, 25));
    mnuOrganiser = new platform::PopupMenu(QStringLiteral("Organiser"), this);
    mnuExport = mnuOrganiser->addItem(QStringLiteral("Export..."), [this] { mnuExport_Click(); });
    mnuImport = mnuOrganiser->addItem(QStringLiteral("Import..."), [this] { mnuImport_Click(); });
    // Beside the buttons, under the right-hand frames, where it moves no other control.
    CheckAutostart =
        makeCheck(this, QStringLiteral("Start Vantor III when I log in"), {304, 268}, 190);
}

void Settings::connectEvents()
{
    List1->onClick = [this] { List1_Click(); };
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    connect(Option1, &QRadioButton::clicked, this,
            guard("Option1_Click", [this] { Option1_Click(); }));
    connect(Option2, &QRadioButton::clicked, this,
            guard("Option2_Click", [this] { Option2_Click(); }));
    connect(Command6, &QPushButton::clicked, this,
            guard("Command6_Click", [this] { Command6_Click(); }));
    connect(Command2, &QPushButton::clicked, this,
            guard("Command2_Click", [this] { Command2_Click(); }));
    connect(Command5, &QPushButton::clicked, this,
            guard("Command5_Click", [this] { Command5_Click(); }));
    connect(Command4, &QPushButton::clicked, this,
            guard("Command4_Click", [this] { Command4_Click(); }));
    connect(CommandOrganiser, &QPushButton::clicked, this,
            guard("CommandOrganiser_Click", [this] { CommandOrganiser_Click(); }));
}

// The check box that shows a flag of this window; null for the sound, which the list shows.
QCheckBox* Settings::boxOf(const Option& option) const
{
    const std::pair<const Option*, QCheckBox*> boxes[] = {
        {&Options::MyProgramsPassword, Check1}, {&Options::SettingsPassword, Check2},
        {&Options::ShowSplashScreen, Check3},   {&Options::ToolbarOnTop, Check4},
        {&Options::ShowFunctionPanel, Check5},  {&Options::StartMyPrograms, Check6},
    };
    for (const auto& [shown, box] : boxes) {
        if (shown == &option) return box;
    }
    return nullptr;
}

// The protection flags are shown as the main menu read them, not as stored now.
bool Settings::shownFromMenu(const Option& option)
{
    return &option == &Options::MyProgramsPassword || &option == &Options::SettingsPassword;
}

void Settings::showStored(const Option& option, platform::StatementErrors& step)
{
    WholeNumberError error{};
    const std::optional<std::int16_t> value = option.wholeNumber(&error);
    if (&option == &Options::Sound) {
        if (value)
            List1->setListIndex(*value);
        else
            step.markFailed(option.fault(error));
    } else if (!setCheckValue(boxOf(option), value)) {
        step.markFailed(
            QStringLiteral("\"%1\" is no check box value").arg(QLatin1String(option.key)));
    }
}

QString Settings::shownValueOf(const Option& option) const
{
    if (&option == &Options::Sound) return QString::number(List1->listIndex());
    return checkValueOf(boxOf(option));
}

// Every step on its own; an option that cannot be shown as stored sends every option back to its
// default, and the window closes as soon as it is shown.
void Settings::load()
{
    platform::StatementErrors step;
    const auto checkFromCell = [&step](QCheckBox* box, const QString& cell) {
        if (!setCheckValue(box, toWholeNumber(cell))) {
            step.markFailed(
                QStringLiteral("the main menu's flag \"%1\" is no check box value").arg(cell));
        }
    };

    step([&] { centreOnScreen(); });
    step([&] {
        for (const SoundEntry& sound : kSounds) List1->addEntry(QLatin1String(sound.name));
    });
    for (const Option* option : Options::kSettingsWindow) {
        if (!shownFromMenu(*option)) step([&] { showStored(*option, step); });
    }
    step([&] {
        if (List1->listIndex() < 0) {
            Option2->setChecked(true);
            Option2_Click();
        } else {
            showSelectedSize();
            Option1->setChecked(true);
            Option1_Click();
        }
    });
    step([&] { CheckAutostart->setChecked(platform::Autostart::isOn()); });
    step([&] { checkFromCell(Check1, Forms::get<Form1>().Label4); });
    step([&] { checkFromCell(Check2, Forms::get<Form1>().Label5); });

    if (step.pending()) {
        platform::MessageBox(QStringLiteral("One of Vantor's registry items is corrupt. Vantor III "
                                            "will default your settings to correct this problem."),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
        repairOptions();
        CloseAfterRepair = true;
    }
    // A preview suppressed for this opening must not swallow a sound the user picks later.
    Module1::SuppressNextSoundPreview = false;
}

// The defaults of the seven options, in one commit; the password stays as it is.
void Settings::repairOptions()
{
    platform::SettingsStore::Transaction transaction(platform::SettingsStore::current());
    for (const Option* option : Options::kSettingsWindow) option->reset();
    transaction.commit();
}

// After a repair the window goes at once; the close waits for the turn after the opener's
// handler, which still hides the main menu after showing this window.
void Settings::activate()
{
    if (CloseAfterRepair) {
        CloseAfterRepair = false;
        CloseTimer->arm();
        return;
    }
    if (Options::Password.text() != Password::kNoPasswordStored) {
        setProtectionEnabled(true);
    }
}

void Settings::setProtectionEnabled(bool enabled)
{
    Check1->setEnabled(enabled);
    Check2->setEnabled(enabled);
}

void Settings::showSelectedSize()
{
    const int index = List1->listIndex();
    if (index >= 0) lblFileSize->setText(QLatin1String(kSounds[size_t(index)].size));
}

void Settings::List1_Click()
{
    if (Module1::SuppressNextSoundPreview) {
        Module1::SuppressNextSoundPreview = false;
        return;
    }
    if (List1->listIndex() < 0) return;
    showSelectedSize();
    PlayBuiltInSound(soundIdOf(List1->listIndex()));
}

void Settings::Command1_Click()
{
    if (List1->listIndex() >= 0) PlayBuiltInSound(soundIdOf(List1->listIndex()));
}

void Settings::Option1_Click()
{
    List1->setEnabled(true);
    Command1->setEnabled(true);
    Label0->setEnabled(true);
}

void Settings::Option2_Click()
{
    List1->setListIndex(-1);
    List1->setEnabled(false);
    Command1->setEnabled(false);
    lblFileSize->clear();
    Label0->setEnabled(false);
}

void Settings::Command6_Click()
{
    Forms::get<SetPassword>().show();
}

// The password goes at once; the protection flags change only by OK.
void Settings::Command2_Click()
{
    if (platform::MessageBox(QStringLiteral("Do you really want to delete your password?"),
                             MsgIcon::Question, QStringLiteral("Really Delete Password?"))
        != MsgAnswer::Yes) {
        return;
    }
    if (DeleteSettingIfPresent(kAppName, kSettingsSection, QLatin1String(Options::Password.key))) {
        setProtectionEnabled(true);
        return;
    }
    platform::MessageBox(
        QStringLiteral("You can't delete a password if you don't already have one!"),
        MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
    setProtectionEnabled(false);
}

void Settings::Command5_Click()
{
    platform::SettingsStore::Transaction transaction(platform::SettingsStore::current());
    for (const Option* option : Options::kSettingsWindow) option->save(shownValueOf(*option));
    transaction.commit();
    applyAutostart();
    closeAndReloadMenu();
}

// The main menu reads the options again when it comes back.
void Settings::closeAndReloadMenu()
{
    unload();
    Form1& menu = Forms::get<Form1>();
    menu.Timer1->arm();
    menu.show();
}

// The entry changes only when the box says otherwise than the entry; a failure is reported, and
// the options stored above stay stored.
void Settings::applyAutostart()
{
    if (CheckAutostart->isChecked() == platform::Autostart::isOn()) return;
    const QString failure =
        CheckAutostart->isChecked()
            ? platform::Autostart::turnOn(QCoreApplication::applicationFilePath())
            : platform::Autostart::turnOff();
    if (failure.isEmpty()) return;
    platform::logHandledFailure(QStringLiteral("autostart entry %1 not changed: %2")
                                    .arg(platform::Autostart::entryPath(), failure));
    platform::MessageBox(QStringLiteral("Vantor III could not change whether it starts when you "
                                        "log in."),
                         MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
}

void Settings::Command4_Click()
{
    unload();
}

// However the window closes, the main menu comes back (but not while the program ends).
bool Settings::queryUnload(platform::UnloadMode)
{
    if (!Forms::shuttingDown()) Forms::get<Form1>().show();
    return true;
}

void Settings::CommandOrganiser_Click()
{
    mnuOrganiser->popupBelow(CommandOrganiser);
}

QString Settings::browseForExport(QWidget* parent)
{
    return platform::browseForNewFile(parent, QStringLiteral("Export Organiser"),
                                      QStringLiteral("vantor3-organiser.json"));
}

QString Settings::browseForImport(QWidget* parent)
{
    return platform::browseForFile(parent, QStringLiteral("Import Organiser"),
                                   platform::BrowseFilter::AllFiles);
}

// Writes what the store holds; the options shown but not yet confirmed by OK are not written.
void Settings::mnuExport_Click()
{
    const QString path = chooseExportFile(this);
    if (path.isEmpty()) return;
    const QString shown = QDir::toNativeSeparators(path);
    const QString failure = writeOrganiserFile(path, exportOrganiser());
    if (!failure.isEmpty()) {
        platform::logHandledFailure(
            QStringLiteral("organiser not exported to %1: %2").arg(path, failure));
        tell(QStringLiteral("Nothing was exported to %1: %2.").arg(shown, failure),
             MsgIcon::Exclamation);
        return;
    }
    tell(QStringLiteral("Your categories, their places and your options are in %1. The password "
                        "stays on this computer.")
             .arg(shown),
         MsgIcon::Information);
}

// My Categories reads the names when it loads; hidden, it is loaded afresh on its next showing.
void Settings::forgetShownCategories()
{
    if (Forms::isLoaded<Form2>() && !Forms::isVisible<Form2>())
        Forms::unload(QStringLiteral("Form2"));
}

// An import changes the options this window shows, so after it the window closes without
// writing them, and the main menu reads the imported ones.
void Settings::mnuImport_Click()
{
    const QString path = chooseImportFile(this);
    if (path.isEmpty()) return;
    const QString shown = QDir::toNativeSeparators(path);
    const OrganiserFileText file = readOrganiserFile(path);
    if (!file.text) {
        tell(QStringLiteral("Nothing was imported from %1: %2.").arg(shown, file.problem),
             MsgIcon::Exclamation);
        return;
    }
    const OrganiserImport result = importAsking(*file.text, shown);
    switch (result.outcome) {
        case OrganiserImport::Outcome::Imported:
            tell(QStringLiteral("From %1:\n%2").arg(shown, result.report()), MsgIcon::Information);
            forgetShownCategories();
            closeAndReloadMenu();
            return;
        case OrganiserImport::Outcome::Refused:
            tell(QStringLiteral("Nothing was imported from %1: %2.").arg(shown, result.reason),
                 MsgIcon::Exclamation);
            return;
        case OrganiserImport::Outcome::WouldReplace:
            tell(QStringLiteral("Nothing was imported from %1.").arg(shown), MsgIcon::Information);
            return;
    }
}
