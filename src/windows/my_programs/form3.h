#pragma once

#include "core/places.h"
#include "platform/form.h"
#include "platform/picture_buttons.h"
#include "platform/plain_text.h"

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>

class PlaceDrag;
class QFrame;
class QLabel;
class QPixmap;
namespace platform {
class ControlEvents;
class DeferredTask;
class FramePanel;
class ProgramFolderWatch;
struct MouseArgs;
}  // namespace platform

// My Programs: the twenty places of one category as icons with titles, a text panel that explains
// what is under the pointer, six function icons and a category chooser. It is also the loaded copy
// of the current category: other windows point it at a category, arm RefreshTimer and wait for
// Label3 to read "ok", then use its cells.
class Form3 : public platform::Form {
    Q_OBJECT
public:
    static constexpr int kFirstIcon = 3;  // the function icons are Icon(3) to Icon(8)
    static constexpr int kLastIcon = 8;

    Form3();

    // Controls.
    platform::FramePanel* Picture2;  // places panel; hover and pressed frames are drawn on it
    std::array<QWidget*, kPlaceCount> Button{};              // place boxes
    std::array<QLabel*, kPlaceCount> Icon2{};                // a place's program icon
    std::array<platform::PlainLabel*, kPlaceCount> Title{};  // a place's title; empty: free place
    QFrame* Frame1;                                          // text panel
    platform::PlainLabel* ProgramTitle;
    platform::PlainLabel* Program;
    platform::FramePanel* Picture4;  // function panel; the icon frames are its fixed frames
    std::array<QLabel*, kLastIcon + 1> Icon{};                   // Icon(3) to Icon(8)
    QWidget* Picture3;                                           // category chooser
    std::array<platform::PlainLabel*, kCategoryCount> Choose{};  // the ten category names

    // Hidden cells.
    std::array<QString, kPlaceCount> Path;
    std::array<QString, kPlaceCount> Description;
    QString ProgramName = QStringLiteral("name");  // CategoryKey of the shown category
    QString ProgramPath = QStringLiteral("path");  // the three key stems made from ProgramName
    QString ProgramTitle1 = QStringLiteral("title");
    QString ProgramDescription = QStringLiteral("decription");
    QString Label1 = QStringLiteral("-1");  // position of the shown category, "-1" before a choice
    QString Label3 = QStringLiteral("no");  // reload mailbox: "ok" when a requested reload is done
    QString Label7 = QStringLiteral("#");   // place whose program Timer3 starts
    QString CountLabel = QStringLiteral("0");

    // Deferred tasks, off at load.
    platform::DeferredTask* RefreshTimer;  // reload on request, then Label3 = "ok"
    platform::DeferredTask* Timer3;        // start the program of place Label7

    // Window variables.
    bool Click = false;  // false: the next click on a place is swallowed
    QString Holder;      // the category last chosen with this window's chooser
    int HoverIndex() const { return placeButtons_->hoverIndex(); }
    int HoverLeft() const { return placeButtons_->hoverCorner().x(); }
    int HoverTop() const { return placeButtons_->hoverCorner().y(); }

    // Activation: runs when the window becomes the active one, on a choice in the chooser and on a
    // requested reload.
    void Form_Activate();

    // The CategoryKey whose places the cells hold: ProgramName as the last reload read it, which
    // a window that writes ProgramName without a reload has not changed yet.
    const QString& LoadedKey() const { return loadedKey_; }

    // Asks for the category `key` to be loaded; the answer is Label3 = "ok" with ProgramName =
    // key. Requests are served one at a time in the order they came, and the next one only after
    // the answer to the last was taken with TakeReload (or its requester went away), so two
    // requests never share one "ok". A request without a requester waits for nothing: its "ok"
    // stays for anyone, as when a caller writes ProgramName and arms RefreshTimer itself.
    void RequestReload(const QString& key, QObject* requester = nullptr);
    // True when Label3 holds the answer to `requester`'s reload; takes it (Label3 = "no").
    bool TakeReload(const QObject* requester);
    // The requester waits no more: its requests not yet served are dropped, and an answer to it
    // that it has not taken no longer holds up the next request.
    void WithdrawReloads(const QObject* requester);

