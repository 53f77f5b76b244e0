#include "windows/main_menu/about.h"

#include "core/module1.h"
#include "platform/accessibility.h"
#include "platform/application.h"
#include "platform/control_events.h"
#include "platform/control_names.h"
#include "platform/key_grid.h"
#include "platform/pictures.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

namespace {

// Top-left alignment keeps a single line at the top of a taller geometry, which the wrapped note
// in buildTexts relies on.
QLabel* makeText(QWidget* parent, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The system's handler for the link opens it; a link nobody opens says nothing.
void openLink(const QString& address)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

// Every control by the name the window calls it, so that logs say where.
void nameControls(About& window)
{
    platform::nameControl(window.Label4, QStringLiteral("Label4"));
    platform::nameControl(window.Label5, QStringLiteral("Label5"));
    platform::nameControl(window.Command1, QStringLiteral("Command1"));
    platform::nameControl(window.Command2, QStringLiteral("Command2"));
}

}  // namespace

About::About()
    : Form(platform::FormStyle::FixedTool), linkEvents_(new platform::ControlEvents(this))
{
    setWindowTitle(QStringLiteral("About Vantor III"));
    setClientSize(311, 260);
    buildTexts();
    // Each link starts at the given point, and makeLink then fits its width to the text; for
    // example, at x 112 a text that needs 150 px ends at 262.
    Label4 = makeLink(QStringLiteral("E-Mail: ") + Maker::kMailAddress, {112, 88});
    Label5 = makeLink(QStringLiteral("Webpage: ") + Maker::kWebAddress, {112, 112});
    // Made after the links, so that the keys go as the eyes read: the links, then the buttons.
    Command1 = platform::makeCommandButton(this, QStringLiteral("OK"), QRect(214, 196, 89, 25));
    Command2 = platform::makeCommandButton(this, QStringLiteral("System Info..."),
                                           QRect(214, 228, 89, 25));
    // These indices are what the click handler below receives, so they must agree with its test on
    // 4.
    linkEvents_->attach(Label4, 4);
    linkEvents_->attach(Label5, 5);
    // Any index other than 4 opens the web link.
    linkEvents_->click = [this](int index) { index == 4 ? Label4_Click() : Label5_Click(); };
    platform::makeKeyButton(Label4, [this] { Label4_Click(); });
    platform::makeKeyButton(Label5, [this] { Label5_Click(); });
    // Escape is OK.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    connect(Command1, &QPushButton::clicked, this,
            guard("Command1_Click", [this] { Command1_Click(); }));
    connect(Command2, &QPushButton::clicked, this,
            guard("Command2_Click", [this] { Command2_Click(); }));
    nameControls(*this);
    describeHandlers({
        {"Command2_Click", "show the system information"},
        {"Label4_Click", "open the link"},
        {"Label5_Click", "open the link"},
    });
}

void About::buildTexts()
{
    auto* side = new QLabel(this);
    side->setGeometry(8, 8, 71, 166);
    side->setBackgroundRole(QPalette::Window);
    side->setAutoFillBackground(true);
    // The window-coloured fill shows wherever the picture does not cover the 71 by 166 area.
    side->setPixmap(platform::ownPicture(QStringLiteral(":/pictures/about-side.png")));
    QLabel* title =
        makeText(this, Maker::kName + QStringLiteral(" Vantor III"), QRect(88, 8, 169, 17));
    title->setFont(platform::windowFont("Tahoma", 8.25, true));
    makeText(this, QStringLiteral("Version 3.12 (Build 123) For Windows 95/98"),
             QRect(88, 32, 217, 17));
    makeText(this, Maker::kCopyright, QRect(88, 56, 201, 17));
    auto* rule = new QFrame(this);
    rule->setGeometry(8, 184, 297, 2);
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    QLabel* note = makeText(
        this,
        QStringLiteral("I realize that version 3.0 was very buggy, and I'm sorry. So I decided to "
                       "release this version. E-Mail any bugs to me at: ")
            + Maker::kMailAddress,
        QRect(8, 195, 193, 57));
    note->setWordWrap(true);
}

// A link is as wide as its text, so that a longer address is never cut.
QLabel* About::makeLink(const QString& text, QPoint at)
{
    // Starts at 97 by 17; the resize below keeps the height of 17 and changes only the width.
    QLabel* link = makeText(this, text, QRect(at, QSize(97, 17)));
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    QPalette blue = link->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(blue);
    link->setCursor(Qt::PointingHandCursor);
    link->resize(link->sizeHint().width(), 17);
    // The accessible name carries the full text, prefix included, so a screen reader hears
    // "Webpage: " before the address.
    platform::setAccessible(link, QAccessible::Link, text);
    return link;
}

void About::load()
{
    centreOnScreen();
}

void About::Command1_Click()
{
    unload();
}

void About::Command2_Click()
{
    ShowSystemInformation();
}

void About::Label4_Click()
{
    // The mailto scheme makes the system hand the address to its mail handler rather than to a
    // browser.
    openLink(QStringLiteral("mailto:") + Maker::kMailAddress);
}

void About::Label5_Click()
{
    // The web address has no scheme, and QUrl::fromUserInput turns such a bare host into an http
    // URL before it is opened.
    openLink(Maker::kWebAddress);
}
