/*
 * Checks, with Qt Test, that the pictures the program's windows draw are made at the screen's
 * device pixel ratio. init builds a fresh fixture for each row: a 256-pixel red picture file, the
 * categories "Tools" and "Pictures" (the second using that file), and two places in "Tools".
 * cleanup drops that fixture again. One data-driven test opens the window that holds a named
 * picture and compares its ratio and pixel size with its logical size times the window's ratio.
 * The other walks each listed window through picturesIn and gathers every picture drawn at a lower
 * ratio than the window's.
 */
#include "core/category_keys.h"
#include "core/options.h"
#include "core/splash.h"
#include "platform/hidden_list.h"
#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/selection_controls.h"
#include "test_support.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"
#include "windows/program_properties/transport.h"
#include "windows/quick_launch/mini.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTest>

using platform::Forms;

namespace {

// Every picture a window shows: those of its labels and buttons, and those its grounds are
// painted with; each named by where it is.
QList<std::pair<QString, QPixmap>> picturesIn(QWidget* window)
{
    QList<std::pair<QString, QPixmap>> pictures;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren returns only descendants, so the window is put first by hand; otherwise a
    // texture painted on its own ground would never be checked.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // Hidden children draw nothing and are skipped, but the window itself is kept whatever its
        // own state.
        if (!widget->isVisibleTo(window) && widget != window) continue;
        // Positions are relative to each widget's parent, so two names can coincide; both pictures
        // are still kept, and the name only serves the failure message.
        const QString where = QStringLiteral("%1 at %2,%3")
                                  .arg(QString::fromLatin1(widget->metaObject()->className()))
                                  .arg(widget->x())
                                  .arg(widget->y());
        const auto* label = qobject_cast<QLabel*>(widget);
        if (label && !label->pixmap().isNull()) pictures.append({where, label->pixmap()});
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button && !button->icon().isNull()) {
            // The icon is asked for as the button would draw it on this window: at its icon size
            // and the window's ratio.
            pictures.append({where + " (icon)", button->icon().pixmap(button->iconSize(),
                                                                      window->devicePixelRatio())});
        }
        const QBrush ground = widget->palette().brush(widget->backgroundRole());
        // Only a filled background with a texture brush counts as a picture; plain colours and
        // gradients are passed over.
        if (widget->autoFillBackground() && ground.style() == Qt::TexturePattern) {
            pictures.append({where + " (ground)", ground.texture()});
        }
    }
    return pictures;
}

}  // namespace

