#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// Machine-wide read-only values, kept in vantor3/machine.ini under $XDG_CONFIG_DIRS
// (/etc/xdg when unset), addressed by root, key path and value name.
class MachineRegistry {
public:
    static constexpr std::uint32_t LocalMachine = 0x80000002u;

    // Reads one value into `value`; returns false (and empties `value`) when it is not there.
    static bool read(std::uint32_t root, const QString& keyPath, const QString& valueName,
                     QString& value);
};

}  // namespace platform
