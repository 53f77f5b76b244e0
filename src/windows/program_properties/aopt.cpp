#include "windows/program_properties/aopt.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "platform/accessibility.h"
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/key_grid.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/plain_text.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "platform/statement_errors.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/application_picker.h"
#include "windows/program_properties/transport.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <stdexcept>

using platform::Forms;
using platform::MsgIcon;

namespace {

constexpr int kButtonFrameExtent = 25;
constexpr int kLastPlace = kPlaceCount - 1;
constexpr int kRefillDelayMs = 500;

// The raised lines: around the client area, 8 pixels in, and around the path box.
const QRect kClientBox(8, 8, 327, 367);
const QRect kPathBox(16, 188, 311, 28);

QPushButton* makeButton(const QString& caption, const QString& picture, const QRect& geometry,
                        QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    if (!picture.isEmpty()) button->setIcon(QIcon(platform::ownPicture(picture)));
    return button;
}

QLabel* makeCaption(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

void paintRaisedBox(QPainter& painter, const QRect& box)
{
    const int l = box.left(), t = box.top(), r = l + box.width(), b = t + box.height();
    painter.setPen(platform::systemColour(platform::SystemColour::Highlight));
    painter.drawLine(l, t, l, b);  // Light: left and top
    painter.drawLine(l, t, r, t);
    painter.setPen(platform::systemColour(platform::SystemColour::Shadow));
    painter.drawLine(l, b, r, b);  // Dark: bottom and right
    painter.drawLine(r, t, r, b);
}

Form3& myPrograms()
{
    return Forms::get<Form3>();
}

}  // namespace

AOPT::ProgramFileChooser AOPT::chooseProgramFile = &AOPT::browseForProgram;

namespace {

// Every control by the name the window calls it, so that logs say where.
void nameControls(AOPT& window)
{
    platform::nameControl(window.Combo2, QStringLiteral("Combo2"));
    platform::nameControl(window.Frame1, QStringLiteral("Frame1"));
    platform::nameControl(window.Picture1, QStringLiteral("Picture1"));
    platform::nameControl(window.Text2, QStringLiteral("Text2"));
    platform::nameControl(window.Text1, QStringLiteral("Text1"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
    platform::nameControl(window.Label1, QStringLiteral("Label1"));
    platform::nameControl(window.Command7, QStringLiteral("Command7"));
    platform::nameControl(window.Command5, QStringLiteral("Command5"));
    platform::nameControl(window.Command6, QStringLiteral("Command6"));
    platform::nameControl(window.Picture2, QStringLiteral("Picture2"));
    platform::nameControl(window.Combo1, QStringLiteral("Combo1"));
    platform::nameControl(window.Command2, QStringLiteral("Command2"));
    platform::nameControl(window.Command3, QStringLiteral("Command3"));
    platform::nameControls(window.Picture3, QStringLiteral("Picture3"));
}

}  // namespace

AOPT::AOPT()
    : Form(platform::FormStyle::FixedTool),
      Timer7(makeTask("Timer7_Timer", [this] { Timer7_Timer(); })),
      Timer4(makeTask("Timer4_Timer", [this] { Timer4_Timer(); })),
      Timer2(makeTask("Timer2_Timer", [this] { Timer2_Timer(); })),
      Timer3(makeTask("Timer3_Timer", [this] { Timer3_Timer(); })),
      Timer5(makeTask("Timer5_Timer", [this] { Timer5_Timer(); })),
      Timer6(makeTask("Timer6_Timer", [this] { Timer6_Timer(); })),
      CheckToRefresh(makeTask("CheckToRefresh_Timer", [this] { CheckToRefresh_Timer(); })),
      DragRefresh(makeTask("DragRefresh_Timer", [this] { DragRefresh_Timer(); })),
      buttonEvents_(new platform::ControlEvents(this)),
      backgroundEvents_(new platform::ControlEvents(this))
{
    setWindowTitle(QStringLiteral("Program Properties"));
    setClientSize(343, 383);
    buildControls();
    buildPictureButtons();
    connectEvents();
    connectKeys();
    nameControls(*this);
    describeHandlers({
        {"Command2_Click", "save the place"},
        {"Command5_Click", "delete the place"},
        {"Picture3_Click(1)", "cut the place"},
        {"Picture3_Click(2)", "paste the place"},
        {"Command6_Click", "show the stored place again"},
        {"Command7_Click", "start moving the place"},
        {"Command1_Click", "use the program you chose"},
        {"ApplicationPicker.OK_Click", "use the program you chose"},
        {"ApplicationPicker.Applications_DblClick", "use the program you chose"},
        {"ApplicationPicker.OtherFile_Click", "use the program you chose"},
        {"ApplicationPicker.Query_Change", "find the programs"},
        {"ApplicationPicker.Applications_Change", "list the installed applications"},
        {"Timer4_Timer", "list the categories"},
    });
}

// Screen readers hear the text boxes by their captions; the Cut and Paste pictures take the
// keyboard like buttons (the arrows move the hover frame, Enter clicks); Escape closes the window
// as its close box does.
void AOPT::connectKeys()
{
    Text2->setAccessibleName(QStringLiteral("Title"));
    Text1->setAccessibleName(QStringLiteral("Description"));
    auto* keys = new platform::KeyGrid(Picture2, kPaste + 1, 1);
    keys->available = [](int b) { return b == kCut || b == kPaste; };
    keys->shown = [this] { return HoverIndex() == platform::kNoHover ? -1 : HoverIndex(); };
    keys->focus = [this](int b) { DrawButtonHover(b); };
    keys->activate = [this](int b) { Picture3_Click(b); };
    keys->control = [this](int b) { return Picture3[std::size_t(b)]; };
    keys->leave = [this] { DrawButtonHover(platform::kNoHover); };
    setTabOrder(Command7, Picture2);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, guard("Form_QueryUnload", [this] { close(); }));
}

void AOPT::ShowForPopupPlace()
{
    Module1::OpenForPopupPlace = true;
    Forms::get<AOPT>().show();
}

// The place, its category and what My Programs showed there are fixed now, whatever the
// window's start-up does meanwhile.
void AOPT::RequestDelete(int index)
{
    if (!isPlaceIndex(index)) return;
    const bool wasLoaded = Forms::isLoaded<AOPT>();
    AOPT& properties = Forms::get<AOPT>();
    const Form3& programs = myPrograms();
    properties.PopupDeleteIndex = index;
    properties.PopupDeleteKey = programs.LoadedKey();
    properties.PopupDeleteShown = {programs.Path[index], programs.Title[index]->text(),
                                   programs.Description[index]};
    properties.UnloadAfterDelete = !wasLoaded;
    properties.FillPlaceList();
    properties.Timer2->disarm();
    if (properties.listHolds(programs.LoadedKey())) properties.selectPlaceIfListed(index);
    properties.Timer3->arm();
}

void AOPT::buildControls()
{
    Combo2 = new platform::ComboBox(this);
    Combo2->setGeometry(15, 16, 313, 21);
    Frame1 = new QFrame(this);
    Frame1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Frame1->setGeometry(15, 44, 313, 2);

    Picture1 = new QLabel(this);
    Picture1->setGeometry(24, 60, 33, 33);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeCaption(QStringLiteral("Title:"), QRect(86, 52, 241, 14), this);
    Text2 = new QLineEdit(this);
    Text2->setGeometry(86, 67, 241, 21);
    makeCaption(QStringLiteral("Description:"), QRect(86, 92, 241, 14), this);
    Text1 = new QPlainTextEdit(this);
    Text1->setGeometry(86, 107, 241, 41);
    // Tab moves on, as in every other field: a description never gains a tab from it.
    Text1->setTabChangesFocus(true);
    Command1 = makeButton(QStringLiteral("Browse..."), {}, QRect(254, 155, 73, 25), this);

    makeCaption(QStringLiteral("Path:"), QRect(kPathBox.left() + 4, kPathBox.top() + 6, 32, 17),
                this);
    Label1 = new platform::PlainLabel(this);
    Label1->setGeometry(kPathBox.left() + 36, kPathBox.top() + 6, 273, 17);

    Command7 = makeButton(QStringLiteral("Transport"), {}, QRect(16, 228, 73, 25), this);
    Command5 = makeButton(QStringLiteral("Delete"), QStringLiteral(":/pictures/btn-delete.png"),
                          QRect(16, 260, 73, 25), this);
    Command6 = makeButton(QStringLiteral("Reset"), QStringLiteral(":/pictures/btn-reset.png"),
                          QRect(16, 292, 73, 25), this);

    Combo1 = new platform::ListBox(this);
    Combo1->setGeometry(206, 226, 121, 108);

    Command2 = makeButton(QStringLiteral("Save"), QStringLiteral(":/pictures/btn-save.png"),
                          QRect(144, 342, 89, 25), this);
    Command3 = makeButton(QStringLiteral("OK"), {}, QRect(238, 342, 89, 25), this);
}

void AOPT::buildPictureButtons()
{
    Picture2 = new platform::FramePanel(this);
    Picture2->setGeometry(164, 226, 33, 57);
    pictureButtons_ = new platform::PictureButtons(Picture2, kButtonFrameExtent);
    const std::array<const char*, kPaste + 1> pictures = {nullptr, ":/pictures/btn-cut.png",
                                                          ":/pictures/btn-paste.png"};
    const std::array<const char*, kPaste + 1> tips = {nullptr, "Cut", "Paste"};
    for (int b = kCut; b <= kPaste; ++b) {
        Picture3[b] = new QLabel(Picture2);
        Picture3[b]->setGeometry(QRect(buttonHome(b), QSize(17, 17)));
        Picture3[b]->setPixmap(platform::ownPicture(QLatin1String(pictures[b])));
        Picture3[b]->setToolTip(QLatin1String(tips[b]));
        platform::setAccessible(Picture3[b], QAccessible::Button, QLatin1String(tips[b]));
        buttonEvents_->attach(Picture3[b], b);
        pictureButtons_->add(b, Picture3[b]);
    }
}

QPoint AOPT::buttonHome(int index) const
{
    return index == kCut ? QPoint(8, 8) : QPoint(8, 32);
}

void AOPT::connectEvents()
{
    Combo2->onClick = [this] { Combo2_Click(); };
    Combo1->onClick = [this] { Combo1_Click(); };
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this,
            guard("Command2_Click", [this] { Command2_Click(); }));
    connect(Command3, &QPushButton::clicked, this,
            guard("Command3_Click", [this] { Command3_Click(); }));
    connect(Command5, &QPushButton::clicked, this,
            guard("Command5_Click", [this] { Command5_Click(); }));
    connect(Command6, &QPushButton::clicked, this,
            guard("Command6_Click", [this] { Command6_Click(); }));
    connect(Command7, &QPushButton::clicked, this,
            guard("Command7_Click", [this] { Command7_Click(); }));

