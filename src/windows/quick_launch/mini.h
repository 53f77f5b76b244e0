#pragma once

#include "core/places.h"
#include "platform/form.h"
#include "platform/picture_buttons.h"

#include <QString>
#include <array>
#include <cstdint>

class QFrame;
class QLabel;
namespace platform {
class ControlEvents;
class DeferredTask;
class FramePanel;
struct MouseArgs;
}  // namespace platform

// Mini Vantor Bar: the twenty places of one category as small icons that start their programs
// with one click, above all other windows if the user wishes. It keeps nothing of its own: it
// reads the places from My Programs' cells, has My Programs start the programs, and switches
// category by asking My Programs to load another one.
class Mini : public platform::Form {
    Q_OBJECT
public:
    // Outer heights in twips: the grid alone, the grid with the function panel, and all of it
    // with the category list.
    static constexpr int kGridHeight = 2010;
    static constexpr int kPanelHeight = 2265;
    static constexpr int kListHeight = 4380;

    Mini();

    // Whether the bar is open, and so keeps the program going when another window closes. A
    // minimised bar is brought back: the program never goes on with nothing on screen.
    static bool KeepsProgramGoing();

    // Controls.
    platform::FramePanel* Picture2;                // grid panel; hover and press frames
    std::array<QLabel*, kPlaceCount> Picture1{};   // icon boxes
    QLabel* Label4;                                // title line
    QLabel* Picture6;                              // list button
    QFrame* Separator;                             // rule above the category list
    std::array<QLabel*, kCategoryCount> Choose{};  // the ten category names

    // Hidden cells.
    QString CountLabel = QStringLiteral("0");  // category names loaded so far
    QString Label2 = QStringLiteral("0");      // "0" the category list is folded, "1" unfolded

    // Deferred tasks.
    platform::DeferredTask* Timer1;  // waits for My Programs to load the chosen category
    platform::DeferredTask* Timer3;  // periodic reload, every 2 s, without the function panel
    platform::DeferredTask* Timer7;  // loads the category names, one per run

    // Window variables: the icon with the hover frame (kNoHover: none) and the frame's corner.
    int HoverIndex() const { return iconButtons_->hoverIndex(); }
    int HoverLeft() const { return iconButtons_->hoverCorner().x(); }
    int HoverTop() const { return iconButtons_->hoverCorner().y(); }

    // The outer height in twips (caption and borders included), as the bar sets it.
    int OuterHeight() const;
    void SetOuterHeight(int twips);

    void ShowBarIcons();
    void HideBarIcons();
    void LoadBarIcons();
    // Draws again the icon of each place that gains or loses the missing badge.
    void RedrawBadges();
    // My Programs is asked to load the category `key` again, and the icons follow its reload.
    void FollowReloadOf(const QString& key);
    void HoverBarIcon(int index) { iconButtons_->hover(index); }
    void PressBarIcon(int index) { iconButtons_->press(index); }
    void ReleaseBarIcon(int index) { iconButtons_->release(index); }

    void Timer1_Timer();
    void Timer3_Timer();
    void Timer7_Timer();
    void Choose_Click(int index);
    void Choose_MouseMove(int index);
    void Picture6_Click();
    void Picture1_Click(int index);
    void Picture1_MouseMove(int index, const platform::MouseArgs& args);
    void Picture2_MouseMove();
    void Form_MouseMove();

protected:
    void load() override;
    void activate() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildGrid();
    void buildFunctionPanel();
    void buildCategoryList();
    void connectEvents();
    void placeTopRight();
    void keepOnTop();
    bool otherWindowVisible() const;
    void colourChoices(int gold);

    platform::ControlEvents* iconEvents_;
    platform::ControlEvents* chooseEvents_;
    platform::ControlEvents* buttonEvents_;
    platform::ControlEvents* backgroundEvents_;
    platform::PictureButtons* iconButtons_ = nullptr;
};
