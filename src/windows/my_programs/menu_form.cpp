#include "windows/my_programs/menu_form.h"

MenuForm::MenuForm() : Form(platform::FormStyle::FixedTool)
{
    setWindowTitle(QStringLiteral("Menu Form"));
    setClientSize(100, 100);
}