    using platform::MouseArgs;
    buttonEvents_->mouseMove = [this](int b, const MouseArgs& args) {
        if (args.buttons == Qt::NoButton) DrawButtonHover(b);
    };
    buttonEvents_->mouseDown = [this](int b, const MouseArgs&) { DrawButtonDown(b); };
    buttonEvents_->dblClick = [this](int b) { DrawButtonDown(b); };
    buttonEvents_->mouseUp = [this](int b, const MouseArgs&) { DrawButtonUp(b); };
    buttonEvents_->click = [this](int b) { Picture3_Click(b); };
    backgroundEvents_->mouseMove = [this](int, const MouseArgs&) {
        DrawButtonHover(platform::kNoHover);
    };
    backgroundEvents_->attach(Picture2);
    backgroundEvents_->attach(this);
}

void AOPT::load()
{
    centreOnScreen();
    Module1::TransportOpened = false;
    Timer4->arm();
    Timer7->arm();
}

void AOPT::activate()
{
    Form_Activate();
}

void AOPT::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintRaisedBox(painter, kClientBox);
    paintRaisedBox(painter, kPathBox);
}

// --- Start-up and activation ------------------------------------------------------------------

// An entry flag is for the start-up category choice; when none follows (the window was already
// loaded) the flags are used up here, or they would change the user's next category choice.
void AOPT::Form_Activate()
{
    if (!Module1::TransportOpened) {
        const bool noCategory = myPrograms().Label1 == QLatin1String("-1");
        if (noCategory) {
            DisableEditing();
        } else {
            EnableEditing();
        }
        ListFilled = false;
        // The popup's place comes first: it is what "Properties..." was chosen for.
        if (!Module1::OpenForPopupPlace && Combo1->listIndex() >= 0) {
            Module1::PopupIndex = std::int16_t(Combo1->listIndex());
        }
        if (noCategory) useUpEntryFlags();
    } else {
        if (Module1::OpenForPopupPlace && Module1::PopupIndex >= 0
            && Module1::PopupIndex < Combo1->count()) {
            Combo1->setListIndex(Module1::PopupIndex);
        }
        useUpEntryFlags();
    }
    forgetCut();
}

