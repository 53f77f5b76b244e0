#pragma once

#include <QString>

class QWidget;

namespace platform {

// What a browse dialog lists besides folders: every file, or the files the user may start
// (programs the user may execute and .desktop launchers).
enum class BrowseFilter { AllFiles, ExecutableFiles };

// Asks in a modal dialog titled `title` for one existing file, starting in the user's home folder;
// a link is chosen as the link itself. Returns the chosen path, or an empty text when the user
// cancels.
QString browseForFile(QWidget* parent, const QString& title, BrowseFilter filter);

// Asks in a modal dialog titled `title` for a file to write, starting in the user's home folder
// with `suggestedName` filled in; an existing file is replaced only when the user confirms it.
// Returns the chosen path, or an empty text when the user cancels.
QString browseForNewFile(QWidget* parent, const QString& title, const QString& suggestedName);

}  // namespace platform
