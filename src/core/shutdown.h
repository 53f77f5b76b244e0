#pragma once

// Unloads the program's windows in a fixed order and ends the process at once with exit code 0.
// A window that refuses its unload does not stop the end. Does not return (but under tests).
void ShutDown();

// From now on the end of the desktop session ends the program the orderly way, through ShutDown.
// The session manager's end reaches the program as a Quit event to the application; a checkpoint
// of the session (its saving, the session going on) changes nothing, as every change is in the
// store already. Calling it again does nothing more.
void EndWithTheSession();

// The order in which ShutDown unloads the windows.
inline constexpr const char* kShutDownOrder[] = {
    "About",     "Catagory", "Form1", "MenuForm",    "Mini",     "Form2",
    "Password1", "AOPT",     "Form3", "SetPassword", "Settings", "Transport",
};
