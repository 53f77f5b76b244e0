#pragma once

#include <QMenu>
#include <functional>

namespace platform {

// A popup menu of the program: items with click handlers and separators, shown at the pointer.
// Showing it is modal: the caller goes on after an item ran or the menu was dismissed.
class PopupMenu : public QMenu {
    Q_OBJECT
public:
    PopupMenu(const QString& caption, QWidget* parent);

    QAction* addItem(const QString& caption, std::function<void()> onClick);
    // An item placed above `before`.
    QAction* insertItem(QAction* before, const QString& caption, std::function<void()> onClick);
    void popupAtPointer();
    // Shown over the middle of the control, for the keyboard (the Menu key, Shift+F10).
    void popupOver(const QWidget* control);
    // Shown below the control, as a button's drop-down.
    void popupBelow(const QWidget* control);
};

}  // namespace platform
