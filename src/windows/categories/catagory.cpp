#include "windows/categories/catagory.h"

#include "core/category_keys.h"
#include "core/module1.h"
#include "core/options.h"
#include "platform/browse_dialog.h"
#include "platform/control_names.h"
#include "platform/deferred_task.h"
#include "platform/message_box.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "platform/window_icon.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

using platform::Forms;
using platform::MsgIcon;

Catagory::IconFileChooser Catagory::chooseIconFile = &Catagory::browseForIcon;

namespace {

// Every control by the name the window calls it, so that logs say where.
void nameControls(Catagory& window)
{
    platform::nameControl(window.List1, QStringLiteral("List1"));
    platform::nameControl(window.Text1, QStringLiteral("Text1"));
    platform::nameControl(window.pixLarge, QStringLiteral("pixLarge"));
    platform::nameControl(window.Command2, QStringLiteral("Command2"));
    platform::nameControl(window.Command4, QStringLiteral("Command4"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
    platform::nameControl(window.Command5, QStringLiteral("Command5"));
}

}  // namespace

Catagory::Catagory()
    : Form(platform::FormStyle::FixedTool),
      List1(new platform::ListBox(this)),
      Text1(new QLineEdit(this)),
      pixLarge(new QLabel(this)),
      Command2(new QPushButton(QStringLiteral("Browse for Icon..."), this)),
      Command4(new QPushButton(QStringLiteral("Delete Category"), this)),
      Command1(new QPushButton(QStringLiteral("Save"), this)),
      Command5(new QPushButton(QStringLiteral("OK"), this)),
      Timer1(makeTask("Timer1_Timer", [this] { Timer1_Timer(); })),
      Timer2(makeTask("Timer2_Timer", [this] { Timer2_Timer(); }))
{
    setWindowTitle(QStringLiteral("Category Properties"));
    setClientSize(288, 206);
    move(220, 124);
    Icon1.fill(QStringLiteral("0"));
    buildControls();
    nameControls(*this);
    describeHandlers({
        {"Command1_Click", "save the category"},
        {"Command4_Click", "delete the category"},
        {"Command2_Click", "use the icon you chose"},
    });
}

void Catagory::buildControls()
{
    List1->setGeometry(8, 7, 113, 160);
    QPalette listColours = List1->palette();
    listColours.setColor(QPalette::Base, Qt::white);
    listColours.setColor(QPalette::Text, Qt::black);
    List1->setPalette(listColours);
    List1->onClick = [this] { List1_Click(); };

    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setGeometry(128, 16, 38, 19);
    nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Text1->setGeometry(168, 16, 113, 19);
    // Any stored name fits: a name cut to the box's default 32767 would save as a rename.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    pixLarge->setGeometry(128, 48, 32, 32);
    pixLarge->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command2->setGeometry(152, 88, 113, 25);
    Command4->setGeometry(152, 120, 113, 25);
    Command1->setGeometry(112, 176, 81, 25);
    Command5->setGeometry(200, 176, 81, 25);
    connect(Command2, &QPushButton::clicked, this,
            guard("Command2_Click", [this] { Command2_Click(); }));
    connect(Command4, &QPushButton::clicked, this,
            guard("Command4_Click", [this] { Command4_Click(); }));
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    connect(Command5, &QPushButton::clicked, this,
            guard("Command5_Click", [this] { Command5_Click(); }));
}

void Catagory::RequestCategory(int index)
{
    // The flag comes first: touching the window may load it, and its load reads the flag.
    Module1::OpenForPopupCategory = true;
    Forms::get<Catagory>().Label5 = QStringLiteral("1");
    Module1::PopupIndex = std::int16_t(index);
}

void Catagory::ShowRequestedCategory()
{
    Module1::OpenForPopupCategory = true;
    Forms::get<Catagory>().show();
}

void Catagory::load()
{
    // A window made for a chosen category selects that one instead of seeking a free place.
    if (!Module1::OpenForPopupCategory) Timer2->arm();
    Timer1->arm();
}

void Catagory::activate()
{
    Module1::OldCategoryName = Text1->text();
    if (!Module1::OpenForPopupCategory) return;
    Module1::OpenForPopupCategory = false;
    // Not loaded yet: the end of the list load selects it.
    if (Module1::PopupIndex >= 0 && Module1::PopupIndex < List1->count()) {
        Label5 = QStringLiteral("0");  // served: a later reload selects nothing
        List1->setListIndex(Module1::PopupIndex);
    }
}

void Catagory::Timer1_Timer()
{
    platform::StatementErrors step;
    const int number = Label1.toInt() + 1;
    Label1 = QString::number(number);
    if (number < 1 || number > kCategoryCount) {
        Label1 = QStringLiteral("0");
        Timer1->disarm();
        return;
    }
    if (number == 1) listLoadFailed_ = false;
    const StoredCategory category = readStoredCategory(number, step);
    // An unreadable name still takes its line: Save writes line i to category i + 1.
    List1->addEntry(category.name);
    Icon1[number - 1] = category.iconPath;
    if (number == kCategoryCount) {
        if (Label5 == QLatin1String("1")) {
            Label5 = QStringLiteral("0");
            step([&] { List1->setListIndex(Module1::PopupIndex); });
        }
        Timer1->disarm();
    }
    if (step.pending()) listLoadFailed_ = true;
    // One failed load is one message, not one per place.
    if (number == kCategoryCount && listLoadFailed_) {
        platform::MessageBox(QStringLiteral("Cannot load categories!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III Error"));
    }
}

// Moves down one place per turn until a free place or the last one; waits for the list load.
void Catagory::Timer2_Timer()
{
    const int next = List1->listIndex() + 1;
    if (next >= kCategoryCount) {
        Timer2->disarm();
        return;
    }
    if (next >= List1->count()) return;  // not loaded yet: again on the next turn
    List1->setListIndex(next);
    if (List1->textAt(next).isEmpty() || next == kCategoryCount - 1) Timer2->disarm();
}

void Catagory::List1_Click()
{
    platform::StatementErrors step;
    step([&] { ShowCategoryIcon(); });
    step([&] { Text1->setText(List1->selectedText()); });
    Module1::OldCategoryName = Text1->text();
    step([&] { Label2 = Icon1.at(std::size_t(List1->listIndex())); });
}

void Catagory::ShowCategoryIcon()
{
    showIconOf(Icon1.at(std::size_t(List1->listIndex())));
}

void Catagory::showIconOf(const QString& path)
{
    pixLarge->clear();
    const QPixmap picture = platform::categoryIconFromFile(path);
    if (!picture.isNull()) pixLarge->setPixmap(picture);
}

QString Catagory::browseForIcon(QWidget* parent)
{
    return platform::browseForFile(parent, QStringLiteral("Browse for Icon"),
                                   platform::BrowseFilter::AllFiles);
}

void Catagory::Command2_Click()
{
    const QString chosen = chooseIconFile(this);
    if (!chosen.isEmpty()) Label2 = chosen;
    showIconOf(Label2);
}

// Why `name` cannot be saved at place `index`, or an empty text when it can, given the names of
// the ten places. A name that would share another category's program keys would merge the two
// categories' programs.
QString Catagory::nameProblemAt(int index, const QString& name,
                                const std::function<QString(int)>& nameAt)
{
    if (!name.isEmpty() && MakeCategoryKey(name).isEmpty()) {
        return QStringLiteral("A category name needs more than spaces. Please type a name.");
    }
    // An empty name frees the place; the place's own key harms nobody.
    if (name.isEmpty() || sameCategoryKey(name, nameAt(index))) return {};
    for (int i = 0; i < kCategoryCount; ++i) {
        if (i != index && sameCategoryKey(name, nameAt(i))) {
            return QStringLiteral(
                "Another category already has this name (spaces and letter case do not count). "
                "Please choose another name.");
        }
    }
    return {};
}

void Catagory::Command1_Click()
{
    const int index = List1->listIndex();
    if (index < 0) return;  // no place selected: there is nothing to store
    const QString name = Text1->text();
    const auto listed = [this](int i) { return i < List1->count() ? List1->textAt(i) : QString(); };
    QString problem = nameProblemAt(index, name, listed);
    if (problem.isEmpty()) {
        platform::StatementErrors step;
        if (!step([&] { problem = storeCategory(index + 1, name); })) {
            // Nothing was stored: the typed name and icon stay for another try.
            platform::MessageBox(QStringLiteral("Cannot save category!"), MsgIcon::Exclamation,
                                 QStringLiteral("Vantor III Error"));
            return;
        }
    }
    if (!problem.isEmpty()) {
        platform::MessageBox(problem, MsgIcon::Exclamation, QStringLiteral("Vantor III"));
        return;
    }
    platform::StatementErrors step;
    step([] { Forms::get<Form2>().ReloadCategories(); });
    EmptyAndReload();
}

// Stores the name and icon of category `number` and moves its programs to the new name: one
// durable commit, so that a failure halfway (a full disk, another copy renaming it at the same
// moment) leaves the name, the icon and every place as they were. The name is checked once more
// against the names stored now, under the write lock: another copy of the program may have given
// it to another category since this list was loaded. Returns why it stored nothing, or an empty
// text when it stored the category.
QString Catagory::storeCategory(int number, const QString& name)
{
    platform::SettingsStore::Transaction save(platform::SettingsStore::current());
    const auto stored = [](int i) { return readCategoryName(i + 1); };
    const QString problem = nameProblemAt(number - 1, name, stored);
    if (!problem.isEmpty()) return problem;  // left without a commit: nothing is written
    // Compared with the stored name, not with what an activation copied from the name box, so
    // that a rename always takes the programs along; read under the write lock, so that it is
    // still the stored name when the programs move.
    const QString oldName = stored(number - 1);
    writeStoredCategory(number, {name, Label2});
    Module1::OldCategoryName = oldName;
    if (name != oldName) {
        Module1::NewCategoryName = name;
        MoveCategorySlots();
    }
    save.commit();
    return {};
}

void Catagory::EmptyAndReload()
{
    Label1 = QStringLiteral("0");
    Text1->clear();
    pixLarge->clear();
    List1->clearEntries();
    Timer1->arm();
}

void Catagory::Command4_Click()
{
    const int index = List1->listIndex();
    if (index < 0) {
        platform::MessageBox(QStringLiteral("You must select a Category to delete it."),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III"));
        return;
    }
    Forms::get<Form2>().RequestDelete(index);
}

void Catagory::Command5_Click()
{
    returnToOpener();
    unload();
}

// Only the user's close chooses where to go: OK has chosen already, and at shut-down every
// window goes.
bool Catagory::queryUnload(platform::UnloadMode mode)
{
    if (mode == platform::UnloadMode::UserClose) returnToOpener();
    return true;
}

void Catagory::returnToOpener()
{
    if (Module1::ReturnToMainMenu) {
        Module1::ReturnToMainMenu = false;
        Forms::get<Form1>().show();
    } else {
        Forms::get<Form2>().show();
    }
}
