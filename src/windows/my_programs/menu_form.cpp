#include "windows/my_programs/menu_form.h"

#include "core/module1.h"
#include "platform/deferred_task.h"
#include "platform/popup_menu.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"

using platform::Forms;

MenuForm::MenuForm()
    : Form(platform::FormStyle::FixedTool),
      mnuPrograms(new platform::PopupMenu(QStringLiteral("Programs"), this)),
      mnuCatagory(new platform::PopupMenu(QStringLiteral("Categories"), this))
{
    setWindowTitle(QStringLiteral("Menu Form"));
    buildProgramsMenu();
    buildCategoriesMenu();
}

// The place items come with Program Properties; until then they show, greyed, what is coming.
void MenuForm::buildProgramsMenu()
{
    mnuShortcut = mnuPrograms->addItem(QStringLiteral("Create Shortcut on Desktop"), [] {});
    mnuDelete = mnuPrograms->addItem(QStringLiteral("Delete"), [] {});
    mnuBar5 = mnuPrograms->addSeparator();
    mnuProperties = mnuPrograms->addItem(QStringLiteral("Properties..."), [] {});
    for (QAction* item : {mnuShortcut, mnuDelete, mnuProperties}) item->setEnabled(false);
}

void MenuForm::buildCategoriesMenu()
{
    mnuDeleteCatagory = mnuCatagory->addItem(QStringLiteral("Delete Category"),
                                             [this] { mnuDeleteCatagory_Click(); });
    mnuBar7 = mnuCatagory->addSeparator();
    mnuProp = mnuCatagory->addItem(QStringLiteral("Properties..."), [this] { mnuProp_Click(); });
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
