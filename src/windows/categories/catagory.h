#pragma once

#include "platform/form.h"

// Category Properties (its contents come with its own window's work).
class Catagory : public platform::Form {
    Q_OBJECT
public:
    Catagory();
};
