#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

namespace test {

// Pointer events go through the control's window, as the platform sends them, so that the window's
// own event handling (hover, implicit grab, swallowed clicks) sees them.

// Where a control's point lies in its window.
QPoint inWindow(const QWidget* control, QPoint local);
// Moves the pointer over a point of the control, or over its centre.
void moveOver(const QWidget* control, QPoint local);
void moveOver(const QWidget* control);
// Clicks the centre of the control with the button, or a point of it with the left button.
void clickOn(const QWidget* control, Qt::MouseButton button = Qt::LeftButton);
void clickOn(const QWidget* control, QPoint local);

}  // namespace test
