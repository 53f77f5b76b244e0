/*
 * Finds a program for the user: it gathers the user's places and the installed applications into
 * `items_`, ranks them against the typed text and the start history, and shows the ranked lines in
 * a list that starts the chosen one. `load` reads the places and merges the applications once
 * `ApplicationIndex` has them. `weigh` applies the start history to `items_`, and `showMatches`
 * re-ranks them into `order_` inside a model reset and chooses the first line. `FindItemsModel`
 * reads the window's `lineCount()` and `line(row)`, and `LineDelegate` draws each row. Key presses
 * in the query box or the list pass through `eventFilter` to `handleKey`, and `installFindKeys`
 * gives any window the shortcuts that open this one.
 */
#include "windows/find/find_program.h"

#include "windows/find/find_items_model.h"

#include "core/program_start.h"
#include "core/start_history.h"
#include "platform/control_names.h"
#include "platform/desktop_entries.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"
#include "platform/shell_icons.h"
#include "platform/statement_errors.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>

using platform::Forms;

namespace {

constexpr int kClientWidth = 420;
constexpr int kClientHeight = 320;
constexpr int kMargin = 8;
// A role of our own carrying where a line lives: `lineData` answers it and the delegate draws it
// as the right-hand text.
constexpr int kWhereRole = Qt::UserRole;

// Every control by the name the window calls it, so that logs say where.
void nameControls(FindProgram& window)
{
    platform::nameControl(window.Query, QStringLiteral("Query"));
    platform::nameControl(window.Matches, QStringLiteral("Matches"));
    platform::nameControl(window.ClearHistory, QStringLiteral("ClearHistory"));
}

// A line: the icon and title at the left, where it lives at the right, in a quieter colour. Drawn
// whole here, ground first, so that nothing of a line shown there before stays.
class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem ground = option;
        // The copy gets this index's own state, so the panel draws its selection and hover ground.
        initStyleOption(&ground, index);
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &ground, painter, view);

        const bool chosen = option.state.testFlag(QStyle::State_Selected);
        const QRect row = option.rect.adjusted(4, 0, -kMargin, 0);
        const QPixmap icon = index.data(Qt::DecorationRole).value<QPixmap>();
        const int iconSide = 16;
        if (!icon.isNull()) {
            // Centres the 16-pixel icon with a one-pixel nudge down: a row with top 0 and height
            // 20 has centre y 9, so the icon spans 2 to 17.
            painter->drawPixmap(
                QRect(row.left(), row.center().y() - iconSide / 2 + 1, iconSide, iconSide), icon);
        }
        const QString where = index.data(kWhereRole).toString();
        const int whereWidth = option.fontMetrics.horizontalAdvance(where);
        const QRect text = row.adjusted(iconSide + 6, 0, 0, 0);
        // The title loses the width of the where text and two margins, so its ellipsis stops short
        // of it: a 300-pixel text area with a 100-pixel where leaves 184 for the title.
        const QRect titleRect = text.adjusted(0, 0, -(whereWidth + 2 * kMargin), 0);
        const QString title = option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                                            titleRect.width());
        const QColor ink =
            option.palette.color(chosen ? QPalette::HighlightedText : QPalette::Text);
        QColor quiet = ink;
        // Only unselected rows dim the where text to 60 percent; on the highlight it keeps full
        // ink to stay readable.
        if (!chosen) quiet.setAlphaF(0.6);
        // Saved and restored so the pen and font set here do not leak into the view's later
        // painting.
        painter->save();
        painter->setFont(option.font);
        painter->setPen(ink);
        painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        painter->setPen(quiet);
        painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, where);
        painter->restore();
    }
};

// What the list shows of a line: its title, where it is, and its small icon.
QVariant lineData(const FindItem& line, int role)
{
    switch (role) {
        case Qt::DisplayRole: return line.title;
        case kWhereRole: return line.where;
        // A screen reader hears the title and the place together, as the eye sees them.
        case Qt::AccessibleTextRole: return line.title + QStringLiteral(", ") + line.where;
        // Asked only for rows the view draws, so icons are looked up lazily.
        case Qt::DecorationRole: return platform::ShellIcons::small(line.commandLine);
        default: return {};
    }
}

}  // namespace

