#include "core/splash.h"
#include "platform/application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::initApplication(app);
    platform::Forms::get<Splash>();
    return app.exec();
}
