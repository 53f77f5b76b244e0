/*
 * Runs the My Programs window: a grid of program places for the chosen category, a text panel that
 * describes what the pointer is over, a panel of function icons, and a column of category names to
 * choose from. Choosing a category derives the storage key from its name. Form_Activate then reads
 * every place through that key, shows only the occupied places, draws their icons and rereads the
 * category names. Other windows ask for a category through RequestReload. RefreshTimer serves one
 * request per run and posts "ok" in Label3, which the asker collects with TakeReload before the
 * next request is served. A folder watch over the places' paths redraws the broken-link badges.
 */
#include "windows/my_programs/form3.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "core/program_start.h"
#include "core/shutdown.h"
#include "core/start_history.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/place_picture.h"
#include "platform/plain_text.h"
#include "platform/popup_menu.h"
#include "platform/program_folder_watch.h"
#include "platform/program_starter.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "platform/statement_errors.h"
#include "platform/window_icon.h"
#include "windows/categories/form2.h"
#include "windows/find/find_program.h"
#include "windows/link_scanner/links.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/menu_form.h"
#include "windows/my_programs/my_programs_keys.h"
#include "windows/my_programs/place_drag.h"
#include "windows/my_programs/place_drops.h"
#include "windows/program_properties/aopt.h"
#include "windows/quick_launch/mini.h"

#include <QFrame>
#include <QLabel>
#include <stdexcept>

using platform::Forms;
using platform::FrameLook;
using platform::MsgIcon;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kHoverTitle(0, 0, 122);
const QColor kHoverChoice(240, 208, 48);
const QColor kProgramTitleColour(0, 0, 192);

// The hover and pressed frames of a place: 92.5 pixels each way, rounded.
constexpr int kPlaceFrameExtent = 93;
// An icon's frame starts 8 px left of and above the icon and is 48 px square, so a 32 px icon sits
// centred with 8 px on each side.
constexpr int kIconFrameMargin = 8;
constexpr int kIconFrameExtent = 48;

// The top of each category name inside the chooser, one per category index, in uneven steps of 12
// to 14 px.
constexpr std::array<int, kCategoryCount> kChooseTops = {0, 12, 24, 37, 49, 61, 75, 88, 101, 114};

