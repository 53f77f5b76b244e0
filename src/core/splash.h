#pragma once

#include "platform/form.h"

class QLabel;
namespace platform {
class DeferredTask;
}

// Whether a start goes to My Categories instead of the main menu, for the stored
// "StartMyPrograms": only when no password guards My Categories.
bool startsAtMyCategories(int startMyPrograms);

// The start-up window: a picture, and three ticks that bring up the program.
class Splash : public platform::Form {
    Q_OBJECT
public:
    Splash();

    QString Label2 = QStringLiteral("0");  // ticks counted so far
    platform::DeferredTask* Timer2;

    // The picture's resource path; tests point it at a broken one.
    static void setPictureResource(const QString& resource);

    void Timer2_Timer();

protected:
    void load() override;

private:
    bool loadPicture();

    QLabel* picture_;
};
