#pragma once

#include "platform/form.h"

// My Programs (its contents come with its own window's work).
class Form3 : public platform::Form {
    Q_OBJECT
public:
    Form3();
};
