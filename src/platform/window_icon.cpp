#include "platform/window_icon.h"

#include "platform/shell_icons.h"

#include <QImageReader>
#include <QPixmap>

namespace platform {

QIcon windowIconFromFile(const QString& path)
{
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (!picture.isNull()) return QIcon(QPixmap::fromImage(picture));
    const QPixmap shellIcon = ShellIcons::large(path);
    return shellIcon.isNull() ? QIcon() : QIcon(shellIcon);
}

}  // namespace platform
