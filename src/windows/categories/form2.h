#pragma once

#include "platform/form.h"

// My Categories (its contents come with its own window's work).
class Form2 : public platform::Form {
    Q_OBJECT
public:
    Form2();
};
