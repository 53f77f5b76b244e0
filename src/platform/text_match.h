#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// Text made ready for matching as the user types: its letters and digits, case-folded and without
// accents ("Écran" gives "ecran"), and the positions where its words start. A word starts after a
// blank or sign, at a capital after a small letter ("LibreOffice" has words at "L" and "O") and
// where letters and digits meet.
struct MatchText {
    QString folded;
    std::vector<int> wordStarts;  // ascending positions in `folded`

    static MatchText of(const QString& text);
};

// What the user typed, made ready the same way: its words, and all of their letters in a row.
struct MatchQuery {
    QStringList words;
    QString letters;

    static MatchQuery of(const QString& typed);
    bool isEmpty() const { return letters.isEmpty(); }
};

// How a text matches a query.
struct Match {
    enum class Kind {
        None,
        WordStarts,  // each query word is made of the beginnings of words of the text, in order
        Letters,     // the query's letters come in the text in that order, anywhere
    };
    Kind kind = Kind::None;
    // Among word-start matches, the closer the better: 0 the text begins with the query, 1 each
    // query word begins one word of the text, 2 a query word takes the beginnings of several
    // words ("lo" in "Libre Office").
    int closeness = 0;

    bool matches() const { return kind != Kind::None; }
};

// Matches by word starts, ignoring case and accents. An empty query matches nothing.
Match matchWordStarts(const MatchQuery& query, const MatchText& text);
// Matches by word starts, else by letters in order.
Match matchText(const MatchQuery& query, const MatchText& text);

}  // namespace platform
