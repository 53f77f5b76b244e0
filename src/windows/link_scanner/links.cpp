#include "windows/link_scanner/links.h"

Links::Links() : Form(platform::FormStyle::FixedTool)
{
    setWindowTitle(QStringLiteral("Scan for Broken Links"));
    setClientSize(257, 249);
}
