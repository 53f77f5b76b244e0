#include "platform/window_icon.h"

#include "platform/shell_icons.h"

#include <QImageReader>
#include <QPainter>

namespace platform {

namespace {

constexpr int kIconSize = 32;

// The picture in the file, at most `limit` pixels each way (a large photo is decoded small);
// null when the file holds no picture Qt can read.
QImage pictureIn(const QString& path, int limit)
{
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (limit > 0 && size.isValid() && (size.width() > limit || size.height() > limit)) {
        reader.setScaledSize(size.scaled(limit, limit, Qt::KeepAspectRatio));
    }
    return reader.read();
}

QPixmap fittedIntoSquare(const QImage& picture, int side)
{
    const QImage scaled =
        picture.size() == QSize(side, side)
            ? picture
            : picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    return square;
}

}  // namespace

QIcon windowIconFromFile(const QString& path)
{
    const QImage picture = pictureIn(path, 256);
    if (!picture.isNull()) return QIcon(QPixmap::fromImage(picture));
    const QPixmap shellIcon = path.isEmpty() ? QPixmap() : ShellIcons::large(path);
    return shellIcon.isNull() ? QIcon() : QIcon(shellIcon);
}

QPixmap categoryIconFromFile(const QString& path)
{
    const QImage picture = pictureIn(path, 4 * kIconSize);
    if (!picture.isNull()) return fittedIntoSquare(picture, kIconSize);
    return path.isEmpty() ? QPixmap() : ShellIcons::large(path);
}

}  // namespace platform
