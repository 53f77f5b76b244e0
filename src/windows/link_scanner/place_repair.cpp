#include "windows/link_scanner/place_repair.h"

#include "platform/guard.h"
#include "platform/message_box.h"
#include "platform/place_picture.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "windows/link_scanner/links.h"
#include "windows/my_programs/form3.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

using platform::Forms;
using platform::MsgIcon;

namespace {

QLabel* makeLabel(QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

PlaceRepair::PlaceRepair(Links& links)
    : QObject(&links),
      Progress(makeLabel(&links, QRect(8, 184, 233, 17))),
      Found(makeLabel(&links, QRect(8, 202, 233, 30))),
      Repoint(new QPushButton(QStringLiteral("Repoint"), &links)),
      links_(links)
{
    links.setClientSize(247, 266);
    Repoint->setGeometry(160, 236, 81, 25);
    Repoint->setEnabled(false);
    connect(Repoint, &QPushButton::clicked, &links,
            links.guard("Repoint_Click", [this] { Repoint_Click(); }));
    links.List1->onClick = [this] { showSelected(); };
}

void PlaceRepair::clear()
{
    search_.reset();
    broken_.clear();
    Progress->clear();
    showSelected();
}

void PlaceRepair::add(const QString& categoryKey, int index, const QString& commandLine)
{
    broken_.append({categoryKey, index, commandLine, {}, false});
}

void PlaceRepair::search()
{
    if (broken_.isEmpty()) return;
    QStringList lines;
    for (const Broken& place : broken_) lines << place.commandLine;
    search_ = std::make_unique<platform::MovedProgramSearch>(lines);
    connect(search_.get(), &platform::MovedProgramSearch::found, this,
            [this](int entry, const platform::MovedProgram& moved, int done, int total) {
                platform::guarded(&links_, "Search_Found",
                                  [&] { record(entry, moved, done, total); });
            });
    Progress->setText(QStringLiteral("Looking for moved programs..."));
    search_->start();
}

void PlaceRepair::record(int entry, const platform::MovedProgram& moved, int done, int total)
{
    if (entry >= broken_.size()) return;
    broken_[entry].moved = moved;
    broken_[entry].searched = true;
    if (done < total) {
        Progress->setText(
            QStringLiteral("Looking for moved programs: %1 of %2").arg(done).arg(total));
    } else {
        const auto repairable =
            std::count_if(broken_.cbegin(), broken_.cend(),
                          [](const Broken& b) { return b.moved.candidates.size() == 1; });
        Progress->setText(
            QStringLiteral("Found the new place of %1 of %2.").arg(repairable).arg(total));
    }
    showSelected();
}

// Where the selected place's program is now, and Repoint when that is one place.
void PlaceRepair::showSelected()
{
    const int entry = links_.List1->listIndex();
    const bool known = entry >= 0 && entry < broken_.size();
    const Broken* place = known ? &broken_[entry] : nullptr;
    Repoint->setEnabled(place && place->searched && place->moved.candidates.size() == 1);
    if (!place) {
        Found->clear();
    } else if (!place->searched) {
        Found->setText(search_ ? QStringLiteral("Still looking...") : QString());
    } else if (place->moved.candidates.isEmpty()) {
        Found->setText(
            QStringLiteral("Not found nearby, on the path or among the installed "
                           "programs."));
    } else if (place->moved.candidates.size() == 1) {
        Found->setText(QStringLiteral("Now at ") + place->moved.candidates.first());
    } else {
        Found->setText(QStringLiteral("Found in %1 places; choose one in Program Properties.")
                           .arg(place->moved.candidates.size()));
    }
}

void PlaceRepair::Repoint_Click()
{
    const int entry = links_.List1->listIndex();
    if (entry < 0 || entry >= broken_.size() || broken_[entry].moved.candidates.size() != 1) return;
    repoint(entry);
}

// As Program Properties saves a place: the store first, then My Programs when it shows the
// category. A place that changed since the scan is left alone.
void PlaceRepair::repoint(int entry)
{
    const Broken& place = broken_[entry];
    const QString line = place.moved.commandLineFor(place.moved.candidates.first());
    try {
        platform::SettingsStore::Transaction transaction(platform::SettingsStore::current());
        ProgramSlot slot = readPlace(place.categoryKey, place.index + 1);
        if (slot.path != place.commandLine) {
            platform::MessageBox(QStringLiteral("This place has changed since the scan. Press "
                                                "Start to scan again."),
                                 MsgIcon::Information, QStringLiteral("Vantor III"));
            return;
        }
        slot.path = line;
        writePlace(place.categoryKey, place.index + 1, slot);
        transaction.commit();
    } catch (const platform::StoreError& error) {
        qCWarning(lcVantor, "Repoint: %s", error.what());
        platform::MessageBox(QStringLiteral("Error saving!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III"));
        return;
    }
    if (Form3* programs = Forms::find<Form3>();
        programs && programs->ProgramName == place.categoryKey) {
        programs->Path[place.index] = line;
        programs->DrawPlaceIcons();
    }
    forget(entry);
}

void PlaceRepair::forget(int entry)
{
    broken_.removeAt(entry);
    delete links_.List1->takeItem(entry);
    showSelected();
}
