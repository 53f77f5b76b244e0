#pragma once

#include "core/start_history.h"
#include "platform/desktop_entries.h"
#include "platform/text_match.h"

#include <QString>
#include <vector>

// One line that Find can offer: an occupied place of a category or an installed application.
struct FindItem {
    enum class Kind { Place, Installed };  // places come first
    Kind kind = Kind::Place;
    QString title;
    QString where;        // "Games, place 4" or "installed"
    QString commandLine;  // what a start starts: the place's path, or the application's entry file
    platform::MatchText titleText;
    // What else the line is found by: a place's description; an application's generic name and
    // keywords.
    std::vector<platform::MatchText> otherTexts;
    double weight = 0;  // what its starts weigh (startWeight)
};

// The occupied places of every named category, category by category and place by place. A
// category whose name gives the keys of an earlier one adds nothing (they are the same places).
// Throws platform::StoreError when the store cannot be read.
std::vector<FindItem> placeItems();

// The installed applications as lines, leaving out those whose entry file is the command line of
// a line already in `places` (it shows as that place).
std::vector<FindItem> installedItems(const platform::InstalledApplications& applications,
                                     const std::vector<FindItem>& places);

// Gives each line the weight of its starts in `history` at `now`.
void weighItems(std::vector<FindItem>& items, const StartHistory& history, std::int64_t now);

// The lines that match what was typed, as positions in `items`, best first: matches by word
// starts (in the title, or in the other texts) before matches by letters in order (in the title
// only: a long description holds almost any few letters); within each, places before installed
// applications, then the more started before the less, the title before the other texts, the
// closer match before the looser, and last the order of `items`. Nothing typed gives every line,
// places first, the more started first.
std::vector<int> rankItems(const std::vector<FindItem>& items, const QString& typed);
