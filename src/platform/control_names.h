#pragma once

#include <QObject>
#include <QString>
#include <cstddef>

namespace platform {

// Gives a control the name its window calls it by ("Picture3"), so that logs say where.
void nameControl(QObject* control, const QString& name);
// Names one member of a control array: `Title`(4) becomes "Title_4".
void nameControl(QObject* control, const QString& arrayName, int index);

// Names every member of a control array by its index; empty slots stay empty.
template <class Controls>
void nameControls(const Controls& controls, const QString& arrayName)
{
    for (std::size_t index = 0; index < std::size(controls); ++index) {
        if (controls[index]) nameControl(controls[index], arrayName, int(index));
    }
}

// The handler that `event` of `control` runs, as logs name it: "Picture3_Click", or
// "Title_Click(4)" for a member of a control array, "Form_MouseMove" for the window itself; the
// bare event for an unnamed control.
QString handlerName(const QObject* control, const char* event);

}  // namespace platform
