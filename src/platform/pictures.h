#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

// One of the program's own pictures (a Qt resource in a format Qt reads itself, told by its
// suffix), read without first waking every image plugin, which would cost the start-up a few
// milliseconds. Returns a null pixmap when the resource is missing or broken.
QPixmap ownPicture(const QString& resource);

// The picture in a file the user named (an icon, a photo), decoded at most `limit` pixels each way
// (a larger one is decoded small, a scalable one drawn at the limit). Null when the file is not a
// regular file, holds no picture Qt can read, or is larger than 64 MB; never blocks on a pipe or a
// device.
QImage pictureFromFile(const QString& path, int limit);

}  // namespace platform
