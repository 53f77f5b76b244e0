#include "windows/categories/catagory.h"

Catagory::Catagory() : Form(platform::FormStyle::FixedTool)
{
    setWindowTitle(QStringLiteral("Category Properties"));
    setClientSize(288, 206);
}
