#pragma once

#include <QLibrary>

namespace platform {

// Looks a function up in a library loaded at its first use; false when the library lacks it.
template <class Function>
bool resolve(QLibrary& library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

}  // namespace platform
