#pragma once

#include "core/places.h"
#include "platform/form.h"
#include "platform/picture_buttons.h"
#include "windows/program_properties/shown_places.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class ComboBox;
class ControlEvents;
class DeferredTask;
class FramePanel;
class ListBox;
class PlainLabel;
}  // namespace platform

// Program Properties: edits the twenty places of the category My Programs shows. It reads the
// places from My Programs' cells, writes every change to those cells and to the store, and then
// has My Programs reload (a reload request, answered in its Label3).
class AOPT : public platform::Form {
    Q_OBJECT
public:
    static constexpr int kCut = 1;  // the picture buttons Picture3(1) and Picture3(2)
    static constexpr int kPaste = 2;

    AOPT();

    // Shows the window on the place a popup menu was opened on (PopupIndex).
    static void ShowForPopupPlace();
    // Asks whether to delete place `index` (0 to 19) of the category My Programs shows, and
    // deletes it, without showing the window; a window loaded only for this goes afterwards.
    static void RequestDelete(int index);

    // Picks a program file; an empty text when the user cancels. Tests replace it; by default it
    // is the installed applications' picker, whose "Other file..." is the "Browse for Program"
    // dialog.
    using ProgramFileChooser = std::function<QString(QWidget* parent)>;
    static ProgramFileChooser chooseProgramFile;
    static QString browseForProgram(QWidget* parent);

    // Controls.
    platform::ComboBox* Combo2;      // the non-empty categories; each entry knows its number
    QFrame* Frame1;                  // rule under the category list
    QLabel* Picture1;                // the program's icon
    QLineEdit* Text2;                // title
    QPlainTextEdit* Text1;           // description
    QPushButton* Command1;           // Browse...
    platform::PlainLabel* Label1;    // the program's path; only Browse... and the list change it
    QPushButton* Command7;           // Transport
    QPushButton* Command5;           // Delete
    QPushButton* Command6;           // Reset
    platform::FramePanel* Picture2;  // holds the picture buttons and their frames
    std::array<QLabel*, kPaste + 1> Picture3{};  // Picture3(1) Cut, Picture3(2) Paste
    platform::ListBox* Combo1;                   // line i = title of place i + 1
    QPushButton* Command2;                       // Save
    QPushButton* Command3;                       // OK

    // Hidden cells.
    QString Label5 = QStringLiteral("0");  // category fill counter
    QString Label2;                        // the selected place, as the place choice saw it
    int PopupDeleteIndex = -1;             // the place the popup "Delete" chose, kept while it asks
    QString PopupDeleteKey;                // and the CategoryKey it belongs to
    ProgramSlot PopupDeleteShown;          // and what My Programs showed there
    bool UnloadAfterDelete = false;        // loaded only for the popup "Delete": goes when done

    // Deferred tasks.
    platform::DeferredTask* Timer7;          // start-up place fill
    platform::DeferredTask* Timer4;          // start-up category fill, one key per tick
    platform::DeferredTask* Timer2;          // search for the next empty place
    platform::DeferredTask* Timer3;          // the popup "Delete": ask, then delete
    platform::DeferredTask* Timer5;          // refill after a move of the Transport wizard
    platform::DeferredTask* Timer6;          // refill after a category choice (500 ms)
    platform::DeferredTask* CheckToRefresh;  // refill after a Paste
    platform::DeferredTask* DragRefresh;     // refill after places were dragged in My Programs

    // Window variables.
    bool ListFilled = false;
    std::int16_t CutIndex = -1;
    std::int16_t PasteIndex = 0;
    int HoverIndex() const { return pictureButtons_->hoverIndex(); }
    int HoverLeft() const { return pictureButtons_->hoverCorner().x(); }
    int HoverTop() const { return pictureButtons_->hoverCorner().y(); }