void AOPT::useUpEntryFlags()
{
    Module1::OpenFromPanel = false;
    Module1::OpenForPopupPlace = false;
}

bool AOPT::categoryFillDone() const
{
    return Label5.toInt() >= kCategoryCount;
}

void AOPT::setEditingEnabled(bool enabled)
{
    Combo2->setEnabled(enabled);
    Combo1->setEnabled(enabled);
    if (enabled) {
        Timer4->arm();
        Timer7->arm();
    } else {
        Timer4->disarm();
        Timer7->disarm();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Text2, Text1, Command1, Command5,
                                                            Command6, Command7, Command2}) {
        control->setEnabled(enabled);
    }
}

void AOPT::DisableEditing()
{
    setEditingEnabled(false);
}

void AOPT::EnableEditing()
{
    setEditingEnabled(true);
}

// The first fill takes the category My Programs holds; later fills keep to the category chosen
// here, so a category chosen in My Programs meanwhile never fills this list.
void AOPT::FillPlaceList()
{
    if (!listKeyChosen_) {
        listKey_ = myPrograms().LoadedKey();
        listKeyChosen_ = true;
    }
    if (auto places = placesOfMyPrograms(listKey_)) {
        places_ = std::move(*places);
        placesTaken_ = true;
    }
    Combo1->clearEntries();
    if (!placesTaken_) return;
    for (const ShownPlace& place : places_) Combo1->addEntry(place.slot.title);
}