// The Label parameter lets the same helper build both plain QLabels and platform::PlainLabel
// controls.
template <class Label = QLabel>
Label* makeLabel(QWidget* parent, const QRect& geometry, Qt::Alignment alignment)
{
    auto* label = new Label(parent);
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

const Form3::FunctionIcon& Form3::functionIcon(int index)
{
    // Indexed from kFirstIcon. Each entry pairs a picture, a title and a text with the member that
    // Icon_Click runs.
    static const std::array<FunctionIcon, kLastIcon + 1 - kFirstIcon> icons = {{
        {":/pictures/fn-quick-launch.png", "Quick Launch Bar",
         "The quick launch bar is an easy way to launcher your programs in a compact way.",
         &Form3::showQuickLaunchBar},
        {":/pictures/fn-main-menu.png", "Main Menu", "Returns to the main menu.",
         &Form3::returnToMainMenu},
        {":/pictures/fn-exit.png", "Exit Button", "Exits Vantor III", &Form3::exitProgram},
        {":/pictures/fn-broken-links.png", "Scan For Broken Links",
         "Scans all of your categories for moved or deleted programs.", &Form3::scanForBrokenLinks},
        {":/pictures/fn-properties.png", "Properties", "Brings up the properties for %caption.",
         &Form3::openProgramProperties},
        {":/pictures/fn-categories.png", "My Categories",
         "Brings up the My Categories box, so that you can select or edit a category.",
         &Form3::showMyCategories},
    }};
    // at() throws std::out_of_range for a box number outside the table.
    return icons.at(std::size_t(index - kFirstIcon));
}

namespace {

// Every control by the name the window calls it, so that logs say where.
void nameControls(Form3& window)
{
    platform::nameControl(window.Picture2, QStringLiteral("Picture2"));
    platform::nameControl(window.Frame1, QStringLiteral("Frame1"));
    platform::nameControl(window.ProgramTitle, QStringLiteral("ProgramTitle"));
    platform::nameControl(window.Program, QStringLiteral("Program"));
    platform::nameControl(window.Picture4, QStringLiteral("Picture4"));
    platform::nameControl(window.Picture3, QStringLiteral("Picture3"));
    platform::nameControls(window.Button, QStringLiteral("Button"));
    platform::nameControls(window.Icon2, QStringLiteral("Icon2"));
    platform::nameControls(window.Title, QStringLiteral("Title"));
    platform::nameControls(window.Icon, QStringLiteral("Icon"));
    platform::nameControls(window.Choose, QStringLiteral("Choose"));
}

}  // namespace

Form3::Form3()
    : Form(platform::FormStyle::FixedSingle),
      placeEvents_(new platform::ControlEvents(this)),
      iconBoxEvents_(new platform::ControlEvents(this)),
      iconEvents_(new platform::ControlEvents(this)),
      chooserEvents_(new platform::ControlEvents(this)),
      backgroundEvents_(new platform::ControlEvents(this)),
      programFolders_(new platform::ProgramFolderWatch(this)),
      drag_(new PlaceDrag(*this))
{
    setWindowTitle(QStringLiteral("My Programs"));
    setClientSize(661, 358);
    buildPlaces();
    buildTextPanel();
    buildFunctionPanel();
    buildChooser();
    connectEvents();
    // A change in any followed program folder only redraws badges; titles and paths stay as
    // loaded.
    connect(programFolders_, &platform::ProgramFolderWatch::changed, this,
            [this] { RedrawBadges(); });
    new MyProgramsKeys(*this);  // both owned by the window
    new PlaceDrops(*this);
    // Both tasks are made without an interval and stay idle until armed; RequestReload arms
    // RefreshTimer.
    RefreshTimer = makeTask("RefreshTimer_Timer", [this] { RefreshTimer_Timer(); });
    Timer3 = makeTask("Timer3_Timer", [this] { Timer3_Timer(); });
    nameControls(*this);
    describeHandlers({
        {"Button_Click", "start the program"},
        {"Title_Click", "start the program"},
        {"Timer3_Timer", "start the program"},
        {"Choose_Click", "show the category"},
        {"Picture2_DragDrop", "add the dropped files"},
        {"Button_MouseUp", "arrange the places"},
        {"Title_MouseUp", "arrange the places"},
        {"Icon2_MouseUp", "arrange the places"},
    });
    installFindKeys(*this);
}

void Form3::buildPlaces()
{
    Picture2 = new platform::FramePanel(this);
    Picture2->setGeometry(0, 0, 489, 361);
    placeButtons_ = new platform::PictureButtons(Picture2, kPlaceFrameExtent);
    for (int i = 0; i < kPlaceCount; ++i) {
        // Five places per row: place 7 is column 2, row 1, at (200, 96) on the places panel.
        const int column = i % 5, row = i / 5;
        Button[i] = new QWidget(Picture2);
        Button[i]->setGeometry(8 + 96 * column, 8 + 88 * row, 88, 81);
        Icon2[i] = makeLabel(Button[i], QRect(32, 8, 33, 33), Qt::AlignLeft | Qt::AlignTop);
        Title[i] = makeLabel<platform::PlainLabel>(Button[i], QRect(0, 48, 89, 33),
                                                   Qt::AlignHCenter | Qt::AlignTop);
        Title[i]->setWordWrap(true);
        platform::setTextColour(Title[i], kBlack);
        // The accessible name is read from the title each time, so it follows later changes; an
        // empty place is named "empty".
        platform::setAccessible(Button[i], QAccessible::Button, [title = Title[i]] {
            return title->text().isEmpty() ? QStringLiteral("empty") : title->text();
        });
        // Registered under its place index with the picture buttons, which were made with the 93
        // px frame extent.
        placeButtons_->add(i, Button[i]);
    }
    platform::setAccessible(Picture2, QAccessible::Grouping, QStringLiteral("Programs"));
}

void Form3::buildTextPanel()
{
    Frame1 = new QFrame(this);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(496, 0, 161, 113);
    // What happens over the text panel stays there, as over a frame of its own.
    Frame1->setAttribute(Qt::WA_NoMousePropagation);
    ProgramTitle = makeLabel<platform::PlainLabel>(Frame1, QRect(8, 8, 145, 17),
                                                   Qt::AlignHCenter | Qt::AlignTop);
    ProgramTitle->setFont(platform::windowFont("Arial", 9.75, true));
    platform::setTextColour(ProgramTitle, kProgramTitleColour);
    Program = makeLabel<platform::PlainLabel>(Frame1, QRect(8, 24, 145, 81),
                                              Qt::AlignHCenter | Qt::AlignTop);
    Program->setFont(platform::windowFont("Arial", 8.25, true));
    Program->setWordWrap(true);
}

QRect Form3::iconFrameRect(int index) const
{
    const QPoint margin(kIconFrameMargin, kIconFrameMargin);
    // Computed from the icon's position, so Icon[index] must already exist; for example, an icon
    // at (72, 61) gets the frame (64, 53, 48, 48).
    return QRect(Icon[index]->pos() - margin, QSize(kIconFrameExtent, kIconFrameExtent));
}

void Form3::buildFunctionPanel()
{
    Picture4 = new platform::FramePanel(this);
    Picture4->setGeometry(488, 116, 177, 107);
    for (int k = kFirstIcon; k <= kLastIcon; ++k) {
        // Three icons per row, with the second row at y 61; for example, the fifth icon is column
        // 1, row 1, at (72, 61).
        const int column = (k - kFirstIcon) % 3, row = (k - kFirstIcon) / 3;
        Icon[k] = makeLabel(Picture4, QRect(16 + 56 * column, row == 0 ? 16 : 61, 32, 32),
                            Qt::AlignLeft | Qt::AlignTop);
        Icon[k]->setPixmap(platform::ownPicture(QLatin1String(functionIcon(k).picture)));
        platform::setAccessible(Icon[k], QAccessible::Button, QLatin1String(functionIcon(k).title));
        // The icon must already be placed, because its frame is derived from its position.
        Picture4->setFixedFrame(k, iconFrameRect(k), FrameLook::Flat);
    }
    platform::setAccessible(Picture4, QAccessible::Grouping, QStringLiteral("Functions"));
}

void Form3::buildChooser()
{
    Picture3 = new QWidget(this);
    Picture3->setGeometry(530, 227, 105, 137);
    const QFont small = platform::windowFont("Tahoma", 6.75);
    for (int j = 0; j < kCategoryCount; ++j) {
        Choose[j] = makeLabel<platform::PlainLabel>(Picture3, QRect(0, kChooseTops[j], 97, 17),
                                                    Qt::AlignHCenter);
        Choose[j]->setFont(small);
        platform::setTextColour(Choose[j], kBlack);
        // The name is read from the label's current text, which LoadCategoryNames fills later.
        platform::setAccessible(Choose[j], QAccessible::Button,
                                [choice = Choose[j]] { return choice->text(); });
    }
    platform::setAccessible(Picture3, QAccessible::Grouping, QStringLiteral("Categories"));
}

void Form3::connectEvents()
{
    using platform::MouseArgs;
    // A press, release, click or double click on a place's icon box acts as one on the place
    // itself, because both report the place index.
    for (platform::ControlEvents* place : {placeEvents_, iconBoxEvents_}) {
        place->mouseDown = [this](int i, const MouseArgs& args) { Button_MouseDown(i, args); };
        place->mouseUp = [this](int i, const MouseArgs& args) { Button_MouseUp(i, args); };
        place->click = [this](int i) { Button_Click(i); };
        place->dblClick = [this](int i) { Button_DblClick(i); };
    }
    // While a place is dragged, the pointer's moves show where it would land instead.
    placeEvents_->mouseMove = [this](int i, const MouseArgs& args) {
        // drag_->move returns true while it is handling a drag, and that suppresses the hover.
        if (!drag_->move(args)) Button_MouseMove(i);
    };
    iconBoxEvents_->mouseMove = [this](int i, const MouseArgs& args) {
        if (!drag_->move(args)) Icon2_MouseMove(i);
    };
    for (int i = 0; i < kPlaceCount; ++i) {
        placeEvents_->attach(Button[i], i);
        placeEvents_->attach(Title[i], i);
        iconBoxEvents_->attach(Icon2[i], i);
    }

    iconEvents_->mouseDown = [this](int k, const MouseArgs&) { Icon_MouseDown(k); };
    iconEvents_->mouseUp = [this](int k, const MouseArgs&) { Icon_MouseUp(k); };
    iconEvents_->dblClick = [this](int k) { Icon_DblClick(k); };
    iconEvents_->click = [this](int k) { Icon_Click(k); };
    iconEvents_->mouseMove = [this](int k, const MouseArgs&) { Icon_MouseMove(k); };
    for (int k = kFirstIcon; k <= kLastIcon; ++k) iconEvents_->attach(Icon[k], k);

    chooserEvents_->click = [this](int j) { Choose_Click(j); };
    chooserEvents_->mouseMove = [this](int j, const MouseArgs&) { Choose_MouseMove(j); };
    for (int j = 0; j < kCategoryCount; ++j) chooserEvents_->attach(Choose[j], j);

    // The background index tells which area the pointer is over; the window itself gets the widest
    // reset.
    enum Background { Places, Chooser, Functions, Window };
    backgroundEvents_->mouseMove = [this](int which, const MouseArgs&) {
        switch (which) {
            case Places: Picture2_MouseMove(); break;
            case Chooser: Picture3_MouseMove(); break;
            case Functions: Picture4_MouseMove(); break;
            default: Form_MouseMove(); break;
        }
    };
    backgroundEvents_->attach(Picture2, Places);
    backgroundEvents_->attach(Picture3, Chooser);
    backgroundEvents_->attach(Picture4, Functions);
    backgroundEvents_->attach(this, Window);
}

void Form3::load()
{
    centreOnScreen();
}

void Form3::activate()
{
    Form_Activate();
}

void Form3::rebuildStems()
{
    // For example, ProgramName "X" gives "XPath", "XDescription" and "XTitle"; call this again
    // whenever ProgramName changes.
    ProgramPath = ProgramName + QStringLiteral("Path");
    ProgramDescription = ProgramName + QStringLiteral("Description");
    ProgramTitle1 = ProgramName + QStringLiteral("Title");
}

void Form3::SetPlace(int index, const ProgramSlot& slot, const QPixmap& icon)
{
    setPlaceText(index, slot);
    // Sets the text first and then the given icon, unlike LoadPlaces, whose icons come later from
    // DrawPlaceIcons.
    platform::showIcon(Icon2[index], icon);
}

void Form3::setPlaceText(int index, const ProgramSlot& slot)
{
    Path[index] = slot.path;
    Title[index]->setText(slot.title);
    Description[index] = slot.description;
    // The watch receives all the paths each time one place changes, so it always follows the
    // current set.
    programFolders_->follow(QStringList(Path.begin(), Path.end()));
}

// A failing read ends the load; the places read so far keep their new values. The icons follow
// in DrawPlaceIcons, which repaints only those that changed.
void Form3::LoadPlaces()
{
    // The store numbers places from 1, so place index i reads entry i+1.
    for (int i = 0; i < kPlaceCount; ++i) setPlaceText(i, readPlace(ProgramName, i + 1));
}

void Form3::HideEmptyPlaces()
{
    for (int i = 0; i < kPlaceCount; ++i) {
        // Together with ShowOccupiedPlaces, this makes a place visible exactly when its title is
        // not empty.
        if (Title[i]->text().isEmpty()) Button[i]->hide();
    }
}

void Form3::ShowOccupiedPlaces()
{
    for (int i = 0; i < kPlaceCount; ++i) {
        if (!Title[i]->text().isEmpty()) Button[i]->show();
    }
}

void Form3::DrawPlaceIcons()
{
    for (int i = 0; i < kPlaceCount; ++i) {
        platform::showIcon(Icon2[i], platform::placePicture(Path[i], 32));
    }
}

void Form3::RedrawBadges()
{
    for (int i = 0; i < kPlaceCount; ++i) {
        // Only places whose broken state no longer matches the badge shown are redrawn; a loaded
        // quick launch bar then redraws its own badges.
        const bool broken = platform::ProgramStarter::check(Path[i]).broken();
        if (broken != platform::showsMissingBadge(Icon2[i]->pixmap(), 32)) {
            platform::showIcon(Icon2[i], platform::placePicture(Path[i], 32));
        }
    }
    if (Mini* bar = Forms::find<Mini>()) bar->RedrawBadges();
}

// A name that cannot be read leaves its label as it was.
void Form3::LoadCategoryNames()
{
    platform::StatementErrors errors;
    // CountLabel counts the names read so far. Form_Activate sets it to "0" first so that every
    // name is read; if it already stands at kCategoryCount, nothing is read.
    while (CountLabel.toInt() < kCategoryCount) {
        CountLabel = QString::number(CountLabel.toInt() + 1);
        const int number = CountLabel.toInt();
        // Name number n goes to Choose[n-1]; failures are caught one name at a time, so later
        // names still load.
        errors([&] { Choose[number - 1]->setText(readCategoryName(number)); });
    }
}

void Form3::Form_Activate()
{
    platform::StatementErrors errors;
    rebuildStems();
    // Recorded before the load, so it names the category tried even when the read fails.
    loadedKey_ = ProgramName;
    errors([this] { LoadPlaces(); });
    FlattenFrames();
    // On a failed read, the places keep what was read, visibility is not updated, icons are not
    // redrawn and the chooser names are not reloaded.
    if (errors.pending()) {
        platform::MessageBox(QStringLiteral("Error bringing up programs!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III Error"));
        return;
    }
    HideEmptyPlaces();
    ShowOccupiedPlaces();
    CountLabel = QStringLiteral("0");
    DrawPlaceIcons();
    LoadCategoryNames();
}

void Form3::Choose_Click(int index)
{
    PlayClickSound();
    // Label1 keeps the chosen index as text.
    Label1 = QString::number(index);
    QString iconPath;
    // An unreadable store gives no icon here; the activation below reports it.
    platform::StatementErrors errors;
    errors([&] { iconPath = readCategoryIcon(index + 1); });
    Holder = Choose[index]->text();
    platform::setPlainCaption(this, Holder);
    setWindowIcon(platform::windowIconFromFile(iconPath));
    // The key is derived from the shown name; Form_Activate then turns it into the field keys
    // through rebuildStems.
    ProgramName = MakeCategoryKey(Holder);
    Form_Activate();
}

void Form3::RequestReload(const QString& key, QObject* requester)
{
    // A request without a requester is not awaited, so its answer is never held back for anyone.
    reloadRequests_.push_back({key, requester, requester != nullptr});
    RefreshTimer->arm();
}

bool Form3::TakeReload(const QObject* requester)
{
    // Only the window whose request was served last can take the answer, and only once, because
    // Label3 becomes "no" afterwards.
    if (Label3 != QLatin1String("ok") || !answerAwaited_ || answering_ != requester) return false;
    Label3 = QStringLiteral("no");
    return true;
}

void Form3::WithdrawReloads(const QObject* requester)
{
    std::erase_if(reloadRequests_,
                  [requester](const ReloadRequest& r) { return r.requester == requester; });
    // If this requester's answer was pending, dropping the wait lets RefreshTimer serve the next
    // request.
    if (answering_ == requester) answerAwaited_ = false;
}

// The last answer still waits in the mailbox for the window that asked for it.
bool Form3::answerAwaited() const
{
    return answerAwaited_ && answering_ && Label3 == QLatin1String("ok");
}

// Serves one request per run; a caller that armed the task itself gets the category that
// ProgramName names.
void Form3::RefreshTimer_Timer()
{
    // While an answer waits uncollected, the run does nothing and the task stays armed, so the
    // queue moves only after TakeReload or WithdrawReloads.
    if (answerAwaited()) return;
    // A request whose requester went away before its turn is of no use to anyone.
    while (!reloadRequests_.empty() && reloadRequests_.front().awaited
           && !reloadRequests_.front().requester) {
        reloadRequests_.pop_front();
    }
    // Cleared before serving, so a run that takes no request leaves no answer awaited.
    answerAwaited_ = false;
    if (!reloadRequests_.empty()) {
        const ReloadRequest next = reloadRequests_.front();
        reloadRequests_.pop_front();
        ProgramName = next.key;
        answering_ = next.requester;
        answerAwaited_ = next.awaited;
    }
    // For example, with requests for A by W1 and B by W2 queued, the first run loads A and posts
    // "ok". Later runs return early until W1 takes the answer; then B is served and the task
    // disarms.
    Form_Activate();
    // Repeated here so that visibility is updated even when Form_Activate returned early after a
    // failed read.
    HideEmptyPlaces();
    ShowOccupiedPlaces();
    // Posted whether or not the load succeeded.
    Label3 = QStringLiteral("ok");
    if (reloadRequests_.empty()) RefreshTimer->disarm();
}

// With the quick launch bar open the user's close only hides the window, so the bar keeps the
// loaded category. The program is ending anyway during ShutDown, so nothing is asked then.
bool Form3::queryUnload(platform::UnloadMode mode)
{
    // While the quick launch bar is visible, a user's close only hides this window.
    if (Forms::isVisible<Mini>()) {
        if (mode == platform::UnloadMode::Code || Forms::shuttingDown()) return true;
        Mini::KeepsProgramGoing();  // a minimised bar comes back on screen
        hide();
        return false;
    }
    if (Module1::ExitConfirmed) {
        // The confirmation is used up here, so the next close asks again.
        Module1::ExitConfirmed = false;
        return true;
    }
    if (Forms::shuttingDown()) return true;
    const auto answer =
        platform::MessageBox(QStringLiteral("Do you really want to exit Vantor III?"),
                             MsgIcon::Question, QStringLiteral("Really Exit?"));
    if (answer == platform::MsgAnswer::Yes) {
        Module1::ExitConfirmed = true;
        ShutDown();  // unloads this window on its way
    }
    // Refused even after Yes, because ShutDown unloads this window by code.
    return false;
}

// --- Places ---------------------------------------------------------------------------------

void Form3::Button_MouseDown(int index, const platform::MouseArgs& args)
{
    // The place is drawn pressed first; then the drag notes where the press began.
    DrawPlaceDown(index);
    drag_->press(index, args);
}

void Form3::Button_DblClick(int index)
{
    DrawPlaceDown(index);
}

void Form3::Button_MouseUp(int index, const platform::MouseArgs& args)
{
    DrawPlaceUp(index);
    // A release that ended a drag goes no further.
    if (drag_->release(args)) return;
    if (args.button != Qt::RightButton) return;
    // The click that follows this release belongs to the menu, not to the place.
    Click = false;
    // PopupIndex tells the menu which place it was opened on.
    Module1::PopupIndex = std::int16_t(index);
    Forms::get<MenuForm>().mnuPrograms->popupAtPointer();
}

void Form3::Button_Click(int index)
{
    if (drag_->dragged()) return;  // the release of a drag, back over its place
    // Click is false only after a right-button release, so exactly one click is swallowed and the
    // flag is reset; every other click starts the place.
    if (Click) {
        StartPlace(index);
    } else {
        Click = true;
    }
}

void Form3::StartPlace(int index)
{
    StartProgramAsPlace(Title[index]->text(), Path[index]);
}

void Form3::Timer3_Timer()
{
    platform::StatementErrors errors;
    PlayClickSound();
    platform::StartOutcome outcome;
    errors([&] {
        bool isNumber = false;
        // Label7 holds the place index as text; anything that is not a number in range is reported
        // as not found.
        const int index = Label7.toInt(&isNumber);
        if (!isNumber || index < 0 || index >= kPlaceCount)
            throw std::out_of_range("no such place");
        const QString& path = Path[index];
        // An empty path leaves the outcome default-constructed and starts nothing.
        if (!path.isEmpty()) outcome = platform::ProgramStarter::start(path);
        if (outcome.broken()) throw std::runtime_error("the program could not be started");
        // Only a start that actually began is recorded, and never one for an empty path.
        if (outcome.starts() && !path.isEmpty()) noteStart(path);
    });
    if (errors.pending()) {
        // The message depends on the outcome's problem: NoApplication gets its own text, and any
        // other failure, including a bad index, gets "not found".
        const bool noApplication =
            outcome.problem == platform::StartOutcome::Problem::NoApplication;
        platform::MessageBox(noApplication
                                 ? QStringLiteral("No application is set to open the specified "
                                                  "document.")
                                 : QStringLiteral("The specified program was not found."),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III"));
    }
    // Disarmed after every run, successful or not, so each arming starts at most one program.
    Timer3->disarm();
}

void Form3::Button_MouseMove(int index)
{
    DrawPlaceHover(index);
    // Only the hovered title is coloured and all others are reset, while the panel shows the
    // hovered place's description.
    for (int j = 0; j < kPlaceCount; ++j)
        platform::setTextColour(Title[j], j == index ? kHoverTitle : kBlack);
    Program->setText(Description[index]);
    ProgramTitle->setText(Title[index]->text());
}

void Form3::Icon2_MouseMove(int index)
{
    DrawPlaceHover(index);
    // Hovering the icon colours only this title and leaves the description text as it was.
    platform::setTextColour(Title[index], kHoverTitle);
    ProgramTitle->setText(Title[index]->text());
}

void Form3::Picture2_MouseMove()
{
    // kNoHover removes the hover frame from every place.
    DrawPlaceHover(platform::kNoHover);
    ResetTitleColours();
}

void Form3::Form_MouseMove()
{
    DrawPlaceHover(platform::kNoHover);
    FlattenFrames();
    ResetTitleColours();
    ResetChooserColours();
}

// --- Drawing ----------------------------------------------------------------------------------

void Form3::ResetTitleColours()
{
    for (QLabel* title : Title) platform::setTextColour(title, kBlack);
}

void Form3::ResetChooserColours()
{
    for (QLabel* choice : Choose) platform::setTextColour(choice, kBlack);
}

void Form3::RaiseFrame(int index)
{
    Picture4->setFixedFrame(index, iconFrameRect(index), FrameLook::Raised);
}

void Form3::SinkFrame(int index)
{
    Picture4->setFixedFrame(index, iconFrameRect(index), FrameLook::Sunken);
}

void Form3::FlattenFrames()
{
    for (int k = kFirstIcon; k <= kLastIcon; ++k) {
        Picture4->setFixedFrame(k, iconFrameRect(k), FrameLook::Flat);
    }
}

// --- Chooser ----------------------------------------------------------------------------------

void Form3::Choose_MouseMove(int index)
{
    for (int j = 0; j < kCategoryCount; ++j) {
        // Highlights one chooser name at a time and resets the rest to black.
        platform::setTextColour(Choose[j], j == index ? kHoverChoice : kBlack);
    }
}

void Form3::Picture3_MouseMove()
{
    ResetChooserColours();
}

// --- Function panel ---------------------------------------------------------------------------

void Form3::Icon_MouseDown(int index)
{
    SinkFrame(index);
}

void Form3::Icon_DblClick(int index)
{
    SinkFrame(index);
}

void Form3::Icon_MouseUp(int index)
{
    RaiseFrame(index);
}

void Form3::Icon_MouseMove(int index)
{
    RaiseFrame(index);
    const FunctionIcon& icon = functionIcon(index);
    ProgramTitle->setText(QLatin1String(icon.title));
    // The properties text names the shown category, as its caption stands.
    Program->setText(QString::fromLatin1(icon.text).replace(QLatin1String("%caption"),
                                                            platform::plainCaption(this)));
}

void Form3::Picture4_MouseMove()
{
    FlattenFrames();
    ResetChooserColours();
}

void Form3::Icon_Click(int index)
{
    PlayClickSound();
    FlattenFrames();
    (this->*functionIcon(index).action)();
}

void Form3::showQuickLaunchBar()
{
    Forms::get<Mini>().show();
}

void Form3::returnToMainMenu()
{
    hide();
    // My Categories is hidden too if it is loaded, so of the three windows only the main menu
    // remains.
    if (Form2* categories = Forms::find<Form2>()) categories->hide();
    Forms::get<Form1>().show();
}

void Form3::exitProgram()
{
    // Set before ShutDown so that this window's queryUnload lets it close without asking.
    Module1::ExitConfirmed = true;
    ShutDown();
}

void Form3::scanForBrokenLinks()
{
    Forms::get<Links>().show();
}

void Form3::openProgramProperties()
{
    // Tells the properties window that it was opened from this panel.
    Module1::OpenFromPanel = true;
    Forms::get<AOPT>().show();
}

void Form3::showMyCategories()
{
    Forms::get<Form2>().show();
    hide();
}
