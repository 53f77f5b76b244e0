#pragma once

#include "platform/form.h"
#include "platform/picture_buttons.h"
#include "platform/plain_text.h"

#include <QString>
#include <array>

class QLabel;

namespace platform {
class ControlEvents;
class DeferredTask;
class FramePanel;
class HiddenList;
struct MouseArgs;
}  // namespace platform

// My Categories: the ten categories as icons; a click opens one in My Programs, a right click
// offers deletion and the category editor. It also owns the deletion of a category.
class Form2 : public platform::Form {
    Q_OBJECT
public:
    Form2();

    platform::FramePanel* Picture2;      // background that carries the hover and press frames
    std::array<QLabel*, 10> Picture1{};  // the category icons
    platform::PlainLabel* Label4;        // name of the category under the pointer
    platform::HiddenList* List1;         // hidden: the ten names, entry i = category i + 1

    // Hidden cells.
    QString Label1 = QStringLiteral("0");      // load counter: the category loaded last
    QString Label5 = QStringLiteral("index");  // place index of the category to delete
    QString Label3 = QStringLiteral("all");    // "all": its programs go too; "none": they stay
    QString ProgramPath = QStringLiteral("path");
    QString ProgramDescription = QStringLiteral("description");
    QString ProgramTitle1 = QStringLiteral("title");

    platform::DeferredTask* Timer1;  // loads one category per turn
    platform::DeferredTask* Timer2;  // deletes the category in Label5, after asking

    // Window variables.
    bool Click = false;  // false: the next click on an icon is swallowed
    int HoverIndex() const { return iconButtons_->hoverIndex(); }
    int HoverLeft() const { return iconButtons_->hoverCorner().x(); }
    int HoverTop() const { return iconButtons_->hoverCorner().y(); }

    void Timer1_Timer();
    void Timer2_Timer();
    void Picture1_MouseMove(int index);
    void Picture2_MouseMove();
    void Picture1_MouseDown(int index);
    void Picture1_DblClick(int index);
    void Picture1_MouseUp(int index, Qt::MouseButton button);
    void Picture1_Click(int index);
    // Opens the category in My Programs as a click does, and hides this window.
    void OpenCategory(int index);

    // Asks the user, then deletes category `index` (0 to 9) with or without its programs.
    void RequestDelete(int index);
    // The same for the category whose icon was right-clicked last (Label5).
    void RequestDeleteOfChosen();
    void ReloadCategories();
    void ReloadCategoryEditor();
    void DeleteCategory();
    void DrawButtonDown(int index) { iconButtons_->press(index); }
    void DrawButtonUp(int index) { iconButtons_->release(index); }
    void DrawButtonHover(int index) { iconButtons_->hover(index); }

protected:
    void load() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildIcons();
    void connectKeys();
    void openCategoryMenu(int index);
    void openCategoryMenuFromKeyboard(int index);
    void aimCategoryMenu(int index);
    void deleteCategoryAt(int index);
    void deleteProgramsOf(const QString& name);

    platform::ControlEvents* iconEvents_;
    platform::ControlEvents* backgroundEvents_;
    platform::PictureButtons* iconButtons_;
};