FindProgram::FindProgram()
    : Form(platform::FormStyle::FixedTool),
      model_(new FindItemsModel<FindProgram>(*this, &lineData))
{
    setWindowTitle(QStringLiteral("Find a Program"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setClientSize(kClientWidth, kClientHeight);
    buildControls();
    nameControls(*this);
    describeHandlers({
        {"Query_KeyDown", "start the program"},
        {"Matches_Click", "start the program"},
        {"Query_Change", "find the programs"},
        {"Applications_Change", "list the installed applications"},
        {"ClearHistory_Click", "clear the start history"},
    });
}

FindProgram::~FindProgram() = default;

void FindProgram::buildControls()
{
    const int inner = kClientWidth - 2 * kMargin;
    Query = new QLineEdit(this);
    Query->setGeometry(kMargin, kMargin, inner, 24);
    Query->setPlaceholderText(QStringLiteral("Type a name, a kind of program, or a few letters"));
    Query->setAccessibleName(QStringLiteral("Find"));
    // Key presses in the query box go to `eventFilter`, so the arrows move the list while typing
    // continues.
    Query->installEventFilter(this);
    Matches = new QListView(this);
    // The list runs from y 40 to 41 pixels above the bottom: with height 320 it ends at 279, above
    // the button's top at 287.
    Matches->setGeometry(kMargin, 40, inner, kClientHeight - 40 - 41);
    Matches->setModel(model_);
    Matches->setItemDelegate(new LineDelegate(Matches));
    Matches->setUniformItemSizes(true);
    Matches->setIconSize(QSize(16, 16));
    Matches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Matches->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab never lands in the list; focus stays in the query box unless the list is clicked.
    Matches->setFocusPolicy(Qt::ClickFocus);
    Matches->setAccessibleName(QStringLiteral("Programs found"));
    Matches->installEventFilter(this);
    ClearHistory = new QPushButton(QStringLiteral("Clear Start History"), this);
    ClearHistory->setGeometry(kClientWidth - kMargin - 137, kClientHeight - kMargin - 25, 137, 25);
    ClearHistory->setAutoDefault(false);
    connect(Query, &QLineEdit::textChanged, this,
            guard("Query_Change", [this] { Query_Change(); }));
    connect(Matches, &QListView::clicked, this, [this](const QModelIndex& index) {
        // The clicked index's row goes into the guarded handler, which chooses and starts it.
        guarded(this, QStringLiteral("Matches_Click"), [&] { Matches_Click(index.row()); });
    });
    connect(ClearHistory, &QPushButton::clicked, this,
            guard("ClearHistory_Click", [this] { ClearHistory_Click(); }));
}

void FindProgram::open()
{
    // Static, so any window's shortcut can open or bring forward the single instance.
    FindProgram& window = Forms::get<FindProgram>();
    window.show();
    window.raise();
    window.Query->setFocus();
    // Selecting the old query lets the first key typed replace it.
    window.Query->selectAll();
}

// The places are read when the window opens; the installed applications come from the index,
// which reads them in the background and tells when it has (also later, when they change).
void FindProgram::load()
{
    centreOnScreen();
    platform::ApplicationIndex& index = platform::ApplicationIndex::instance();
    connect(&index, &platform::ApplicationIndex::changed, this,
            guard("Applications_Change", [this] { Applications_Change(); }));
    readPlaces();
    // Started before asking `ready`: when the applications are already read they are merged at
    // once; otherwise the places show alone until `changed` fires.
    index.start();
    if (index.ready()) {
        Applications_Change();
    } else {
        items_ = places_;
        weigh();
        showMatches();
    }
}

void FindProgram::readPlaces()
{
    platform::StatementErrors errors;
    // A store error skips the assignment, so `places_` keeps what it held (empty on the first
    // read).
    errors.onlySkipping<platform::StoreError>([&] { places_ = placeItems(); });
}

// The chosen line stays chosen when the list changes under it.
void FindProgram::Applications_Change()
{
    const int row = chosenLine();
    // Remembered by command line, not row, because merging and re-ranking move the rows.
    const QString chosen = row < 0 ? QString() : line(row).commandLine;
    const auto applications = platform::ApplicationIndex::instance().applications();
    items_ = places_;
    std::vector<FindItem> installed = installedItems(*applications, places_);
    items_.insert(items_.end(), std::make_move_iterator(installed.begin()),
                  std::make_move_iterator(installed.end()));
    weigh();
    showMatches();
    for (int at = 0; at < lineCount() && !chosen.isEmpty(); ++at) {
        // With no match the first line stays chosen, as `showMatches` left it.
        if (line(at).commandLine == chosen) return choose(at);
    }
}

// Without a readable history the lines are ranked by the match alone.
void FindProgram::weigh()
{
    platform::StatementErrors errors;
    StartHistory history;
    errors.onlySkipping<platform::StoreError>([&] { history = readStartHistory(); });
    // The current time goes along so the history can be weighed by age.
    weighItems(items_, history, QDateTime::currentSecsSinceEpoch());
}

void FindProgram::Query_Change()
{
    showMatches();
}

void FindProgram::showMatches()
{
    // Ranking inside the reset keeps the view from reading `order_` while it changes.
    model_->reset([this] { order_ = rankItems(items_, Query->text()); });
    // The best match is chosen at once, so Enter starts it without touching the list.
    choose(order_.empty() ? -1 : 0);
}

void FindProgram::choose(int row)
{
    if (row < 0) {
        Matches->clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row);
    Matches->setCurrentIndex(index);
    Matches->scrollTo(index);
}

int FindProgram::chosenLine() const
{
    const QModelIndex index = Matches->currentIndex();
    // After `clearSelection` the current index can still be valid; only a selected row counts as
    // chosen.
    return index.isValid() && Matches->selectionModel()->isSelected(index) ? index.row() : -1;
}

void FindProgram::StartChosen()
{
    const int row = chosenLine();
    if (row < 0) return;
    // Taken before the start: a message box about a failed start lets other work run.
    const FindItem chosen = line(row);
    // The window closes only on a successful start, so a failure leaves the query for another try.
    if (StartProgramAsPlace(chosen.title, chosen.commandLine)) unload();
}

void FindProgram::Matches_Click(int row)
{
    choose(row);
    StartChosen();
}

void FindProgram::ClearHistory_Click()
{
    const platform::MsgAnswer answer = platform::MessageBox(
        QStringLiteral("Forget how often and when each program was started? Find will then list "
                       "them by name only."),
        platform::MsgIcon::Question, QStringLiteral("Clear Start History"));
    if (answer != platform::MsgAnswer::Yes) return;
    platform::StatementErrors errors;
    errors.onlySkipping<platform::StoreError>([] { clearStartHistory(); });
    // On failure the old weights stay and the list is left as it was.
    if (errors.pending()) {
        platform::MessageBox(QStringLiteral("The start history could not be cleared."),
                             platform::MsgIcon::Exclamation, QStringLiteral("Vantor III"));
        return;
    }
    // Reweighed with the emptied history, so the ranking falls back to the match alone.
    weigh();
    showMatches();
}

bool FindProgram::handleKey(int key)
{
    const int count = lineCount();
    const int row = chosenLine();
    // Rows per page: a 200-pixel viewport with 20-pixel rows gives 10; on an empty list the row
    // hint can be negative, so both maxima keep this at least 1.
    const int page =
        std::max(1, Matches->viewport()->height() / std::max(1, Matches->sizeHintForRow(0)));
    switch (key) {
        case Qt::Key_Down: choose(count == 0 ? -1 : std::min(row + 1, count - 1)); return true;
        case Qt::Key_Up: choose(count == 0 ? -1 : std::max(row - 1, 0)); return true;
        case Qt::Key_PageDown:
            choose(count == 0 ? -1 : std::min(row + page, count - 1));
            return true;
        case Qt::Key_PageUp: choose(count == 0 ? -1 : std::max(row - page, 0)); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: StartChosen(); return true;
        case Qt::Key_Escape: unload(); return true;
        default: return false;
    }
}

bool FindProgram::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the query box or the list are ours; every other event goes to the form.
    if (event->type() != QEvent::KeyPress || (watched != Query && watched != Matches)) {
        return Form::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    bool used = false;
    guarded(this, QStringLiteral("Query_KeyDown"), [&] { used = handleKey(key); });
    // True consumes the key, so arrows, Enter and Escape do not also reach the box or the list.
    return used;
}

void installFindKeys(platform::Form& window)
{
    window.describeHandlers({{"Find_Key", "open Find a Program"}});
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::Find), QKeySequence(Qt::Key_Slash)}) {
        // Parented to the window, so with Qt's default window context it fires only while that
        // window is active.
        auto* shortcut = new QShortcut(keys, &window);
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         window.guard("Find_Key", [] { FindProgram::open(); }));
    }
}
