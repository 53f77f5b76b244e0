#include "windows/my_programs/menu_form.h"

#include "platform/popup_menu.h"

MenuForm::MenuForm()
    : Form(platform::FormStyle::FixedTool),
      mnuPrograms(new platform::PopupMenu(QStringLiteral("Programs"), this)),
      mnuCatagory(new platform::PopupMenu(QStringLiteral("Categories"), this))
{
    setWindowTitle(QStringLiteral("Menu Form"));
}

void MenuForm::mnuDeleteCatagory_Click() {}

void MenuForm::mnuProp_Click() {}
