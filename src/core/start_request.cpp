/*
 * Turns each start request into the one word that passes between copies of the program and back,
 * and brings the requested window to the front. bringForward waits while a Splash exists: it hooks
 * the splash's destroyed signal and tries again on a later event-loop pass. Once no splash is
 * left, it runs bringForwardNow inside platform::guarded and logs the class of the window it
 * raised. bringForwardNow picks the window for each request, and showStartWindow chooses between
 * My Categories and the main menu.
 */
#include "core/start_request.h"

#include "core/options.h"
#include "core/splash.h"
#include "platform/form.h"
#include "platform/guard.h"
#include "windows/categories/form2.h"
#include "windows/main_menu/form1.h"
#include "windows/quick_launch/mini.h"

#include <QTimer>
#include <array>
#include <utility>

using platform::Form;
using platform::Forms;

namespace {

// wordOf and requestFromWord both scan this table, so a request added to the enum needs a row
// here. Without one, wordOf gives it no word and requestFromWord never returns it.
constexpr std::array<std::pair<StartRequest, const char*>, 3> kWords = {{
    {StartRequest::Usual, "start"},
    {StartRequest::MyCategories, "my-categories"},
    {StartRequest::QuickLaunch, "quick-launch"},
}};

void toFront(Form& form)
{
    // The window is shown first so that there is a visible window to raise and activate.
    form.show();
    form.raise();
    form.activateWindow();
}

Form& showStartWindow()
{
    // A missing option value counts as 0.
    if (startsAtMyCategories(Options::StartMyPrograms.wholeNumber().value_or(0))) {
        Form2& categories = Forms::get<Form2>();
        toFront(categories);
        return categories;
    }
    // This is read before Forms::get so that it tells whether the menu existed before this call.
    const bool loaded = Forms::isLoaded<Form1>();
    Form1& menu = Forms::get<Form1>();
    // A menu loaded just now has shown itself, or the welcome on a first start.
    if (loaded || menu.isVisible()) toFront(menu);
    return menu;
}

// Returns the window it brought to the front.
Form& bringForwardNow(StartRequest request)
{
    switch (request) {
        case StartRequest::Usual:
            // The active window is reused only when it is visible and is not the quick launch bar.
            // Otherwise the start window is chosen.
            if (Form* active = Forms::active();
                active && active->isVisible() && active != Forms::find<Mini>()) {
                toFront(*active);
                return *active;
            }
            return showStartWindow();
        case StartRequest::MyCategories:
            if (Form2* categories = Forms::find<Form2>(); categories && categories->isVisible()) {
                toFront(*categories);
                return *categories;
            }
            // This opens My Categories as the main menu's button does. Whatever window is active
            // afterwards is returned, falling back to the menu.
            Forms::get<Form1>().ButtonText_Click(Form1::kMyCategories);
            return Forms::active() ? *Forms::active() : Forms::get<Form1>();
        // QuickLaunch shares the code after the switch, as does any value outside the enum.
        case StartRequest::QuickLaunch: break;
    }
    Mini& bar = Forms::get<Mini>();
    toFront(bar);
    return bar;
}

}  // namespace

QString wordOf(StartRequest request)
{
    for (const auto& [known, word] : kWords) {
        if (known == request) return QLatin1String(word);
    }
    return {};
}

std::optional<StartRequest> requestFromWord(const QString& word)
{
    for (const auto& [request, known] : kWords) {
        if (word == QLatin1String(known)) return request;
    }
    return std::nullopt;
}

void bringForward(StartRequest request)
{
    if (Splash* splash = Forms::find<Splash>()) {
        QObject::connect(splash, &QObject::destroyed, [request] {
            // The zero-delay timer runs the retry after the destroyed signal has been delivered,
            // not during the splash's teardown. Each waiting request has its own connection, so
            // several requests all run.
            QTimer::singleShot(0, [request] { bringForward(request); });
        });
        return;
    }
    platform::guarded(nullptr, "StartRequest", [request] {
        const Form& front = bringForwardNow(request);
        qCInfo(lcVantor, "%s: brought %s to the front", qUtf8Printable(wordOf(request)),
               front.metaObject()->className());
    });
}
