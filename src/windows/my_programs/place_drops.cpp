/*
 * An event filter on Form3's places panel turns drags of local files into places. On Drag Enter
 * and Drag Move it accepts with a link or copy action and draws the hover on the place under the
 * pointer. On Drop, offer checks the drop again, placesFor assigns the files to places, a single
 * file over a used place is confirmed first, and fill writes the store in one transaction before
 * it updates the cells. Each event runs through platform::guarded under a handler name.
 */
#include "windows/my_programs/place_drops.h"

#include "platform/drawing.h"
#include "platform/guard.h"
#include "platform/message_box.h"
#include "platform/place_picture.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/my_programs/form3.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <optional>

using platform::MsgIcon;

namespace {

constexpr int kColumns = 5;
constexpr int kRows = kPlaceCount / kColumns;

// The action a drop is taken with: a link, or a copy; never a move, which would have the source
// delete the user's file.
std::optional<Qt::DropAction> harmlessAction(Qt::DropActions offered)
{
    // A link is preferred, then a copy; a drag that offers only a move is refused.
    if (offered & Qt::LinkAction) return Qt::LinkAction;
    if (offered & Qt::CopyAction) return Qt::CopyAction;
    return std::nullopt;
}

}  // namespace

PlaceDrops::PlaceDrops(Form3& form) : QObject(&form), form_(form), panel_(form.Picture2)
{
    form.Picture2->setAcceptDrops(true);
    form.Picture2->installEventFilter(this);
}

int PlaceDrops::placeAt(QPoint panelPoint)
{
    // The places are 96 by 88 pixel cells after a 4 pixel margin. The point (200, 100) gives
    // column 196/96 = 2 and row 96/88 = 1, so place 1*5+2 = 7. Points in the margin or past the
    // last cell clamp to the nearest edge cell.
    const int column = std::clamp((panelPoint.x() - 4) / 96, 0, kColumns - 1);
    const int row = std::clamp((panelPoint.y() - 4) / 88, 0, kRows - 1);
    return row * kColumns + column;
}

QStringList PlaceDrops::localFiles(const QMimeData& data)
{
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // One URL that is not local, or not an existing file, empties the whole list, and an empty
        // list is refused by offer.
        if (!url.isLocalFile()) return {};
        const QString file = url.toLocalFile();
        if (!QFileInfo::exists(file)) return {};
        files << file;
    }
    return files;
}

bool PlaceDrops::occupied(int index) const
{
    return !form_.Title[index]->text().isEmpty();
}

// Accepts what can be dropped, with a harmless action, and shows where it would land.
bool PlaceDrops::offer(QDropEvent& event)
{
    const std::optional<Qt::DropAction> action = harmlessAction(event.possibleActions());
    // Drop calls offer as well, so a drop is checked again at the moment it lands.
    if (!action || localFiles(*event.mimeData()).isEmpty()) {
        event.ignore();
        return false;
    }
    event.setDropAction(*action);
    event.accept();
    // The event comes from the panel, so its position is already in panel coordinates, as placeAt
    // needs.
    form_.DrawPlaceHover(placeAt(event.position().toPoint()));
    return true;
}

bool PlaceDrops::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != panel_) return false;  // the window may be going: look at nothing of it
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            platform::guarded(&form_, "Picture2_DragOver",
                              [&] { offer(*static_cast<QDropEvent*>(event)); });
            // Drag events are taken here even when offer ignored them, so the panel handles none
            // of them itself.
            return true;
        case QEvent::DragLeave:
            platform::guarded(&form_, "Picture2_DragLeave",
                              [&] { form_.DrawPlaceHover(platform::kNoHover); });
            return true;
        case QEvent::Drop: {
            auto* dropped = static_cast<QDropEvent*>(event);
            platform::guarded(&form_, "Picture2_DragDrop", [&] {
                if (!offer(*dropped)) return;
                drop(localFiles(*dropped->mimeData()), placeAt(dropped->position().toPoint()));
            });
            return true;
        }
        default: return false;
    }
}

// One file takes the place under the pointer; several take the free places from there on.
QList<std::pair<int, ProgramSlot>> PlaceDrops::placesFor(const QStringList& files, int at) const
{
    // A single file goes to the pointed place even if it is used; drop asks about that.
    if (files.size() == 1) return {{at, importedPlace(files.first())}};
    QList<std::pair<int, ProgramSlot>> places;
    int index = at;
    for (const QString& file : files) {
        while (index < kPlaceCount && occupied(index)) ++index;
        if (index == kPlaceCount) break;
        places.append({index++, importedPlace(file)});
    }
    return places;
}

void PlaceDrops::drop(const QStringList& files, int at)
{
    const QList<std::pair<int, ProgramSlot>> places = placesFor(files, at);
    // Only the single-file case can land on a used place, so it is the only one that asks.
    if (files.size() == 1 && occupied(at)) {
        const QString question = QStringLiteral("Replace %1 with %2?")
                                     .arg(form_.Title[at]->text(), places.first().second.title);
        if (platform::MessageBox(question, MsgIcon::Question, QStringLiteral("Vantor III"))
            != platform::MsgAnswer::Yes) {
            return;
        }
    }
    fill(places);
    // Files left over are reported after the rest have been written.
    if (places.size() < files.size()) {
        platform::MessageBox(QStringLiteral("Only %1 of the %2 dropped files found a free place in "
                                            "this category.")
                                 .arg(places.size())
                                 .arg(files.size()),
                             MsgIcon::Information, QStringLiteral("Vantor III"));
    }
}

// The store first, all places in one commit; the cells only when it holds them.
void PlaceDrops::fill(const QList<std::pair<int, ProgramSlot>>& places)
{
    platform::StatementErrors errors;
    errors([&] {
        // All places are written in one transaction, committed after the last write.
        platform::SettingsStore::Transaction transaction(platform::SettingsStore::current());
        for (const auto& [index, slot] : places) writePlace(form_.ProgramName, index + 1, slot);
        transaction.commit();
    });
    // After a failed write the cells are left untouched, so they still match the store.
    if (errors.pending()) {
        const QString reason = errors.lastReadableError();
        platform::MessageBox(QStringLiteral("The dropped files could not be saved%1; the places "
                                            "are as they were.")
                                 .arg(reason.isEmpty() ? QString() : " (" + reason + ")"),
                             MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
        return;
    }
    for (const auto& [index, slot] : places) {
        form_.SetPlace(index, slot, platform::placePicture(slot.path, 32));
        // The place's button is shown once its cell holds the new slot.
        form_.Button[index]->show();
    }
}
