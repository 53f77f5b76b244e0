#include "windows/quick_launch/mini.h"

Mini::Mini() : Form(platform::FormStyle::FixedTool)
{
    setWindowTitle(QStringLiteral("Mini Vantor Bar"));
    setClientSize(129, 127);
}
