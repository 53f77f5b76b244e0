#include "platform/key_grid.h"

#include "platform/guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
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

bool KeyGrid::handleKey(const QKeyEvent& key)
{
    const int code = key.key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) return false;  // the window's tab order
    const bool plain =
        !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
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
        guarded(panel_, "KeyPress", [&] { used = handleKey(*static_cast<QKeyEvent*>(event)); });
        return used;
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Arriving by Tab shows where the keys are; a click or the window's activation does not.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && focused() < 0) {
            guarded(panel_, "GotFocus", [&] { moveTo(startingPoint()); });
        }
    }
    return false;
}

}  // namespace platform
