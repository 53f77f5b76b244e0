#include "platform/shell_icons.h"

#include "platform/command_line.h"
#include "platform/pictures.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>
#include <optional>

namespace platform {

namespace {

constexpr int LargeSize = 32;
constexpr int SmallSize = 16;

struct LauncherIcon {
    int rank;
    QString icon;
};
using LauncherIcons = QHash<QString, LauncherIcon>;  // by the basename of the program started

struct IconCache {
    QHash<QString, QPixmap> large;
    QHash<QString, QPixmap> small;
    std::optional<LauncherIcons> launcherIcons;  // read on first need
};

IconCache& cache()
{
    static IconCache instance;
    return instance;
}

// The icon's own picture when it holds the size; otherwise its next larger picture (a smaller one
// when there is none) fitted into the square, so that every caller gets exactly that size. Drawn
// at the screen's pixel ratio, so that the icon stays sharp on a scaled screen.
QPixmap render(const QIcon& icon, int size)
{
    if (icon.isNull()) return {};
    const qreal ratio = screenPixelRatio();
    const QSize square(size, size);
    const QSize device = square * ratio;
    QPixmap drawn = icon.pixmap(square, ratio);
    if (drawn.isNull() || drawn.size() == device) return drawn;
    if (drawn.width() < device.width() && drawn.height() < device.height()) {
        const QPixmap larger = icon.pixmap(square * 2, ratio);
        if (larger.width() > drawn.width()) drawn = larger;
    }
    QPixmap canvas(device);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = drawn.size().scaled(device, Qt::KeepAspectRatio);
    const QPoint corner((device.width() - fitted.width()) / 2,
                        (device.height() - fitted.height()) / 2);
    painter.drawPixmap(QRect(corner, fitted), drawn);
    painter.end();
    canvas.setDevicePixelRatio(ratio);
    return canvas;
}

// A picture file given by a launcher, drawn into the square.
QPixmap pictureFile(const QString& file, int size)
{
    const QImage picture = pictureFromFile(file, int(2 * size * screenPixelRatio()));
    return picture.isNull() ? QPixmap() : render(QIcon(QPixmap::fromImage(picture)), size);
}

// Icons of old programs that ship no theme icon, as /usr/share/pixmaps/<name>.<type>.
QPixmap legacyPixmap(const QString& name, int size)
{
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        for (const char* suffix : {".png", ".svg", ".xpm"}) {
            const QString file = dir + QStringLiteral("/pixmaps/") + name + QLatin1String(suffix);
            if (QFileInfo::exists(file)) return pictureFile(file, size);
        }
    }
    return {};
}

// An Icon= value: an absolute picture file, or a theme name (some launchers add a file suffix).
QPixmap iconNamed(const QString& name, int size)
{
    if (name.isEmpty()) return {};
    if (QDir::isAbsolutePath(name)) return pictureFile(name, size);
    QString themeName = name;
    for (const char* suffix : {".png", ".svg", ".xpm"}) {
        if (themeName.endsWith(QLatin1String(suffix))) themeName.chop(4);
    }
    const QPixmap themed = render(QIcon::fromTheme(themeName), size);
    return themed.isNull() ? legacyPixmap(themeName, size) : themed;
}

// The program that an Exec line runs, past an "env NAME=value" prefix, and whether fixed
// arguments follow it.
std::pair<QString, bool> execProgram(const QStringList& words)
{
    qsizetype at = 0;
    if (QFileInfo(words.value(0)).fileName() == QLatin1String("env")) {
        while (++at < words.size() && words[at].contains(QLatin1Char('='))) {
        }
    }
    return {QFileInfo(words.value(at)).fileName(), at + 1 < words.size()};
}

// Keeps the better of two launchers that start the same program: one whose file is named after
// the program beats the others; among equals the first folder wins, as the user's own entries
// come before the system's.
void offer(LauncherIcons& icons, const QString& program, const QString& launcherId,
           const QString& icon)
{
    if (program.isEmpty()) return;
    const int rank = program == launcherId ? 0 : 1;
    const auto known = icons.constFind(program);
    if (known == icons.cend() || rank < known->rank) icons.insert(program, {rank, icon});
}

void indexLauncher(const QString& file, LauncherIcons& icons)
{
    const std::optional<DesktopEntry> entry = DesktopEntry::read(file);
    if (!entry || entry->hidden || entry->icon.isEmpty()) return;
    if (entry->type != QLatin1String("Application")) return;
    const QString launcherId = QFileInfo(file).completeBaseName();
    offer(icons, QFileInfo(entry->tryExec).fileName(), launcherId, entry->icon);
    const std::optional<QStringList> words = entry->execWords(file);
    if (!words) return;
    // A launcher that runs a program with fixed arguments ("sh -c ...", "python3 tool.py") tells
    // nothing about that program's own icon, unless the launcher is named after it.
    const auto [program, fixedArguments] = execProgram(*words);
    if (!fixedArguments || program == launcherId) offer(icons, program, launcherId, entry->icon);
}

const LauncherIcons& launcherIcons()
{
    std::optional<LauncherIcons>& index = cache().launcherIcons;
    if (index) return *index;
    index.emplace();
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QDirIterator launchers(dir, {QStringLiteral("*.desktop")}, QDir::Files,
                               QDirIterator::Subdirectories);
        while (launchers.hasNext()) indexLauncher(launchers.next(), *index);
    }
    return *index;
}

