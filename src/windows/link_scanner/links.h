#pragma once

#include "platform/form.h"

// Scan for Broken Links (its contents come with its own window's work).
class Links : public platform::Form {
    Q_OBJECT
public:
    Links();
};
