#include "platform/pictures.h"

#include "platform/regular_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

namespace {

// No picture worth showing as an icon is larger; reading stops here.
constexpr qint64 kPictureFileCap = 64 * 1024 * 1024;

bool isScalable(const QByteArray& format)
{
    return format.startsWith("svg");
}

}  // namespace

QPixmap ownPicture(const QString& resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QImage pictureFromFile(const QString& path, int limit)
{
    const std::unique_ptr<QIODevice> file = openRegularFile(path, kPictureFileCap);
    if (!file) return {};
    // The suffix is tried first, then what the content says.
    QImageReader reader(file.get(), QFileInfo(path).suffix().toLower().toLatin1());
    const QSize size = reader.size();
    const bool tooLarge = size.width() > limit || size.height() > limit;
    if (size.isValid() && (tooLarge || isScalable(reader.format()))) {
        reader.setScaledSize(size.scaled(limit, limit, Qt::KeepAspectRatio));
    }
    return reader.read();
}

}  // namespace platform
