#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace platform {

// What a category's icon file stands for. A file that holds a picture (an icon the user drew or
// downloaded) stands for that picture; any other file for its shell icon. Empty for an empty
// path or a file that gives neither; a named pipe, a device or a socket gives nothing at once.
// Never fails.

// The window icon: the picture at its own size, else the shell icon. The same file gives the same
// icon again while it is unchanged; the icons of the last ten files are kept.
QIcon windowIconFromFile(const QString& path);
// The 32 x 32 icon the category lists draw: the picture fitted into the square, else the shell
// icon.
QPixmap categoryIconFromFile(const QString& path);
// The 32 x 32 icon of a category that has no icon file: the icon theme's folder. Null only when
// the theme has none.
QPixmap defaultCategoryIcon();

// The first of the theme icons `names` that the icon theme has, kept as a 64 x 64 PNG file
// "<stem>.png" in the program's data folder ($XDG_DATA_HOME/vantor3/icons, by default
// ~/.local/share/vantor3/icons), so that it can stand where a category's icon file is stored.
// Returns the file's path; empty when the theme has none of them or the file cannot be written.
QString themeIconFile(const QStringList& names, const QString& stem);

}  // namespace platform