bool AOPT::listHolds(const QString& key) const
{
    return listKeyChosen_ && placesTaken_ && sameCategoryKey(listKey_, key);
}

void AOPT::ForgetShownPlaces()
{
    placesTaken_ = false;
    Combo1->clearEntries();
}

void AOPT::selectPlaceIfListed(int index)
{
    if (index >= -1 && index < Combo1->count()) Combo1->setListIndex(index);
}

std::optional<AOPT::ChosenPlace> AOPT::chosenPlace() const
{
    const int index = Combo1->listIndex();
    if (!placesTaken_ || !isPlaceIndex(index) || index >= Combo1->count()) return std::nullopt;
    return ChosenPlace{listKey_, index, places_[index].slot};
}
void AOPT::Timer7_Timer()
{
    FillPlaceList();
    // From the panel the search starts at the top: no place was chosen for this opening.
    if (Module1::PopupIndex != -1 && !Module1::OpenFromPanel) {
        platform::StatementErrors step;
        step([this] { selectPlaceIfListed(Module1::PopupIndex); });
        Module1::PopupIndex = -1;
    }
    if (!Module1::OpenForPopupPlace) Timer2->arm();
    ListFilled = true;
    Timer7->disarm();
    // Shown again after the category fill: follow the category My Programs shows now.
    if (categoryFillDone()) {
        selectCategoryNumber(myPrograms().Label1.toInt() + 1);
        useUpEntryFlags();
    }
}

