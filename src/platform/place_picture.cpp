#include "platform/place_picture.h"

#include "platform/command_line.h"
#include "platform/pictures.h"
#include "platform/shell_icons.h"

namespace platform {

QPixmap missingBadge(int size)
{
    static const QPixmap badge = ownPicture(QStringLiteral(":/pictures/missing-badge.png"));
    if (badge.width() == size) return badge;
    return badge.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap placePicture(const QString& commandLine, int size)
{
    if (commandLine.isEmpty()) return {};
    QPixmap icon = size == 16 ? ShellIcons::small(commandLine) : ShellIcons::large(commandLine);
    if (!icon.isNull() || commandTargetExists(commandLine)) return icon;
    return missingBadge(size);
}

}  // namespace platform
