#pragma once

// Unloads the program's windows in a fixed order and ends the process at once with exit code 0.
// A window that refuses its unload does not stop the end. Does not return (but under tests).
void ShutDown();

// The order in which ShutDown unloads the windows.
inline constexpr const char* kShutDownOrder[] = {
    "About",     "Catagory", "Form1", "MenuForm",    "Mini",     "Form2",
    "Password1", "AOPT",     "Form3", "SetPassword", "Settings", "Transport",
};