QPixmap programIcon(const QString& program, int size)
{
    const QFileInfo info(program);
    QStringList names{info.fileName()};
    // A link such as x-terminal-emulator is known by the program it stands for.
    if (info.isSymLink()) names << QFileInfo(info.canonicalFilePath()).fileName();
    for (const QString& name : names) {
        const QPixmap installed = iconNamed(launcherIcons().value(name).icon, size);
        if (!installed.isNull()) return installed;
    }
    // Only the program's own name: the theme's habit of trying shorter names ("folder-sync" to
    // "folder") would give a program some other thing's icon.
    const QIcon themed = QIcon::fromTheme(info.fileName());
    return themed.name() == info.fileName() ? render(themed, size) : QPixmap();
}

QString stockIconName(const CommandLine& command)
{
    if (command.kind == CommandKind::Program || command.kind == CommandKind::DesktopLauncher) {
        return QStringLiteral("application-x-executable");
    }
    return QFileInfo(command.file).isDir() ? QStringLiteral("folder")
                                           : QStringLiteral("text-x-generic");
}

// Reading a file's content to learn its type costs a tenth of a millisecond; a program needs no
// more than its name says (tool.py, tool.AppImage), and without a suffix it is an executable.
QMimeType mimeTypeOf(const CommandLine& command)
{
    const QMimeDatabase types;
    if (command.kind != CommandKind::Program) {
        if (QFileInfo(command.file).isDir()) return types.mimeTypeForFile(command.file);
        // The type's magic lies in the first few kilobytes.
        const std::unique_ptr<QIODevice> content = openRegularFile(command.file, 64 * 1024);
        if (!content) return {};
        return types.mimeTypeForFileNameAndData(command.file, content.get());
    }
    if (QFileInfo(command.file).suffix().isEmpty()) return {};
    return types.mimeTypeForFile(command.file, QMimeDatabase::MatchExtension);
}

QPixmap mimeIcon(const CommandLine& command, int size)
{
    QStringList names;
    const QMimeType type = mimeTypeOf(command);
    if (type.isValid() && !type.isDefault()) names << type.iconName() << type.genericIconName();
    names << stockIconName(command);
    for (const QString& name : names) {
        const QPixmap themed = render(QIcon::fromTheme(name), size);
        if (!themed.isNull()) return themed;
    }
    return {};
}

// The Icon= name of the program's installed launcher or theme icon, when it draws.
QString programIconName(const QString& program)
{
    const QFileInfo info(program);
    QStringList names{info.fileName()};
    if (info.isSymLink()) names << QFileInfo(info.canonicalFilePath()).fileName();
    for (const QString& name : names) {
        const QString icon = launcherIcons().value(name).icon;
        if (!iconNamed(icon, SmallSize).isNull()) return icon;
    }
    return QIcon::fromTheme(info.fileName()).name() == info.fileName() ? info.fileName()
                                                                       : QString();
}

QString mimeIconName(const CommandLine& command)
{
    QStringList names;
    const QMimeType type = mimeTypeOf(command);
    if (type.isValid() && !type.isDefault()) names << type.iconName() << type.genericIconName();
    names << stockIconName(command);
    for (const QString& name : names) {
        if (QIcon::hasThemeIcon(name)) return name;
    }
    return {};
}

QPixmap lookUp(const QString& path, int size)
{
    // A program's arguments do not change its icon: "gimp --new-instance" looks like "gimp".
    const CommandLine command = CommandLine::parse(path);
    if (command.kind == CommandKind::Nothing) return {};
    QPixmap own;
    if (command.kind == CommandKind::DesktopLauncher) {
        const std::optional<DesktopEntry> entry = DesktopEntry::read(command.file);
        if (entry) own = iconNamed(entry->icon, size);
    } else if (command.kind == CommandKind::Program) {
        own = programIcon(command.file, size);
    }
    return own.isNull() ? mimeIcon(command, size) : own;
}

QPixmap cachedIcon(QHash<QString, QPixmap>& pixmaps, const QString& path, int size)
{
    if (const auto found = pixmaps.constFind(path); found != pixmaps.cend()) return *found;
    const QPixmap pixmap = lookUp(path, size);
    if (!pixmap.isNull()) pixmaps.insert(path, pixmap);
    return pixmap;
}

}  // namespace

QPixmap ShellIcons::large(const QString& path)
{
    return cachedIcon(cache().large, path, LargeSize);
}

QPixmap ShellIcons::small(const QString& path)
{
    return cachedIcon(cache().small, path, SmallSize);
}

QString ShellIcons::iconName(const QString& path)
{
    const CommandLine command = CommandLine::parse(path);
    if (command.kind == CommandKind::Nothing) return {};
    QString own;
    if (command.kind == CommandKind::DesktopLauncher) {
        const std::optional<DesktopEntry> entry = DesktopEntry::read(command.file);
        if (entry && !iconNamed(entry->icon, SmallSize).isNull()) own = entry->icon;
    } else if (command.kind == CommandKind::Program) {
        own = programIconName(command.file);
    }
    return own.isEmpty() ? mimeIconName(command) : own;
}

void ShellIcons::clearCache()
{
    cache() = {};
}

}  // namespace platform
