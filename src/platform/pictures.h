#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace platform {

// How many device pixels a logical pixel has on the sharpest screen (1, 1.5, 2, ...): pictures
// drawn for the windows carry that many, so that they stay sharp when Qt scales the layout.
qreal screenPixelRatio();

// One of the program's own pictures (a Qt resource in a format Qt reads itself, told by its
// suffix), read without first waking every image plugin, which would cost the start-up a few
// milliseconds. On a scaled screen it is drawn afresh from its vector source at the screen's
// pixel ratio, at the same logical size. Returns a null pixmap when the resource is missing or
// broken.
QPixmap ownPicture(const QString& resource);

// The picture in a file the user named (an icon, a photo), decoded at most `limit` pixels each way
// (a larger one is decoded small, a scalable one drawn at the limit). Null when the file is not a
// regular file, holds no picture Qt can read, or is larger than 64 MB; never blocks on a pipe or a
// device.
QImage pictureFromFile(const QString& path, int limit);

}  // namespace platform
