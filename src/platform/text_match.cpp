/*
 * Matches what the user types against texts, ignoring case and accents. MatchText::of and
 * MatchQuery::of fold both sides the same way, and the text also records where its words start.
 * matchWordStarts() runs a backtracking search that builds each query word from the beginnings of
 * text words, in order, and rates how close the fit is. matchText() falls back to finding the
 * query's letters in order anywhere in the text.
 */
#include "platform/text_match.h"

#include <algorithm>

namespace platform {

namespace {

// A word-start search gives up after this many steps: only a made-up text of hundreds of words
// beginning alike comes near it, and then the letters still match.
constexpr int kStepBudget = 4000;

// Other is a letter or number without case; Mark is a combining sign, skipped by both preparers.
enum class CharClass { Separator, Mark, Small, Capital, Other, Digit };

CharClass classOf(QChar c)
{
    // ASCII is decided by hand: every ASCII blank and sign is a Separator.
    if (c.unicode() < 128) {
        const char a = char(c.unicode());
        if (a >= 'a' && a <= 'z') return CharClass::Small;
        if (a >= 'A' && a <= 'Z') return CharClass::Capital;
        if (a >= '0' && a <= '9') return CharClass::Digit;
        return CharClass::Separator;
    }
    if (c.isMark()) return CharClass::Mark;
    if (c.isDigit()) return CharClass::Digit;
    if (c.isLower()) return CharClass::Small;
    if (c.isUpper() || c.isTitleCase()) return CharClass::Capital;
    return c.isLetterOrNumber() ? CharClass::Other : CharClass::Separator;
}

// Appends the character without case or accents: its decomposition's letters and digits, case
// folded ("É" gives "e", "ﬁ" gives "fi").
void appendFolded(QChar c, QString& out, int depth = 0)
{
    if (c.unicode() < 128) {
        if (classOf(c) != CharClass::Separator) out += c.toLower();
        return;
    }
    // The depth cap stops a decomposition chain after four levels; an accent left over from a
    // decomposition is a non-ASCII mark without letters, so the last line drops it.
    if (c.decompositionTag() != QChar::NoDecomposition && depth < 4) {
        for (const QChar part : c.decomposition()) appendFolded(part, out, depth + 1);
        return;
    }
    if (c.isLetterOrNumber()) out += c.toCaseFolded();
}

// "Libre2Go" starts words at "L", "2" and "G"; "PDFViewer" is one word, as a capital after a
// capital never starts one.
bool startsWord(CharClass before, CharClass now)
{
    if (before == CharClass::Separator) return true;
    if (before == CharClass::Small && now == CharClass::Capital) return true;
    return (before == CharClass::Digit) != (now == CharClass::Digit);
}

qsizetype commonPrefix(const QString& query, qsizetype from, const QString& text, qsizetype at)
{
    qsizetype length = 0;
    while (from + length < query.size() && at + length < text.size()
           && query[from + length] == text[at + length]) {
        ++length;
    }
    return length;
}

// Looks for the query words among the word beginnings of the text, in order, longest pieces
// first; counts the pieces it used.
class WordStartSearch {
public:
    WordStartSearch(const QStringList& words, const MatchText& text) : words_(words), text_(text) {}

    bool run() { return fromWord(0, 0); }
    int pieces() const { return pieces_; }

private:
    bool fromWord(qsizetype word, std::size_t start)
    {
        if (word == words_.size()) return true;
        return piece(word, 0, start);
    }

    // Matches words_[word] from `at` with a piece that begins at word start `start` or later.
    bool piece(qsizetype word, qsizetype at, std::size_t start)
    {
        const QString& query = words_[word];
        const std::vector<int>& starts = text_.wordStarts;
        // Each word start tried costs one step from a budget shared by the whole search; once it
        // is spent, every pending branch fails.
        for (std::size_t s = start; s < starts.size(); ++s) {
            if (--budget_ < 0) return false;
            // Longest piece first, then shorter ones, so a query word is split into more pieces
            // only when the longer piece leaves the rest unmatched.
            for (qsizetype length = commonPrefix(query, at, text_.folded, starts[s]); length > 0;
                 --length) {
                const int end = starts[s] + int(length);
                // The next piece, or the next query word, must begin at a word start at or after
                // this piece's end. For "lo" in "libreoffice" (starts 0 and 5), "l" at 0 ends at
                // 1, next is index 1, and "o" then matches at 5.
                const std::size_t next =
                    std::lower_bound(starts.begin() + s, starts.end(), end) - starts.begin();
                const bool rest = at + length == query.size() ? fromWord(word + 1, next)
                                                              : piece(word, at + length, next);
                if (rest) {
                    // Counted only along the successful path as it unwinds, so pieces_ ends as the
                    // number of pieces in the match found.
                    ++pieces_;
                    return true;
                }
            }
        }
        return false;
    }

    const QStringList& words_;
    const MatchText& text_;
    int budget_ = kStepBudget;
    int pieces_ = 0;
};

bool lettersInOrder(const QString& letters, const QString& text)
{
    qsizetype at = 0;
    for (const QChar c : text) {
        // `letters` must not be empty; matchText() returns before calling this for an empty query.
        if (c == letters[at] && ++at == letters.size()) return true;
    }
    return false;
}

}  // namespace

MatchText MatchText::of(const QString& text)
{
    MatchText prepared;
    prepared.folded.reserve(text.size());
    CharClass before = CharClass::Separator;
    for (const QChar c : text) {
        const CharClass now = classOf(c);
        if (now == CharClass::Mark) continue;  // an accent belongs to the letter before it
        if (now != CharClass::Separator) {
            const qsizetype at = prepared.folded.size();
            appendFolded(c, prepared.folded);
            // A start is recorded only when the character added something, so a character whose
            // folding gives nothing owns no word start.
            if (prepared.folded.size() > at && startsWord(before, now)) {
                prepared.wordStarts.push_back(int(at));
            }
        }
        before = now;
    }
    return prepared;
}

MatchQuery MatchQuery::of(const QString& typed)
{
    MatchQuery query;
    QString word;
    for (const QChar c : typed) {
        const CharClass kind = classOf(c);
        if (kind == CharClass::Mark) continue;
        if (kind != CharClass::Separator) {
            appendFolded(c, word);
            continue;
        }
        // Words split only at separators: a typed "LibOff" is the single word "liboff", which the
        // search can still take from two words of the text.
        if (!word.isEmpty()) query.words << word;
        word.clear();
    }
    if (!word.isEmpty()) query.words << word;
    query.letters = query.words.join(QString());
    return query;
}

Match matchWordStarts(const MatchQuery& query, const MatchText& text)
{
    if (query.isEmpty()) return {};
    WordStartSearch search(query.words, text);
    if (!search.run()) return {};
    // Closeness 0 needs the folded text to begin with all query letters in a row, whatever pieces
    // the search used.
    if (text.folded.startsWith(query.letters)) return {Match::Kind::WordStarts, 0};
    return {Match::Kind::WordStarts, search.pieces() == query.words.size() ? 1 : 2};
}

Match matchText(const MatchQuery& query, const MatchText& text)
{
    const Match byWords = matchWordStarts(query, text);
    // An empty query stops here with no match, which keeps lettersInOrder() away from an empty
    // string.
    if (byWords.matches() || query.isEmpty()) return byWords;
    if (lettersInOrder(query.letters, text.folded)) return {Match::Kind::Letters, 0};
    return {};
}

}  // namespace platform
