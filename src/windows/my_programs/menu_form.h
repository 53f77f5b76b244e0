#pragma once

#include "platform/form.h"

// Menu Form (its contents come with its own window's work).
class MenuForm : public platform::Form {
    Q_OBJECT
public:
    MenuForm();
};
