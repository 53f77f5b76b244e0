#pragma once

#include <QString>
#include <optional>

// What a start of the program asks for: the usual start window, My Categories, or the quick
// launch bar. A later start hands its request to the running copy as one word.
enum class StartRequest { Usual, MyCategories, QuickLaunch };

QString wordOf(StartRequest request);
// Nothing for a word that names no request.
std::optional<StartRequest> requestFromWord(const QString& word);

// Brings what the request asks for to the front of the running program:
// - Usual: the program's window in front (the one the user worked in last), or, when only the
//   quick launch bar or nothing is on screen, the start window: the main menu, or My Categories
//   when the option "StartMyPrograms" says so and no password guards it;
// - MyCategories: My Categories as the main menu's "My Categories" opens it (through the password
//   dialog when a password guards it);
// - QuickLaunch: the quick launch bar.
// While the program is still starting, the request waits until the start-up has finished.
void bringForward(StartRequest request);
