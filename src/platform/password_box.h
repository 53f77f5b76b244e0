#pragma once

class QLineEdit;
class QRect;
class QWidget;

namespace platform {

// A text box that shows every typed character as "*", whatever the style would use.
QLineEdit* makePasswordBox(QWidget* parent, const QRect& geometry);

}  // namespace platform
