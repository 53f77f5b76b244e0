#pragma once

#include <QString>

class QWidget;

namespace platform {

enum class MsgIcon { None, Exclamation, Information, Question };
enum class MsgAnswer { Ok, Yes, No };

// A real modal message box with the exact text, icon and title. Question boxes have Yes and No;
// the others an OK button. Timers keep running while it is open. Returns the button pressed
// (closing a question box counts as No).
MsgAnswer MessageBox(const QString& text, MsgIcon icon, const QString& title);

enum class RetryAnswer { Retry, Quit };

// A real modal message box with the exclamation icon and the buttons Retry and Quit; closing it
// counts as Quit.
RetryAnswer RetryOrQuit(const QString& text, const QString& title);

}  // namespace platform
