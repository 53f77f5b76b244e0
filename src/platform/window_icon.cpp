#include "platform/window_icon.h"

#include "platform/pictures.h"
#include "platform/shell_icons.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <deque>

namespace platform {

namespace {

constexpr int kIconSize = 32;
// A category switch asks for the same few icons again and again; a new icon each time would grow
// the program's memory (the window system keeps copies), so the last ones are kept: one for each
// category the lists can show.
constexpr std::size_t kKeptWindowIcons = 10;

struct KeptIcon {
    QString path;
    QDateTime modified;  // a changed file makes a new icon
    qint64 size;
    QIcon icon;
};

std::deque<KeptIcon>& keptWindowIcons()
{
    static std::deque<KeptIcon> icons;
    return icons;
}

QIcon makeWindowIcon(const QString& path)
{
    const QImage picture = pictureFromFile(path, 256);
    if (!picture.isNull()) return QIcon(QPixmap::fromImage(picture));
    const QPixmap shellIcon = ShellIcons::large(path);
    return shellIcon.isNull() ? QIcon() : QIcon(shellIcon);
}

// Drawn at the screen's pixel ratio, so that a large picture stays sharp on a scaled screen.
QPixmap fittedIntoSquare(const QImage& picture, int side)
{
    const qreal ratio = screenPixelRatio();
    const int device = qRound(side * ratio);
    const QImage scaled =
        picture.size() == QSize(device, device)
            ? picture
            : picture.scaled(device, device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap square(device, device);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((device - scaled.width()) / 2, (device - scaled.height()) / 2, scaled);
    painter.end();
    square.setDevicePixelRatio(ratio);
    return square;
}

}  // namespace

QIcon windowIconFromFile(const QString& path)
{
    const QFileInfo file(path);
    const QDateTime modified = file.lastModified();
    std::deque<KeptIcon>& kept = keptWindowIcons();
    const auto known = std::find_if(kept.begin(), kept.end(),
                                    [&](const KeptIcon& icon) { return icon.path == path; });
    if (known != kept.end()) {
        KeptIcon icon = *known;
        kept.erase(known);
        if (icon.modified == modified && icon.size == file.size()) {
            kept.push_front(icon);
            return icon.icon;
        }
    }
    kept.push_front({path, modified, file.size(), makeWindowIcon(path)});
    if (kept.size() > kKeptWindowIcons) kept.pop_back();
    return kept.front().icon;
}

QPixmap categoryIconFromFile(const QString& path)
{
    const QImage picture = pictureFromFile(path, int(4 * kIconSize * screenPixelRatio()));
    if (!picture.isNull()) return fittedIntoSquare(picture, kIconSize);
    return ShellIcons::large(path);
}

QPixmap defaultCategoryIcon()
{
    for (const char* name : {"folder", "inode-directory"}) {
        const QIcon themed = QIcon::fromTheme(QLatin1String(name));
        if (!themed.isNull()) {
            return themed.pixmap(QSize(kIconSize, kIconSize), screenPixelRatio());
        }
    }
    return {};
}

QString themeIconFile(const QStringList& names, const QString& stem)
{
    constexpr int kFileIconSize = 64;
    for (const QString& name : names) {
        const QIcon themed = QIcon::fromTheme(name);
        if (themed.isNull()) continue;
        const QString home = qEnvironmentVariable("XDG_DATA_HOME");
        const QString folder =
            (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home)
            + QStringLiteral("/vantor3/icons");
        const QString file = folder + QLatin1Char('/') + stem + QStringLiteral(".png");
        // A theme may have the icon only smaller; the file is always the full size.
        const QImage picture = themed.pixmap(QSize(kFileIconSize, kFileIconSize), 1.0)
                                   .toImage()
                                   .scaled(kFileIconSize, kFileIconSize, Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
        QImage square(kFileIconSize, kFileIconSize, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.drawImage((kFileIconSize - picture.width()) / 2,
                          (kFileIconSize - picture.height()) / 2, picture);
        painter.end();
        if (!QDir().mkpath(folder) || picture.isNull() || !square.save(file, "PNG")) return {};
        return file;
    }
    return {};
}

}  // namespace platform
