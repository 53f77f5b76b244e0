#include "windows/categories/form2.h"

Form2::Form2() : Form(platform::FormStyle::FixedTool)
{
    setWindowTitle(QStringLiteral("My Categories"));
    setClientSize(116, 250);
}
