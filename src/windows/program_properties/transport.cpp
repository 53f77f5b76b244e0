#include "windows/program_properties/transport.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "platform/accessibility.h"
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/hidden_list.h"
#include "platform/key_grid.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/plain_text.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/aopt.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using platform::Forms;
using platform::MsgIcon;

namespace {

constexpr int kGridPitch = 48;
constexpr int kStatusSize = 25;
constexpr int kRepeatDelayMs = 500;

Form3& myPrograms()
{
    return Forms::get<Form3>();
}

QLabel* makeLabel(const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The status pictures are 32 pixels square; their top left 25 pixels show.
QPixmap statusPicture(const char* resource)
{
    const QPixmap picture = platform::ownPicture(QLatin1String(resource));
    const qreal ratio = picture.devicePixelRatio();
    QPixmap corner = picture.copy(QRect(QPoint(0, 0), QSize(kStatusSize, kStatusSize) * ratio));
    corner.setDevicePixelRatio(ratio);
    return corner;
}

// Two categories whose keys differ only in letter case share their places in the store.
bool samePlace(const QString& key, int index, const QString& otherKey, int otherIndex)
{
    return index == otherIndex && key.compare(otherKey, Qt::CaseInsensitive) == 0;
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(Transport& window)
{
    platform::nameControl(window.Label2, QStringLiteral("Label2"));
    platform::nameControl(window.Combo1, QStringLiteral("Combo1"));
    platform::nameControl(window.Label4, QStringLiteral("Label4"));
    platform::nameControl(window.Frame1, QStringLiteral("Frame1"));
    platform::nameControl(window.Image1, QStringLiteral("Image1"));
    platform::nameControl(window.Label7, QStringLiteral("Label7"));
    platform::nameControl(window.Label9, QStringLiteral("Label9"));
    platform::nameControl(window.Command4, QStringLiteral("Command4"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
    platform::nameControl(window.List1, QStringLiteral("List1"));
    platform::nameControls(window.ChooseBar, QStringLiteral("ChooseBar"));
    platform::nameControls(window.Status, QStringLiteral("Status"));
}

}  // namespace

Transport::Transport()
    : Form(platform::FormStyle::FixedTool),
      List1(new platform::HiddenList(this)),
      Timer1(makeTask("Timer1_Timer", [this] { Timer1_Timer(); })),
      Timer2(makeTask("Timer2_Timer", [this] { Timer2_Timer(); })),
      Timer3(makeTask("Timer3_Timer", [this] { Timer3_Timer(); })),
      Timer4(makeTask(
          "Timer4_Timer", [this] { Timer4_Timer(); }, kRepeatDelayMs)),
      gridEvents_(new platform::ControlEvents(this))
{
    setWindowTitle(QStringLiteral("Transport Button"));
    setClientSize(249, 400);
    Image3 = statusPicture(":/pictures/place-used.png");
    Image2 = statusPicture(":/pictures/place-empty.png");
    buildControls();
    buildPlaceGrid();
    nameControls(*this);
    describeHandlers({
        {"Command1_Click", "move the program"},
        {"Timer1_Timer", "list the categories"},
    });
}

void Transport::buildControls()
{
    Label2 = makeLabel(QRect(8, 8, 233, 33), this);
    Label2->setWordWrap(true);
    Label2->setText(QStringLiteral("Select the category of the button you want to move."));
    Combo1 = new platform::ComboBox(this);
    Combo1->setGeometry(8, 44, 233, 21);
    Combo1->onClick = [this] { Combo1_Click(); };
    Label4 = makeLabel(QRect(8, 70, 233, 25), this);
    Label4->setWordWrap(true);
    Label4->setText(
        QStringLiteral("Then select the space that contains the program you want to move."));

    Frame1 = new QGroupBox(QStringLiteral("Source"), this);
    Frame1->setGeometry(8, 296, 233, 57);
    Image1 = makeLabel(QRect(8, 20, 33, 33), Frame1);
    Label7 = makeLabel(QRect(48, 20, 177, 17), Frame1);
    Label9 = makeLabel(QRect(48, 37, 177, 17), Frame1);

    Command4 = new QPushButton(QStringLiteral("Cancel"), this);
    Command4->setGeometry(72, 366, 81, 25);
    Command1 = new QPushButton(QStringLiteral("Next »"), this);
    Command1->setGeometry(160, 366, 81, 25);
    connect(Command4, &QPushButton::clicked, this,
            guard("Command4_Click", [this] { Command4_Click(); }));
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));

    List1->onClick = [this] { List1_Click(); };
}

void Transport::buildPlaceGrid()
{
    PlaceGrid = new QWidget(this);
    PlaceGrid->setGeometry(8, 100, 5 * kGridPitch, 4 * kGridPitch);
    PlaceGrid->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int i = 0; i < kPlaceCount; ++i) {
        const int row = i / 5, column = i % 5;
        ChooseBar[i] = new QWidget(this);
        ChooseBar[i]->setGeometry(8 + kGridPitch * column, 100 + kGridPitch * row, 41, 41);
        ChooseBar[i]->setAutoFillBackground(true);
        Status[i] = new QLabel(ChooseBar[i]);
        Status[i]->setGeometry(8, 8, kStatusSize, kStatusSize);
        Status[i]->setAutoFillBackground(true);
        gridEvents_->attach(ChooseBar[i], i);
        gridEvents_->attach(Status[i], i);
        platform::setAccessible(ChooseBar[i], QAccessible::Button, [this, i] {
            const QString title = i < List1->count() ? List1->textAt(i) : QString();
            return title.isEmpty() ? QStringLiteral("empty") : title;
        });
    }
    gridEvents_->click = [this](int i) { ChoosePlace(i); };
    connectGridKeys();
}

// The arrow keys choose a place as a click on it does; Tab comes to the grid after the category.
void Transport::connectGridKeys()
{
    auto* keys = new platform::KeyGrid(PlaceGrid, kPlaceCount, 5);
    keys->available = [this](int i) { return Combo1->listIndex() >= 0 && i < List1->count(); };
    keys->shown = [this] { return List1->listIndex(); };
    keys->focus = [this](int i) { ChoosePlace(i); };
    keys->activate = [this](int i) { ChoosePlace(i); };
    keys->control = [this](int i) { return ChooseBar[i]; };
    platform::setAccessible(PlaceGrid, QAccessible::Grouping, QStringLiteral("Places"));
    setTabOrder(Combo1, PlaceGrid);
}

void Transport::load()
{
    OpenedOnKey = myPrograms().ProgramName;
    ClearHighlight();
    Step = 1;
    Timer1->arm();
}

void Transport::setBarColour(int index, const QColor& colour)
{
    for (QWidget* box : {ChooseBar[index], static_cast<QWidget*>(Status[index])}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, colour);
        box->setPalette(palette);
    }
}

