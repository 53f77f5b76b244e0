/*
 * Collects the broken places the scan lists, searches for the missing programs and lets the user
 * point a place at a program's new path. Links calls clear at each Start, add for each broken
 * place in List1's order, and search once the scan ends. search hands the unsearched lines to a
 * MovedProgramSearch, whose results come back through record by place id. broken_ runs parallel to
 * the scanner's List1, so a List1 selection picks the entry that showSelected, chosen and
 * Repoint_Click act on. A repoint writes the store in one transaction, updates My Programs when it
 * shows that category, then removes the entry from both lists.
 */
#include "windows/link_scanner/place_repair.h"

#include "platform/control_names.h"
#include "platform/guard.h"
#include "platform/message_box.h"
#include "platform/place_picture.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/link_scanner/links.h"
#include "windows/my_programs/form3.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

using platform::Forms;
using platform::MsgIcon;
using Problem = platform::StartOutcome::Problem;

namespace {

QLabel* makeLabel(QWidget* parent, const QRect& geometry)
{
    // Plain text keeps a path containing characters such as '<' from being read as markup; word
    // wrap lets Found use its two lines.
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A path cut in the middle to fit `width` pixels, so that both its start and its file name show.
QString elidedPath(const QWidget& shownIn, const QString& path, int width)
{
    return shownIn.fontMetrics().elidedText(path, Qt::ElideMiddle, width);
}

// Why a place that is not simply missing cannot be repointed.
QString whyItFails(const platform::StartOutcome& outcome)
{
    // The checks run in this order: a file no application opens first, then a launcher whose
    // program is gone (outcome.missing names it), and anything else, such as a folder given
    // arguments, falls to the last line.
    if (outcome.problem == Problem::NoApplication)
        return QStringLiteral("The file is there, but no application opens it.");
    if (!outcome.launcher.isEmpty())
        return QStringLiteral("Its launcher's program is missing: ") + outcome.missing;
    return QStringLiteral("It is there, but cannot start as it is written.");
}

// Only a missing program can have gone somewhere.
bool isWorthSearching(const platform::StartOutcome& outcome)
{
    // A Missing outcome reached through a launcher is not searched: the place itself exists, only
    // its launcher's program does not.
    return outcome.problem == Problem::Missing && outcome.launcher.isEmpty();
}

void say(const QString& text, MsgIcon icon)
{
    platform::MessageBox(text, icon, QStringLiteral("Vantor III"));
}

}  // namespace

PlaceRepair::PlaceRepair(Links& links)
    : QObject(&links),
      Progress(makeLabel(&links, QRect(8, 184, 233, 17))),
      Found(makeLabel(&links, QRect(8, 202, 233, 30))),
      Candidates(new platform::ComboBox(&links)),
      Repoint(new QPushButton(QStringLiteral("Repoint"), &links)),
      links_(links)
{
    // The scanner was 183 pixels high; 266 makes room for Progress, Found and the row holding
    // Candidates and Repoint, which ends at 261.
    links.setClientSize(247, 266);
    Candidates->setGeometry(8, 236, 146, 25);
    Candidates->hide();
    // Choosing in the drop-down and selecting in List1 both redraw Found and Repoint through
    // showSelected.
    Candidates->onClick = [this] { showSelected(); };
    Repoint->setGeometry(160, 236, 81, 25);
    Repoint->setEnabled(false);
    connect(Repoint, &QPushButton::clicked, &links,
            links.guard("Repoint_Click", [this] { Repoint_Click(); }));
    links.List1->onClick = [this] { showSelected(); };
    platform::nameControl(Progress, QStringLiteral("Progress"));
    platform::nameControl(Found, QStringLiteral("Found"));
    platform::nameControl(Candidates, QStringLiteral("Candidates"));
    platform::nameControl(Repoint, QStringLiteral("Repoint"));
    links.describeHandlers({
        {"Repoint_Click", "point the place at the program found"},
        {"Candidates_Click", "show what you chose"},
        {"Search_Found", "show the programs found"},
    });
}

void PlaceRepair::clear()
{
    // Destroying the search object also ends its connection to found, so results from the previous
    // run never reach record.
    search_.reset();
    broken_.clear();
    // nextId_ is not reset, so an id from an earlier scan can never match a new entry.
    searchDone_ = searchTotal_ = 0;
    Progress->clear();
    showSelected();
}

void PlaceRepair::add(const QString& categoryKey, int index, const QString& commandLine,
                      const platform::StartOutcome& outcome)
{
    // A place not worth searching counts as searched already: search skips it and showSelected
    // goes straight to whyItFails.
    const bool searched = !isWorthSearching(outcome);
    broken_.append({nextId_++, categoryKey, index, commandLine, outcome, {}, searched});
}

void PlaceRepair::search()
{
    QStringList lines;
    QList<int> ids;
    for (const Broken& place : broken_) {
        if (place.searched) continue;
        // ids runs parallel to lines, so the search's line number turns back into the place's id;
        // a line number outside ids gives -1, which matches no entry.
        lines << place.commandLine;
        ids << place.id;
    }
    searchTotal_ = int(lines.size());
    // With nothing to search the total is 0, so showProgress gives the final count at once.
    if (lines.isEmpty()) {
        showProgress();
        return;
    }
    search_ = std::make_unique<platform::MovedProgramSearch>(lines);
    connect(search_.get(), &platform::MovedProgramSearch::found, this,
            [this, ids](int line, const platform::MovedProgram& moved, int done, int total) {
                platform::guarded(&links_, "Search_Found",
                                  [&] { record(ids.value(line, -1), moved, done, total); });
            });
    showProgress();
    search_->start();
}

void PlaceRepair::record(int id, const platform::MovedProgram& moved, int done, int total)
{
    searchDone_ = done;
    searchTotal_ = total;
    // The entry can be gone by now, forgotten after a repoint; then only the progress line
    // changes.
    if (const int entry = entryOf(id); entry >= 0) {
        broken_[entry].moved = moved;
        broken_[entry].searched = true;
        // Found is redrawn only when the result is for the place on screen.
        if (entry == links_.List1->listIndex()) showSelected();
    }
    showProgress();
}

void PlaceRepair::showProgress()
{
    // Example: 2 of 5 reported gives "Looking for moved programs: 2 of 5"; with none reported yet,
    // the shorter text shows.
    if (searchDone_ < searchTotal_) {
        Progress->setText(searchDone_ == 0 ? QStringLiteral("Looking for moved programs...")
                                           : QStringLiteral("Looking for moved programs: %1 of %2")
                                                 .arg(searchDone_)
                                                 .arg(searchTotal_));
        return;
    }
    // The final count is over every listed place, searched or not: 4 listed, 1 of them with no
    // application and 2 found gives "Found the new place of 2 of 4."
    const auto found = std::count_if(broken_.cbegin(), broken_.cend(),
                                     [](const Broken& b) { return !b.moved.candidates.isEmpty(); });
    Progress->setText(
        QStringLiteral("Found the new place of %1 of %2.").arg(found).arg(broken_.size()));
}

const PlaceRepair::Broken* PlaceRepair::selected() const
{
    const int entry = links_.List1->listIndex();
    // No selection (-1) or a row past broken_ gives nullptr.
    return entry >= 0 && entry < broken_.size() ? &broken_[entry] : nullptr;
}

// Where the selected place's program is now; Repoint once one new place is known or chosen.
void PlaceRepair::showSelected()
{
    const Broken* place = selected();
    Found->setToolTip({});
    // The drop-down shows only for a searched place with two or more candidates; resetting
    // shownId_ here makes showCandidates refill it next time.
    if (!place || !place->searched || place->moved.candidates.size() < 2) {
        Candidates->hide();
        shownId_ = -1;
    }
    if (!place) {
        Found->clear();
    } else if (!place->searched) {
        // The text shows only while a search object exists; after clear the line stays empty.
        Found->setText(search_ ? QStringLiteral("Still looking...") : QString());
    } else if (!isWorthSearching(place->outcome)) {
        Found->setText(whyItFails(place->outcome));
    } else if (place->moved.candidates.isEmpty()) {
        Found->setText(
            QStringLiteral("Not found nearby, on the path or among the installed "
                           "programs."));
    } else if (place->moved.candidates.size() == 1) {
        const QString prefix = QStringLiteral("Now at ");
        const QString path = place->moved.candidates.first();
        // The path gets the label's width less the prefix's, so the whole line fits on one row;
        // the tooltip keeps the full path.
        const int room = Found->width() - Found->fontMetrics().horizontalAdvance(prefix);
        Found->setText(prefix + elidedPath(*Found, path, room));
        Found->setToolTip(path);
    } else {
        Found->setText(
            QStringLiteral("Found in %1 places; choose one:").arg(place->moved.candidates.size()));
        showCandidates(*place);
    }
    // Repoint follows chosen(): it is enabled at once for a single candidate, and for several only
    // after a pick.
    Repoint->setEnabled(chosen().has_value());
}

// The drop-down is filled once per place, so that a search result for another place never
// undoes the user's choice. Nothing is chosen until the user chooses.
void PlaceRepair::showCandidates(const Broken& place)
{
    if (shownId_ != place.id) {
        shownId_ = place.id;
        Candidates->clearEntries();
        // Each path is elided to the drop-down's width less 30 pixels; the full path is stored as
        // the entry's tooltip data.
        const int room = Candidates->width() - 30;
        for (const QString& path : place.moved.candidates) {
            Candidates->addEntry(elidedPath(*Candidates, path, room));
            Candidates->setItemData(Candidates->count() - 1, path, Qt::ToolTipRole);
        }
        Candidates->show();
    }
    // The drop-down's own tooltip follows the current entry's full path, and is empty while
    // nothing is chosen.
    Candidates->setToolTip(Candidates->currentData(Qt::ToolTipRole).toString());
}

std::optional<PlaceRepair::Choice> PlaceRepair::chosen() const
{
    const Broken* place = selected();
    if (!place || !place->searched) return std::nullopt;
    const QStringList& candidates = place->moved.candidates;
    // A single candidate is the choice without any pick.
    if (candidates.size() == 1) return Choice{*place, candidates.first()};
    // With several, the pick counts only while the drop-down holds this place's candidates and has
    // an entry selected.
    if (candidates.size() < 2 || shownId_ != place->id || Candidates->listIndex() < 0)
        return std::nullopt;
    // Choice copies the Broken entry, so it stays valid after forget removes that entry from
    // broken_.
    return Choice{*place, candidates.value(Candidates->listIndex())};
}

// Acts on the place and new path on screen at the press. The list's selection is cleared, so a
// second press (a double click) finds nothing to act on until the user selects again.
void PlaceRepair::Repoint_Click()
{
    // Taken first: clearing List1's selection below makes chosen() return nothing.
    const std::optional<Choice> choice = chosen();
    links_.List1->clearSelection();
    links_.List1->setListIndex(-1);
    showSelected();
    if (choice) repoint(*choice);
}

// As Program Properties saves a place: the store first, then My Programs when it shows the
// category. Messages wait until the store is free again.
void PlaceRepair::repoint(const Choice& choice)
{
    // commandLineFor builds the place's new command line around the chosen path.
    const QString line = choice.place.moved.commandLineFor(choice.newPath);
    // Any outcome but Done returns after its message and leaves the entry listed.
    switch (write(choice, line)) {
        case Written::Done: break;
        case Written::Changed:
            say(QStringLiteral("This place has changed since the scan. Press Start to scan again."),
                MsgIcon::Information);
            return;
        case Written::Gone:
            say(QStringLiteral("The program is no longer there. Press Start to scan again."),
                MsgIcon::Information);
            return;
        case Written::Failed: say(QStringLiteral("Error saving!"), MsgIcon::Exclamation); return;
    }
    // My Programs changes only after the store has the new line; forget looks up the entry's row
    // afresh by id.
    showInMyPrograms(choice, line);
    forget(choice.place.id);
}

// One transaction, and nothing in it waits for a person. A place that changed since the scan, or
// a new place that would not start after all, is left alone.
PlaceRepair::Written PlaceRepair::write(const Choice& choice, const QString& line)
{
    // The new line is tested before the transaction opens, so the check never runs inside it.
    if (!platform::ProgramStarter::check(line).starts()) return Written::Gone;
    Written written = Written::Done;
    platform::StatementErrors step;
    const bool stored = step.onlySkipping<platform::StoreError>([&] {
        platform::SettingsStore::Transaction transaction(platform::SettingsStore::current());
        // The store numbers places from 1, the scan from 0: entry index 4 is store place 5.
        ProgramSlot slot = readPlace(choice.place.categoryKey, choice.place.index + 1);
        // Comparing with the line seen at scan time catches an edit made since; commit is then
        // never reached.
        if (slot.path != choice.place.commandLine) {
            written = Written::Changed;
            return;
        }
        slot.path = line;
        writePlace(choice.place.categoryKey, choice.place.index + 1, slot);
        transaction.commit();
    });
    // A StoreError skipped by onlySkipping leaves stored false and gives Failed, whatever written
    // held.
    return stored ? written : Written::Failed;
}

void PlaceRepair::showInMyPrograms(const Choice& choice, const QString& line)
{
    Form3* programs = Forms::find<Form3>();
    // find rather than get: only a My Programs window that exists and shows this category is
    // changed, its path and icons updated in place.
    if (!programs || programs->ProgramName != choice.place.categoryKey) return;
    programs->Path[choice.place.index] = line;
    programs->DrawPlaceIcons();
}

void PlaceRepair::forget(int id)
{
    const int entry = entryOf(id);
    if (entry < 0) return;
    // broken_ and List1 lose the same row, keeping them parallel; takeItem hands over the item,
    // which is deleted here.
    broken_.removeAt(entry);
    delete links_.List1->takeItem(entry);
    showSelected();
    showProgress();
}

int PlaceRepair::entryOf(int id) const
{
    const auto found = std::find_if(broken_.cbegin(), broken_.cend(),
                                    [id](const Broken& place) { return place.id == id; });
    // The search is linear by id; -1 means the place has already been forgotten.
    return found == broken_.cend() ? -1 : int(found - broken_.cbegin());
}
