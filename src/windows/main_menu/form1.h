#pragma once

#include "platform/form.h"

class QPushButton;

// The main menu, the program's home window. For now it greets the user and leads to My Categories
// and the category editor.
class Form1 : public platform::Form {
    Q_OBJECT
public:
    Form1();

    QPushButton* MyCategoriesButton;
    QPushButton* EditCategoriesButton;

    void MyCategories_Click();
    void EditCategories_Click();

protected:
    void load() override;
    bool queryUnload(platform::UnloadMode mode) override;
};
