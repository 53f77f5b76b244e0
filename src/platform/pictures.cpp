#include "platform/pictures.h"

#include "platform/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>

namespace platform {

namespace {

// No picture worth showing as an icon is larger; reading stops here.
constexpr qint64 kPictureFileCap = 64 * 1024 * 1024;

bool isScalable(const QByteArray& format)
{
    return format.startsWith("svg");
}

// The drawing that a picture was made from: ":/pictures/x.png" comes from ":/vector/x.svg".
QString vectorSource(const QString& resource)
{
    return QStringLiteral(":/vector/") + QFileInfo(resource).completeBaseName()
           + QStringLiteral(".svg");
}

// Drawn through Qt's SVG image plugin, which loads only on a scaled screen: linking the SVG
// library would load it into every start.
QPixmap drawnAt(const QString& drawing, QSize logicalSize, qreal ratio)
{
    QImageReader reader(drawing, "svg");
    reader.setAutoDetectImageFormat(false);
    reader.setScaledSize(logicalSize * ratio);
    QImage image = reader.read();
    if (image.isNull()) return {};
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

}  // namespace

qreal screenPixelRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap ownPicture(const QString& resource)
{
    QImageReader reader(resource, QFileInfo(resource).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const qreal ratio = screenPixelRatio();
    if (ratio != 1.0 && QFile::exists(vectorSource(resource))) {
        const QPixmap drawn = drawnAt(vectorSource(resource), reader.size(), ratio);
        if (!drawn.isNull()) return drawn;
    }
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
