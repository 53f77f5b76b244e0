#include "platform/place_picture.h"

#include "platform/pictures.h"
#include "platform/program_starter.h"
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
    // Asked first: the icon cache still holds the picture of a program that has gone since.
    if (ProgramStarter::check(commandLine).broken()) return missingBadge(size);
    return size == 16 ? ShellIcons::small(commandLine) : ShellIcons::large(commandLine);
}

}  // namespace platform
