#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

// What assistive technology (a screen reader) hears of a control: the role it plays and the name
// a user would say ("Python", "empty", "Main Menu"). Controls that Qt already describes (push
// buttons, text boxes, lists) keep Qt's description; these are for the home-made ones (picture
// boxes and labels that act as buttons). The role sticks; the name may change at any time.
void setAccessible(QWidget* control, QAccessible::Role role, const QString& name);
// The same with a name that follows what the control shows (a place's title, "empty").
void setAccessible(QWidget* control, QAccessible::Role role, std::function<QString()> name);

// Tells assistive technology that the keyboard now stands on `control`, a part of a panel that
// holds the real keyboard focus (a place, a function icon): its description says it is focused.
void announceFocus(QWidget* control);
// The keyboard has left the part: its description no longer says it is focused.
void withdrawFocus(QWidget* control);

// Raised for every announceFocus(), for those that watch without a screen reader (tests).
class AccessibleFocus : public QObject {
    Q_OBJECT
public:
    static AccessibleFocus& instance();
signals:
    void moved(QObject* control);
};

// Makes setAccessible() roles known to Qt's accessibility (initApplication calls it).
void installAccessibility();

}  // namespace platform
