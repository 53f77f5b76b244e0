/*
 * Implements a list box and a drop-down list whose click handler, run through guarded() under the
 * name from handlerName(), fires on every change of selection to a real entry. The clearing_ flag
 * mutes that handler while entries are cleared or, in the combo box, added. The list box keeps
 * each entry's whole text and displays only shownPart() of it. Combo box entries can carry a
 * number in their item data, so callers can select and read entries by number.
 */
#include "platform/selection_controls.h"

#include "platform/control_names.h"
#include "platform/guard.h"
#include "platform/plain_text.h"

#include <stdexcept>

namespace platform {

namespace {

// An entry keeps its whole text (setText() and textAt() see it) and shows shownPart() of it.
class Entry final : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // Only the display role is cut to shownPart(); every other role, and the stored text, stays
    // whole.
    QVariant data(int role) const override
    {
        const QVariant value = QListWidgetItem::data(role);
        return role == Qt::DisplayRole ? QVariant(shownPart(value.toString())) : value;
    }
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // A row of -1 (nothing selected) runs no handler, and neither does any change made while
        // clearing_ is set.
        if (!clearing_ && row >= 0 && onClick) guarded(this, handlerName(this, "Click"), onClick);
    });
}

void ListBox::setListIndex(int index)
{
    // -1 is accepted and clears the selection; any other index must name an existing entry.
    if (index < -1 || index >= count()) {
        throw std::out_of_range("list index out of range");
    }
    setCurrentRow(index);
}

QString ListBox::selectedText() const
{
    // With nothing selected, currentRow() is -1, so this throws out_of_range.
    return textAt(currentRow());
}

QString ListBox::textAt(int index) const
{
    const QListWidgetItem* entry = item(index);
    if (!entry) throw std::out_of_range("list index out of range");
    // Calling the base class's data() explicitly bypasses Entry's override and returns the whole
    // text, not the shown part.
    return entry->QListWidgetItem::data(Qt::DisplayRole).toString();
}

void ListBox::addEntry(const QString& text)
{
    addItem(new Entry(text));
}

// Qt selects the first entry when an unselected list gets the focus; a list box here does not.
void ListBox::focusInEvent(QFocusEvent* event)
{
    if (currentRow() >= 0) {
        QListWidget::focusInEvent(event);
        return;
    }
    // Skipping QListWidget's handler keeps it from selecting the first entry; the viewport is then
    // repainted by hand.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ListBox::clearEntries()
{
    clearing_ = true;
    clear();
    clearing_ = false;
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!clearing_ && index >= 0 && onClick) guarded(this, handlerName(this, "Click"), onClick);
    });
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count()) {
        throw std::out_of_range("list index out of range");
    }
    setCurrentIndex(index);
}

void ComboBox::addEntry(const QString& text)
{
    // Qt selects the first entry added to an empty box. The flag hides that change, and
    // setCurrentIndex(-1) undoes it, so adding "A" to an empty box leaves index -1 and runs
    // nothing.
    const bool wasUnselected = currentIndex() < 0;
    clearing_ = true;
    addItem(text);
    if (wasUnselected) setCurrentIndex(-1);
    clearing_ = false;
}

void ComboBox::addEntry(const QString& text, int number)
{
    addEntry(text);
    // The number goes into the user-data role of the entry just added, which is the role
    // findData() and currentData() read.
    setItemData(count() - 1, number);
}

void ComboBox::selectNumber(int number)
{
    const int entry = entryOf(number);
    // An unknown number leaves the selection as it is instead of throwing.
    if (entry >= 0) setListIndex(entry);
}

void ComboBox::clearEntries()
{
    clearing_ = true;
    clear();
    clearing_ = false;
}

}  // namespace platform
