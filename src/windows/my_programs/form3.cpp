#include "windows/my_programs/form3.h"

Form3::Form3() : Form(platform::FormStyle::FixedSingle)
{
    setWindowTitle(QStringLiteral("My Programs"));
    setClientSize(661, 358);
}
