#pragma once

#include <QString>
#include <cstdint>

namespace platform {

// Machine-wide read-only values, addressed like registry values by root, key path and value name
// (letter case does not matter). They live in vantor3/machine.ini in the first folder of
// $XDG_CONFIG_DIRS (/etc/xdg when unset) that has one; later folders are not read. The file has a
// section per key, named by root and key path, and a `name=value` line per value:
//
//     ; lines starting with ';' or '#' are comments
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Shared Tools\MSINFO]
//     PATH=/usr/bin/hardinfo2
//
// Names and values lose the blanks around them; nothing else in a value is interpreted.
class MachineRegistry {
public:
    static constexpr std::uint32_t LocalMachine = 0x80000002u;
    // A value longer than this (in UTF-8 bytes) does not fit the reader's buffer: unreadable.
    static constexpr int MaxValueBytes = 1024;

    // Reads one value into `value`; returns false (and empties `value`) when it is not there or
    // is too long. The system information program's command, when the file does not give it, is
    // the first installed of a few Linux system information programs found on PATH.
    static bool read(std::uint32_t root, const QString& keyPath, const QString& valueName,
                     QString& value);
};

}  // namespace platform
