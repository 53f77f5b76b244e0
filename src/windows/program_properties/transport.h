#pragma once

#include "core/places.h"
#include "platform/form.h"
#include "windows/program_properties/shown_places.h"

#include <QPixmap>
#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
namespace platform {
class ComboBox;
class ControlEvents;
class DeferredTask;
class HiddenList;
}  // namespace platform

// The Transport wizard: moves one program from a place of one category to a place of the same or
// another category. Step 1 picks the source, "Next »" goes to step 2, which picks the
// destination, and "Finish" moves. It sees a category's places through My Programs, which it
// points at the category and has reload.
class Transport : public platform::Form {
    Q_OBJECT
public:
    Transport();

    // Controls.
    QLabel* Label2;              // first instruction
    platform::ComboBox* Combo1;  // the non-empty categories; each entry knows its number
    QLabel* Label4;              // second instruction
    std::array<QWidget*, kPlaceCount> ChooseBar{};  // the place grid, 4 rows of 5
    std::array<QLabel*, kPlaceCount> Status{};      // used or empty, inside each ChooseBar
    QWidget* PlaceGrid;                             // holds the keyboard for the grid
    QGroupBox* Frame1;                              // "Source", later "Destination"
    QLabel* Image1;                                 // icon of the chosen place
    QLabel* Label7;                                 // its title, or "(Empty)"
    QLabel* Label9;                                 // "Space n in category"
    QPushButton* Command4;                          // Cancel
    QPushButton* Command1;                          // Next », then Finish

    // Status pictures: a used place, an empty place.
    QPixmap Image3;
    QPixmap Image2;

    // Hidden cells.
    QString Label1 = QStringLiteral("0");          // category fill counter
    QString Label3 = QStringLiteral("0");          // "0" while the source is chosen, "1" after
    QString Label5 = QStringLiteral("ShortName");  // CategoryKey of the category chosen
    QString OldIndex;                              // the source place
    QString Name1 = QStringLiteral("Name");        // the source program, copied at Next
    QString Description = QStringLiteral("Description");
    QString Path = QStringLiteral("Path");
    QPixmap Picture1;
    QString SourceKey;            // CategoryKey of the source category, copied at Next
    QString OpenedOnKey;          // the category My Programs showed when the wizard opened
    platform::HiddenList* List1;  // titles of the places My Programs shows

    platform::DeferredTask* Timer1;  // category fill, one key per tick
    platform::DeferredTask* Timer2;  // title copy after My Programs has reloaded
    platform::DeferredTask* Timer3;  // start on Program Properties' category and place
    platform::DeferredTask* Timer4;  // the category load again, half a second later

    int Step = 1;

    // The category (number 1 to 10) and place (0 to 19) Program Properties showed when its
    // Transport button was pressed: the wizard starts there.
    int StartCategory = 0;
    int StartPlace = 0;

    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Timer4_Timer();
    void Combo1_Click();
    void List1_Click();
    void Command1_Click();  // Next » / Finish
    void Command4_Click();  // Cancel

    void ClearHighlight();
    void ShowPlaceStatus();
    void ChoosePlace(int index);
    void FinishMove();

    // The category number (1 to 10) of the selected entry of Combo1; 0 when none is selected.
    int selectedCategoryNumber() const;

protected:
    void load() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildControls();
    void buildPlaceGrid();
    void connectGridKeys();
    void pointMyProgramsAtChoice();
    void goToStepTwo();
    void takePlacesOfMyPrograms();
    int placeToPreselect() const;
    std::optional<std::vector<ProgramSlot>> writeMove(int destination);
    void showMoveInMyPrograms(int destination);
    void restoreMyPrograms();
    void setBarColour(int index, const QColor& colour);

    ShownPlaces places_;  // the places of the category List1 shows, as they were shown
    QString placesKey_;   // and that category's key
    bool placesTaken_ = false;
    int chosenPlace_ = -1;  // the place chosen last in that category

    platform::ControlEvents* gridEvents_;
};