void AOPT::Timer4_Timer()
{
    if (categoryFillDone()) {
        Timer4->disarm();
        return;
    }
    const int number = Label5.toInt() + 1;
    Label5 = QString::number(number);
    platform::StatementErrors step;
    listStoredCategory(*Combo2, number, step);
    if (number == kCategoryCount) {
        selectCategoryNumber(myPrograms().Label1.toInt() + 1);
        Timer4->disarm();
    }
    if (step.pending()) reportError(QStringLiteral("Timer4_Timer"), step.lastReadableError());
}

int AOPT::selectedCategoryNumber() const
{
    return Combo2->selectedNumber();
}

void AOPT::selectCategoryNumber(int number)
{
    Combo2->selectNumber(number);
}

// --- Category choice and refills -------------------------------------------------------------

// My Programs reloads the chosen category; the refill half a second later waits for the answer
// to its own request, so a quicker second choice is the one the list shows.
void AOPT::Combo2_Click()
{
    const QString name = Combo2->currentText();
    const QString key = MakeCategoryKey(name);
    Form3& programs = myPrograms();
    programs.ProgramName = key;
    programs.Label1 = QString::number(selectedCategoryNumber() - 1);
    platform::setPlainCaption(&programs, name);
    // A Cut belongs to the category it was made in.
    forgetCut();
    programs.WithdrawReloads(Timer6);
    // The start-up choice keeps the list only when it holds this very category.
    if (!listHolds(key)) useUpEntryFlags();
    const bool refillAwaitsReload = !Module1::OpenFromPanel && !Module1::OpenForPopupPlace;
    if (!Module1::OpenFromPanel) {
        if (Module1::OpenForPopupPlace) {
            ListFilled = true;
        } else {
            ListFilled = false;
            listKey_ = key;
            listKeyChosen_ = true;
            ForgetShownPlaces();
        }
        programs.RequestReload(key, refillAwaitsReload ? Timer6 : nullptr);
    }
    const bool forPopupPlace = Module1::OpenForPopupPlace;
    Module1::OpenFromPanel = false;
    if (forPopupPlace) {
        Module1::OpenForPopupPlace = false;
        ListFilled = false;
    } else if (!ListFilled) {
        if (!refillAwaitsReload) programs.RequestReload(key, Timer6);
        Timer6->setInterval(kRefillDelayMs);
        Timer6->arm();
    } else {
        ListFilled = false;
    }
}

// Selects the category the Transport wizard moved to, and runs the choice even when it is the
// category already selected, so that the list is refilled from the reload.
void AOPT::followMoveDestination()
{
    runCategoryChoice(Module1::MoveDestCategory + 1);
    Module1::PropertiesFollowMove = false;
}

void AOPT::runCategoryChoice(int number)
{
    const int entry = Combo2->entryOf(number);
    if (entry < 0) return;
    if (entry == Combo2->listIndex()) {
        Combo2_Click();
    } else {
        Combo2->setListIndex(entry);
    }
}

// A refill replaces the list; when My Programs was pointed elsewhere before it could be copied,
// the category is asked for again.
void AOPT::Timer6_Timer()
{
    if (!myPrograms().TakeReload(Timer6)) return;
    FillPlaceList();
    if (!placesTaken_) {
        myPrograms().RequestReload(listKey_, Timer6);
        return;
    }
    Timer6->setInterval(1);
    Timer6->disarm();
    if (Module1::PropertiesFollowMove) followMoveDestination();
    if (Module1::OpenForPopupPlace) {
        Module1::OpenForPopupPlace = false;
    } else {
        Timer2->arm();
    }
}

void AOPT::Timer5_Timer()
{
    if (!myPrograms().TakeReload(Timer5)) return;
    FillPlaceList();
    Combo1->setListIndex(-1);
    if (Module1::PropertiesFollowMove) followMoveDestination();
    Timer5->disarm();
}

