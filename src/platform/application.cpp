#include "platform/application.h"

#include "platform/accessibility.h"
#include "platform/startup_notification.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>

namespace platform {

void initApplication(QApplication& app)
{
    app.setQuitOnLastWindowClosed(false);
    app.setApplicationName(QStringLiteral("Vantor III"));
    // Wayland compositors find the installed desktop entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.VantorIII"));
    // The layouts were made for Tahoma and Arial; Liberation Sans has Arial's widths, and wider
    // fonts such as DejaVu Sans cut the labels' texts.
    for (const char* family : {"Tahoma", "Arial"}) {
        QFont::insertSubstitutions(QLatin1String(family), {QStringLiteral("Liberation Sans"),
                                                           QStringLiteral("Sans Serif")});
    }
    app.setFont(windowFont("Tahoma", 8.25));
    installAccessibility();
    watchUserInput(app);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
}

QFont windowFont(const char* family, double pointSize, bool bold)
{
    QFont font{QString::fromLatin1(family)};
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace platform
