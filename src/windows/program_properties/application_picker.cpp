/*
 * Shows a modal list of the installed applications from the shared ApplicationIndex, ranked
 * against the typed query, and returns the command line of the chosen one, or a file from
 * chooseOtherFile. The list view reads through a FindItemsModel, which maps each shown row through
 * order_ into items_. showMatches rebuilds order_ and picks the first row only when there is a
 * query. Applications_Change refills items_ and keeps the previous choice. Signal handlers other
 * than Cancel run inside platform::guarded, named "ApplicationPicker." plus the handler's name.
 */
#include "windows/program_properties/application_picker.h"

#include "platform/browse_dialog.h"
#include "platform/control_names.h"
#include "platform/desktop_entries.h"
#include "platform/form.h"
#include "platform/guard.h"
#include "platform/shell_icons.h"
#include "windows/find/find_items_model.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 400;
constexpr int kMargin = 8;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;

QString browseForOtherProgram(QWidget* parent)
{
    return platform::browseForFile(parent, QStringLiteral("Browse for Program"),
                                   platform::BrowseFilter::ExecutableFiles);
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(ApplicationPicker& picker)
{
    platform::nameControl(&picker, QStringLiteral("ApplicationPicker"));
    platform::nameControl(picker.Query, QStringLiteral("Query"));
    platform::nameControl(picker.Applications, QStringLiteral("Applications"));
    platform::nameControl(picker.OtherFile, QStringLiteral("OtherFile"));
    platform::nameControl(picker.OK, QStringLiteral("OK"));
    platform::nameControl(picker.Cancel, QStringLiteral("Cancel"));
}

// What the list shows of a line: its title and its large icon.
QVariant lineData(const FindItem& line, int role)
{
    // Any other role gets an empty QVariant, so the view draws only the text and the icon, and the
    // icon is looked up from the command line on each request.
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return line.title;
        case Qt::DecorationRole: return platform::ShellIcons::large(line.commandLine);
        default: return {};
    }
}

}  // namespace

ApplicationPicker::OtherFileChooser ApplicationPicker::chooseOtherFile = &browseForOtherProgram;

