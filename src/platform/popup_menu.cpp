/*
 * Builds the program's popup menus. Each item runs its handler through guarded(), under the name
 * handlerName() gives the item, with the menu's parent as the window. Each way of showing calls
 * exec() at a global point, so it returns only once the menu closes.
 */
#include "platform/popup_menu.h"

#include "platform/control_names.h"
#include "platform/guard.h"

#include <QCursor>

namespace platform {

PopupMenu::PopupMenu(const QString& caption, QWidget* parent) : QMenu(caption, parent) {}

QAction* PopupMenu::addItem(const QString& caption, std::function<void()> onClick)
{
    // A null `before` makes insertAction() append the item at the end.
    return insertItem(nullptr, caption, std::move(onClick));
}

QAction* PopupMenu::insertItem(QAction* before, const QString& caption,
                               std::function<void()> onClick)
{
    auto* item = new QAction(caption, this);
    insertAction(before, item);
    // The menu's parent is the window whose handler the item runs.
    connect(item, &QAction::triggered, this, [this, item, onClick = std::move(onClick)] {
        guarded(parentWidget(), handlerName(item, "Click"), onClick);
    });
    return item;
}

void PopupMenu::popupAtPointer()
{
    exec(QCursor::pos());
}

void PopupMenu::popupOver(const QWidget* control)
{
    exec(control->mapToGlobal(control->rect().center()));
}

void PopupMenu::popupBelow(const QWidget* control)
{
    // One pixel below the control's bottom-left corner, so the menu opens just under its edge.
    exec(control->mapToGlobal(control->rect().bottomLeft() + QPoint(0, 1)));
}

}  // namespace platform
