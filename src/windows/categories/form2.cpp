#include "windows/categories/form2.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/accessibility.h"
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/hidden_list.h"
#include "platform/key_grid.h"
#include "platform/message_box.h"
#include "platform/plain_text.h"
#include "platform/popup_menu.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "platform/window_icon.h"
#include "windows/categories/catagory.h"
#include "windows/find/find_program.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"

#include <QLabel>

using platform::Forms;
using platform::MsgAnswer;
using platform::MsgIcon;

namespace {

constexpr int kIconSize = 33;
constexpr int kFrameExtent = 42;

// Where icon i rests: two columns, five rows.
QPoint homeOf(int index)
{
    return {16 + 48 * (index % 2), 8 + 40 * (index / 2)};
}

bool isIcon(int index)
{
    return index >= 0 && index < kCategoryCount;
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(Form2& window)
{
    platform::nameControl(window.Picture2, QStringLiteral("Picture2"));
    platform::nameControl(window.Label4, QStringLiteral("Label4"));
    platform::nameControl(window.List1, QStringLiteral("List1"));
    platform::nameControls(window.Picture1, QStringLiteral("Picture1"));
}

}  // namespace

Form2::Form2()
    : Form(platform::FormStyle::FixedTool),
      Picture2(new platform::FramePanel(this)),
      Label4(new platform::PlainLabel(Picture2)),
      List1(new platform::HiddenList(this)),
      Timer1(makeTask("Timer1_Timer", [this] { Timer1_Timer(); })),
      Timer2(makeTask("Timer2_Timer", [this] { Timer2_Timer(); })),
      iconEvents_(new platform::ControlEvents(this)),
      backgroundEvents_(new platform::ControlEvents(this)),
      iconButtons_(new platform::PictureButtons(Picture2, kFrameExtent))
{
    setWindowTitle(QStringLiteral("My Categories"));
    setClientSize(116, 250);
    move(53, 142);

    Picture2->setGeometry(0, 0, 113, 249);
    Picture2->setBackgroundRole(QPalette::Button);
    Picture2->setAutoFillBackground(true);
    backgroundEvents_->mouseMove = [this](int, const platform::MouseArgs&) {
        Picture2_MouseMove();
    };
    backgroundEvents_->attach(Picture2);

    Label4->setText(QStringLiteral("Choose a Catagory"));
    Label4->setGeometry(0, 216, 113, 33);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label4->setWordWrap(true);
    platform::setTextColour(Label4, Qt::black);
    // The pointer over the label is over the background.
    Label4->setAttribute(Qt::WA_TransparentForMouseEvents);

    buildIcons();
    connectKeys();
    nameControls(*this);
    describeHandlers({
        {"Picture1_Click", "open the category"},
    });
    installFindKeys(*this);
}

void Form2::buildIcons()
{
    for (int i = 0; i < kCategoryCount; ++i) {
        auto* icon = new QLabel(Picture2);
        icon->setGeometry(QRect(homeOf(i), QSize(kIconSize, kIconSize)));
        icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Picture1[i] = icon;
        iconButtons_->add(i, icon);
        iconEvents_->attach(icon, i);
    }
    iconEvents_->mouseMove = [this](int i, const platform::MouseArgs&) { Picture1_MouseMove(i); };
    iconEvents_->mouseDown = [this](int i, const platform::MouseArgs&) { Picture1_MouseDown(i); };
    iconEvents_->dblClick = [this](int i) { Picture1_DblClick(i); };
    iconEvents_->mouseUp = [this](int i, const platform::MouseArgs& args) {
        Picture1_MouseUp(i, args.button);
    };
    iconEvents_->click = [this](int i) { Picture1_Click(i); };
}

// Arrows over the named categories with the hover frame as the focus, Enter opens one, the Menu
// key opens its popup menu; a screen reader hears each category by its name.
void Form2::connectKeys()
{
    auto* keys = new platform::KeyGrid(Picture2, kCategoryCount, 2);
    keys->available = [this](int i) { return i < List1->count() && !List1->textAt(i).isEmpty(); };
    keys->shown = [this] { return HoverIndex() == platform::kNoHover ? -1 : HoverIndex(); };
    keys->focus = [this](int i) { Picture1_MouseMove(i); };
    keys->activate = [this](int i) { OpenCategory(i); };
    keys->control = [this](int i) { return Picture1[i]; };
    keys->menu = [this](int i) { openCategoryMenuFromKeyboard(i); };
    for (int i = 0; i < kCategoryCount; ++i) {
        platform::setAccessible(Picture1[i], QAccessible::Button, [this, i] {
            const QString name = i < List1->count() ? List1->textAt(i) : QString();
            return name.isEmpty() ? QStringLiteral("empty") : name;
        });
    }
    platform::setAccessible(Picture2, QAccessible::Grouping, QStringLiteral("Categories"));
}

void Form2::load()
{
    Timer1->arm();
}

// One category per turn, so that the window shows at once and fills within ten turns.
void Form2::Timer1_Timer()
{
    platform::StatementErrors step;
    const int number = Label1.toInt() + 1;
    Label1 = QString::number(number);
    if (!isIcon(number - 1)) {
        Label1 = QStringLiteral("0");
        Timer1->disarm();
        return;
    }
    const StoredCategory category = readStoredCategory(number, step);
    // An unreadable name still takes its entry: entry i always belongs to category i + 1.
    List1->addEntry(category.name);
    QLabel* icon = Picture1[number - 1];
    icon->clear();
    // A named category without an icon file would be a blank square.
    const bool needsDefault = category.iconPath.isEmpty() && !category.name.isEmpty();
    const QPixmap picture = needsDefault ? platform::defaultCategoryIcon()
                                         : platform::categoryIconFromFile(category.iconPath);
    if (!picture.isNull()) icon->setPixmap(picture);
    if (number == kCategoryCount) {
        Label1 = QStringLiteral("0");
        Timer1->disarm();
    }
}

void Form2::Timer2_Timer()
{
    const QString title = QStringLiteral("Vantor III");
    if (platform::MessageBox(QStringLiteral("Are you sure you want to delete this Category?"),
                             MsgIcon::Question, title)
        == MsgAnswer::No) {
        Timer2->disarm();
        return;
    }
    const MsgAnswer programsToo = platform::MessageBox(
        QStringLiteral("Do you want to delete all the programs in this Category?"),
        MsgIcon::Question, title);
    Label3 = programsToo == MsgAnswer::Yes ? QStringLiteral("all") : QStringLiteral("none");
    DeleteCategory();
    Timer2->disarm();
}

void Form2::DeleteCategory()
{
    platform::StatementErrors step;
    bool isNumber = false;
    const int index = Label5.toInt(&isNumber);
    // Without a valid place there is nothing to delete (and no empty stem's programs to lose).
    const bool deleted = !isNumber || !isIcon(index) || step([&] { deleteCategoryAt(index); });
    step([&] { ReloadCategoryEditor(); });
    step([&] { ReloadCategories(); });
    if (!deleted) {
        platform::MessageBox(QStringLiteral("Cannot delete category!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III Error"));
    }
}

// The name and icon keys, and the programs too when Label3 reads "all": one durable commit, so
// that a failure (another program holding the store, a full disk) deletes nothing.
void Form2::deleteCategoryAt(int index)
{
    const int number = index + 1;
    platform::SettingsStore::Transaction deletion(platform::SettingsStore::current());
    // The name is taken before its key goes; the list may be reloading, then the store has it.
    const QString name = index < List1->count() ? List1->textAt(index) : readCategoryName(number);
    eraseStoredCategory(number);
    if (Label3 == QLatin1String("all")) {
        Label3 = QStringLiteral("none");
        deleteProgramsOf(name);
    }
    deletion.commit();
}

// Deletes the sixty program keys of the category; keys never written are skipped.
void Form2::deleteProgramsOf(const QString& name)
{
    const QString key = MakeCategoryKey(name);
    ProgramPath = key + QStringLiteral("Path");
    ProgramDescription = key + QStringLiteral("Description");
    ProgramTitle1 = key + QStringLiteral("Title");
    for (int m = 1; m <= kPlaceCount; ++m) erasePlace(key, m);
}

void Form2::RequestDelete(int index)
{
    Label5 = QString::number(index);
    RequestDeleteOfChosen();
}

void Form2::RequestDeleteOfChosen()
{
    Timer2->arm();
}

void Form2::ReloadCategories()
{
    for (QLabel* icon : Picture1) icon->clear();
    Label1 = QStringLiteral("0");
    List1->clearEntries();
    Timer1->arm();
}

void Form2::ReloadCategoryEditor()
{
    Forms::get<Catagory>().EmptyAndReload();
}

void Form2::Picture1_MouseMove(int index)
{
    platform::StatementErrors step;
    step([&] { DrawButtonHover(index); });
    step([&] { List1->setListIndex(index); });
    step([&] { Label4->setText(List1->selectedText()); });
}

void Form2::Picture2_MouseMove()
{
    DrawButtonHover(platform::kNoHover);
}

void Form2::Picture1_MouseDown(int index)
{
    DrawButtonDown(index);
}

void Form2::Picture1_DblClick(int index)
{
    DrawButtonDown(index);
}

void Form2::Picture1_MouseUp(int index, Qt::MouseButton button)
{
    DrawButtonUp(index);
    if (button == Qt::RightButton) openCategoryMenu(index);
}

void Form2::openCategoryMenu(int index)
{
    Click = false;  // the click that follows this release opens nothing
    aimCategoryMenu(index);
    Forms::get<MenuForm>().mnuCatagory->popupAtPointer();
}

// The Menu key or Shift+F10: no click follows, so none is swallowed.
void Form2::openCategoryMenuFromKeyboard(int index)
{
    aimCategoryMenu(index);
    Forms::get<MenuForm>().mnuCatagory->popupOver(Picture1[index]);
}

void Form2::aimCategoryMenu(int index)
{
    Catagory::RequestCategory(index);
    // The icon's own index: the list's selection is gone while the list reloads.
    Label5 = QString::number(index);
}

void Form2::Picture1_Click(int index)
{
    if (!Click) {
        Click = true;
        return;
    }
    OpenCategory(index);
}

void Form2::OpenCategory(int index)
{
    QString iconPath;
    platform::StatementErrors step;
    step([&] { iconPath = readCategoryIcon(index + 1); });
    PlayClickSound();
    // A category that has not been loaded yet cannot be opened.
    if (index >= List1->count()) return;
    List1->setListIndex(index);
    const QString name = List1->selectedText();
    Form3& programs = Forms::get<Form3>();
    platform::setPlainCaption(&programs, name);
    programs.setWindowIcon(platform::windowIconFromFile(iconPath));
    programs.ProgramName = MakeCategoryKey(name);
    programs.Label1 = QString::number(index);
    hide();
    programs.show();
}

// The user's close goes back to the main menu, unless a category is open in My Programs.
bool Form2::queryUnload(platform::UnloadMode mode)
{
    if (mode == platform::UnloadMode::UserClose && !Forms::isVisible<Form3>()) {
        Forms::get<Form1>().show();
    }
    return true;
}
