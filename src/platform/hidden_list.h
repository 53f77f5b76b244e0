#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

namespace platform {

// A list box that is never shown: the same contract as ListBox (entries, a selection that runs the
// click handler when it changes, an out-of-range index is an error) without an item view, which a
// window that only keeps names in it need not build.
class HiddenList : public QObject {
    Q_OBJECT
public:
    explicit HiddenList(QObject* parent = nullptr) : QObject(parent) {}

    std::function<void()> onClick;

    int count() const { return int(entries_.size()); }
    int listIndex() const { return index_; }
    // Selects the entry (-1 for none); the click handler runs when this changes the selection.
    void setListIndex(int index);
    QString selectedText() const { return textAt(index_); }
    QString textAt(int index) const;
    void addEntry(const QString& text) { entries_.append(text); }
    void clearEntries();

private:
    QStringList entries_;
    int index_ = -1;
};

}  // namespace platform
