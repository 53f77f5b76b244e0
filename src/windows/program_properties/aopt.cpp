#include "windows/program_properties/aopt.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "platform/control_events.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "platform/statement_errors.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/transport.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <stdexcept>

using platform::Forms;
using platform::FrameLook;
using platform::MsgIcon;

namespace {

constexpr int kButtonFrameExtent = 25;
constexpr int kLastPlace = kPlaceCount - 1;
constexpr int kRefillDelayMs = 500;

// The raised lines: around the client area, 8 pixels in, and around the path box.
const QRect kClientBox(8, 8, 327, 367);
const QRect kPathBox(16, 188, 311, 28);

// Files the user may start: programs and launchers, and the folders that lead to them.
class ExecutableFilesFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable()
               || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    }
};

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

AOPT::AOPT()
    : Form(platform::FormStyle::FixedTool),
      Timer7(makeTask("Timer7_Timer", [this] { Timer7_Timer(); })),
      Timer4(makeTask("Timer4_Timer", [this] { Timer4_Timer(); })),
      Timer2(makeTask("Timer2_Timer", [this] { Timer2_Timer(); })),
      Timer3(makeTask("Timer3_Timer", [this] { Timer3_Timer(); })),
      Timer5(makeTask("Timer5_Timer", [this] { Timer5_Timer(); })),
      Timer6(makeTask("Timer6_Timer", [this] { Timer6_Timer(); })),
      CheckToRefresh(makeTask("CheckToRefresh_Timer", [this] { CheckToRefresh_Timer(); })),
      buttonEvents_(new platform::ControlEvents(this)),
      backgroundEvents_(new platform::ControlEvents(this))
{
    setWindowTitle(QStringLiteral("Program Properties"));
    setClientSize(343, 383);
    buildControls();
    buildPictureButtons();
    connectEvents();
}

void AOPT::ShowForPopupPlace()
{
    Module1::OpenForPopupPlace = true;
    Forms::get<AOPT>().show();
}

