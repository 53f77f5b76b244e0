#pragma once

#include "platform/form.h"

namespace platform {
class PopupMenu;
}

// Owns the program's popup menus; never shown.
class MenuForm : public platform::Form {
    Q_OBJECT
public:
    MenuForm();

    platform::PopupMenu* mnuPrograms;  // a program place of My Programs
    platform::PopupMenu* mnuCatagory;  // a category of My Categories

    void mnuDeleteCatagory_Click();
    void mnuProp_Click();
};
