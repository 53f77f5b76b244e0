/*
 * Opens each window of the program under a dark application palette and checks that every visible,
 * enabled control showing text reaches 4.5:1 contrast against the ground behind it. textColours
 * picks a control's text and ground colours by its type. groundOf walks up the parents to the
 * first widget that paints its background, and luminance and contrast turn the two colours into a
 * ratio. init stores categories and places first so the windows have content, and some rows hover
 * or unfold something before the check.
 */
#include "core/category_keys.h"
#include "core/options.h"
#include "platform/application.h"
#include "test_support.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/quick_launch/mini.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

using platform::Forms;

namespace {

// A dark desktop theme, as a dark colour scheme of the desktop gives it to every Qt program.
QPalette darkTheme()
{
    QPalette dark;
    // Grounds near black and text near white; the four ground roles share one colour, so every
    // control that paints from any of them gets the same ground.
    const QColor ground(35, 35, 38), text(230, 230, 230);
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase}) {
        dark.setColor(role, ground);
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText}) {
        dark.setColor(role, text);
    }
    dark.setColor(QPalette::Light, QColor(70, 70, 75));
    dark.setColor(QPalette::Dark, QColor(15, 15, 15));
    return dark;
}

// The relative luminance of a colour, as the accessibility guidelines define it.
double luminance(const QColor& colour)
{
    // Turns a channel in 0..1 into linear light: small values are scaled down linearly, and the
    // rest follow the 2.4 power curve.
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Green weighs most. The theme's text (230,230,230) comes to about 0.79, and its ground
    // (35,35,38) to about 0.017.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the ratio finite for black and bounds it between 1 and 21: white on black
    // gives 1.05/0.05 = 21, and the theme's pair gives 0.84/0.067, about 12.5.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of a picture that a ground is painted with.
QColor meanColour(const QImage& picture)
{
    double r = 0, g = 0, b = 0;
    // Converted to RGB32, so every picture format is read the same way through pixelColor.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor pixel = rgb.pixelColor(x, y);
            r += pixel.redF();
            g += pixel.greenF();
            b += pixel.blueF();
        }
    }
    const double n = double(rgb.width()) * rgb.height();
    return QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
}

// What a brush paints: its colour, or the mean of its picture.
QColor paintedBy(const QBrush& brush)
{
    // A texture brush's own colour says nothing of what it paints, so its picture is averaged
    // instead.
    return brush.style() == Qt::TexturePattern ? meanColour(brush.textureImage()) : brush.color();
}

// The ground a control's text is drawn on: the nearest control, itself included, that paints its
// background (a window always does).
QColor groundOf(const QWidget* control)
{
    // Stops at the first widget that fills its background. The window check ends the walk at the
    // top, so the invalid colour after the loop comes back only for a null control.
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            return paintedBy(w->palette().brush(w->backgroundRole()));
        }
    }
    return {};
}

struct Colours {
    QColor text;
    QColor ground;
};

// The colours of a control's text; nothing for a control that shows no text.
std::optional<Colours> textColours(const QWidget* control)
{
    const QPalette& palette = control->palette();
    // Labels with empty text are skipped; the others are measured in their foreground role against
    // the ground they sit on.
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty()) return {};
        return Colours{palette.color(label->foregroundRole()), groundOf(label)};
    }
    // Order matters: push buttons and non-editable combo boxes paint their own face, so they use
    // ButtonText on Button before the general button case. An editable combo box falls through to
    // Text on Base below.
    if (qobject_cast<const QPushButton*>(control)
        || (qobject_cast<const QComboBox*>(control) && !control->property("editable").toBool())) {
        return Colours{palette.color(QPalette::ButtonText), palette.color(QPalette::Button)};
    }
    // Other buttons, such as check boxes and radio buttons, draw WindowText straight onto the
    // ground found up their parent chain.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (button->text().isEmpty()) return {};
        return Colours{palette.color(QPalette::WindowText), groundOf(button)};
    }
    // Line edits and item views draw Text on Base.
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractItemView*>(control)
        || qobject_cast<const QComboBox*>(control)) {
        return Colours{palette.color(QPalette::Text), palette.color(QPalette::Base)};
    }
    return {};
}

QString describe(const QWidget* control)
{
    const auto* label = qobject_cast<const QLabel*>(control);
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    // Only labels and buttons contribute text, cut to 30 characters, to name the control in a
    // failure message.
    const QString text = label ? label->text() : button ? button->text() : QString();
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(control->metaObject()->className()), text.left(30))
        .arg(control->x())
        .arg(control->y());
}

