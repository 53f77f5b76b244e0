#pragma once

#include <QComboBox>
#include <QListWidget>
#include <functional>

namespace platform {

// A list box whose click handler runs when the selection changes, whether the user clicked or code
// set it. Clearing the list, or setting the selection it already has, runs nothing.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    std::function<void()> onClick;

    int listIndex() const { return currentRow(); }
    // Selects the entry (-1 for none); the click handler runs when this changes the selection.
    void setListIndex(int index);
    QString selectedText() const;
    QString textAt(int index) const;
    // Adds an entry; it shows shownPart() of a huge text, and textAt() gives the text whole, also
    // after the entry's setText().
    void addEntry(const QString& text);
    void clearEntries();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool clearing_ = false;
};

// The same contract for a drop-down list.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    std::function<void()> onClick;

    int listIndex() const { return currentIndex(); }
    void setListIndex(int index);
    // Adds an entry without selecting it (Qt would select the first entry of an empty box).
    void addEntry(const QString& text);
    // The same for an entry that stands for `number` (a category's, say), so that a choice names
    // what it stands for whatever entries are left out before it.
    void addEntry(const QString& text, int number);
    void clearEntries();
    // The entry that stands for `number`; -1 when none does.
    int entryOf(int number) const { return findData(number); }
    // The number the selected entry stands for; 0 when none is selected.
    int selectedNumber() const { return currentIndex() < 0 ? 0 : currentData().toInt(); }
    // Selects the entry that stands for `number`; nothing when no entry does.
    void selectNumber(int number);

private:
    bool clearing_ = false;
};

}  // namespace platform
