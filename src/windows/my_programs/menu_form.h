#pragma once

#include "platform/form.h"

#include <vector>

class QAction;

namespace platform {
class PopupMenu;
}

// Owns the program's popup menus; never shown. The window that pops a menu up stores the index of
// the item under the pointer in PopupIndex first.
class MenuForm : public platform::Form {
    Q_OBJECT
public:
    MenuForm();

    platform::PopupMenu* mnuPrograms;  // a program place of My Programs
    QAction* mnuShortcut;
    QAction* mnuDelete;
    QAction* mnuBar5;
    QAction* mnuProperties;

    platform::PopupMenu* mnuCatagory;  // a category of My Categories
    QAction* mnuDeleteCatagory;
    QAction* mnuBar7;
    QAction* mnuProp;

    // Above the items: the actions of the place's launcher ("New Private Window"), when it is a
    // launcher that has some, then a separator.
    std::vector<QAction*> mnuAction;

    // Lists the actions of the launcher the menu is opened on.
    void mnuPrograms_Show();
    void mnuAction_Click(const QString& title, const QString& launcher, const QString& actionId);
    void mnuShortcut_Click();
    void mnuDelete_Click();
    void mnuProperties_Click();
    void mnuDeleteCatagory_Click();
    void mnuProp_Click();

protected:
    // Its menus show over My Programs and My Categories; the window itself is never seen.
    QString errorCaption() const override { return QStringLiteral("Vantor III"); }

private:
    void buildProgramsMenu();
    void buildCategoriesMenu();
    void forgetLauncherActions();
};
