#include "windows/main_menu/form1.h"

#include "core/shutdown.h"

using platform::Forms;

Form1::Form1() : Form(platform::FormStyle::FixedSingle)
{
    setWindowTitle(QStringLiteral("Vantor III"));
    setClientSize(449, 256);
}

void Form1::load()
{
    centreOnScreen();
    show();
}

// Closing the main menu ends the program, unless the quick launch bar keeps it going.
bool Form1::queryUnload(platform::UnloadMode mode)
{
    if (mode == platform::UnloadMode::UserClose && !Forms::shuttingDown()) {
        const Form* bar = Forms::lookup(QStringLiteral("Mini"));
        if (!bar || !bar->isVisible()) ShutDown();
    }
    return true;
}
