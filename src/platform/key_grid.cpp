#include "platform/key_grid.h"

#include "platform/accessibility.h"
#include "platform/control_names.h"
#include "platform/guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

namespace platform {

KeyGrid::KeyGrid(QWidget* panel, int count, int columns)
    : QObject(panel), panel_(panel), count_(count), columns_(columns)
{
    panel->setFocusPolicy(Qt::StrongFocus);
    panel->installEventFilter(this);
}

bool KeyGrid::isAvailable(int index) const
{
    return index >= 0 && index < count_ && (!available || available(index));
}

int KeyGrid::focused() const
{
    const int index = shown ? shown() : current_;
    return isAvailable(index) ? index : -1;
}

void KeyGrid::moveTo(int index)
{
    if (!isAvailable(index)) return;
    current_ = index;
    if (focus) focus(index);
    announce(index);
}

// A screen reader hears of the control while the panel holds the keyboard.
void KeyGrid::announce(int index)
{
    QWidget* now = control && index >= 0 ? control(index) : nullptr;
    if (announced_ && announced_ != now) withdrawFocus(announced_);
    announced_ = now;
    if (now && panel_->hasFocus()) announceFocus(now);
}

// The first available control from `from` on, walking by `step`; -1 when there is none.
int KeyGrid::firstAvailable(int from, int step) const
{
    for (int index = from; index >= 0 && index < count_; index += step) {
        if (isAvailable(index)) return index;
    }
    return -1;
}

// The available control of the row closest to the column (the left one on a tie); -1 for none.
int KeyGrid::nearestInRow(int row, int column) const
{
    for (int distance = 0; distance < columns_; ++distance) {
        for (int c : {column - distance, column + distance}) {
            if (c >= 0 && c < columns_ && isAvailable(row * columns_ + c)) {
                return row * columns_ + c;
            }
        }
    }
    return -1;
}

// The nearest row above or below that holds an available control, and its control closest to the
// column; -1 when no such row exists.
int KeyGrid::vertical(int from, int rowStep) const
{
    const int rows = (count_ + columns_ - 1) / columns_;
    for (int row = from / columns_ + rowStep; row >= 0 && row < rows; row += rowStep) {
        const int found = nearestInRow(row, from % columns_);
        if (found >= 0) return found;
    }
    return -1;
}

// Where a key starts from when no focus is shown: where the keys left it, else the first control.
int KeyGrid::startingPoint() const
{
    return isAvailable(current_) ? current_ : firstAvailable(0, 1);
}

// Where a movement key takes the focus; -1 when there is no control that way.
int KeyGrid::target(int code) const
{
    const int from = focused();
    if (code == Qt::Key_Home) return firstAvailable(0, 1);
    if (code == Qt::Key_End) return firstAvailable(count_ - 1, -1);
    if (from < 0) return startingPoint();  // the first arrow shows where the focus starts
    if (code == Qt::Key_Left) return firstAvailable(from - 1, -1);
    if (code == Qt::Key_Right) return firstAvailable(from + 1, 1);
    return vertical(from, code == Qt::Key_Up ? -1 : 1);
}

// The next or previous control for Tab, round the ends; where Tab starts when none is shown.
int KeyGrid::tabTarget(bool forward) const
{
    const int from = focused();
    if (from < 0) return startingPoint();
    const int step = forward ? 1 : -1;
    const int next = firstAvailable(from + step, step);
    return next >= 0 ? next : firstAvailable(forward ? 0 : count_ - 1, step);
}

bool KeyGrid::handleKey(const QKeyEvent& key)
{
    const int code = key.key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        if (!tabWalks) return false;  // the window's tab order
        moveTo(tabTarget(code == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier)));
        return true;
    }
    const bool plain =
        !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const bool menuKey =
        code == Qt::Key_Menu || (code == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
    if (menuKey && menu) {
        const int index = focused();
        if (index >= 0) menu(index);
        return true;
    }
    if (plain && (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Space)) {
        const int index = focused();
        if (index >= 0 && activate) activate(index);
        return true;
    }
    const bool arrow = code == Qt::Key_Left || code == Qt::Key_Right || code == Qt::Key_Up
                       || code == Qt::Key_Down || code == Qt::Key_Home || code == Qt::Key_End;
    if (!plain || !arrow) return otherKey && otherKey(key);
    moveTo(target(code));  // no control that way: the focus stays
    return true;
}

bool KeyGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != panel_) return false;
    if (event->type() == QEvent::KeyPress) {
        bool used = false;
        guarded(panel_, handlerName(panel_, "KeyPress"),
                [&] { used = handleKey(*static_cast<QKeyEvent*>(event)); });
        return used;
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        guarded(panel_, handlerName(panel_, "GotFocus"), [&] { focusIn(reason); });
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        guarded(panel_, handlerName(panel_, "LostFocus"), [&] { focusOut(reason); });
    }
    return false;
}

// Arriving by Tab shows where the keys are; a click or the window's activation does not, but a
// screen reader hears of a focus that is still shown.
void KeyGrid::focusIn(Qt::FocusReason reason)
{
    const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (byTab && focused() < 0) {
        moveTo(startingPoint());
    } else {
        announce(focused());
    }
}

void KeyGrid::focusOut(Qt::FocusReason reason)
{
    if (announced_) withdrawFocus(announced_);
    announced_ = nullptr;
    const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (byTab && leave) leave();
}

KeyGrid* makeKeyButton(QLabel* control, std::function<void()> click)
{
    auto* keys = new KeyGrid(control, 1, 1);
    keys->shown = [control] { return control->frameShape() == QFrame::NoFrame ? -1 : 0; };
    keys->focus = [control](int) { control->setFrameStyle(QFrame::Box | QFrame::Plain); };
    keys->leave = [control] { control->setFrameStyle(QFrame::NoFrame); };
    keys->activate = [click = std::move(click)](int) { click(); };
    keys->control = [control](int) { return control; };
    return keys;
}

}  // namespace platform
