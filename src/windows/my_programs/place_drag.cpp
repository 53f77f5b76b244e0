/*
 * A place drag runs as Idle, Pressed, Dragging, Ended, driven by Form3 passing each place's press,
 * move and release here first. press snapshots the category key and every place's slot; move turns
 * a press into a drag after the drag distance and shows the target. release ends the drag and
 * calls drop. drop writes both places from that snapshot through writeIfUnchanged, then showStored
 * has the windows reload from the store.
 */
#include "windows/my_programs/place_drag.h"

#include "core/category_keys.h"
#include "platform/control_events.h"
#include "platform/drawing.h"
#include "platform/message_box.h"
#include "platform/picture_buttons.h"
#include "platform/settings_store.h"
#include "platform/statement_errors.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/place_drops.h"
#include "windows/program_properties/aopt.h"
#include "windows/quick_launch/mini.h"

#include <QApplication>
#include <QLabel>

using platform::Forms;
using platform::MsgIcon;

PlaceDrag::PlaceDrag(Form3& form) : QObject(&form), form_(form) {}

void PlaceDrag::press(int index, const platform::MouseArgs& args)
{
    // Each press resets first, so an Ended from the last drag stops counting as dragged().
    state_ = State::Idle;
    if (args.button != Qt::LeftButton || form_.Title[index]->text().isEmpty()) return;
    state_ = State::Pressed;
    source_ = index;
    pressedAt_ = args.windowPos;
    // The key and slots are taken now, so a later category switch cannot change what is written.
    key_ = form_.LoadedKey();
    for (int i = 0; i < kPlaceCount; ++i) {
        shown_[i] = {form_.Path[i], form_.Title[i]->text(), form_.Description[i]};
    }
}

bool PlaceDrag::move(const platform::MouseArgs& args)
{
    // The left button is up with no release seen here, so the drag is ended and nothing is
    // dropped.
    if (state_ == State::Dragging && !(args.buttons & Qt::LeftButton)) {
        end();  // the release went elsewhere
        return false;
    }
    if (state_ == State::Pressed && (args.buttons & Qt::LeftButton)
        && (args.windowPos - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        state_ = State::Dragging;
        form_.ResetTitleColours();  // the press's place is under the pointer no more
    }
    if (state_ != State::Dragging) return false;
    showTarget(args);
    return true;
}

bool PlaceDrag::release(const platform::MouseArgs& args)
{
    // A press released before the drag distance goes back to Idle and returns false, so the
    // place's click goes ahead.
    if (state_ != State::Dragging || args.button != Qt::LeftButton) {
        if (state_ == State::Pressed) state_ = State::Idle;
        return false;
    }
    end();
    const int target = placeAt(args.windowPos);
    form_.DrawPlaceHover(platform::kNoHover);
    // Still true: the release belonged to the drag even though nothing is written.
    if (target < 0 || target == source_) return true;
    form_.DrawPlaceHover(target);  // where it landed
    drop(target, args.modifiers.testFlag(Qt::ControlModifier));
    return true;
}

int PlaceDrag::placeAt(QPoint windowPos) const
{
    const QPoint onPanel = form_.Picture2->mapFrom(&form_, windowPos);
    // Points outside the panel are refused here, because PlaceDrops::placeAt clamps every point to
    // the nearest place.
    if (!form_.Picture2->rect().contains(onPanel)) return -1;
    return PlaceDrops::placeAt(onPanel);
}

// The frame shows the place it would land on; the pointer says move, copy or nothing.
void PlaceDrag::showTarget(const platform::MouseArgs& args)
{
    const int target = placeAt(args.windowPos);
    const bool lands = target >= 0 && target != source_;
    form_.DrawPlaceHover(lands ? target : platform::kNoHover);
    const bool copy = args.modifiers.testFlag(Qt::ControlModifier);
    form_.setCursor(!lands ? Qt::ForbiddenCursor : copy ? Qt::DragCopyCursor : Qt::DragMoveCursor);
}

void PlaceDrag::end()
{
    // Ended rather than Idle, so dragged() can tell the click that follows the release apart from
    // a real click.
    state_ = State::Ended;
    form_.unsetCursor();
    form_.ResetTitleColours();
}

void PlaceDrag::drop(int target, bool copy)
{
    // The places under the pointer are another category's: the dragged one is not among them.
    if (!sameCategoryKey(form_.LoadedKey(), key_)) return;
    // Both slots come from the snapshot, not from the cells now shown.
    const ProgramSlot moving = shown_[source_];
    const ProgramSlot there = shown_[target];
    if (copy && there.occupied() && !confirmReplace(target)) return;
    // Store numbers are 1-based: index 0 is place 1. Both places must still hold what the press
    // saw.
    const std::vector<ExpectedPlace> expected{{key_, source_ + 1, moving},
                                              {key_, target + 1, there}};
    // A move onto a used place swaps the two, a move onto an empty place empties the source, and a
    // copy leaves the source as it was.
    const auto write = [&] {
        writePlace(key_, target + 1, moving);
        if (copy) return;
        if (there.occupied()) {
            writePlace(key_, source_ + 1, there);
        } else {
            erasePlace(key_, source_ + 1);
        }
    };
    platform::StatementErrors step;
    std::optional<std::vector<ProgramSlot>> changed;
    // If the StoreError step does not complete, the drop ends with "Error saving!" and no reload.
    if (!step.onlySkipping<platform::StoreError>(
            [&] { changed = writeIfUnchanged(expected, write); })) {
        platform::MessageBox(QStringLiteral("Error saving!"), MsgIcon::Exclamation,
                             QStringLiteral("Vantor III"));
        return;
    }
    // changed is set when the store no longer held what was shown; that change is reported.
    if (changed) reportPlaceChanged();
    showStored();
}

bool PlaceDrag::confirmReplace(int target) const
{
    // The target's title comes first, then the title of the dragged place.
    const QString question =
        QStringLiteral("Replace %1 with %2?").arg(shown_[target].title, shown_[source_].title);
    return platform::MessageBox(question, MsgIcon::Question, QStringLiteral("Vantor III"))
           == platform::MsgAnswer::Yes;
}

// My Programs reloads the category from the store; Program Properties and the bar, when they show
// it, wait for that reload and follow.
void PlaceDrag::showStored()
{
    bool followed = false;
    // Program Properties follows only when its list holds this category; the bar always counts as
    // following.
    if (AOPT* properties = Forms::find<AOPT>()) followed = properties->FollowReloadOf(key_);
    if (Mini* bar = Forms::find<Mini>()) {
        bar->FollowReloadOf(key_);
        followed = true;
    }
    if (!followed) form_.RequestReload(key_);
}