void Transport::ClearHighlight()
{
    const QColor shadow = platform::systemColour(platform::SystemColour::Shadow);
    for (int i = 0; i < kPlaceCount; ++i) setBarColour(i, shadow);
}

void Transport::ShowPlaceStatus()
{
    for (int i = 0; i < kPlaceCount; ++i) {
        const bool used = i < List1->count() && !List1->textAt(i).isEmpty();
        Status[i]->setPixmap(used ? Image3 : Image2);
    }
}

int Transport::selectedCategoryNumber() const
{
    return Combo1->selectedNumber();
}

// --- Category fill and loads ------------------------------------------------------------------

void Transport::Timer1_Timer()
{
    const int number = Label1.toInt() + 1;
    Label1 = QString::number(number);
    platform::StatementErrors step;
    listStoredCategory(*Combo1, number, step);
    if (number >= kCategoryCount) {
        if (Module1::TransportFromProperties) {
            Module1::TransportFromProperties = false;
            Timer3->arm();
        }
        Timer1->disarm();
    }
    if (step.pending()) reportError(QStringLiteral("Timer1_Timer"), step.lastReadableError());
}

// Starts on the category Program Properties showed at the press; the title copy then preselects
// its place.
void Transport::Timer3_Timer()
{
    Combo1->selectNumber(StartCategory);
    Module1::PropertiesFollowMove = true;
    pointMyProgramsAtChoice();
    Timer3->disarm();
}