    void Form_Activate();
    void Timer7_Timer();
    void Timer4_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void CheckToRefresh_Timer();
    void DragRefresh_Timer();
    void Combo2_Click();
    void Combo1_Click();
    void Command1_Click();  // Browse...
    void Command2_Click();  // Save
    void Command3_Click();  // OK
    void Command5_Click();  // Delete
    void Command6_Click();  // Reset
    void Command7_Click();  // Transport
    void Picture3_Click(int index);

    void DisableEditing();
    void EnableEditing();
    // A place on screen when a button was pressed: the category the list shows, the place's
    // index and what the window showed of it. Actions act on exactly this.
    struct ChosenPlace {
        QString key;
        int index;
        ProgramSlot shown;
    };
    // The selected place; nothing when no place (of the twenty) is selected.
    std::optional<ChosenPlace> chosenPlace() const;

    // Refills the list, replacing what it held, with the places of the category it shows, taken
    // afresh from My Programs when My Programs holds that category.
    void FillPlaceList();
    void ShowPlace();
    void SavePlace(const ChosenPlace& place, const ProgramSlot& edited);
    void DeletePlace(const ChosenPlace& place);
    void PastePlace(const ChosenPlace& source, const ChosenPlace& target);
    // The Transport wizard moved a program: the places shown here are out of date until the next
    // refill.
    void ForgetShownPlaces();
    // Places of the category `key` were dragged in My Programs: when the list shows that category,
    // it waits for My Programs' reload of it and is filled again, the selected place showing what
    // it holds now. False when the list shows another category.
    bool FollowReloadOf(const QString& key);
    void DrawButtonHover(int index) { pictureButtons_->hover(index); }
    void DrawButtonDown(int index) { pictureButtons_->press(index); }
    void DrawButtonUp(int index) { pictureButtons_->release(index); }

    // The category number (1 to 10) of the selected entry of Combo2; 0 when none is selected.
    int selectedCategoryNumber() const;
    // Selects the entry of category `number` (1 to 10) in Combo2; nothing when it is not listed.
    void selectCategoryNumber(int number);

protected:
    void load() override;
    void activate() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void connectKeys();
    void buildPictureButtons();
    void connectEvents();
    void setEditingEnabled(bool enabled);
    bool categoryFillDone() const;
    void useUpEntryFlags();
    bool listHolds(const QString& key) const;
    void showCategoryOnceReloaded(const QString& key);
    void selectPlaceIfListed(int index);
    void showTitle(const QString& title);
    void showDescription(const QString& description);
    void useChosenProgram(const QString& file);
    ProgramSlot editedPlace() const;
    void rememberPlace(const QString& key, int index, const ShownPlace& place);
    void rememberStored(const std::vector<ExpectedPlace>& places,
                        const std::vector<ProgramSlot>& stored);
    // How a write of places that were shown went.
    enum class ShownWrite { Written, FoundChanged, Failed };
    ShownWrite writeShown(const std::vector<ExpectedPlace>& expected,
                          const std::function<void()>& write);
    void forgetCut();
    void deletePopupPlace();
    void followMoveDestination();
    void runCategoryChoice(int number);
    QPoint buttonHome(int index) const;

    // A field showing a stored value that may be too long to show whole: what the field was
    // given, and the value behind it, which Save keeps unless the field was changed.
    struct FieldValue {
        QString shown;
        QString whole;
        QString valueFor(const QString& fieldText) const
        {
            return fieldText == shown ? whole : fieldText;
        }
    };

    QString listKey_;              // CategoryKey of the category whose places the list shows
    bool listKeyChosen_ = false;   // false until the first fill or category choice
    bool placesTaken_ = false;     // places_ holds listKey_'s places as shown
    ShownPlaces places_;           // the places of the list, as they were shown
    FieldValue titleField_;        // Text2
    FieldValue descriptionField_;  // Text1
    std::optional<ChosenPlace> cutPlace_;  // the place Cut marked, as it was shown

    platform::ControlEvents* buttonEvents_;
    platform::ControlEvents* backgroundEvents_;
    platform::PictureButtons* pictureButtons_ = nullptr;
};
