#include "platform/popup_menu.h"

#include <QCursor>

namespace platform {

PopupMenu::PopupMenu(const QString& caption, QWidget* parent) : QMenu(caption, parent) {}

QAction* PopupMenu::addItem(const QString& caption, std::function<void()> onClick)
{
    QAction* item = addAction(caption);
    connect(item, &QAction::triggered, this, [onClick = std::move(onClick)] { onClick(); });
    return item;
}

void PopupMenu::popupAtPointer()
{
    exec(QCursor::pos());
}

}  // namespace platform
