#pragma once

#include "platform/form.h"

// Program Properties (its contents come with its own window's work).
class AOPT : public platform::Form {
    Q_OBJECT
public:
    AOPT();
};