// Every enabled control of the window that shows text with less than the 4.5:1 contrast that
// normal text needs; disabled controls are exempt, as the guidelines exempt them.
QStringList unreadableIn(QWidget* window, int& checked)
{
    QStringList unreadable;
    // findChildren returns all descendants of the window, not only its direct children.
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        // isVisibleTo asks whether the control would show when the window does, so hidden pages
        // and parts are not measured.
        if (!control->isVisibleTo(window) || !control->isEnabled()) continue;
        const std::optional<Colours> colours = textColours(control);
        if (!colours) continue;
        // checked counts every control measured, so the caller can tell a real pass from one where
        // nothing was found.
        ++checked;
        const double ratio = contrast(colours->text, colours->ground);
        if (ratio < 4.5) {
            unreadable << QStringLiteral("%1: %2 on %3, %4:1")
                              .arg(describe(control), colours->text.name(), colours->ground.name())
                              .arg(ratio, 0, 'f', 2);
        }
    }
    return unreadable;
}

void storeACategory()
{
    Options::FirstTime.save(QStringLiteral("False"));
    // Two categories, and two places under Tools: one whose path is the recorder program and one
    // whose path names no program.
    test::saveCategory(1, "Tools");
    test::saveCategory(2, "Games");
    test::savePlace("Tools", 1, {test::recorderPath(), "Recorder", "Records that it ran"});
    test::savePlace("Tools", 2, {"/no/such/program", "Gone", "Moved away"});
}

}  // namespace

class TstThemes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The application is set up once, and the palette is set on it before any window exists,
        // so every window inherits the dark colours.
        platform::initApplication(*qApp);
        QApplication::setPalette(darkTheme());
    }
    void init()
    {
        // Each row gets a fresh store holding the same categories and places.
        fixture_ = std::make_unique<test::Fixture>();
        storeACategory();
    }
    void cleanup() { fixture_.reset(); }

    // Under a dark theme every text keeps the contrast it has on the grounds it was laid out on.
    void everyTextIsReadableUnderADarkTheme_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("pointer");  // what the pointer rests on, "" for nothing
        QTest::newRow("My Programs") << "Form3"
                                     << "";
        QTest::newRow("My Programs, pointer on a place") << "Form3"
                                                         << "place";
        QTest::newRow("My Programs, pointer on a function icon") << "Form3"
                                                                 << "icon";
        QTest::newRow("Main menu") << "Form1"
                                   << "";
        QTest::newRow("Main menu, pointer on a button") << "Form1"
                                                        << "button";
        QTest::newRow("My Categories") << "Form2"
                                       << "";
        QTest::newRow("Category Properties") << "Catagory"
                                             << "";
        QTest::newRow("About") << "About"
                               << "";
        QTest::newRow("Settings") << "Settings"
                                  << "";
        QTest::newRow("Set Password") << "SetPassword"
                                      << "";
        QTest::newRow("Enter Password") << "Password1"
                                        << "";
        QTest::newRow("Scan for Broken Links") << "Links"
                                               << "";
        QTest::newRow("Program Properties") << "AOPT"
                                            << "";
        QTest::newRow("Transport wizard") << "Transport"
                                          << "";
        QTest::newRow("Quick launch bar") << "Mini"
                                          << "";
        QTest::newRow("Quick launch bar, categories unfolded") << "Mini"
                                                               << "list";
    }
    void everyTextIsReadableUnderADarkTheme()
    {
        QFETCH(QString, window);
        QFETCH(QString, pointer);
        test::MessageBoxAnswerer answerer;
        Form3& programs = Forms::get<Form3>();
        // Form3 is set to the Tools category, whose key matches the stem of the places stored in
        // init.
        programs.setWindowTitle("Tools");
        programs.ProgramName = MakeCategoryKey("Tools");
        programs.Label1 = "0";

        platform::Form& shown = test::loadWindow(window);
        shown.show();
        test::turns(12);
        // Each pointer value calls the hover or click handler the row names, so colours that
        // change on hover or on unfolding are checked too.
        if (pointer == "place") programs.Button_MouseMove(0);
        if (pointer == "icon") programs.Icon_MouseMove(Form3::kFirstIcon);
        if (pointer == "button") Forms::get<Form1>().Back_MouseMove(Form1::kMyCategories);
        if (pointer == "list") Forms::get<Mini>().Picture6_Click();
        test::turns(12);

        int checked = 0;
        const QStringList unreadable = unreadableIn(&shown, checked);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
        // Guards against a row passing because no control with text was found.
        QVERIFY(checked > 0);
    }

private:
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstThemes)
#include "tst_themes.moc"