void AOPT::CheckToRefresh_Timer()
{
    if (!myPrograms().TakeReload(CheckToRefresh)) return;
    CheckToRefresh->disarm();
    FillPlaceList();
    selectPlaceIfListed(PasteIndex);
}

bool AOPT::FollowReloadOf(const QString& key)
{
    if (!listHolds(key)) return false;
    myPrograms().RequestReload(key, DragRefresh);
    DragRefresh->arm();
    return true;
}

void AOPT::DragRefresh_Timer()
{
    if (!myPrograms().TakeReload(DragRefresh)) return;
    DragRefresh->disarm();
    const int selected = Combo1->listIndex();
    FillPlaceList();
    selectPlaceIfListed(selected);
}

// Lands on the first empty place after the selected one, or on the last place.
void AOPT::Timer2_Timer()
{
    // An empty list waits for its refill, which starts the search again; until then there is
    // nothing to search.
    if (Combo1->count() == 0) {
        Timer2->disarm();
        return;
    }
    if (Combo1->listIndex() == kLastPlace) {
        Module1::PopupIndex = kLastPlace;
        Timer2->disarm();
        return;
    }
    platform::StatementErrors step;
    step([this] { Combo1->setListIndex(Combo1->listIndex() + 1); });
    step([this] { showTitle(Combo1->selectedText()); });
    step([this] {
        if (Text2->text().isEmpty() || Combo1->listIndex() == kLastPlace) {
            Module1::PopupIndex = std::int16_t(Combo1->listIndex());
            Timer2->disarm();
        }
    });
    if (step.pending()) {
        // The list is being refilled: try again on the next tick.
        Timer2->disarm();
        Timer2->arm();
    }
}

// --- The place --------------------------------------------------------------------------------

void AOPT::Combo1_Click()
{
    platform::StatementErrors step;
    step([this] { Label2 = QString::number(Combo1->listIndex()); });
    step([this] { showTitle(Combo1->textAt(Label2.toInt())); });
    step([this] { ShowPlace(); });
    if (step.pending()) {
        platform::MessageBox(QStringLiteral("Could not display program!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III Error"));
    }
}

void AOPT::ShowPlace()
{
    const int i = Combo1->listIndex();
    if (!isPlaceIndex(i) || !placesTaken_) throw std::out_of_range("no place selected");
    const ShownPlace& place = places_[i];
    Picture1->setPixmap(place.icon);
    showDescription(place.slot.description);
    Label1->setText(place.slot.path);
}

// The fields show no more of a value than draws at once; the value stays whole behind them.
void AOPT::showTitle(const QString& title)
{
    titleField_ = {platform::shownPart(title), title};
    Text2->setText(titleField_.shown);
}

void AOPT::showDescription(const QString& description)
{
    descriptionField_ = {platform::shownPart(description), description};
    Text1->setPlainText(descriptionField_.shown);
}

// What Save stores: each field as edited, or the whole value it shows when it was not changed.
ProgramSlot AOPT::editedPlace() const
{
    return {Label1->text(), titleField_.valueFor(Text2->text()),
            descriptionField_.valueFor(Text1->toPlainText())};
}

void AOPT::Command6_Click()
{
    Combo1_Click();
}

QString AOPT::browseForProgram(QWidget* parent)
{
    return ApplicationPicker::choose(parent);
}

void AOPT::Command1_Click()
{
    const QString chosen = chooseProgramFile(this);
    if (!chosen.isEmpty()) useChosenProgram(chosen);
    Picture1->clear();
    const QPixmap icon = platform::ShellIcons::large(Label1->text());
    if (!icon.isNull()) Picture1->setPixmap(icon);
}

// A launcher brings its name and comment as a dropped one does; any other file only its path.
void AOPT::useChosenProgram(const QString& file)
{
    if (!isLauncherFile(file)) {
        Label1->setText(file);
        return;
    }
    const ProgramSlot slot = importedPlace(file);
    Label1->setText(slot.path);
    showTitle(slot.title);
    showDescription(slot.description);
}