// Controls are built before they are named and connected, because both steps use their pointers.
// The index is connected before start() so that a change it signals is handled, and
// Applications_Change then fills the list at once.
ApplicationPicker::ApplicationPicker(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      model_(new FindItemsModel<ApplicationPicker>(*this, &lineData))
{
    setWindowTitle(QStringLiteral("Choose a Program"));
    setFixedSize(kClientWidth, kClientHeight);
    buildControls();
    nameControls(*this);
    connectControls();
    platform::ApplicationIndex& index = platform::ApplicationIndex::instance();
    connect(&index, &platform::ApplicationIndex::changed, this, [this] {
        platform::guarded(this, QStringLiteral("ApplicationPicker.Applications_Change"),
                          [this] { Applications_Change(); });
    });
    index.start();
    Applications_Change();
}

ApplicationPicker::~ApplicationPicker() = default;

void ApplicationPicker::buildControls()
{
    // With the constants, inner is 380 - 16 = 364 and buttonTop is 400 - 8 - 25 = 367. The list
    // therefore runs from y 40 to 359, OK starts at x 184 and Cancel at x 282.
    const int inner = kClientWidth - 2 * kMargin;
    const int buttonTop = kClientHeight - kMargin - kButtonHeight;
    Query = new QLineEdit(this);
    Query->setGeometry(kMargin, kMargin, inner, 24);
    Query->setPlaceholderText(QStringLiteral("Type a name or a few letters"));
    Query->setAccessibleName(QStringLiteral("Find"));
    // Lets eventFilter see key presses in the query first, so that the arrow and page keys can
    // move the choice.
    Query->installEventFilter(this);
    Applications = new QListView(this);
    Applications->setGeometry(kMargin, 40, inner, buttonTop - kMargin - 40);
    Applications->setModel(model_);
    Applications->setUniformItemSizes(true);
    Applications->setIconSize(QSize(24, 24));
    Applications->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Applications->setSelectionMode(QAbstractItemView::SingleSelection);
    Applications->setAccessibleName(QStringLiteral("Installed applications"));
    OtherFile = new QPushButton(QStringLiteral("Other file..."), this);
    OtherFile->setGeometry(kMargin, buttonTop, kButtonWidth, kButtonHeight);
    OtherFile->setAutoDefault(false);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setGeometry(kClientWidth - 2 * (kMargin + kButtonWidth), buttonTop, kButtonWidth,
                    kButtonHeight);
    // Enter in the query line presses OK, and the other buttons opt out of becoming default when
    // they get focus.
    OK->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setGeometry(kClientWidth - kMargin - kButtonWidth, buttonTop, kButtonWidth,
                        kButtonHeight);
    Cancel->setAutoDefault(false);
}

void ApplicationPicker::connectControls()
{
    // Wraps a handler into a slot that runs it under platform::guarded with the name
    // "ApplicationPicker.<entry>", built once at connect time.
    const auto guard = [this](const char* entry, std::function<void()> handler) {
        return [this, name = QStringLiteral("ApplicationPicker.") + QLatin1String(entry),
                handler = std::move(handler)] { platform::guarded(this, name, handler); };
    };
    connect(Query, &QLineEdit::textChanged, this,
            guard("Query_Change", [this] { Query_Change(); }));
    connect(Applications, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        platform::guarded(this, QStringLiteral("ApplicationPicker.Applications_DblClick"),
                          [&] { Applications_DblClick(index.row()); });
    });
    connect(OK, &QPushButton::clicked, this, guard("OK_Click", [this] { OK_Click(); }));
    connect(OtherFile, &QPushButton::clicked, this,
            guard("OtherFile_Click", [this] { OtherFile_Click(); }));
    // Cancel rejects directly, so chosenFile_ stays empty.
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString ApplicationPicker::choose(QWidget* parent)
{
    ApplicationPicker picker(parent);
    picker.Query->setFocus();
    // Any result but Accepted, including the title bar's close button, gives the empty text.
    if (platform::runModal(picker) != QDialog::Accepted) return {};
    return picker.chosenFile();
}

// The chosen line stays chosen when the list is read again under it.
void ApplicationPicker::Applications_Change()
{
    // The command line of the chosen line is saved before items_ is replaced, because the row
    // number will index the new order. For example, if row 3 held X and X is now at row 1, row 1
    // is chosen. If X is gone, showMatches' choice stands.
    const int row = chosenLine();
    const QString chosen = row < 0 ? QString() : line(row).commandLine;
    const auto applications = platform::ApplicationIndex::instance().applications();
    items_ = installedItems(*applications, {});
    showMatches();
    for (int at = 0; at < lineCount() && !chosen.isEmpty(); ++at) {
        if (line(at).commandLine == chosen) return choose(at);
    }
}

void ApplicationPicker::Query_Change()
{
    showMatches();
}

void ApplicationPicker::showMatches()
{
    // order_ changes inside the model's reset, so the view never reads rows while items_ and
    // order_ disagree.
    model_->reset([this] { order_ = rankItems(items_, Query->text()); });
    // With an empty query nothing is chosen, so OK does nothing until the user picks a line. With
    // a query and at least one match, the top-ranked row 0 is chosen.
    choose(order_.empty() || Query->text().isEmpty() ? -1 : 0);
}

void ApplicationPicker::choose(int row)
{
    if (row < 0) {
        Applications->clearSelection();
        return;
    }
    // Callers pass rows below lineCount().
    const QModelIndex index = model_->index(row);
    Applications->setCurrentIndex(index);
    Applications->scrollTo(index);
}

int ApplicationPicker::chosenLine() const
{
    const QModelIndex index = Applications->currentIndex();
    // clearSelection leaves the current index in place, so only a current index that is also
    // selected counts as chosen.
    return index.isValid() && Applications->selectionModel()->isSelected(index) ? index.row() : -1;
}

void ApplicationPicker::Applications_DblClick(int row)
{
    choose(row);
    // Selects the clicked row first, so that OK_Click closes with that row.
    OK_Click();
}

// OK without a chosen line keeps the dialog open: there is nothing to use yet.
void ApplicationPicker::OK_Click()
{
    const int row = chosenLine();
    if (row >= 0) closeWith(line(row).commandLine);
}

// A file dialog that is cancelled leads back to the list.
void ApplicationPicker::OtherFile_Click()
{
    const QString file = chooseOtherFile(this);
    if (!file.isEmpty()) closeWith(file);
}

void ApplicationPicker::closeWith(const QString& file)
{
    // Set before accept(), so that choose() can read it after runModal returns.
    chosenFile_ = file;
    accept();
}

// The arrows and page keys move the choice while the typing stays in the text line.
bool ApplicationPicker::moveChoice(int key)
{
    // An empty list returns false, and the key goes on to the line edit. With nothing chosen (row
    // -1), Down gives min(0, count-1) = 0 and Up gives max(-2, 0) = 0. The page size is the
    // viewport height over one row's height, for example 317 / 30 = 10. Both max(1, …) calls
    // prevent division by zero and a page of zero rows.
    const int count = lineCount();
    if (count == 0) return false;
    const int row = chosenLine();
    const int page = std::max(
        1, Applications->viewport()->height() / std::max(1, Applications->sizeHintForRow(0)));
    switch (key) {
        case Qt::Key_Down: choose(std::min(row + 1, count - 1)); return true;
        case Qt::Key_Up: choose(std::max(row - 1, 0)); return true;
        case Qt::Key_PageDown: choose(std::min(row + page, count - 1)); return true;
        case Qt::Key_PageUp: choose(std::max(row - page, 0)); return true;
        default: return false;
    }
}

bool ApplicationPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the query line are handled here. Returning true swallows the key, so a
    // used arrow does not also move the text cursor.
    if (watched != Query || event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool used = false;
    platform::guarded(this, QStringLiteral("ApplicationPicker.Query_KeyDown"),
                      [&] { used = moveChoice(key); });
    return used;
}
