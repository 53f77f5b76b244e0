#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <map>

class QWidget;
class QMouseEvent;

namespace platform {

// What a mouse handler learns: which button, and where (in the control's own pixels, and in its
// window's), with the keyboard modifiers held.
struct MouseArgs {
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    QPoint pos;
    QPoint windowPos;
    Qt::KeyboardModifiers modifiers;
};

// Maps Qt's mouse events onto the events the windows handle, for a group of like controls that
// share handlers and are told apart by index. One press and release over a control raises
// press, release, click; a double click raises press, release, click, double-click, release.
// The click follows the release only when the pointer is still over the control. Both buttons
// raise every event. The controls get mouse tracking, so moves arrive without a button held.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    explicit ControlEvents(QObject* parent = nullptr);

    // Routes the control's mouse events to the handlers, with the given index.
    void attach(QWidget* control, int index = 0);

    std::function<void(int index, const MouseArgs&)> mouseDown;
    std::function<void(int index, const MouseArgs&)> mouseUp;
    std::function<void(int index, const MouseArgs&)> mouseMove;
    std::function<void(int index)> click;
    std::function<void(int index)> dblClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isSecondPress(QObject* control, const QMouseEvent& press) const;
    // Runs one handler of `control`'s event through the guard, on behalf of the window that owns
    // these controls.
    void run(const QObject* control, const char* event, const std::function<void()>& handler);

    std::map<QObject*, int> indexOf_;
    QObject* doublePressed_ = nullptr;  // the control whose current press was a double click
    bool swallowDoubleClick_ = false;   // Qt's double-click event for a press already reported
    // The last release that could start a double click.
    QObject* lastReleased_ = nullptr;
    Qt::MouseButton lastReleaseButton_ = Qt::NoButton;
    quint64 lastReleaseTime_ = 0;
};

}  // namespace platform