// The place is the one selected at the press; the list is refilled and shows it again.
void AOPT::Command2_Click()
{
    const std::optional<ChosenPlace> place = chosenPlace();
    if (place) {
        SavePlace(*place, editedPlace());
        myPrograms().RequestReload(myPrograms().ProgramName);
    }
    FillPlaceList();
    selectPlaceIfListed(place ? place->index : -1);
}

// The store first, and only when it still holds what was shown: when it cannot be written, or
// another window or copy changed the place, My Programs keeps what the store holds.
void AOPT::SavePlace(const ChosenPlace& place, const ProgramSlot& edited)
{
    const ShownPlace saved{edited, Picture1->pixmap()};
    const std::vector<ExpectedPlace> expected{{place.key, place.index + 1, place.shown}};
    const auto write = [&] { writePlace(place.key, place.index + 1, edited); };
    if (writeShown(expected, write) == ShownWrite::Written)
        rememberPlace(place.key, place.index, saved);
}

// Writes places only when the store still holds what was shown (see writeIfUnchanged). A change
// made elsewhere is taken into this window and My Programs; a store that cannot be written is a
// step that failed, said as "Error saving!".
AOPT::ShownWrite AOPT::writeShown(const std::vector<ExpectedPlace>& expected,
                                  const std::function<void()>& write)
{
    platform::StatementErrors step;
    std::optional<std::vector<ProgramSlot>> changed;
    const bool written = step.onlySkipping<platform::StoreError>(
        [&] { changed = writeIfUnchanged(expected, write); });
    if (!written) {
        platform::MessageBox(QStringLiteral("Error saving!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III"));
        return ShownWrite::Failed;
    }
    if (!changed) return ShownWrite::Written;
    rememberStored(expected, *changed);
    reportPlaceChanged();
    return ShownWrite::FoundChanged;
}

// A place written here, or found changed in the store: this window's copy and My Programs (when
// it holds the category) show it from now on.
void AOPT::rememberPlace(const QString& key, int index, const ShownPlace& place)
{
    if (!isPlaceIndex(index)) return;
    if (listHolds(key)) places_[index] = place;
    showInMyPrograms(key, index, place);
}

void AOPT::rememberStored(const std::vector<ExpectedPlace>& places,
                          const std::vector<ProgramSlot>& stored)
{
    for (std::size_t p = 0; p < places.size() && p < stored.size(); ++p) {
        rememberPlace(places[p].stem, places[p].number - 1, shownFromStore(stored[p]));
    }
}

// The place is taken at the press, before the question: whatever the window's tasks or another
// window select while it is open, the place shown when Delete was pressed is the one emptied.
void AOPT::Command5_Click()
{
    const std::optional<ChosenPlace> place = chosenPlace();
    const auto answer =
        platform::MessageBox(QStringLiteral("Are you sure you want to delete this entry?"),
                             MsgIcon::Question, QStringLiteral("Vantor III"));
    // No keeps everything as it is, unsaved edits included (they stay unsaved).
    if (answer != platform::MsgAnswer::Yes) return;
    Picture1->clear();
    showTitle({});
    showDescription({});
    Label1->clear();
    if (place) {
        DeletePlace(*place);
        myPrograms().RequestReload(myPrograms().ProgramName);
    }
    FillPlaceList();
    selectPlaceIfListed(place ? place->index : -1);
}

// Empties the place: its three keys stay, with empty values, as a Save of the emptied fields
// leaves them; all in one commit, so a held lock is waited for once.
void AOPT::DeletePlace(const ChosenPlace& place)
{
    const int number = place.index + 1;
    const std::vector<ExpectedPlace> expected{{place.key, number, place.shown}};
    const auto write = [&] {
        erasePlace(place.key, number);
        writePlace(place.key, number, {});
    };
    if (writeShown(expected, write) == ShownWrite::Written)
        rememberPlace(place.key, place.index, {});
}

