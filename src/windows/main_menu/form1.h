#pragma once

#include "platform/form.h"

// The main menu, the program's home window.
class Form1 : public platform::Form {
    Q_OBJECT
public:
    Form1();

protected:
    void load() override;
    bool queryUnload(platform::UnloadMode mode) override;
};
