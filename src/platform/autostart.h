#pragma once

#include <QString>

namespace platform {

// The XDG autostart entry that starts the program when the user logs in:
// $XDG_CONFIG_HOME/autostart/vantor3.desktop.
class Autostart {
public:
    // The entry's path.
    static QString entryPath();
    // Whether the entry is there and not switched off (Hidden=true, as some desktops write it).
    static bool isOn();
    // Writes the entry so that it starts `program` (an absolute path); the folder is made when
    // missing. Returns an empty text, or why the entry could not be written.
    static QString turnOn(const QString& program);
    // Removes the entry; an entry that is not there is no failure. Returns an empty text, or why
    // it could not be removed.
    static QString turnOff();
};

}  // namespace platform