    // Handlers. The three controls of a place (Button, Icon2, Title) share the Button ones.
    void Button_MouseDown(int index, const platform::MouseArgs& args);
    void Button_MouseUp(int index, const platform::MouseArgs& args);
    void Button_Click(int index);
    // Starts the place's program as a click does (sound, start, message when it cannot start).
    void StartPlace(int index);
    void Button_DblClick(int index);
    void Button_MouseMove(int index);  // also Title(i)
    void Icon2_MouseMove(int index);
    void Picture2_MouseMove();
    void Form_MouseMove();
    void Choose_Click(int index);
    void Choose_MouseMove(int index);
    void Picture3_MouseMove();
    void Icon_MouseDown(int index);
    void Icon_MouseUp(int index);
    void Icon_DblClick(int index);
    void Icon_Click(int index);
    void Icon_MouseMove(int index);
    void Picture4_MouseMove();
    void RefreshTimer_Timer();
    void Timer3_Timer();

    // Drawing.
    void DrawPlaceHover(int index) { placeButtons_->hover(index); }
    void DrawPlaceDown(int index) { placeButtons_->press(index); }
    void DrawPlaceUp(int index) { placeButtons_->release(index); }
    void ResetTitleColours();
    void ResetChooserColours();
    void RaiseFrame(int index);
    void SinkFrame(int index);
    void FlattenFrames();

    // Shows `slot` in place `index`: its title, path and description cells, and `icon` in its icon
    // box. An empty slot and a null icon empty the place. The store is the caller's business.
    void SetPlace(int index, const ProgramSlot& slot, const QPixmap& icon);

    // The reload: places, frames, visibility, icons and category names from the store.
    void LoadPlaces();
    void HideEmptyPlaces();
    void ShowOccupiedPlaces();
    void DrawPlaceIcons();
    void LoadCategoryNames();
    // Asks again whether each place's program would start, and draws again the icon of each place
    // that gains or loses the missing badge; the quick launch bar follows.
    void RedrawBadges();
    // The folders watched for changes to the places' programs.
    const platform::ProgramFolderWatch& ProgramFolders() const { return *programFolders_; }

protected:
    void load() override;
    void activate() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildPlaces();
    void buildTextPanel();
    void buildFunctionPanel();
    void buildChooser();
    void connectEvents();
    void rebuildStems();
    void setPlaceText(int index, const ProgramSlot& slot);
    QRect iconFrameRect(int index) const;

    // One function icon: its picture, what the text panel says of it, and what a click does.
    struct FunctionIcon {
        const char* picture;
        const char* title;
        const char* text;  // "%caption" stands for the window's caption
        void (Form3::*action)();
    };
    // The icon Icon(index), index kFirstIcon to kLastIcon.
    static const FunctionIcon& functionIcon(int index);
    void showQuickLaunchBar();
    void returnToMainMenu();
    void exitProgram();
    void scanForBrokenLinks();
    void openProgramProperties();
    void showMyCategories();
    bool answerAwaited() const;

    struct ReloadRequest {
        QString key;
        QPointer<QObject> requester;
        bool awaited;  // false when nobody waits for the answer
    };
    QString loadedKey_;
    std::deque<ReloadRequest> reloadRequests_;
    QPointer<QObject> answering_;  // whose reload Label3's "ok" answers; null: anyone's
    bool answerAwaited_ = false;

    platform::ControlEvents* placeEvents_;
    platform::ControlEvents* iconBoxEvents_;
    platform::ControlEvents* iconEvents_;
    platform::ControlEvents* chooserEvents_;
    platform::ControlEvents* backgroundEvents_;
    platform::PictureButtons* placeButtons_ = nullptr;
    platform::ProgramFolderWatch* programFolders_;
    PlaceDrag* drag_;
};
