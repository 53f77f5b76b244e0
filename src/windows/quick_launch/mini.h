#pragma once

#include "platform/form.h"

// Mini Vantor Bar (its contents come with its own window's work).
class Mini : public platform::Form {
    Q_OBJECT
public:
    Mini();
};
