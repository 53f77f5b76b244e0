#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {

// Lets the keyboard walk a grid of like controls on one panel, told apart by index in reading
// order (index = row * columns + column). The panel takes the keyboard focus (in the window's tab
// order); the arrow keys move the focus over the controls that are available, Home and End go to
// the first and last, Enter, Return and Space act on the focused one. The window draws the focus
// itself, as it draws the pointer's hover. Every handler runs through the guard.
class KeyGrid : public QObject {
    Q_OBJECT
public:
    KeyGrid(QWidget* panel, int count, int columns);

    // Which controls the focus may land on (all when unset).
    std::function<bool(int index)> available;
    // Where the window shows a focus now, or -1 for none (the pointer may have moved it or taken
    // it away); unset: where the keys left it.
    std::function<int()> shown;
    // Shows the focus on a control.
    std::function<void(int index)> focus;
    // Acts on the focused control (Enter, Return, Space).
    std::function<void(int index)> activate;
    // Any other key pressed on the panel; returns whether it used the key.
    std::function<bool(const QKeyEvent& key)> otherKey;

    QWidget* panel() const { return panel_; }
    // The focused control, or -1 when none is shown.
    int focused() const;
    // Moves the focus to a control and shows it there; an unavailable one changes nothing.
    void moveTo(int index);
    // The first available control, or -1.
    int first() const { return firstAvailable(0, 1); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isAvailable(int index) const;
    bool handleKey(const QKeyEvent& key);
    int firstAvailable(int from, int step) const;
    int nearestInRow(int row, int column) const;
    int vertical(int from, int rowStep) const;
    int startingPoint() const;
    int target(int code) const;

    QWidget* panel_;
    int count_;
    int columns_;
    int current_ = -1;  // where the keys left the focus
};

}  // namespace platform
