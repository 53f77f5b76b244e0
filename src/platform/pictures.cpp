#include "platform/pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

QPixmap ownPicture(const QString& resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace platform
