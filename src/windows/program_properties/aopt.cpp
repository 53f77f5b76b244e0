#include "windows/program_properties/aopt.h"

AOPT::AOPT() : Form(platform::FormStyle::FixedTool)
{
    setWindowTitle(QStringLiteral("Program Properties"));
    setClientSize(449, 319);
}
