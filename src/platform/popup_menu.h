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
    void popupAtPointer();
};

}  // namespace platform