// The popup "Delete": the place, its category and what it showed were fixed when the item was
// chosen, so the window's own start-up tasks, which may run while the question is open, cannot
// change them.
void AOPT::Timer3_Timer()
{
    Timer3->disarm();
    const auto answer =
        platform::MessageBox(QStringLiteral("Are you sure you want to delete this entry?"),
                             MsgIcon::Question, QStringLiteral("Vantor III"));
    if (answer == platform::MsgAnswer::Yes) deletePopupPlace();
    PopupDeleteIndex = -1;
    if (UnloadAfterDelete) unload();
}

void AOPT::deletePopupPlace()
{
    if (!isPlaceIndex(PopupDeleteIndex)) return;
    const int number = PopupDeleteIndex + 1;
    const std::vector<ExpectedPlace> expected{{PopupDeleteKey, number, PopupDeleteShown}};
    const auto write = [&] { erasePlace(PopupDeleteKey, number); };
    if (writeShown(expected, write) != ShownWrite::Written) return;
    rememberPlace(PopupDeleteKey, PopupDeleteIndex, {});
    if (listHolds(PopupDeleteKey) && PopupDeleteIndex < Combo1->count()) {
        Combo1->item(PopupDeleteIndex)->setText({});
    }
}

// --- Cut and Paste ----------------------------------------------------------------------------

void AOPT::forgetCut()
{
    CutIndex = -1;
    cutPlace_.reset();
}

void AOPT::Picture3_Click(int index)
{
    PlayClickSound();
    if (index == kCut) {
        const std::optional<ChosenPlace> place = chosenPlace();
        if (!place) return;
        Combo1->item(place->index)->setText({});
        CutIndex = std::int16_t(place->index);
        cutPlace_ = place;
        return;
    }
    if (CutIndex == -1 || !cutPlace_) {
        platform::MessageBox(QStringLiteral("You must cut a program first."), MsgIcon::Information,
                             QStringLiteral("Vantor III"));
        return;
    }
    // Without a target there is nowhere to paste.
    const std::optional<ChosenPlace> target = chosenPlace();
    if (!target) return;
    PasteIndex = std::int16_t(target->index);
    PastePlace(*cutPlace_, *target);
}

// Writes the target before the cut place goes, both in one commit, and only when both still hold
// what was shown: a failure or a change made elsewhere moves nothing.
void AOPT::PastePlace(const ChosenPlace& source, const ChosenPlace& target)
{
    forgetCut();
    const int s = source.index, t = target.index;
    const ShownPlace moving{source.shown, places_[s].icon};
    std::vector<ExpectedPlace> expected{{source.key, s + 1, source.shown}};
    if (s != t) expected.push_back({target.key, t + 1, target.shown});
    const auto write = [&] {
        writePlace(target.key, t + 1, moving.slot);
        if (s != t) erasePlace(source.key, s + 1);
    };
    if (writeShown(expected, write) != ShownWrite::Written) {
        FillPlaceList();
        selectPlaceIfListed(t);
        return;
    }
    Picture1->setPixmap(moving.icon);
    showDescription(moving.slot.description);
    showTitle(moving.slot.title);
    Label1->setText(moving.slot.path);
    if (s != t) rememberPlace(source.key, s, {});
    rememberPlace(target.key, t, moving);
    Form3& programs = myPrograms();
    programs.RequestReload(programs.ProgramName, CheckToRefresh);
    CheckToRefresh->arm();
}

// --- Other buttons ----------------------------------------------------------------------------

// The wizard starts on the category and place shown now, whatever this window selects later.
void AOPT::Command7_Click()
{
    Module1::TransportFromProperties = true;
    Module1::TransportOpened = true;
    Transport& wizard = Forms::get<Transport>();
    wizard.StartCategory = selectedCategoryNumber();
    wizard.StartPlace = std::max(Combo1->listIndex(), 0);
    wizard.show();
}

void AOPT::Command3_Click()
{
    unload();
    myPrograms().show();
}