// My Programs is pointed at the chosen category (none: the empty key) and reloads; the title
// copy waits for the answer to this request, not to an earlier one. Timer4 loads it all again
// half a second later.
void Transport::pointMyProgramsAtChoice()
{
    Form3& programs = myPrograms();
    Label5 = MakeCategoryKey(Combo1->listIndex() < 0 ? QString() : Combo1->currentText());
    programs.ProgramName = Label5;
    Timer2->arm();
    List1->clearEntries();
    placesTaken_ = false;
    programs.WithdrawReloads(Timer2);
    programs.RequestReload(Label5, Timer2);
}

void Transport::Combo1_Click()
{
    chosenPlace_ = -1;
    pointMyProgramsAtChoice();
    Timer4->arm();
}

void Transport::Timer4_Timer()
{
    pointMyProgramsAtChoice();
    Timer4->disarm();
}

// The copy replaces the list; when My Programs was pointed elsewhere before it could be copied,
// the category is asked for again.
void Transport::Timer2_Timer()
{
    Form3& programs = myPrograms();
    if (!programs.TakeReload(Timer2)) return;
    const int preselect = placeToPreselect();
    takePlacesOfMyPrograms();
    if (!placesTaken_) {
        programs.RequestReload(Label5, Timer2);
        return;
    }
    ChoosePlace(preselect);
    Timer2->disarm();
    ShowPlaceStatus();
}

// The category loaded again keeps the place chosen in it; a new one starts on Program
// Properties' place, or on the first.
int Transport::placeToPreselect() const
{
    if (chosenPlace_ >= 0 && sameCategoryKey(placesKey_, Label5)) {
        return chosenPlace_;
    }
    return Module1::PropertiesFollowMove ? StartPlace : 0;
}

void Transport::takePlacesOfMyPrograms()
{
    List1->clearEntries();
    const std::optional<ShownPlaces> places = placesOfMyPrograms(Label5);
    if (!places) {
        placesTaken_ = false;
        return;
    }
    if (!sameCategoryKey(placesKey_, Label5)) chosenPlace_ = -1;
    places_ = *places;
    placesKey_ = Label5;
    placesTaken_ = true;
    for (const ShownPlace& place : places_) List1->addEntry(place.slot.title);
}

// --- Choosing a place -------------------------------------------------------------------------

void Transport::ChoosePlace(int index)
{
    if (Combo1->listIndex() < 0 || !placesTaken_ || !isPlaceIndex(index) || index >= List1->count())
        return;
    ClearHighlight();
    setBarColour(index, platform::systemColour(platform::SystemColour::Highlight));
    const QString title = List1->textAt(index);
    Label7->setText(title.isEmpty() ? QStringLiteral("(Empty)") : platform::shownPart(title));
    Label9->setText(QStringLiteral("Space ") + QString::number(index + 1) + QStringLiteral(" in ")
                    + platform::shownPart(Combo1->currentText()));
    Image1->setPixmap(places_[index].icon);
    chosenPlace_ = index;
    List1->setListIndex(index);
}

void Transport::List1_Click()
{
    if (Label3 == QLatin1String("0")) OldIndex = QString::number(List1->listIndex());
}

// --- Next and Finish --------------------------------------------------------------------------

