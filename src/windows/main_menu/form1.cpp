/*
 * Runs the main menu: three picture-and-label boxes on one panel and three icons on another, an
 * info panel that names what a box does, and a clock driven by Timer2. Boxes are numbered 0 to 5
 * throughout. That number picks the panel, the frame rectangle, the info text and the handler,
 * with 0 to 2 on the button panel and 3 to 5 on the icon bar. The pointer and the keys raise the
 * same frames, so both share one current box. Form_Load reads the stored options step by step,
 * welcomes a first-time user, and then shows either the menu or the category editor. Each
 * activation marks the first run done.
 */
#include "windows/main_menu/form1.h"

#include "core/category_fill.h"
#include "core/module1.h"
#include "core/options.h"
#include "core/shutdown.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/desktop_entries.h"
#include "platform/drawing.h"
#include "platform/key_grid.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "platform/window_icon.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/find/find_program.h"
#include "windows/main_menu/about.h"
#include "windows/quick_launch/mini.h"
#include "windows/settings/password1.h"
#include "windows/settings/settings.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QTime>

using platform::Forms;
using platform::FrameLook;
using platform::MouseArgs;
using platform::MsgIcon;

namespace {

// The blue used for the clock and for the info panel's title.
const QColor kPanelBlue(0, 0, 192);

// The installed applications once the index has read them; the event loop runs while it reads
// (off the UI thread), under a busy pointer.
std::shared_ptr<const platform::InstalledApplications> installedApplications()
{
    platform::ApplicationIndex& index = platform::ApplicationIndex::instance();
    index.start();
    // When the index is already ready, no loop runs and the list is returned at once.
    if (!index.ready()) {
        // The local loop keeps the window painting and quits on the first changed signal; the busy
        // pointer is restored only after that.
        QEventLoop loop;
        QObject::connect(&index, &platform::ApplicationIndex::changed, &loop, &QEventLoop::quit);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        loop.exec();
        QApplication::restoreOverrideCursor();
    }
    return index.applications();
}

// What the info panel says about each box.
struct Info {
    const char* title;
    const char* text;
};
// Indexed by box number 0 to 5, so the order must follow kMyCategories through kExit, not the
// order on screen.
constexpr std::array<Info, 6> kInfo = {{
    {"My Categories", "Contains all the software that you put into your program Categories."},
    {"Settings", "Configuration settings for Vantor III"},
    {"Edit Categories",
     "Brings up the box that allows you to edit, create, and delete categories."},
    {"Quick Launch Bar",
     "The quick launch bar is an easy way to launcher your programs in a compact way."},
    {"About Box", "Brings up the about box for Vantor III"},
    {"Exit Button", "Exits Vantor III"},
}};

// The buttons from top to bottom are My Categories, Edit Categories, Settings.
constexpr std::array<int, 3> kButtonTops = {16, 128, 72};
// Also indexed by box number: caption 1 is Settings, even though Settings stands lowest at top
// 128.
constexpr std::array<const char*, 3> kButtonCaptions = {"My Categories", "Settings",
                                                        "Edit Categories"};
constexpr std::array<const char*, 3> kButtonPictures = {":/pictures/btn-my-categories.png",
                                                        ":/pictures/btn-settings.png",
                                                        ":/pictures/btn-edit-categories.png"};
// Indexed by box number minus kQuickLaunch: 0 is the quick launch bar, 1 the About box and 2 the
// exit.
constexpr std::array<const char*, 3> kIconPictures = {
    ":/pictures/fn-quick-launch.png", ":/pictures/icon-about.png", ":/pictures/fn-exit.png"};

// The frame of box k within its panel: 8 px around the button box or the icon.
QRect frameRect(int index)
{
    // A button box at top t gets a 136 by 40 frame starting at y t-8; for example, Settings (box
    // 1, top 128) gets (8, 120, 136, 40).
    if (index < Form1::kQuickLaunch) return QRect(8, kButtonTops[size_t(index)] - 8, 136, 40);
    // Icons stand 56 px apart, so About (box 4) gets (64, 8, 48, 48) around its 32 px icon at (72,
    // 16).
    return QRect(8 + 56 * (index - Form1::kQuickLaunch), 8, 48, 48);
}

QString timeOfDay()
{
    // The long format without the time zone, which a clock does not show.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removes every 't' from the format, and trimming then drops the space left behind; for
    // example, "h:mm:ss AP t" becomes "h:mm:ss AP".
    format.remove(QLatin1Char('t'));
    return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(Form1& window)
{
    platform::nameControl(window.Label2, QStringLiteral("Label2"));
    platform::nameControl(window.Picture1, QStringLiteral("Picture1"));
    platform::nameControl(window.Frame1, QStringLiteral("Frame1"));
    platform::nameControl(window.ProgramTitle, QStringLiteral("ProgramTitle"));
    platform::nameControl(window.Program, QStringLiteral("Program"));
    platform::nameControl(window.Picture2, QStringLiteral("Picture2"));
    platform::nameControl(window.Label1, QStringLiteral("Label1"));
    platform::nameControls(window.Back, QStringLiteral("Back"));
    platform::nameControls(window.ButtonText, QStringLiteral("ButtonText"));
    platform::nameControls(window.Icon, QStringLiteral("Icon"));
}

}  // namespace

// Timer1 is made without an interval and sits idle until something arms it. Timer2 is made with
// 1000 and armed at the end of the constructor, so the clock runs before Form_Load first fills it.
Form1::Form1()
    : Form(platform::FormStyle::FixedSingle),
      Label2(new QLabel(this)),
      Picture1(new platform::FramePanel(this)),
      Frame1(new QFrame(this)),
      ProgramTitle(new QLabel(Frame1)),
      Program(new QLabel(Frame1)),
      Picture2(new platform::FramePanel(this)),
      Label1(new QLabel(this)),
      Timer1(makeTask("Timer1_Timer", [this] { Timer1_Timer(); })),
      Timer2(makeTask(
          "Timer2_Timer", [this] { Timer2_Timer(); }, 1000)),
      backEvents_(new platform::ControlEvents(this)),
      textEvents_(new platform::ControlEvents(this)),
      iconEvents_(new platform::ControlEvents(this)),
      panelEvents_(new platform::ControlEvents(this)),
      formEvents_(new platform::ControlEvents(this))
{
    setWindowTitle(QStringLiteral("Vantor III"));
    setWindowIcon(QIcon(platform::ownPicture(QStringLiteral(":/pictures/vantor.png"))));
    setClientSize(449, 256);
    Label2->setGeometry(8, 8, 265, 81);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText(QStringLiteral(
        "Welcome to Vantor III! Vantor III is the easiest way to run and manage your programs "
        "effectively. To run and configure your programs, press My Categories. To manage your "
        "categories press the My Categories button, and to configure Vantor III press the "
        "Settings button."));
    // The panels must exist before connectEvents and connectKeys, because both attach to Back,
    // ButtonText and Icon.
    buildButtonPanel();
    buildInfoPanel();
    buildIconBar();
    Label1->setGeometry(278, 229, 161, 17);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(platform::windowFont("Tahoma", 8.25, true));
    platform::setTextColour(Label1, kPanelBlue);
    connectEvents();
    connectKeys();
    // Timer2_Timer never disarms it, unlike Timer1, so the clock keeps refreshing.
    Timer2->arm();
    nameControls(*this);
    describeHandlers({
        {"Back_Click", "open what you chose"},
        {"ButtonText_Click", "open what you chose"},
    });
    installFindKeys(*this);
}

namespace {

// The six boxes in the order they stand: the buttons from the top, then the icons.
constexpr std::array<int, 6> kKeyOrder = {Form1::kMyCategories, Form1::kEditCategories,
                                          Form1::kSettings,     Form1::kQuickLaunch,
                                          Form1::kAbout,        Form1::kExit};

}  // namespace

// Tab and the arrows move a raised frame over the six boxes, as the pointer raises it, and Enter
// or Space clicks the framed one as a click on its label or icon does.
void Form1::connectKeys()
{
    // There is one cell per entry of kKeyOrder, so a key step follows the screen order, with Edit
    // Categories before Settings, not the box numbers.
    auto* keys = new platform::KeyGrid(this, int(kKeyOrder.size()), 1);
    keys->tabWalks = true;
    // The keys take the current cell from whichever frame is raised, so a pointer hover and a key
    // press share one position; -1 means no frame is raised.
    keys->shown = [this] {
        for (std::size_t n = 0; n < kKeyOrder.size(); ++n) {
            if (frameLook(kKeyOrder[n]) == FrameLook::Raised) return int(n);
        }
        return -1;
    };
    keys->focus = [this](int n) {
        const int box = kKeyOrder[std::size_t(n)];
        // Flattened first so that only the new box stays raised; the MouseMove handlers then raise
        // it and fill the info panel.
        FlattenFrames();
        box < kQuickLaunch ? ButtonText_MouseMove(box) : Icon_MouseMove(box);
    };
    keys->activate = [this](int n) {
        const int box = kKeyOrder[std::size_t(n)];
        // Keys go through ButtonText_Click, not Back_Click, so Settings opens without the sound
        // preview and Edit Categories keeps the main menu.
        box < kQuickLaunch ? ButtonText_Click(box) : Icon_Click(box);
    };
    keys->control = [this](int n) {
        const int box = kKeyOrder[std::size_t(n)];
        // Returns the widget for a cell: the whole button box for boxes 0 to 2, and the icon label
        // for boxes 3 to 5.
        return box < kQuickLaunch ? Back[std::size_t(box)]
                                  : static_cast<QWidget*>(Icon[std::size_t(box)]);
    };
}

void Form1::buildButtonPanel()
{
    Picture1->setGeometry(16, 88, 153, 169);
    const QFont bold = platform::windowFont("Tahoma", 8.25, true);
    // Box i is 121 by 25 at x 16 on the button panel, with its picture at (4, 4) and its caption
    // at (26, 4) inside it.
    for (int i = 0; i < 3; ++i) {
        Back[i] = new QWidget(Picture1);
        Back[i]->setGeometry(16, kButtonTops[i], 121, 25);
        auto* picture = new QLabel(Back[i]);
        picture->setGeometry(4, 4, 17, 17);
        picture->setPixmap(platform::ownPicture(QLatin1String(kButtonPictures[i])));
        // The picture is part of its box for the pointer.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        ButtonText[i] = new QLabel(QLatin1String(kButtonCaptions[i]), Back[i]);
        ButtonText[i]->setGeometry(26, 4, 92, 17);
        ButtonText[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ButtonText[i]->setFont(bold);
        // The accessible button role sits on the box, because both the box and its caption open
        // the section.
        platform::setAccessible(Back[i], QAccessible::Button, QLatin1String(kButtonCaptions[i]));
    }
}

void Form1::buildInfoPanel()
{
    Frame1->setGeometry(280, 0, 161, 153);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    const QFont bold = platform::windowFont("Arial", 8.25, true);
    ProgramTitle->setGeometry(8, 12, 145, 17);
    ProgramTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ProgramTitle->setFont(bold);
    ProgramTitle->setText(QStringLiteral("Vantor III"));
    platform::setTextColour(ProgramTitle, kPanelBlue);
    Program->setGeometry(8, 28, 145, 121);
    Program->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Program->setWordWrap(true);
    Program->setFont(bold);
}

void Form1::buildIconBar()
{
    Picture2->setGeometry(270, 160, 177, 65);
    // Fills only Icon[3] to Icon[5]; Icon[0] to Icon[2] stay null.
    for (int k = kQuickLaunch; k <= kExit; ++k) {
        Icon[k] = new QLabel(Picture2);
        // For example, Exit (box 5) is placed at (128, 16), 56 px to the right of About.
        Icon[k]->setGeometry(16 + 56 * (k - kQuickLaunch), 16, 32, 32);
        Icon[k]->setPixmap(platform::ownPicture(QLatin1String(kIconPictures[k - kQuickLaunch])));
        platform::setAccessible(Icon[k], QAccessible::Button,
                                QLatin1String(kInfo[size_t(k)].title));
    }
}

void Form1::connectEvents()
{
    // Pressing sinks a frame and releasing raises it again, for the boxes, their captions and the
    // icons alike.
    const auto sink = [this](int i, const MouseArgs&) { SinkFrame(i); };
    const auto raise = [this](int i, const MouseArgs&) { RaiseFrame(i); };
    // Each ControlEvents passes on the index given at attach time, which here is the box number.
    for (platform::ControlEvents* events : {backEvents_, textEvents_, iconEvents_}) {
        events->mouseDown = sink;
        events->mouseUp = raise;
    }
    backEvents_->mouseMove = [this](int i, const MouseArgs&) { Back_MouseMove(i); };
    backEvents_->click = [this](int i) { Back_Click(i); };
    textEvents_->mouseMove = [this](int i, const MouseArgs&) { ButtonText_MouseMove(i); };
    textEvents_->click = [this](int i) { ButtonText_Click(i); };
    iconEvents_->mouseMove = [this](int i, const MouseArgs&) { Icon_MouseMove(i); };
    iconEvents_->click = [this](int i) { Icon_Click(i); };
    // Moving over a panel's bare background flattens the frames but keeps the info text; moving
    // over the window itself also clears the text.
    panelEvents_->mouseMove = [this](int, const MouseArgs&) { Panel_MouseMove(); };
    formEvents_->mouseMove = [this](int, const MouseArgs&) { Form_MouseMove(); };
    for (int i = 0; i < 3; ++i) {
        backEvents_->attach(Back[i], i);
        textEvents_->attach(ButtonText[i], i);
    }
    for (int k = kQuickLaunch; k <= kExit; ++k) iconEvents_->attach(Icon[k], k);
    // The panels and the window attach without an index, and their handlers ignore it.
    panelEvents_->attach(Picture1);
    panelEvents_->attach(Picture2);
    formEvents_->attach(this);
}

void Form1::load()
{
    Form_Load();
}

// Every step on its own. A stored "FirstTime" or "Sound" that does not convert is reported and
// mended by marking the first run done; the faulty "Sound" itself is mended by Settings.
void Form1::Form_Load()
{
    // Only the most recent failure decides, so a conversion failure followed by a failure of
    // another kind brings no repair message.
    enum class Failure { None, Conversion, Other };
    Failure last = Failure::None;
    platform::StatementErrors step;
    // Each statement runs on its own, so a failing one does not stop the ones after it.
    const auto run = [&](auto&& statement) {
        if (!step(statement)) last = Failure::Other;
    };
    const auto conversionFailed = [&](const QString& reason) {
        step.markFailed(reason);
        last = Failure::Conversion;
    };

    run([&] { centreOnScreen(); });
    run([&] { FlattenFrames(); });
    // The flags are kept as text; openMyCategories and openSettings pass them to protectsSection.
    run([&] { Label4 = Options::MyProgramsPassword.text(); });
    run([&] { Label5 = Options::SettingsPassword.text(); });
    run([&] {
        const std::optional<bool> firstTime = Options::FirstTime.truth();
        // When the stored value does not convert, FirstTime keeps its previous value, which is
        // false at first construction.
        if (firstTime)
            FirstTime = *firstTime;
        else
            conversionFailed(Options::FirstTime.fault());
    });
    run([&] {
        // Only a value that is not a number counts as corruption; any other WholeNumberError is
        // reported as an ordinary failure and gets no repair.
        WholeNumberError error{};
        const auto sound = Options::Sound.wholeNumber(&error);
        if (sound)
            Module1::ClickSoundIndex = *sound;
        else if (error == WholeNumberError::NotANumber)
            conversionFailed(Options::Sound.fault(error));
        else {
            step.markFailed(Options::Sound.fault(error));
            last = Failure::Other;
        }
    });
    run([&] {
        // A returning user, or a first-time user whose categories were just filled, sees the main
        // menu.
        if (!FirstTime || FillFromInstalledApplications()) {
            show();
            return;
        }
        platform::MessageBox(
            QStringLiteral("This is your first time using Vantor III. To get started the Edit "
                           "Categories box will be brought up so you can create categories for "
                           "your programs."),
            MsgIcon::Information, QStringLiteral("Welcome to Vantor III"));
        // The editor opens instead of the main menu, and this flag tells it to come back here.
        Module1::ReturnToMainMenu = true;
        Forms::get<Catagory>().show();
    });
    run([&] { Label1->setText(timeOfDay()); });
    // The repair writes "False" to FirstTime, so the next load does not greet the user again.
    if (last == Failure::Conversion) {
        platform::MessageBox(QStringLiteral("One of Vantor's registry items is corrupt. Vantor III "
                                            "will fix this problem."),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
        // Runs as its own step, so a failing save is recorded but stops nothing.
        run([] { Options::FirstTime.save(QStringLiteral("False")); });
    }
}

// Offered only to a store without categories, whose user has nothing to lose. Whatever keeps the
// categories unfilled (No, nothing installed, a store that cannot be written) leads on to the
// category editor.
bool Form1::FillFromInstalledApplications()
{
    platform::StatementErrors step;
    bool holdsCategories = true;
    // A store that cannot be read leaves holdsCategories true, so no offer is made and the caller
    // goes on to the category editor.
    step.onlySkipping<platform::StoreError>([&] { holdsCategories = storeHoldsCategories(); });
    if (holdsCategories) return false;
    platform::ApplicationIndex::instance().start();  // read while the question is open
    const platform::MsgAnswer answer = platform::MessageBox(
        QStringLiteral("This is your first time using Vantor III. Shall Vantor III fill your "
                       "categories with the applications installed on this computer? Choose No "
                       "to create the categories yourself."),
        MsgIcon::Question, QStringLiteral("Welcome to Vantor III"));
    if (answer != platform::MsgAnswer::Yes) return false;
    // Waits here, under a busy pointer, if the index is still reading.
    std::vector<FilledCategory> categories = categoriesFromApplications(*installedApplications());
    if (categories.empty()) {
        platform::MessageBox(QStringLiteral("No installed applications were found to fill the "
                                            "categories with."),
                             MsgIcon::Information, QStringLiteral("Welcome to Vantor III"));
        return false;
    }
    for (FilledCategory& category : categories) {
        // Each category gets an icon file looked up from its icon names and its name in lower
        // case.
        category.iconPath = platform::themeIconFile(category.iconNames, category.name.toLower());
    }
    bool written = false;
    step.onlySkipping<platform::StoreError>([&] { written = writeFilledCategories(categories); });
    // pending() reports a StoreError thrown by the write; in that case written stays false.
    if (step.pending()) {
        const QString reason = step.lastReadableError();
        // The reason appears in brackets only when there is one; for example, "disk full" gives
        // "The categories could not be filled (disk full)."
        platform::MessageBox(QStringLiteral("The categories could not be filled%1.")
                                 .arg(reason.isEmpty() ? QString() : " (" + reason + ")"),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
    }
    // The start loads My Categories before the main menu: it shows the new categories.
    if (written && Forms::isLoaded<Form2>()) Forms::get<Form2>().ReloadCategories();
    // Also false when writeFilledCategories returns false without throwing.
    return written;
}

void Form1::activate()
{
    // Every activation marks the first run done, so a later Form_Load through Timer1 no longer
    // greets the user.
    Options::FirstTime.save(QStringLiteral("False"));
}

void Form1::Timer1_Timer()
{
    // Disarmed before the load, so each arming runs the load once.
    Timer1->disarm();
    Form_Load();
}

void Form1::Timer2_Timer()
{
    Label1->setText(timeOfDay());
}

// --- Frames and the info panel ----------------------------------------------------------------

void Form1::setFrame(int index, FrameLook look)
{
    // Boxes below kQuickLaunch belong to the button panel and the rest to the icon bar; the box
    // number also serves as the frame's key on that panel.
    platform::FramePanel* panel = index < kQuickLaunch ? Picture1 : Picture2;
    panel->setFixedFrame(index, frameRect(index), look);
}

FrameLook Form1::frameLook(int index) const
{
    const platform::FramePanel* panel = index < kQuickLaunch ? Picture1 : Picture2;
    return panel->fixedFrameLook(index);
}

void Form1::FlattenFrames()
{
    // Covers all six boxes on both panels.
    for (int k = kMyCategories; k <= kExit; ++k) setFrame(k, FrameLook::Flat);
}

void Form1::RaiseFrame(int index)
{
    setFrame(index, FrameLook::Raised);
}

void Form1::SinkFrame(int index)
{
    setFrame(index, FrameLook::Sunken);
}

void Form1::showInfo(int index)
{
    // kInfo is indexed by box number. Back_MouseMove does not call this, so hovering a box's bare
    // area leaves the previous text in place.
    ProgramTitle->setText(QLatin1String(kInfo[size_t(index)].title));
    Program->setText(QLatin1String(kInfo[size_t(index)].text));
}

void Form1::Back_MouseMove(int index)
{
    RaiseFrame(index);
}

void Form1::ButtonText_MouseMove(int index)
{
    RaiseFrame(index);
    showInfo(index);
}

void Form1::Icon_MouseMove(int index)
{
    RaiseFrame(index);
    showInfo(index);
}

void Form1::Panel_MouseMove()
{
    FlattenFrames();
}

void Form1::Form_MouseMove()
{
    // Leaving both panels for the window background resets the frames and empties the info panel.
    FlattenFrames();
    ProgramTitle->clear();
    Program->clear();
}

// --- Clicks -------------------------------------------------------------------------------------

// The box and its label differ for Settings (the label opens it without a preview sound) and for
// Edit Categories (the label keeps the main menu, and the editor comes back to it).
void Form1::Back_Click(int index)
{
    // The sound plays before anything opens or is refused.
    PlayClickSound();
    FlattenFrames();
    if (index == kMyCategories) {
        openMyCategories();
    } else if (index == kSettings) {
        openSettings(false);
    } else {
        // Unlike the caption's path, this hides the main menu and leaves ReturnToMainMenu
        // unchanged.
        Forms::get<Catagory>().show();
        hide();
    }
}

void Form1::ButtonText_Click(int index)
{
    PlayClickSound();
    FlattenFrames();
    if (index == kMyCategories) {
        openMyCategories();
    } else if (index == kSettings) {
        openSettings(true);
    } else {
        Module1::ReturnToMainMenu = true;
        Forms::get<Catagory>().show();
    }
}

void Form1::Icon_Click(int index)
{
    PlayClickSound();
    FlattenFrames();
    // Any index other than the quick launch bar or About exits.
    if (index == kQuickLaunch) {
        Forms::get<Mini>().show();
    } else if (index == kAbout) {
        Forms::get<About>().show();
    } else {
        // Set before ShutDown so that windows unloaded on the way, such as My Programs, close
        // without asking again.
        Module1::ExitConfirmed = true;
        ShutDown();
    }
}

void Form1::openMyCategories()
{
    // Label4 holds the MyProgramsPassword flag read by Form_Load. When it protects the section,
    // the password dialog takes over and the main menu stays shown.
    if (protectsSection(Label4)) {
        openPasswordDialog(QStringLiteral("myprograms"));
        return;
    }
    Forms::get<Form2>().show();
    hide();
}

void Form1::openSettings(bool withoutPreview)
{
    if (protectsSection(Label5)) {
        openPasswordDialog(QStringLiteral("settings"));
        return;
    }
    // Tells Settings to skip its next sound preview; only the caption path sets this.
    if (withoutPreview) Module1::SuppressNextSoundPreview = true;
    Forms::get<Settings>().show();
    hide();
}

// The dialog stays loaded while it is open: a second click only changes where it leads.
void Form1::openPasswordDialog(const QString& target)
{
    Password1& dialog = Forms::get<Password1>();
    dialog.Label3 = target;
    dialog.show();
}

// Closing the main menu ends the program as the exit icon does, unless the quick launch bar
// keeps it going. Unloads by code (the shut-down itself) just go.
bool Form1::queryUnload(platform::UnloadMode mode)
{
    // Returns true in every case, so the window always unloads; the check only decides whether the
    // whole program ends with it.
    if (mode == platform::UnloadMode::UserClose && !Forms::shuttingDown()
        && !Mini::KeepsProgramGoing()) {
        Module1::ExitConfirmed = true;
        ShutDown();
    }
    return true;
}
