#include "core/splash.h"

#include "core/module1.h"
#include "core/options.h"
#include "core/shutdown.h"
#include "platform/deferred_task.h"
#include "platform/guard.h"
#include "platform/message_box.h"
#include "platform/pictures.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/my_programs/form3.h"

#include <QLabel>

namespace {

QString& pictureResource()
{
    static QString resource = QStringLiteral(":/pictures/splash.png");
    return resource;
}

constexpr int kWidth = 333;
constexpr int kHeight = 126;

QString unreadableStoreMessage(const QString& reason)
{
    return QStringLiteral(
               "Vantor III cannot read its settings, so it cannot start.\n\n%1\n\n"
               "Another program may be using them. Close it and press Retry, or press "
               "Quit.")
        .arg(platform::asSentence(reason));
}

// Reads one option before anything else, so that a store that cannot be read (another program
// holds it, say) is told once, not by every window of the start; the user retries once it is
// free. False when the user quits.
bool storeReadable()
{
    for (;;) {
        platform::StatementErrors step;
        if (step.onlySkipping<platform::StoreError>([] { Options::ShowSplashScreen.text(); }))
            return true;
        const auto answer = platform::RetryOrQuit(unreadableStoreMessage(step.lastReadableError()),
                                                  QStringLiteral("Vantor III Error"));
        if (answer == platform::RetryAnswer::Quit) return false;
    }
}

}  // namespace

// Starting at My Categories skips the main menu, and with it the password gate: only without a
// password may the start go there directly.
bool startsAtMyCategories(int startMyPrograms)
{
    if (startMyPrograms == 0) return false;
    return !protectsSection(Options::MyProgramsPassword.text());
}

using platform::MsgIcon;

Splash::Splash() : Form(platform::FormStyle::Borderless), picture_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Vantor III"));
    setClientSize(kWidth, kHeight);
    picture_->setGeometry(0, 0, kWidth, kHeight);
    Timer2 = makeTask("Timer2_Timer", [this] { Timer2_Timer(); });
}

void Splash::setPictureResource(const QString& resource)
{
    pictureResource() = resource;
}

bool Splash::loadPicture()
{
    const QPixmap picture = platform::ownPicture(pictureResource());
    if (picture.isNull()) return false;
    picture_->setPixmap(picture);
    return true;
}

void Splash::load()
{
    if (!storeReadable()) {
        ShutDown();  // nothing is loaded yet that could write the store
        return;
    }
    EndWithTheSession();
    platform::StatementErrors errors;
    bool visible = true;
    errors([&] {
        // Text that is no number hides the window as "0" does.
        const auto shown = Options::ShowSplashScreen.number();
        visible = shown && *shown != 0;
    });
    // The click sound is taken from the options here, so that a start at My Categories is silent
    // for a user who switched the sounds off.
    errors([&] {
        if (const auto sound = Options::Sound.wholeNumber()) {
            Module1::ClickSoundIndex = *sound;
        }
    });
    centreOnScreen();
    const bool pictureLoaded = loadPicture();
    if (visible) show();
    if (!pictureLoaded) {
        platform::MessageBox(
            QStringLiteral("Your computer encountered an error while starting up Vantor III"),
            MsgIcon::Exclamation, QStringLiteral("Vantor III"));
    }
    // The ticks start once the load has finished, message and all.
    Timer2->arm();
}

void Splash::Timer2_Timer()
{
    platform::StatementErrors errors;
    int startMyPrograms = 0;
    errors([&] {
        WholeNumberError error{};
        const auto value = Options::StartMyPrograms.wholeNumber(&error);
        if (value)
            startMyPrograms = *value;
        else
            errors.markFailed(Options::StartMyPrograms.fault(error));
    });
    Label2 = QString::number(Label2.toInt() + 1);
    if (Label2 == QLatin1String("1")) {
        errors([] { platform::Forms::get<Form3>(); });
    } else if (Label2 == QLatin1String("2")) {
        errors([&] {
            if (startsAtMyCategories(startMyPrograms)) {
                platform::Forms::get<Form2>().show();
            } else {
                platform::Forms::get<Form2>();
                platform::Forms::get<Form1>();
            }
        });
    } else if (Label2 == QLatin1String("3")) {
        unload();
    }
    if (errors.pending()) {
        platform::MessageBox(QStringLiteral("Vantor III encountered an error while starting up!"),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
    }
}