void Transport::Command1_Click()
{
    if (Step == 1) {
        const int source = List1->listIndex();
        if (!placesTaken_ || !isPlaceIndex(source) || List1->textAt(source).isEmpty()) {
            platform::MessageBox(QStringLiteral("Cannot move a blank program!"),
                                 MsgIcon::Exclamation, QStringLiteral("Vantor III"));
            return;
        }
        OldIndex = QString::number(source);  // the place highlighted at the press
        goToStepTwo();
        return;
    }
    if (Combo1->listIndex() < 0) {
        platform::MessageBox(QStringLiteral("You must select a destination category first!"),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III"));
        return;
    }
    // Without a destination place there is nowhere to move to.
    if (!placesTaken_ || !isPlaceIndex(List1->listIndex())) return;
    Module1::MoveDestCategory = std::int16_t(selectedCategoryNumber() - 1);
    FinishMove();
}

// The source is the place shown at the press, as the wizard copied it with its category: My
// Programs may show another category by now.
void Transport::goToStepTwo()
{
    const int s = OldIndex.toInt();
    const ShownPlace& source = places_[s];
    Picture1 = source.icon;
    Description = source.slot.description;
    Name1 = source.slot.title;
    Path = source.slot.path;
    SourceKey = placesKey_;

    Label2->setText(
        QStringLiteral("Next, select the category that you will place your button in."));
    Label4->setText(
        QStringLiteral("Last, select the program space that you want to move your program to."));
    Frame1->setTitle(QStringLiteral("Destination"));
    Label3 = QStringLiteral("1");
    Combo1->setListIndex(-1);
    Combo1_Click();
    Command1->setText(QStringLiteral("Finish"));
    Image1->clear();
    Label7->clear();
    Label9->clear();
    ClearHighlight();
    List1->clearEntries();
    Step = 2;
}

void Transport::FinishMove()
{
    const int d = List1->listIndex();
    platform::StatementErrors step;
    std::optional<std::vector<ProgramSlot>> changed;
    if (!step.onlySkipping<platform::StoreError>([&] { changed = writeMove(d); })) {
        platform::MessageBox(QStringLiteral("Error saving!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III"));
        return;
    }
    if (changed) {
        // Started again, the wizard shows what is stored now.
        reportPlaceChanged();
        restoreMyPrograms();
        unload();
        return;
    }
    showMoveInMyPrograms(d);
    const QString category = Combo1->currentText();
    if (AOPT* properties = Forms::find<AOPT>(); properties && Module1::PropertiesFollowMove) {
        properties->ForgetShownPlaces();
        properties->Timer5->arm();
        properties->Combo1->setListIndex(-1);
    }
    platform::MessageBox(QStringLiteral("Program moved to button ") + QString::number(d + 1)
                             + QStringLiteral(" in ") + category,
                         MsgIcon::Information, QStringLiteral("Vantor III"));
    unload();
}

// The destination is written before the source goes, in one commit, and only when the source
// and the destination still hold what the wizard showed; a move onto the source place itself
// leaves it as it is. Returns what the places hold when one of them changed (nothing written).
std::optional<std::vector<ProgramSlot>> Transport::writeMove(int destination)
{
    const int s = OldIndex.toInt();
    const ProgramSlot moving{Path, Name1, Description};
    const bool ontoItself = samePlace(placesKey_, destination, SourceKey, s);
    std::vector<ExpectedPlace> expected{{SourceKey, s + 1, moving}};
    if (!ontoItself) expected.push_back({placesKey_, destination + 1, places_[destination].slot});
    return writeIfUnchanged(expected, [&] {
        writePlace(placesKey_, destination + 1, moving);
        if (!ontoItself) erasePlace(SourceKey, s + 1);
    });
}

void Transport::showMoveInMyPrograms(int destination)
{
    Form3& programs = myPrograms();
    const int s = OldIndex.toInt();
    if (!samePlace(placesKey_, destination, SourceKey, s)) showInMyPrograms(SourceKey, s, {});
    showInMyPrograms(placesKey_, destination, {{Path, Name1, Description}, Picture1});
    programs.ProgramName = placesKey_;
    // Program Properties follows the move and names the category; without it, the wizard does.
    AOPT* properties = Forms::find<AOPT>();
    if (!properties) {
        platform::setPlainCaption(&programs, Combo1->currentText());
        programs.Label1 = QString::number(selectedCategoryNumber() - 1);
    }
    const bool follows = properties && Module1::PropertiesFollowMove;
    programs.RequestReload(placesKey_, follows ? properties->Timer5 : nullptr);
}

// --- Cancel -----------------------------------------------------------------------------------

void Transport::Command4_Click()
{
    restoreMyPrograms();
    unload();
}

// Closed by the user: as Cancel. Finish and shut-down unload by code.
bool Transport::queryUnload(platform::UnloadMode mode)
{
    if (mode == platform::UnloadMode::UserClose) restoreMyPrograms();
    return true;
}

// My Programs goes back to the category it showed when the wizard opened, and Program Properties
// stays on its own category.
void Transport::restoreMyPrograms()
{
    Module1::PropertiesFollowMove = false;
    Form3& programs = myPrograms();
    programs.WithdrawReloads(Timer2);
    programs.ProgramName = OpenedOnKey;
    programs.RequestReload(OpenedOnKey);
}
