#pragma once

#include <QString>

// Starts a place's command line as a click on the place does: the click sound, the start, the
// count in the start history, and, when it does not start, the message that names the title and
// where the program should be. My Programs and Find start through it. An empty line starts
// nothing and says nothing. Returns whether it started.
bool StartProgramAsPlace(const QString& title, const QString& commandLine);

// Starts the action `actionId` of the launcher of a place, as a click on the place starts the
// launcher: the sound, the message naming the place's title when it does not start, and a start of
// the launcher counted in the start history.
bool StartLauncherAction(const QString& title, const QString& launcher, const QString& actionId);
