/*
 * Builds the lines Find offers and orders them for what was typed. placeItems reads the occupied
 * places of the named categories. installedItems adds the installed applications not already
 * placed, and weighItems sets each line's weight from the start history. rankItems returns
 * positions into that vector, so the vector must not change between ranking and use.
 */
#include "core/program_search.h"

#include "core/category_keys.h"
#include "core/places.h"
#include "platform/settings_store.h"

#include <QSet>
#include <algorithm>
#include <tuple>

namespace {

FindItem placeItem(const QString& category, int number, const ProgramSlot& slot)
{
    FindItem item;
    item.kind = FindItem::Kind::Place;
    item.title = slot.title;
    // Category "Games" and number 4 give "Games, place 4".
    item.where = QStringLiteral("%1, place %2").arg(category).arg(number);
    item.commandLine = slot.path;
    item.titleText = platform::MatchText::of(slot.title);
    if (!slot.description.isEmpty()) {
        item.otherTexts.push_back(platform::MatchText::of(slot.description));
    }
    return item;
}

FindItem installedItem(const platform::InstalledApplication& application)
{
    const platform::DesktopEntry& entry = application.entry;
    FindItem item;
    item.kind = FindItem::Kind::Installed;
    item.title = entry.name;
    item.where = QStringLiteral("installed");
    item.commandLine = application.file;
    item.titleText = platform::MatchText::of(entry.name);
    if (!entry.genericName.isEmpty()) {
        item.otherTexts.push_back(platform::MatchText::of(entry.genericName));
    }
    if (!entry.keywords.isEmpty()) {
        item.otherTexts.push_back(platform::MatchText::of(entry.keywords.join(QLatin1Char(' '))));
    }
    return item;
}

// Where a line stands in the list; smaller is better, field by field.
struct Rank {
    int tier;  // 0 word starts, 1 letters in order
    FindItem::Kind kind;
    double weight;
    int field;  // 0 the title, 1 another text
    int closeness;
    int index;

    bool operator<(const Rank& other) const
    {
        // The tuple compares field by field. Weight is negated so the larger weight sorts first,
        // and the enum order puts Place before Installed. The index, as the last field, makes
        // every rank distinct, so std::sort gives one fixed order for equal matches.
        return std::tuple(tier, kind, -weight, field, closeness, index)
               < std::tuple(other.tier, other.kind, -other.weight, other.field, other.closeness,
                            other.index);
    }
};

std::optional<Rank> rankOf(const FindItem& item, int index, const platform::MatchQuery& query)
{
    using platform::Match;
    // With nothing typed, every line has the same tier, field and closeness, so only kind, weight
    // and position decide.
    if (query.isEmpty()) return Rank{0, item.kind, item.weight, 0, 0, index};
    const Match title = platform::matchWordStarts(query, item.titleText);
    if (title.matches()) return Rank{0, item.kind, item.weight, 0, title.closeness, index};
    // Only the first other text that matches counts, and its closeness is used even when a later
    // text would match closer.
    for (const platform::MatchText& text : item.otherTexts) {
        const Match other = platform::matchWordStarts(query, text);
        if (other.matches()) return Rank{0, item.kind, item.weight, 1, other.closeness, index};
    }
    // Letters-in-order matches all get field 0 and closeness 0, so within tier 1 only kind, weight
    // and position decide.
    if (platform::matchText(query, item.titleText).matches()) {
        return Rank{1, item.kind, item.weight, 0, 0, index};
    }
    return std::nullopt;
}

}  // namespace

std::vector<FindItem> placeItems()
{
    std::vector<FindItem> items;
    QSet<QString> stems;
    for (int category = 1; category <= kCategoryCount; ++category) {
        const QString name = readCategoryName(category);
        const QString stem = MakeCategoryKey(name);
        // Stems are compared after SettingsStore::foldName, so a later category whose folded stem
        // matches an earlier one is skipped, and so is an empty stem.
        if (stem.isEmpty() || stems.contains(platform::SettingsStore::foldName(stem))) continue;
        stems.insert(platform::SettingsStore::foldName(stem));
        for (int number = 1; number <= kPlaceCount; ++number) {
            const ProgramSlot slot = readPlace(stem, number);
            if (slot.occupied()) items.push_back(placeItem(name, number, slot));
        }
    }
    return items;
}

std::vector<FindItem> installedItems(const platform::InstalledApplications& applications,
                                     const std::vector<FindItem>& places)
{
    QSet<QString> placed;
    // A place's path and an application's entry file must be equal strings to hide the
    // application; any other spelling of the same file keeps both lines.
    for (const FindItem& place : places) placed.insert(place.commandLine);
    std::vector<FindItem> items;
    items.reserve(applications.size());
    for (const platform::InstalledApplication& application : applications) {
        if (!placed.contains(application.file)) items.push_back(installedItem(application));
    }
    return items;
}

void weighItems(std::vector<FindItem>& items, const StartHistory& history, std::int64_t now)
{
    for (FindItem& item : items) {
        const auto found = history.constFind(item.commandLine);
        // A command line absent from the history weighs 0, so it ranks after the started lines of
        // the same tier and kind.
        item.weight = found == history.cend() ? 0 : startWeight(*found, now);
    }
}

std::vector<int> rankItems(const std::vector<FindItem>& items, const QString& typed)
{
    const platform::MatchQuery query = platform::MatchQuery::of(typed);
    std::vector<Rank> ranks;
    ranks.reserve(items.size());
    for (std::size_t at = 0; at < items.size(); ++at) {
        if (const std::optional<Rank> rank = rankOf(items[at], int(at), query)) {
            ranks.push_back(*rank);
        }
    }
    std::sort(ranks.begin(), ranks.end());
    std::vector<int> order;
    order.reserve(ranks.size());
    for (const Rank& rank : ranks) order.push_back(rank.index);
    return order;
}