// The place and its category are fixed now, whatever the window's start-up does meanwhile.
void AOPT::RequestDelete(int index)
{
    const bool wasLoaded = Forms::isLoaded<AOPT>();
    AOPT& properties = Forms::get<AOPT>();
    properties.FillPlaceList();
    properties.Timer2->disarm();
    properties.Combo1->setListIndex(index);
    properties.PopupDeleteIndex = index;
    properties.PopupDeleteKey = myPrograms().ProgramName;
    properties.UnloadAfterDelete = !wasLoaded;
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
    Command1 = makeButton(QStringLiteral("Browse..."), {}, QRect(254, 155, 73, 25), this);

    makeCaption(QStringLiteral("Path:"), QRect(kPathBox.left() + 4, kPathBox.top() + 6, 32, 17),
                this);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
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
    const std::array<const char*, kPaste + 1> pictures = {nullptr, ":/pictures/btn-cut.png",
                                                          ":/pictures/btn-paste.png"};
    const std::array<const char*, kPaste + 1> tips = {nullptr, "Cut", "Paste"};
    for (int b = kCut; b <= kPaste; ++b) {
        Picture3[b] = new QLabel(Picture2);
        Picture3[b]->setGeometry(QRect(buttonHome(b), QSize(17, 17)));
        Picture3[b]->setPixmap(platform::ownPicture(QLatin1String(pictures[b])));
        Picture3[b]->setToolTip(QLatin1String(tips[b]));
        buttonEvents_->attach(Picture3[b], b);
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
        if (args.buttons == Qt::NoButton) DrawButtonHover(std::uint8_t(b));
    };
    buttonEvents_->mouseDown = [this](int b, const MouseArgs&) { DrawButtonDown(b); };
    buttonEvents_->dblClick = [this](int b) { DrawButtonDown(b); };
    buttonEvents_->mouseUp = [this](int b, const MouseArgs&) { DrawButtonUp(b); };
    buttonEvents_->click = [this](int b) { Picture3_Click(b); };
    backgroundEvents_->mouseMove = [this](int, const MouseArgs&) { DrawButtonHover(kNoHover); };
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
    CutIndex = -1;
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

void AOPT::FillPlaceList()
{
    Combo1->clearEntries();
    addTitlesOfMyPrograms();
}

void AOPT::addTitlesOfMyPrograms()
{
    const Form3& programs = myPrograms();
    for (const QLabel* title : programs.Title) Combo1->addEntry(title->text());
}

void AOPT::Timer7_Timer()
{
    FillPlaceList();
    // From the panel the search starts at the top: no place was chosen for this opening.
    if (Module1::PopupIndex != -1 && !Module1::OpenFromPanel) {
        platform::StatementErrors step;
        step([this] { Combo1->setListIndex(Module1::PopupIndex); });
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
    const StoredCategory category = readStoredCategory(number, step);
    if (!category.name.isEmpty()) {
        Combo2->addEntry(category.name);
        Combo2->setItemData(Combo2->count() - 1, number);
    }
    if (number == kCategoryCount) {
        selectCategoryNumber(myPrograms().Label1.toInt() + 1);
        Timer4->disarm();
    }
    if (step.pending()) reportError(QStringLiteral("Timer4_Timer"), step.lastError());
}

int AOPT::selectedCategoryNumber() const
{
    return Combo2->listIndex() < 0 ? 0 : Combo2->currentData().toInt();
}

void AOPT::selectCategoryNumber(int number)
{
    const int entry = Combo2->findData(number);
    if (entry >= 0) Combo2->setListIndex(entry);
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
    programs.setWindowTitle(name);
    // A Cut belongs to the category it was made in.
    CutIndex = -1;
    programs.WithdrawReloads(Timer6);
    const bool refillAwaitsReload = !Module1::OpenFromPanel && !Module1::OpenForPopupPlace;
    if (!Module1::OpenFromPanel) {
        if (Module1::OpenForPopupPlace) {
            ListFilled = true;
        } else {
            ListFilled = false;
            Combo1->clearEntries();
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
    const int entry = Combo2->findData(number);
    if (entry < 0) return;
    if (entry == Combo2->listIndex()) {
        Combo2_Click();
    } else {
        Combo2->setListIndex(entry);
    }
}

void AOPT::Timer6_Timer()
{
    if (!myPrograms().TakeReload(Timer6)) return;
    addTitlesOfMyPrograms();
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
    addTitlesOfMyPrograms();
    Combo1->setListIndex(-1);
    if (Module1::PropertiesFollowMove) followMoveDestination();
    Timer5->disarm();
}

void AOPT::CheckToRefresh_Timer()
{
    if (!myPrograms().TakeReload(CheckToRefresh)) return;
    CheckToRefresh->disarm();
    FillPlaceList();
    Combo1->setListIndex(PasteIndex);
}

// Lands on the first empty place after the selected one, or on the last place.
void AOPT::Timer2_Timer()
{
    if (Combo1->listIndex() == kLastPlace) {
        Module1::PopupIndex = kLastPlace;
        Timer2->disarm();
        return;
    }
    platform::StatementErrors step;
    step([this] { Combo1->setListIndex(Combo1->listIndex() + 1); });
    step([this] { Text2->setText(Combo1->selectedText()); });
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
    step([this] { Text2->setText(Combo1->textAt(Label2.toInt())); });
    step([this] { ShowPlace(); });
    if (step.pending()) {
        platform::MessageBox(QStringLiteral("Could not display program!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III Error"));
    }
}

void AOPT::ShowPlace()
{
    const int i = Combo1->listIndex();
    if (i < 0 || i >= kPlaceCount) throw std::out_of_range("no place selected");
    const Form3& programs = myPrograms();
    Picture1->setPixmap(programs.Icon2[i]->pixmap());
    Text1->setPlainText(programs.Description[i]);
    Label1->setText(programs.Path[i]);
}

void AOPT::Command6_Click()
{
    Combo1_Click();
}

QString AOPT::browseForProgram(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Browse for Program"), QDir::homePath(),
                       QStringLiteral("Executable Files (*)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A link is chosen as the link itself.
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    dialog.setProxyModel(new ExecutableFilesFilter(&dialog));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (platform::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void AOPT::Command1_Click()
{
    const QString chosen = chooseProgramFile(this);
    if (!chosen.isEmpty()) Label1->setText(chosen);
    Picture1->clear();
    const QPixmap icon = platform::ShellIcons::large(Label1->text());
    if (!icon.isNull()) Picture1->setPixmap(icon);
}

void AOPT::Command2_Click()
{
    const int i = Combo1->listIndex();
    if (i != -1) {
        SavePlace();
        myPrograms().RequestReload(myPrograms().ProgramName);
    }
    FillPlaceList();
    Combo1->setListIndex(i);
}

// The store first: when it cannot be written, My Programs keeps what the store holds.
void AOPT::SavePlace()
{
    const int i = Combo1->listIndex();
    Form3& programs = myPrograms();
    const ProgramSlot slot{Label1->text(), Text2->text(), Text1->toPlainText()};
    try {
        writePlace(programs.ProgramName, i + 1, slot);
    } catch (const platform::StoreError& error) {
        qCWarning(lcVantor, "Save: %s", error.what());
        platform::MessageBox(QStringLiteral("Error saving!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III"));
        return;
    }
    programs.Icon2[i]->setPixmap(Picture1->pixmap());
    programs.Title[i]->setText(slot.title);
    programs.Path[i] = slot.path;
    programs.Description[i] = slot.description;
    FillPlaceList();
}

void AOPT::Command5_Click()
{
    const auto answer =
        platform::MessageBox(QStringLiteral("Are you sure you want to delete this entry?"),
                             MsgIcon::Question, QStringLiteral("Vantor III"));
    // No keeps everything as it is, unsaved edits included (they stay unsaved).
    if (answer != platform::MsgAnswer::Yes) return;
    platform::StatementErrors step;
    step([this] { DeletePlace(Combo1->listIndex(), myPrograms().ProgramName); });
    Picture1->clear();
    Text2->clear();
    Text1->clear();
    Label1->clear();
    Command2_Click();
}

// Empties place `index` of the category `categoryKey` in the store and, when it was deleted
// there, in My Programs, which shows the category.
void AOPT::DeletePlace(int index, const QString& categoryKey)
{
    if (index < 0 || index >= kPlaceCount) throw std::out_of_range("no place selected");
    erasePlace(categoryKey, index + 1);
    Form3& programs = myPrograms();
    if (programs.ProgramName != categoryKey) return;
    programs.Icon2[index]->clear();
    programs.Title[index]->clear();
    programs.Description[index].clear();
    programs.Path[index].clear();
    programs.HideEmptyPlaces();
}

// The popup "Delete": the place and category were fixed when the item was chosen, so the
// window's own start-up tasks, which may run while the question is open, cannot change them.
void AOPT::Timer3_Timer()
{
    Timer3->disarm();
    const auto answer =
        platform::MessageBox(QStringLiteral("Are you sure you want to delete this entry?"),
                             MsgIcon::Question, QStringLiteral("Vantor III"));
    if (answer == platform::MsgAnswer::Yes) {
        platform::StatementErrors step;
        step([this] { DeletePlace(PopupDeleteIndex, PopupDeleteKey); });
        if (step.pending()) {
            platform::MessageBox(QStringLiteral("Error saving!"), MsgIcon::Exclamation,
                                 QStringLiteral("Vantor III"));
        } else if (PopupDeleteIndex < Combo1->count()
                   && myPrograms().ProgramName == PopupDeleteKey) {
            Combo1->item(PopupDeleteIndex)->setText({});
        }
    }
    PopupDeleteIndex = -1;
    if (UnloadAfterDelete) unload();
}

// --- Cut and Paste ----------------------------------------------------------------------------

void AOPT::Picture3_Click(int index)
{
    PlayClickSound();
    if (index == kCut) {
        const int selected = Combo1->listIndex();
        if (selected < 0) return;
        Combo1->item(selected)->setText({});
        CutIndex = std::int16_t(selected);
        return;
    }
    if (CutIndex == -1) {
        platform::MessageBox(QStringLiteral("You must cut a program first."), MsgIcon::Information,
                             QStringLiteral("Vantor III"));
        return;
    }
    // Without a target there is nowhere to paste.
    if (Combo1->listIndex() < 0) return;
    PasteIndex = std::int16_t(Combo1->listIndex());
    PastePlace();
}

// Writes the target before the cut place goes, both in one commit: a failure moves nothing.
void AOPT::PastePlace()
{
    const int s = CutIndex, t = PasteIndex;
    CutIndex = -1;
    Form3& programs = myPrograms();
    const ProgramSlot slot{programs.Path[s], programs.Title[s]->text(), programs.Description[s]};
    const QPixmap icon = programs.Icon2[s]->pixmap();
    try {
        platform::SettingsStore::Transaction move(platform::SettingsStore::current());
        writePlace(programs.ProgramName, t + 1, slot);
        if (s != t) erasePlace(programs.ProgramName, s + 1);
        move.commit();
    } catch (const platform::StoreError& error) {
        qCWarning(lcVantor, "Paste: %s", error.what());
        platform::MessageBox(QStringLiteral("Error saving!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III"));
        FillPlaceList();
        Combo1->setListIndex(t);
        return;
    }
    Picture1->setPixmap(icon);
    Text1->setPlainText(slot.description);
    Text2->setText(slot.title);
    Label1->setText(slot.path);
    programs.Icon2[t]->setPixmap(icon);
    programs.Title[t]->setText(slot.title);
    programs.Path[t] = slot.path;
    programs.Description[t] = slot.description;
    programs.RequestReload(programs.ProgramName, CheckToRefresh);
    CheckToRefresh->arm();
}

// --- Other buttons ----------------------------------------------------------------------------

void AOPT::Command7_Click()
{
    Module1::TransportFromProperties = true;
    Module1::TransportOpened = true;
    Forms::get<Transport>().show();
}

void AOPT::Command3_Click()
{
    unload();
    myPrograms().show();
}

// --- Picture buttons --------------------------------------------------------------------------

void AOPT::DrawButtonHover(std::uint8_t index)
{
    if (index == HoverIndex) return;
    if (HoverIndex != kNoHover) Picture2->repaintPanel();
    if (index != kNoHover) {
        const QPoint corner = Picture3[index]->pos() - QPoint(4, 5);
        Picture2->drawFrame(corner, kButtonFrameExtent, FrameLook::Raised);
        HoverLeft = std::int16_t(corner.x());
        HoverTop = std::int16_t(corner.y());
    }
    HoverIndex = index;
}

void AOPT::DrawButtonDown(int index)
{
    if (index == kNoHover) return;
    const QPoint corner = Picture3[index]->pos() - QPoint(4, 5);
    Picture2->drawFrame(corner, kButtonFrameExtent, FrameLook::Sunken);
    Picture3[index]->move(Picture3[index]->pos() + QPoint(1, 1));
}

void AOPT::DrawButtonUp(int index)
{
    if (index == kNoHover) return;
    const QPoint corner = Picture3[index]->pos() - QPoint(5, 6);
    Picture2->drawFrame(corner, kButtonFrameExtent, FrameLook::Raised);
    Picture3[index]->move(Picture3[index]->pos() - QPoint(1, 1));
}
