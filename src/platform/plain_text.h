#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace platform {

// Stored text (titles, descriptions, names, paths) is shown as it is written: never read as rich
// text, and cut to its first few thousand characters, so that any value the store can hold draws
// at once. The value itself is kept whole.

// At most this many characters of a value are shown.
inline constexpr qsizetype kShownCharacters = 2000;

// The part of a value that is shown: the whole value, or its first kShownCharacters characters
// followed by an ellipsis.
QString shownPart(const QString& value);

// A label that shows a stored value as plain text. setText() keeps the whole value, which text()
// gives back, and shows shownPart() of it. Call them through a PlainLabel: QLabel's own setText()
// would bypass both.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(QWidget* parent = nullptr);

    void setText(const QString& value);
    QString text() const { return value_; }
    void clear() { setText({}); }

private:
    QString value_;
};

// Sets a window's caption to a stored value, shown literally: Qt takes "[*]" in a window title
// for its "modified" mark, so each is doubled, and a huge value shows shownPart() of it.
void setPlainCaption(QWidget* window, const QString& caption);
// The value last given to setPlainCaption(), whole; the window title when it was set otherwise.
QString plainCaption(const QWidget* window);

// A fixed label of plain text at that place in its parent.
QLabel* makePlainLabel(QWidget* parent, const QRect& geometry, Qt::Alignment alignment);

}  // namespace platform
