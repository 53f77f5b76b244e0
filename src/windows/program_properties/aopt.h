#pragma once

#include "core/places.h"
#include "platform/form.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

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
    // is the "Browse for Program" dialog.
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
    QLabel* Label1;                  // the program's path; only Browse... and the list change it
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
    bool UnloadAfterDelete = false;        // loaded only for the popup "Delete": goes when done

    // Deferred tasks.
    platform::DeferredTask* Timer7;          // start-up place fill
    platform::DeferredTask* Timer4;          // start-up category fill, one key per tick
    platform::DeferredTask* Timer2;          // search for the next empty place
    platform::DeferredTask* Timer3;          // the popup "Delete": ask, then delete
    platform::DeferredTask* Timer5;          // refill after a move of the Transport wizard
    platform::DeferredTask* Timer6;          // refill after a category choice (500 ms)
    platform::DeferredTask* CheckToRefresh;  // refill after a Paste

    // Window variables.
    bool ListFilled = false;
    std::int16_t CutIndex = -1;
    std::int16_t PasteIndex = 0;
    std::uint8_t HoverIndex = kNoHover;
    std::int16_t HoverLeft = 0;
    std::int16_t HoverTop = 0;

    void Form_Activate();
    void Timer7_Timer();
    void Timer4_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer5_Timer();
    void Timer6_Timer();
    void CheckToRefresh_Timer();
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
    void FillPlaceList();
    void ShowPlace();
    void SavePlace();
    void DeletePlace(int index, const QString& categoryKey);
    void PastePlace();
    void DrawButtonHover(std::uint8_t index);
    void DrawButtonDown(int index);
    void DrawButtonUp(int index);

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
    void buildPictureButtons();
    void connectEvents();
    void setEditingEnabled(bool enabled);
    bool categoryFillDone() const;
    void useUpEntryFlags();
    void addTitlesOfMyPrograms();
    void followMoveDestination();
    void runCategoryChoice(int number);
    QPoint buttonHome(int index) const;

    platform::ControlEvents* buttonEvents_;
    platform::ControlEvents* backgroundEvents_;
};
