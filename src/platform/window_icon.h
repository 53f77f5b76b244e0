#pragma once

#include <QIcon>
#include <QString>

namespace platform {

// The window icon a category's icon file gives: the picture in the file when it is one, else the
// file's shell icon, else no icon (an empty path too). Never fails.
QIcon windowIconFromFile(const QString& path);

}  // namespace platform
