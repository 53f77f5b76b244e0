#include "platform/control_events.h"

#include "platform/control_names.h"
#include "platform/guard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>
#include <utility>

namespace platform {

ControlEvents::ControlEvents(QObject* parent) : QObject(parent) {}

void ControlEvents::attach(QWidget* control, int index)
{
    indexOf_[control] = index;
    control->setMouseTracking(true);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { indexOf_.erase(gone); });
}

// Qt may report the second press of a double click as a press before its double-click event;
// such a press is the double click here, so that no second press is raised.
bool ControlEvents::isSecondPress(QObject* control, const QMouseEvent& press) const
{
    return control == lastReleased_ && press.button() == lastReleaseButton_
           && press.timestamp() - lastReleaseTime_
                  < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void ControlEvents::run(const QObject* control, const char* event,
                        const std::function<void()>& handler)
{
    guarded(parent(), handlerName(control, event), handler);
}

// Every mouse event of an attached control is taken here and never reaches the control itself:
// the windows draw their own pressed and hover states, and a label or picture box passing the
// event on to its parent would raise the parent's handlers a second time.
bool ControlEvents::eventFilter(QObject* watched, QEvent* event)
{
    const auto it = indexOf_.find(watched);
    if (it == indexOf_.end()) return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) {
        return false;
    }
    const int index = it->second;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const MouseArgs args{mouse->button(), mouse->buttons(), mouse->position().toPoint(),
                         mouse->scenePosition().toPoint(), mouse->modifiers()};
    // A handler may open a modal box or unload the window; do not touch the control afterwards.
    QPointer<QObject> control(watched);
    switch (type) {
        case QEvent::MouseButtonPress:
            if (isSecondPress(watched, *mouse)) {
                doublePressed_ = watched;
                swallowDoubleClick_ = true;
                if (dblClick) run(watched, "DblClick", [&] { dblClick(index); });
            } else {
                doublePressed_ = nullptr;
                if (mouseDown) run(watched, "MouseDown", [&] { mouseDown(index, args); });
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (std::exchange(swallowDoubleClick_, false)) break;
            doublePressed_ = watched;
            if (dblClick) run(watched, "DblClick", [&] { dblClick(index); });
            break;
        case QEvent::MouseButtonRelease: {
            const bool afterDouble = doublePressed_ == watched;
            doublePressed_ = nullptr;
            lastReleased_ = afterDouble ? nullptr : watched;
            lastReleaseButton_ = args.button;
            lastReleaseTime_ = mouse->timestamp();
            const bool over = static_cast<QWidget*>(watched)->rect().contains(args.pos);
            if (mouseUp) run(watched, "MouseUp", [&] { mouseUp(index, args); });
            if (!afterDouble && over && control && click)
                run(watched, "Click", [&] { click(index); });
            break;
        }
        default:
            if (mouseMove) run(watched, "MouseMove", [&] { mouseMove(index, args); });
            break;
    }
    return true;
}

}  // namespace platform
