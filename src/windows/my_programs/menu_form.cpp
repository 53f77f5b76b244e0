/*
 * Builds the Programs and Categories popup menus for the place or category that was right-clicked,
 * and carries out their items. Each time the Programs menu opens, it reads the place's launcher
 * file. Any actions the launcher declares are inserted above the fixed items and removed again the
 * next time the menu opens. The program items look up the place through Module1::PopupIndex in My
 * Programs' Path and Title cells. The category items hand their work to My Categories and the
 * category properties window.
 */
#include "windows/my_programs/menu_form.h"

#include "core/module1.h"
#include "core/places.h"
#include "core/program_start.h"
#include "platform/command_line.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/desktop_shortcut.h"
#include "platform/message_box.h"
#include "platform/popup_menu.h"
#include "platform/statement_errors.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/aopt.h"

#include <QIcon>
#include <QLabel>
#include <stdexcept>

using platform::Forms;

namespace {

// The place a popup was opened on; the menu is only ever opened on one.
std::size_t placeOf(int popupIndex)
{
    // An index of -1 or of kPlaceCount or more throws instead of reaching the place arrays, so no
    // item acts on a place that was never chosen.
    if (popupIndex < 0 || popupIndex >= kPlaceCount) throw std::out_of_range("no place chosen");
    return std::size_t(popupIndex);
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(MenuForm& window)
{
    // The menus must already be built, because these names are given to the items that the build
    // functions create.
    platform::nameControl(window.mnuPrograms, QStringLiteral("mnuPrograms"));
    platform::nameControl(window.mnuShortcut, QStringLiteral("mnuShortcut"));
    platform::nameControl(window.mnuDelete, QStringLiteral("mnuDelete"));
    platform::nameControl(window.mnuBar5, QStringLiteral("mnuBar5"));
    platform::nameControl(window.mnuProperties, QStringLiteral("mnuProperties"));
    platform::nameControl(window.mnuCatagory, QStringLiteral("mnuCatagory"));
    platform::nameControl(window.mnuDeleteCatagory, QStringLiteral("mnuDeleteCatagory"));
    platform::nameControl(window.mnuBar7, QStringLiteral("mnuBar7"));
    platform::nameControl(window.mnuProp, QStringLiteral("mnuProp"));
}

// A launcher's action name as a menu caption: shown as written, no letter taken as a mnemonic,
// and no tab taken as the start of a shortcut text.
QString actionCaption(const QString& name)
{
    // Doubling '&' keeps a name such as "Save & Quit" showing one ampersand instead of underlining
    // "Q". A tab would split the caption into a label and a shortcut text.
    QString caption = importedText(name, kImportedTitleCharacters);
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    caption.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return caption;
}

// An action's theme icon; a path is not looked at (no file is opened for a menu).
QIcon actionIcon(const QString& name)
{
    // A name such as "document-new" is looked up in the icon theme, while "/opt/app/new.png" gets
    // no icon at all.
    if (name.isEmpty() || name.contains(QLatin1Char('/'))) return {};
    return QIcon::fromTheme(name);
}

}  // namespace

MenuForm::MenuForm()
    : Form(platform::FormStyle::FixedTool),
      mnuPrograms(new platform::PopupMenu(QStringLiteral("Programs"), this)),
      mnuCatagory(new platform::PopupMenu(QStringLiteral("Categories"), this))
{
    setWindowTitle(QStringLiteral("Menu Form"));
    buildProgramsMenu();
    buildCategoriesMenu();
    nameControls(*this);
    describeHandlers({
        {"mnuPrograms_Show", "list the program's own actions"},
        {"mnuAction_Click", "start the program"},
        {"mnuShortcut_Click", "create the shortcut on the desktop"},
        {"mnuDelete_Click", "delete the program"},
        {"mnuProperties_Click", "show the program's properties"},
        {"mnuDeleteCatagory_Click", "delete the category"},
        {"mnuProp_Click", "show the category's properties"},
    });
}

void MenuForm::buildProgramsMenu()
{
    mnuShortcut = mnuPrograms->addItem(QStringLiteral("Create Shortcut on Desktop"),
                                       [this] { mnuShortcut_Click(); });
    mnuDelete = mnuPrograms->addItem(QStringLiteral("Delete"), [this] { mnuDelete_Click(); });
    mnuBar5 = mnuPrograms->addSeparator();
    mnuProperties =
        mnuPrograms->addItem(QStringLiteral("Properties..."), [this] { mnuProperties_Click(); });
    // The launcher's actions are rebuilt on each opening, so the menu always matches the place it
    // was opened on.
    connect(mnuPrograms, &QMenu::aboutToShow, this,
            guard("mnuPrograms_Show", [this] { mnuPrograms_Show(); }));
}

void MenuForm::buildCategoriesMenu()
{
    mnuDeleteCatagory = mnuCatagory->addItem(QStringLiteral("Delete Category"),
                                             [this] { mnuDeleteCatagory_Click(); });
    mnuBar7 = mnuCatagory->addSeparator();
    mnuProp = mnuCatagory->addItem(QStringLiteral("Properties..."), [this] { mnuProp_Click(); });
}

void MenuForm::forgetLauncherActions()
{
    // Each item goes with its separator. deleteLater defers the deletion to the event loop, so an
    // item that is still handling its trigger is not destroyed under it.
    for (QAction* item : mnuAction) {
        mnuPrograms->removeAction(item);
        item->deleteLater();
    }
    mnuAction.clear();
}

// The place's title and launcher are taken as the menu opens: an action starts exactly what was
// on screen, whatever My Programs shows by the time it is chosen.
void MenuForm::mnuPrograms_Show()
{
    // Clearing happens first, so every early return below leaves only the fixed items in the menu.
    forgetLauncherActions();
    const int index = Module1::PopupIndex;
    if (index < 0 || index >= kPlaceCount || !Forms::isLoaded<Form3>()) return;
    const Form3& programs = Forms::get<Form3>();
    const QString launcher = programs.Path[std::size_t(index)];
    // Only launcher files have actions to read, so another kind of path adds nothing.
    if (!isLauncherFile(launcher)) return;
    const std::optional<platform::DesktopEntry> entry = platform::DesktopEntry::read(launcher);
    if (!entry || entry->actions.empty()) return;
    const QString title = programs.Title[std::size_t(index)]->text();
    for (const platform::DesktopAction& action : entry->actions) {
        // Inserting each item before mnuShortcut keeps the actions in the entry's order at the top
        // of the menu. Each item keeps its own copy of the title, launcher and id.
        QAction* item = mnuPrograms->insertItem(
            mnuShortcut, actionCaption(action.name),
            [this, title, launcher, id = action.id] { mnuAction_Click(title, launcher, id); });
        item->setIcon(actionIcon(action.icon));
        platform::nameControl(item, QStringLiteral("mnuAction"), int(mnuAction.size()));
        mnuAction.push_back(item);
    }
    // The separator is also kept in mnuAction, so the next opening removes it together with the
    // actions.
    mnuAction.push_back(mnuPrograms->insertSeparator(mnuShortcut));
}

void MenuForm::mnuAction_Click(const QString& title, const QString& launcher,
                               const QString& actionId)
{
    StartLauncherAction(title, launcher, actionId);
}

void MenuForm::mnuShortcut_Click()
{
    // A throw inside the step, whether placeOf rejects the index or the shortcut cannot be
    // created, leaves the step pending. Either case shows the same message.
    platform::StatementErrors step;
    step([] {
        const Form3& programs = Forms::get<Form3>();
        const std::size_t place = placeOf(Module1::PopupIndex);
        const auto shortcut =
            platform::DesktopShortcut::create(programs.Title[place]->text(), programs.Path[place]);
        // The shortcut's failure text becomes the exception's text.
        if (!shortcut.created()) throw std::runtime_error(shortcut.failure.toStdString());
    });
    if (step.pending()) {
        platform::MessageBox(
            QStringLiteral("The file STKIT432.dll doen't exist! Windows needs this file to create "
                           "a shortcut on the desktop."),
            platform::MsgIcon::Exclamation, QStringLiteral("Vantor III"));
    }
}

void MenuForm::mnuDelete_Click()
{
    // placeOf throws before any delete is asked for when no place was chosen.
    AOPT::RequestDelete(int(placeOf(Module1::PopupIndex)));
}

void MenuForm::mnuProperties_Click()
{
    AOPT::ShowForPopupPlace();
}

// My Categories asks for confirmation and deletes the category its right click chose.
void MenuForm::mnuDeleteCatagory_Click()
{
    Forms::get<Form2>().RequestDeleteOfChosen();
}

void MenuForm::mnuProp_Click()
{
    Catagory::ShowRequestedCategory();
}
