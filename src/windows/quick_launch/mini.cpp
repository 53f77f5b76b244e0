#include "windows/quick_launch/mini.h"

#include "windows/quick_launch/mini_keys.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "core/shutdown.h"
#include "platform/application.h"
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/pictures.h"
#include "platform/place_picture.h"
#include "platform/plain_text.h"
#include "platform/program_starter.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/find/find_program.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini_keys.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

using platform::Forms;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kClientWidth = 129;
// Caption and borders of a small tool frame, until the window manager has drawn the real one.
constexpr int kAssumedFramePixels = 24;
constexpr int kFrameExtent = 25;
constexpr std::array<int, kCategoryCount> kChooseTops = {139, 151, 165, 179, 192,
                                                         206, 219, 232, 245, 257};
const QColor kBlack(0, 0, 0);
const QColor kHoverChoice(240, 208, 48);

void setBackgroundPicture(QWidget* widget, const QString& resource)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Window, QBrush(platform::ownPicture(resource)));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A stored option as the bar reads it: a whole number; text that is not a number reads as 1, and
// a number too large for one is neither 0 nor 1.
int barOption(const Option& option)
{
    WholeNumberError error = WholeNumberError::NotANumber;
    const std::optional<std::int16_t> value = option.wholeNumber(&error);
    if (value) return *value;
    return error == WholeNumberError::NotANumber ? 1 : -1;
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(Mini& window)
{
    platform::nameControl(window.Picture2, QStringLiteral("Picture2"));
    platform::nameControl(window.Label4, QStringLiteral("Label4"));
    platform::nameControl(window.Picture6, QStringLiteral("Picture6"));
    platform::nameControl(window.Separator, QStringLiteral("Separator"));
    platform::nameControls(window.Picture1, QStringLiteral("Picture1"));
    platform::nameControls(window.Choose, QStringLiteral("Choose"));
}

}  // namespace

Mini::Mini()
    : Form(platform::FormStyle::FixedTool),
      iconEvents_(new platform::ControlEvents(this)),
      chooseEvents_(new platform::ControlEvents(this)),
      buttonEvents_(new platform::ControlEvents(this)),
      backgroundEvents_(new platform::ControlEvents(this))
{
    setWindowTitle(QStringLiteral("Mini Vantor Bar"));
    // The grid and the function panel: a client area of 129 x 127 in the frame the bar was made
    // for, whatever frame the window manager draws.
    SetOuterHeight(kPanelHeight);
    setBackgroundPicture(this, QStringLiteral(":/pictures/mini-back.png"));
    buildGrid();
    buildFunctionPanel();
    buildCategoryList();
    connectEvents();
    new MiniKeys(*this);  // owned by the window
    Timer1 = makeTask("Timer1_Timer", [this] { Timer1_Timer(); });
    Timer3 = makeTask(
        "Timer3_Timer", [this] { Timer3_Timer(); }, 2000);
    Timer7 = makeTask("Timer7_Timer", [this] { Timer7_Timer(); });
    nameControls(*this);
    describeHandlers({
        {"Picture1_Click", "start the program"},
        {"Choose_Click", "show the category"},
    });
    installFindKeys(*this);
}

void Mini::buildGrid()
{
    Picture2 = new platform::FramePanel(this);
    Picture2->setGeometry(0, 0, kClientWidth, 105);
    setBackgroundPicture(Picture2, QStringLiteral(":/pictures/mini-grid.png"));
    iconButtons_ = new platform::PictureButtons(Picture2, kFrameExtent);
    for (int i = 0; i < kPlaceCount; ++i) {
        const int column = i % 5, row = i / 5;
        Picture1[i] = platform::makePlainLabel(
            Picture2, QRect(8 + 24 * column, 8 + 24 * row, 17, 17), Qt::AlignLeft | Qt::AlignTop);
        Picture1[i]->hide();
        iconButtons_->add(i, Picture1[i]);
    }
}

void Mini::buildFunctionPanel()
{
    Label4 =
        platform::makePlainLabel(this, QRect(4, 109, 104, 17), Qt::AlignLeft | Qt::AlignVCenter);
    Picture6 =
        platform::makePlainLabel(this, QRect(109, 108, 17, 17), Qt::AlignLeft | Qt::AlignTop);
    Picture6->setPixmap(platform::ownPicture(QStringLiteral(":/pictures/mini-list.png")));
    Separator = new QFrame(this);
    Separator->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Separator->setGeometry(1, 130, 128, 2);
}

