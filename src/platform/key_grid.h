#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QLabel;

namespace platform {

// Lets the keyboard walk a grid of like controls on one panel, told apart by index in reading
// order (index = row * columns + column). The panel takes the keyboard focus (in the window's tab
// order); the arrow keys move the focus over the controls that are available, Home and End go to
// the first and last, Enter, Return and Space act on the focused one. The window draws the focus
// itself, as it draws the pointer's hover; assistive technology hears of each move. The Menu key
// and Shift+F10 open the focused control's popup menu. Every handler runs through the guard.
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
    // The control at an index, which a screen reader announces as the focus reaches it.
    std::function<QWidget*(int index)> control;
    // The keyboard leaves the panel with Tab or Shift+Tab: the window takes away the focus it
    // showed, as the pointer leaving would.
    std::function<void()> leave;
    // Opens the focused control's popup menu (the Menu key, Shift+F10).
    std::function<void(int index)> menu;
    // Tab and Shift+Tab step through the controls too, round from the last to the first: for a
    // panel that is its window's only keyboard stop.
    bool tabWalks = false;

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
    int tabTarget(bool forward) const;
    void announce(int index);
    void focusIn(Qt::FocusReason reason);
    void focusOut(Qt::FocusReason reason);

    QWidget* panel_;
    int count_;
    int columns_;
    int current_ = -1;             // where the keys left the focus
    QPointer<QWidget> announced_;  // the control a screen reader was last told of
};

// One home-made control that takes the keyboard as a button does: Tab reaches it, a thin frame
// shows that it has the keys, and Enter or Space clicks it.
KeyGrid* makeKeyButton(QLabel* control, std::function<void()> click);

}  // namespace platform