// Run with QT_SCALE_FACTOR at 2 and at 1.5, as on a HiDPI screen: every picture that a window
// draws carries the screen's pixel ratio, so it is drawn with as many pixels as it covers.
class TstHiDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        platform::initApplication(*qApp);
        // Failing here stops the whole run, since at a ratio of 1 the checks could not tell a
        // sharp picture from a blurred one.
        QVERIFY2(qApp->devicePixelRatio() > 1.0, "run with QT_SCALE_FACTOR set above 1");
    }
    void init()
    {
        fixture_ = std::make_unique<test::Fixture>();
        Options::FirstTime.save(QStringLiteral("False"));
        const QString picture = fixture_->home().path() + "/red.png";
        // 256 pixels is more than 32 × 2 = 64, so the file has enough pixels for the category
        // picture at either scale factor.
        QImage red(256, 256, QImage::Format_ARGB32);
        red.fill(Qt::red);
        red.save(picture);
        test::saveCategory(1, "Tools");
        test::saveCategory(2, "Pictures", picture);
        test::savePlace("Tools", 1, {test::recorderPath(), "Recorder", ""});
        // Place 2 points to a path that does not exist; its slot, Icon2[1], is what the "badge"
        // row reads.
        test::savePlace("Tools", 2, {"/no/such/program", "Gone", ""});
    }
    void cleanup() { fixture_.reset(); }

    void picturesCarryTheScreensPixelRatio_data()
    {
        // logicalSize is the picture's size in device-independent pixels; the test expects
        // qRound(logicalSize × ratio) pixels, e.g. 25 at 1.5 gives 37.5, rounded to 38.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("logicalSize");
        QTest::newRow("My Programs: a program's icon") << "place icon" << 32;
        QTest::newRow("My Programs: the missing badge") << "badge" << 32;
        QTest::newRow("My Programs: a function icon") << "function icon" << 32;
        QTest::newRow("main menu: an icon") << "menu icon" << 32;
        QTest::newRow("My Categories: the default icon") << "default category" << 32;
        QTest::newRow("My Categories: a picture file") << "picture category" << 32;
        QTest::newRow("quick launch bar: a program's icon") << "bar icon" << 16;
        QTest::newRow("wizard: a place's status") << "status" << 25;
    }
    void picturesCarryTheScreensPixelRatio()
    {
        QFETCH(QString, picture);
        QFETCH(int, logicalSize);
        // My Programs is shown on "Tools" for every row; the first three rows read from it
        // directly.
        Form3& programs = Forms::get<Form3>();
        programs.ProgramName = MakeCategoryKey("Tools");
        programs.show();
        QVERIFY(test::settle());

        QWidget* window = &programs;
        QPixmap drawn;
        if (picture == "place icon") drawn = programs.Icon2[0]->pixmap();
        if (picture == "badge") drawn = programs.Icon2[1]->pixmap();
        if (picture == "function icon") drawn = programs.Icon[Form3::kFirstIcon]->pixmap();
        if (picture == "menu icon") {
            Form1& menu = Forms::get<Form1>();
            menu.show();
            window = &menu;
            drawn = menu.Icon[Form1::kAbout]->pixmap();
        }
        if (picture.endsWith("category")) {
            Form2& chooser = Forms::get<Form2>();
            chooser.show();
            // The pictures are read only once the chooser's Timer1 has run out. Index 0 is
            // "Tools", which has no picture file, and index 1 is "Pictures".
            QVERIFY(test::waitUntil([&] { return !chooser.Timer1->armed(); }));
            window = &chooser;
            drawn = chooser.Picture1[picture.startsWith("default") ? 0 : 1]->pixmap();
        }
        if (picture == "bar icon") {
            Mini& bar = Forms::get<Mini>();
            bar.show();
            QVERIFY(test::settle());
            window = &bar;
            drawn = bar.Picture1[0]->pixmap();
        }
        // The wizard is fetched but not shown; its Image3 pixmap is read as it stands.
        if (picture == "status") {
            Transport& wizard = Forms::get<Transport>();
            window = &wizard;
            drawn = wizard.Image3;
        }

        QVERIFY(!drawn.isNull());
        // As many pixels as the picture covers on the screen (a fraction rounds to the nearest).
        QCOMPARE(drawn.devicePixelRatio(), window->devicePixelRatio());
        // For example, 16 at 1.5 gives 24 pixels each way.
        QCOMPARE(drawn.width(), qRound(logicalSize * window->devicePixelRatio()));
        QCOMPARE(drawn.height(), qRound(logicalSize * window->devicePixelRatio()));
    }

    // Whatever a window shows, no picture in it is drawn with fewer pixels than it covers.
    void everyPictureOfAWindowIsSharp_data()
    {
        QTest::addColumn<QString>("window");
        // Every name except Splash is opened through test::loadWindow.
        for (const char* window : {"Splash", "Form1", "Form2", "Form3", "About", "Settings",
                                   "Password1", "AOPT", "Transport", "Mini"}) {
            QTest::newRow(window) << window;
        }
    }
    void everyPictureOfAWindowIsSharp()
    {
        QFETCH(QString, window);
        Form3& programs = Forms::get<Form3>();
        programs.ProgramName = MakeCategoryKey("Tools");
        platform::Form* shown = nullptr;
        if (window == "Splash") {
            Splash& splash = Forms::get<Splash>();
            splash.Timer2->disarm();  // stays up, as at the start
            shown = &splash;
        } else {
            shown = &test::loadWindow(window);
        }
        shown->show();
        QVERIFY(test::settle());
        if (window == "Transport") {  // the places show once a category is chosen
            auto& wizard = static_cast<Transport&>(*shown);
            wizard.Combo1->setListIndex(wizard.Combo1->findText("Tools"));
            // The list must hold every place before ChoosePlace(0) can pick the Recorder place,
            // whose status picture is then in the window.
            QVERIFY(test::waitUntil([&] { return wizard.List1->count() == kPlaceCount; }));
            wizard.ChoosePlace(0);
        }

        const auto pictures = picturesIn(shown);
        // An empty list fails, so a window cannot pass just by showing no pictures at all.
        QVERIFY(!pictures.isEmpty());
        QStringList blurred;
        for (const auto& [where, picture] : pictures) {
            // Only a lower ratio counts as blurred; a picture drawn with more pixels than it
            // covers passes.
            if (picture.devicePixelRatio() < shown->devicePixelRatio()) {
                blurred
                    << QStringLiteral("%1: drawn at %2").arg(where).arg(picture.devicePixelRatio());
            }
        }
        // The message names every blurred picture, one per line, so a single run reports them all.
        QVERIFY2(blurred.isEmpty(), qPrintable(blurred.join(QLatin1Char('\n'))));
    }

private:
    // Created in init and reset in cleanup, so each row starts from freshly saved settings.
    std::unique_ptr<test::Fixture> fixture_;
};

QTEST_MAIN(TstHiDpi)
#include "tst_hidpi.moc"
