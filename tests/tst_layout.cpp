#include "core/options.h"
#include "platform/application.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/link_scanner/links.h"
#include "windows/main_menu/about.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/aopt.h"
#include "windows/program_properties/transport.h"
#include "windows/quick_launch/mini.h"
#include "windows/settings/password1.h"
#include "windows/settings/set_password.h"
#include "windows/settings/settings.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

using platform::Forms;

namespace {

// What the label shows does not fit inside it, told as "window: text (needs w x h, has w x h)".
QString overflowOf(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText) return {};
    const QRect room = label->contentsRect();
    const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    // Measured unbounded, so that a line that is too wide is not silently wrapped or cut.
    const QRect unbounded(room.topLeft(), QSize(label->wordWrap() ? room.width() : 100000, 100000));
    const QRect needed =
        label->fontMetrics().boundingRect(unbounded, int(label->alignment()) | wrap, text);
    // Every line down to its base line: the last line's descenders may touch the lower edge, as
    // they did with the fonts the layouts were made for (two lines of 13 pixels in 25).
    const int baseLines = needed.height() - label->fontMetrics().descent();
    if (needed.width() <= room.width() && baseLines <= room.height()) return {};
    return QStringLiteral("%1: \"%2\" (needs %3 x %4, has %5 x %6)")
        .arg(label->window()->windowTitle(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// Every label of the window that is shown and holds text, fixed in size and position as all of
// them are here.
QStringList overflowsIn(const QWidget* window)
{
    QStringList overflows;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window)) continue;
        const QString overflow = overflowOf(label);
        if (!overflow.isEmpty()) overflows << overflow;
    }
    return overflows;
}

// The controls that Tab visits in the window, in the order it visits them.
QList<QWidget*> tabChain(QWidget* window)
{
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && w->isEnabled()
            && !chain.contains(w)) {
            chain << w;
        }
    }
    return chain;
}

QString describe(const QWidget* control)
{
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const QString name = button ? button->text() : QString();
    const QRect where = control->geometry();
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(control->metaObject()->className()), name)
        .arg(where.x())
        .arg(where.y());
}

// Tab steps within one group of controls (the same parent) that go against reading order: up a
// row, or left within a row. Controls whose tops differ by less than half a button share a row.
QStringList stepsAgainstTheLayout(QWidget* window)
{
    constexpr int kRowTolerance = 12;
    QStringList wrong;
    std::map<QWidget*, QWidget*> lastInGroup;
    for (QWidget* control : tabChain(window)) {
        QWidget*& previous = lastInGroup[control->parentWidget()];
        if (previous) {
            const QRect a = previous->geometry(), b = control->geometry();
            const bool sameRow = std::abs(a.top() - b.top()) < kRowTolerance;
            if ((sameRow && b.left() < a.left()) || (!sameRow && b.top() < a.top())) {
                wrong << describe(previous) + " -> " + describe(control);
            }
        }
        previous = control;
    }
    return wrong;
}

}  // namespace

class TstLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { fixture_ = std::make_unique<test::Fixture>(); }
    void cleanup() { fixture_.reset(); }

    void classicFontsAreLiberationSans_data();
    void classicFontsAreLiberationSans();
    void everyFixedTextFits_data();
    void everyFixedTextFits();
    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();

private:
    std::unique_ptr<test::Fixture> fixture_;
};

void TstLayout::initTestCase()
{
    platform::initApplication(*qApp);
}

void TstLayout::classicFontsAreLiberationSans_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("window font, Tahoma 8.25") << "Tahoma" << 8.25 << false;
    QTest::newRow("chooser, Tahoma 6.75") << "Tahoma" << 6.75 << false;
    QTest::newRow("text panel title, Arial 9.75 bold") << "Arial" << 9.75 << true;
    QTest::newRow("text panel text, Arial 8.25 bold") << "Arial" << 8.25 << true;
}

// The layouts fit only with Arial's widths: a wider stand-in clips them, a narrower one would
// let this test pass for the wrong reason.
void TstLayout::classicFontsAreLiberationSans()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    const QFontInfo used(platform::windowFont(qPrintable(family), points, bold));
    QVERIFY2(used.family() == QLatin1String("Liberation Sans"),
             qPrintable(family + " is drawn with " + used.family()
                        + ": install Liberation Sans (Debian package fonts-liberation2)"));
    QCOMPARE(used.bold(), bold);
}

void TstLayout::everyFixedTextFits_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("icon");    // the function icon under the pointer, 0 for none
    QTest::addColumn<int>("button");  // the main menu's button under the pointer, -1 for none

    QTest::newRow("My Programs") << "Form3" << 0 << -1;
    for (int k = Form3::kFirstIcon; k <= Form3::kLastIcon; ++k) {
        QTest::addRow("My Programs, pointer on function icon %d", k) << "Form3" << k << -1;
    }
    QTest::newRow("Main menu") << "Form1" << 0 << -1;
    for (int k = 3; k <= 5; ++k) {
        QTest::addRow("Main menu, pointer on function icon %d", k) << "Form1" << k << -1;
    }
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("Main menu, pointer on button %d", i) << "Form1" << 0 << i;
    }
    QTest::newRow("My Categories") << "Form2" << 0 << -1;
    QTest::newRow("Category Properties") << "Catagory" << 0 << -1;
    QTest::newRow("About") << "About" << 0 << -1;
    QTest::newRow("Settings") << "Settings" << 0 << -1;
    QTest::newRow("Set Password") << "SetPassword" << 0 << -1;
    QTest::newRow("Enter Password") << "Password1" << 0 << -1;
    QTest::newRow("Scan for Broken Links") << "Links" << 0 << -1;
    QTest::newRow("Program Properties") << "AOPT" << 0 << -1;
    QTest::newRow("Transport wizard") << "Transport" << 0 << -1;
    QTest::newRow("Quick launch bar") << "Mini" << 0 << -1;
}

void TstLayout::everyFixedTextFits()
{
    QFETCH(QString, window);
    QFETCH(int, icon);
    QFETCH(int, button);
    test::MessageBoxAnswerer answerer;
    Options::FirstTime.save(QStringLiteral("False"));

    platform::Form* shown = &test::loadWindow(window);
    if (auto* programs = qobject_cast<Form3*>(shown)) {
        programs->show();
        if (icon != 0) programs->Icon_MouseMove(icon);
    } else if (auto* menu = qobject_cast<Form1*>(shown)) {
        menu->show();
        if (icon != 0) menu->Icon_MouseMove(icon);
        if (button >= 0) menu->Back_MouseMove(button);
    }
    shown->show();
    test::turns(12);

    const QStringList overflows = overflowsIn(shown);
    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(QLatin1Char('\n'))));
}

void TstLayout::tabFollowsTheLayout_data()
{
    QTest::addColumn<QString>("window");
    for (const char* window : {"Form1", "Form2", "Form3", "Catagory", "AOPT", "Transport", "Mini",
                               "Links", "Settings", "SetPassword", "Password1", "About"}) {
        QTest::newRow(window) << QString::fromLatin1(window);
    }
}

void TstLayout::tabFollowsTheLayout()
{
    QFETCH(QString, window);
    test::MessageBoxAnswerer answerer;
    Options::FirstTime.save(QStringLiteral("False"));
    platform::Form& shown = test::loadWindow(window);
    shown.show();
    test::turns(12);

    const QStringList wrong = stepsAgainstTheLayout(&shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstLayout)
#include "tst_layout.moc"
