/*
 * Opens Qt's own file dialogs modally through runModal, starting in the home folder. Each call
 * returns the chosen path, or an empty string when the user cancels or picks nothing.
 * browseForFile takes an existing file, optionally narrowed by a proxy model to folders,
 * executables and .desktop files. browseForNewFile asks for a name to save under, prefilled with
 * the suggestion.
 */
#include "platform/browse_dialog.h"

#include "platform/form.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace platform {

namespace {

// Files the user may start: programs and launchers, and the folders that lead to them.
class ExecutableFilesFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Folders stay visible so the user can walk into them. Without a QFileSystemModel source,
    // every row passes. For example, notes.txt without an execute bit is hidden, while app.DESKTOP
    // is shown.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return true;
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable()
               || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    }
};

QString filterName(BrowseFilter filter)
{
    // Both patterns match everything, so any narrowing comes from the proxy model alone.
    return filter == BrowseFilter::ExecutableFiles ? QStringLiteral("Executable Files (*)")
                                                   : QStringLiteral("All Files (*)");
}

}  // namespace

QString browseForFile(QWidget* parent, const QString& title, BrowseFilter filter)
{
    QFileDialog dialog(parent, title, QDir::homePath(), filterName(filter));
    // Qt applies a proxy model only to its own dialog, not to a native one.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A link is chosen as the link itself.
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    if (filter == BrowseFilter::ExecutableFiles)
        dialog.setProxyModel(new ExecutableFilesFilter(&dialog));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

QString browseForNewFile(QWidget* parent, const QString& title, const QString& suggestedName)
{
    QFileDialog dialog(parent, title, QDir::homePath(), filterName(BrowseFilter::AllFiles));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // AnyFile accepts a name that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggestedName);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace platform