void Mini::buildCategoryList()
{
    const QFont small = platform::windowFont("Tahoma", 6.75);
    for (int j = 0; j < kCategoryCount; ++j) {
        Choose[j] =
            platform::makePlainLabel(this, QRect(8, kChooseTops[j], 97, 17), Qt::AlignHCenter);
        Choose[j]->setFont(small);
        platform::setTextColour(Choose[j], kBlack);
    }
}

void Mini::connectEvents()
{
    using platform::MouseArgs;
    iconEvents_->mouseDown = [this](int i, const MouseArgs&) { PressBarIcon(i); };
    iconEvents_->dblClick = [this](int i) { PressBarIcon(i); };
    iconEvents_->mouseUp = [this](int i, const MouseArgs&) { ReleaseBarIcon(i); };
    iconEvents_->click = [this](int i) { Picture1_Click(i); };
    iconEvents_->mouseMove = [this](int i, const MouseArgs& args) { Picture1_MouseMove(i, args); };
    for (int i = 0; i < kPlaceCount; ++i) iconEvents_->attach(Picture1[i], i);

    chooseEvents_->click = [this](int j) { Choose_Click(j); };
    chooseEvents_->mouseMove = [this](int j, const MouseArgs&) { Choose_MouseMove(j); };
    for (int j = 0; j < kCategoryCount; ++j) chooseEvents_->attach(Choose[j], j);

    buttonEvents_->click = [this](int) { Picture6_Click(); };
    buttonEvents_->attach(Picture6);

    enum Background { Grid, Window };
    backgroundEvents_->mouseMove = [this](int which, const MouseArgs&) {
        if (which == Grid) {
            Picture2_MouseMove();
        } else {
            Form_MouseMove();
        }
    };
    backgroundEvents_->attach(Picture2, Grid);
    backgroundEvents_->attach(this, Window);
}

int Mini::OuterHeight() const
{
    return (height() + frameHeight()) * kTwipsPerPixel;
}

void Mini::SetOuterHeight(int twips)
{
    setOuterHeight(kClientWidth, twips / kTwipsPerPixel, kAssumedFramePixels);
}

// Timer7 is on from the start; the option is read once per load. The bar opens in the top right
// corner of the screen, out of the way of the centred windows.
void Mini::load()
{
    placeTopRight();
    Timer7->arm();
    if (barOption(Options::ShowFunctionPanel) == 0) {
        Timer3->arm();
        SetOuterHeight(kGridHeight);
    }
}

void Mini::placeTopRight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame is not known before the window is shown: leave room for it.
    constexpr int kMargin = 8;
    move(area.right() + 1 - width() - kMargin, area.top() + kMargin);
}

void Mini::activate()
{
    if (barOption(Options::ToolbarOnTop) == 1) keepOnTop();
    ShowBarIcons();
    HideBarIcons();
    LoadBarIcons();
}

// Once on top, the bar stays there until it is closed. Qt hides a shown window whose flags
// change, so it is shown again at once.
void Mini::keepOnTop()
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown) QWidget::setVisible(true);
}

bool Mini::KeepsProgramGoing()
{
    Mini* bar = Forms::find<Mini>();
    if (!bar || !bar->isVisible()) return false;
    if (bar->isMinimized()) bar->show();
    return true;
}

// The user closing the bar while nothing else of the program is on screen ends the program, so
// that no invisible process is left behind.
bool Mini::queryUnload(platform::UnloadMode mode)
{
    if (mode != platform::UnloadMode::UserClose || Forms::shuttingDown() || otherWindowVisible())
        return true;
    Module1::ExitConfirmed = true;
    ShutDown();  // unloads this window on its way
    return false;
}

bool Mini::otherWindowVisible() const
{
    for (const QString& name : Forms::loadedNames()) {
        const platform::Form* form = Forms::lookup(name);
        if (form && form != this && form->isVisible()) return true;
    }
    return false;
}

// --- Icons -----------------------------------------------------------------------------------

void Mini::ShowBarIcons()
{
    const Form3& loaded = Forms::get<Form3>();
    for (int i = 0; i < kPlaceCount; ++i) {
        if (!loaded.Title[i]->text().isEmpty()) Picture1[i]->show();
    }
}

