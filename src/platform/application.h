#pragma once

#include <QFont>

class QApplication;

namespace platform {

// Sets up what every window relies on: the name of the installed desktop entry, fonts that stand in
// for the classic ones, an icon theme when the desktop gives none, and no quitting when the last
// window closes (the program ends through its own shut-down).
void initApplication(QApplication& app);

// The window font at a point size; Tahoma and Arial both map to Liberation Sans (package
// fonts-liberation2), which the label sizes need.
QFont windowFont(const char* family, double pointSize, bool bold = false);

}  // namespace platform
