// The yardstick of the start-up probe: a program that links Qt Widgets alone and shows one empty
// window of the main menu's size. With the argument "text" the window shows a label and a button:
// what drawing any text at all costs (fonts, shaping), for comparison.
#include "expose_reporter.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    probe::ExposeReporter reporter([&window] { return window.windowHandle(); });
    app.installEventFilter(&reporter);
    if (argc >= 2 && QByteArray(argv[1]) == "text") {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("My Categories")));
        layout->addWidget(new QPushButton(QStringLiteral("Settings")));
    }
    window.resize(449, 256);
    window.show();
    return app.exec();
}
