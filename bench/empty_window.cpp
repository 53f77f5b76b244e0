// The yardstick of the start-up probe: a program that links Qt Widgets alone and shows one empty
// window of the main menu's size.
#include "expose_reporter.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget empty;
    probe::ExposeReporter reporter([&empty] { return empty.windowHandle(); });
    app.installEventFilter(&reporter);
    empty.resize(449, 256);
    empty.show();
    return app.exec();
}
