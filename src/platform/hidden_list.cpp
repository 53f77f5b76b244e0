/*
 * Keeps text entries and a selected index checked against their count, where -1 means no
 * selection. Moving the selection to a different entry runs onClick through the guard; selecting
 * -1 or clearing the entries runs nothing.
 */
#include "platform/hidden_list.h"

#include "platform/control_names.h"
#include "platform/guard.h"

#include <stdexcept>

namespace platform {

void HiddenList::setListIndex(int index)
{
    if (index < -1 || index >= count()) throw std::out_of_range("list index out of range");
    // Reselecting the current entry runs no click handler.
    if (index == index_) return;
    index_ = index;
    if (index >= 0 && onClick) guarded(this, handlerName(this, "Click"), onClick);
}

QString HiddenList::textAt(int index) const
{
    if (index < 0 || index >= count()) throw std::out_of_range("list index out of range");
    return entries_.at(index);
}

void HiddenList::clearEntries()
{
    entries_.clear();
    index_ = -1;
}

}  // namespace platform
