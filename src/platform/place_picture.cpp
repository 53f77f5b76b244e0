/*
 * Picks a place's picture: the missing badge for a broken command line, else a shell icon.
 */
#include "platform/place_picture.h"

#include "platform/pictures.h"
#include "platform/program_starter.h"
#include "platform/shell_icons.h"

#include <QHash>

namespace platform {

QPixmap missingBadge(int size)
{
    static const QPixmap badge = ownPicture(QStringLiteral(":/pictures/missing-badge.png"));
    static QHash<int, QPixmap> scaledBadges;
    const qreal ratio = badge.devicePixelRatio();
    // A badge already at this logical size is returned as is; others are scaled once in device
    // pixels and cached per size.
    if (badge.deviceIndependentSize() == QSizeF(size, size)) return badge;
    QPixmap& scaled = scaledBadges[size];
    if (scaled.isNull()) {
        scaled =
            badge.scaled(QSize(size, size) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
    }
    return scaled;
}

bool showsMissingBadge(const QPixmap& shown, int size)
{
    // Matching works because each size always yields the same pixmap.
    return !shown.isNull() && shown.cacheKey() == missingBadge(size).cacheKey();
}

QPixmap placePicture(const QString& commandLine, int size)
{
    if (commandLine.isEmpty()) return {};
    // Asked first: the icon cache still holds the picture of a program that has gone since.
    if (ProgramStarter::check(commandLine).broken()) return missingBadge(size);
    // Any size other than 16 gets the large icon.
    return size == 16 ? ShellIcons::small(commandLine) : ShellIcons::large(commandLine);
}

}  // namespace platform
