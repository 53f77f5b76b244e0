/*
 * Sends pointer events to the top-level window's QWindow, at the control's point mapped into
 * window coordinates, so they arrive as the platform would send them. Every helper maps its point
 * through inWindow. The no-point forms use the centre of the control's rect().
 */
#include "pointer.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace test {

QPoint inWindow(const QWidget* control, QPoint local)
{
    return control->mapTo(control->window(), local);
}

void moveOver(const QWidget* control, QPoint local)
{
    QTest::mouseMove(control->window()->windowHandle(), inWindow(control, local));
}

void moveOver(const QWidget* control)
{
    moveOver(control, control->rect().center());
}

void clickOn(const QWidget* control, Qt::MouseButton button)
{
    QTest::mouseClick(control->window()->windowHandle(), button, {},
                      inWindow(control, control->rect().center()));
}

void clickOn(const QWidget* control, QPoint local)
{
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, {},
                      inWindow(control, local));
}

}  // namespace test