void Mini::HideBarIcons()
{
    const Form3& loaded = Forms::get<Form3>();
    for (int i = 0; i < kPlaceCount; ++i) {
        if (loaded.Title[i]->text().isEmpty()) Picture1[i]->hide();
    }
}

// Any failure ends the pass silently; the next reload tries again. A place without a path shows
// no icon rather than the one another program left in its box.
void Mini::LoadBarIcons()
{
    platform::StatementErrors errors;
    errors([this] {
        const Form3& loaded = Forms::get<Form3>();
        for (int i = 0; i < kPlaceCount; ++i) {
            const QString& path = loaded.Path[i];
            platform::showIcon(Picture1[i], platform::placePicture(path, 16));
        }
        ShowBarIcons();
        HideBarIcons();
    });
}

void Mini::RedrawBadges()
{
    const Form3& loaded = Forms::get<Form3>();
    for (int i = 0; i < kPlaceCount; ++i) {
        const QString& path = loaded.Path[i];
        const bool broken = platform::ProgramStarter::check(path).broken();
        if (broken != platform::showsMissingBadge(Picture1[i]->pixmap(), 16)) {
            platform::showIcon(Picture1[i], platform::placePicture(path, 16));
        }
    }
}

void Mini::Timer3_Timer()
{
    ShowBarIcons();
    HideBarIcons();
    LoadBarIcons();
}

// --- Category list ---------------------------------------------------------------------------

// A name that cannot be read leaves its label empty; the bar goes on.
void Mini::Timer7_Timer()
{
    CountLabel = QString::number(CountLabel.toInt() + 1);
    const int number = CountLabel.toInt();
    platform::StatementErrors errors;
    errors([&] { Choose[number - 1]->setText(readCategoryName(number)); });
    if (number >= kCategoryCount) Timer7->disarm();
}

void Mini::Choose_Click(int index)
{
    PlayClickSound();
    SetOuterHeight(kPanelHeight);
    Label2 = QStringLiteral("0");
    const QString name = Choose[index]->text();
    platform::setPlainCaption(this, name);
    Form3& loader = Forms::get<Form3>();
    platform::setPlainCaption(&loader, name);
    loader.Label1 = QString::number(index);
    // Only the latest choice is waited for.
    loader.WithdrawReloads(this);
    loader.RequestReload(MakeCategoryKey(name), this);
    Timer1->arm();
}

void Mini::FollowReloadOf(const QString& key)
{
    Form3& loader = Forms::get<Form3>();
    loader.WithdrawReloads(this);
    loader.RequestReload(key, this);
    Timer1->arm();
}

void Mini::Timer1_Timer()
{
    if (!Forms::get<Form3>().TakeReload(this)) return;
    Timer1->disarm();
    LoadBarIcons();
}

void Mini::Picture6_Click()
{
    if (Label2 == QLatin1String("0")) {
        SetOuterHeight(kListHeight);
        Label2 = QStringLiteral("1");
    } else if (Label2 == QLatin1String("1")) {
        SetOuterHeight(kPanelHeight);
        Label2 = QStringLiteral("0");
    }
}

void Mini::colourChoices(int gold)
{
    for (int j = 0; j < kCategoryCount; ++j) {
        platform::setTextColour(Choose[j], j == gold ? kHoverChoice : kBlack);
    }
}

void Mini::Choose_MouseMove(int index)
{
    colourChoices(index);
}

// --- Starting and pointer feedback -----------------------------------------------------------

// My Programs starts the program after this click has been handled; it is loaded, not shown.
void Mini::Picture1_Click(int index)
{
    Form3& starter = Forms::get<Form3>();
    starter.Label7 = QString::number(index);
    starter.Timer3->arm();
}

void Mini::Picture1_MouseMove(int index, const platform::MouseArgs& args)
{
    if (args.buttons == Qt::NoButton) HoverBarIcon(index);
    Label4->setText(Forms::get<Form3>().Title[index]->text());
}

void Mini::Picture2_MouseMove()
{
    HoverBarIcon(platform::kNoHover);
}

void Mini::Form_MouseMove()
{
    HoverBarIcon(platform::kNoHover);
    colourChoices(-1);
}
