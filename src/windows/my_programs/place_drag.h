#pragma once

#include "core/places.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>

class Form3;
namespace platform {
struct MouseArgs;
}

// A place of My Programs dragged onto another with the left button: onto an empty place the
// program moves there, onto a used place the two swap, and with Ctrl held at the drop it is copied
// (over a used place only after asking). The drag starts once the pointer has gone the desktop's
// drag distance from the press, so a click, a double click and the hover frames are as without
// it. The category and its places are taken as shown at the press: the drop writes both places in
// one commit, and only when the store still holds what was shown there (else it says so and
// writes nothing). Dropped onto itself, outside the places, or after My Programs went to another
// category, it does nothing. My Programs, Program Properties and the bar then show the store.
class PlaceDrag : public QObject {
    Q_OBJECT
public:
    explicit PlaceDrag(Form3& form);

    // A place's mouse events come here before the place's own handlers.
    void press(int index, const platform::MouseArgs& args);
    // True while a drag is on: the move belongs to the drag, not to the place under the pointer.
    bool move(const platform::MouseArgs& args);
    // True when the release ends a drag, dropped or not.
    bool release(const platform::MouseArgs& args);
    // Whether the last press became a drag: the click that may follow its release is no click.
    bool dragged() const { return state_ == State::Ended; }

private:
    enum class State { Idle, Pressed, Dragging, Ended };
    // The place under a point of the window, or -1 outside the places.
    int placeAt(QPoint windowPos) const;
    void showTarget(const platform::MouseArgs& args);
    void end();
    void drop(int target, bool copy);
    bool confirmReplace(int target) const;
    void showStored();

    Form3& form_;
    State state_ = State::Idle;
    int source_ = -1;
    QPoint pressedAt_;
    QString key_;                                 // the category shown at the press
    std::array<ProgramSlot, kPlaceCount> shown_;  // its places as shown then
};
