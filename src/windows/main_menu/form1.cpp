#include "windows/main_menu/form1.h"

#include "core/module1.h"
#include "core/shutdown.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/quick_launch/mini.h"

#include <QLabel>
#include <QPushButton>

using platform::Forms;

namespace {

QPushButton* makeButton(QWidget* parent, const QString& caption, int top)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(32, top, 121, 25);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    return button;
}

}  // namespace

Form1::Form1()
    : Form(platform::FormStyle::FixedSingle),
      MyCategoriesButton(makeButton(this, QStringLiteral("My Categories"), 104)),
      EditCategoriesButton(makeButton(this, QStringLiteral("Edit Categories"), 160))
{
    setWindowTitle(QStringLiteral("Vantor III"));
    setClientSize(449, 256);
    auto* welcome = new QLabel(
        QStringLiteral(
            "Welcome to Vantor III! Vantor III is the easiest way to run and manage your "
            "programs effectively. To run and configure your programs, press My "
            "Categories. To manage your categories press the My Categories button, and "
            "to configure Vantor III press the Settings button."),
        this);
    welcome->setGeometry(8, 8, 433, 81);
    welcome->setWordWrap(true);
    connect(MyCategoriesButton, &QPushButton::clicked, this, [this] { MyCategories_Click(); });
    connect(EditCategoriesButton, &QPushButton::clicked, this, [this] { EditCategories_Click(); });
}

void Form1::load()
{
    centreOnScreen();
    show();
}

void Form1::MyCategories_Click()
{
    PlayClickSound();
    Forms::get<Form2>().show();
    hide();
}

void Form1::EditCategories_Click()
{
    PlayClickSound();
    Module1::ReturnToMainMenu = true;
    Forms::get<Catagory>().show();
}

// Closing the main menu ends the program, unless the quick launch bar keeps it going.
bool Form1::queryUnload(platform::UnloadMode mode)
{
    if (mode == platform::UnloadMode::UserClose && !Forms::shuttingDown()
        && !Forms::isVisible<Mini>()) {
        ShutDown();
    }
    return true;
}
