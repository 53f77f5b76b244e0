/*
 * Gives the quick launch bar keyboard control and screen-reader names without changing what the
 * mouse does. Two key grids are built: one over the place icons, five to a row, and one column
 * over the list button and the category names. Each grid learns through callbacks which cells it
 * can reach, which cell is marked now, and how to mark, activate and leave a cell. Marking goes
 * through the bar's own mouse handlers, so keys and pointer share one hover frame and one gold
 * colour.
 */
#include "windows/quick_launch/mini_keys.h"

#include "platform/accessibility.h"
#include "platform/control_events.h"
#include "platform/drawing.h"
#include "platform/form.h"
#include "platform/key_grid.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini.h"

#include <QLabel>

using platform::Forms;

namespace {

// Must equal the gold that Mini gives a hovered name, because the panel finds its marked cell by
// comparing text colours with this one.
const QColor kHoverChoice(240, 208, 48);

}  // namespace

MiniKeys::MiniKeys(Mini& bar)
    : QObject(&bar),
      bar_(bar),
      icons_(new platform::KeyGrid(bar.Picture2, kPlaceCount, 5)),
      panel_(new platform::KeyGrid(bar.Picture6, 1 + kCategoryCount, 1))
{
    describeControls();
    connectIcons();
    connectPanel();
    // Tab goes from the icon grid to the list button; the panel grid hangs on the list button, so
    // its cells come after the icons.
    QWidget::setTabOrder(bar.Picture2, bar.Picture6);
}

void MiniKeys::describeControls()
{
    for (int i = 0; i < kPlaceCount; ++i) {
        // The name is built each time it is asked for, so it follows whatever category My Programs
        // has loaded; a place without a title is read as "empty".
        platform::setAccessible(bar_.Picture1[i], QAccessible::Button, [i] {
            const QString title = Forms::get<Form3>().Title[i]->text();
            return title.isEmpty() ? QStringLiteral("empty") : title;
        });
    }
    platform::setAccessible(bar_.Picture2, QAccessible::Grouping, QStringLiteral("Programs"));
    platform::setAccessible(bar_.Picture6, QAccessible::Button, QStringLiteral("Categories"));
    for (QLabel* choice : bar_.Choose) {
        platform::setAccessible(choice, QAccessible::Button, [choice] { return choice->text(); });
    }
}

// The framed icon is the one with the hover frame, as the pointer leaves it.
void MiniKeys::connectIcons()
{
    // Only icons the bar shows can be reached, and ShowBarIcons and HideBarIcons decide that from
    // the titles.
    icons_->available = [this](int i) { return !bar_.Picture1[i]->isHidden(); };
    icons_->shown = [this] {
        return bar_.HoverIndex() == platform::kNoHover ? -1 : bar_.HoverIndex();
    };
    // An empty MouseArgs has no button held, so this draws the hover frame and shows the title in
    // Label4, just as the pointer does.
    icons_->focus = [this](int i) { bar_.Picture1_MouseMove(i, platform::MouseArgs{}); };
    icons_->activate = [this](int i) { bar_.Picture1_Click(i); };
    icons_->control = [this](int i) { return bar_.Picture1[i]; };
    icons_->leave = [this] { bar_.Picture2_MouseMove(); };
}

// The list button shows a raised edge while the keys are on it; a category name turns gold as
// under the pointer. The names are there only while the list is unfolded.
void MiniKeys::connectPanel()
{
    // Cell 0 can always be reached; cell 3, for example, needs the list unfolded and Choose[2]
    // named.
    panel_->available = [this](int n) {
        if (n == 0) return true;
        return bar_.Label2 == QLatin1String("1") && !bar_.Choose[n - 1]->text().isEmpty();
    };
    panel_->shown = [this] {
        // Otherwise the first gold name is the marked cell (Choose[4] gold gives 5), and -1 means
        // none.
        if (listButtonFocused_) return 0;
        for (int j = 0; j < kCategoryCount; ++j) {
            if (bar_.Choose[j]->palette().color(QPalette::WindowText) == kHoverChoice) return j + 1;
        }
        return -1;
    };
    panel_->focus = [this](int n) {
        showListButtonFocus(n == 0);
        bar_.Choose_MouseMove(n - 1);  // -1: every name black
    };
    // Clicking a name folds the list, because Choose_Click sets Label2 to "0", so the name cells
    // become unreachable.
    panel_->activate = [this](int n) { n == 0 ? bar_.Picture6_Click() : bar_.Choose_Click(n - 1); };
    panel_->control = [this](int n) {
        return n == 0 ? bar_.Picture6 : static_cast<QWidget*>(bar_.Choose[n - 1]);
    };
    panel_->leave = [this] {
        showListButtonFocus(false);
        bar_.Choose_MouseMove(-1);
    };
}

void MiniKeys::showListButtonFocus(bool shown)
{
    listButtonFocused_ = shown;
    bar_.Picture6->setFrameStyle(shown ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
}
