#pragma once

#include "platform/form.h"

#include <QString>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class DeferredTask;
class ListBox;
}  // namespace platform

// Category Properties: creates, renames, gives icons to and deletes categories.
class Catagory : public platform::Form {
    Q_OBJECT
public:
    Catagory();

    // Asks the editor to select category `index` (0 to 9) instead of a free place, loading it
    // hidden when it is not loaded yet.
    static void RequestCategory(int index);
    // Shows the editor on the category requested last.
    static void ShowRequestedCategory();

    // Picks the file whose icon stands for a category; an empty text when the user cancels.
    // Tests replace it; by default it is the "Browse for Icon" dialog.
    using IconFileChooser = std::function<QString(QWidget* parent)>;
    static IconFileChooser chooseIconFile;
    static QString browseForIcon(QWidget* parent);

    platform::ListBox* List1;  // line i = name of category i + 1; the selection is being edited
    QLineEdit* Text1;          // the name being edited
    QLabel* pixLarge;          // preview of the category's icon
    QPushButton* Command2;     // Browse for Icon...
    QPushButton* Command4;     // Delete Category
    QPushButton* Command1;     // Save
    QPushButton* Command5;     // OK

    // Hidden cells.
    QString Label1 = QStringLiteral("0");  // list load counter: the place loaded last
    std::array<QString, 10> Icon1;         // icon path of category i + 1, as loaded
    QString Label2;  // the icon path Save stores for the selected place; empty: no icon
    QString Label5 = QStringLiteral("0");  // "1": select PopupIndex when the list has loaded

    platform::DeferredTask* Timer1;  // list load, one place per turn
    platform::DeferredTask* Timer2;  // seek down to the first free place

    void Timer1_Timer();
    void Timer2_Timer();
    void List1_Click();
    void ShowCategoryIcon();
    void Command2_Click();
    void Command1_Click();
    void Command4_Click();
    void Command5_Click();

    // Empties the window and loads the list again, with nothing selected.
    void EmptyAndReload();

protected:
    void load() override;
    void activate() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildControls();
    void showIconOf(const QString& path);
    static QString nameProblemAt(int index, const QString& name,
                                 const std::function<QString(int)>& nameAt);
    QString storeCategory(int number, const QString& name);
    void returnToOpener();

    bool listLoadFailed_ = false;  // a place of the current list load could not be read
};
