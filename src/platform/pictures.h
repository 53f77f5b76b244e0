#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

// One of the program's own pictures (a Qt resource in a format Qt reads itself, told by its
// suffix), read without first waking every image plugin, which would cost the start-up a few
// milliseconds. Returns a null pixmap when the resource is missing or broken.
QPixmap ownPicture(const QString& resource);

}  // namespace platform
