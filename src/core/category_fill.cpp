/*
 * Sorts installed desktop applications into a fixed table of main categories by their freedesktop
 * Categories values and writes the result to the store as numbered categories.
 * categoriesFromApplications leaves out applications without an icon and settings panels. It then
 * groups the rest by the first of their values that matches a table row, sorts each group by name
 * and keeps at most kPlaceCount of it. Groups left empty make no category, so category numbers
 * follow the table's order among the groups that remain. writeFilledCategories writes the result
 * in one transaction, and only into a store that holds no category names yet.
 */
#include "core/category_fill.h"

#include "core/category_keys.h"
#include "platform/settings_store.h"

#include <QCollator>
#include <algorithm>
#include <array>

namespace {

struct MainCategory {
    const char* name;
    // Each name appears in just one row, so a Categories value can match at most one main
    // category.
    std::vector<const char*> freedesktop;  // the Categories values that put an application here
    // These are icon names to try, passed on as a list of names.
    std::vector<const char*> icons;
};

const std::array<MainCategory, kCategoryCount>& mainCategories()
{
    // Built on the first call and shared after that. Its row order fixes the order of the filled
    // categories.
    static const std::array<MainCategory, kCategoryCount> table{{
        {"Office", {"Office"}, {"applications-office"}},
        {"Internet", {"Network"}, {"applications-internet"}},
        {"Graphics", {"Graphics"}, {"applications-graphics"}},
        {"Games", {"Game"}, {"applications-games"}},
        {"Development", {"Development"}, {"applications-development", "applications-engineering"}},
        {"Multimedia",
         {"AudioVideo", "Audio", "Video"},
         {"applications-multimedia", "multimedia-volume-control", "audio-x-generic"}},
        {"Education", {"Education"}, {"applications-education", "applications-science"}},
        {"Science", {"Science"}, {"applications-science"}},
        {"System", {"System"}, {"applications-system"}},
        {"Accessories", {"Utility"}, {"applications-accessories", "applications-utilities"}},
    }};
    return table;
}

// The main category an application's Categories value names, or -1.
int mainCategoryOf(const QString& value)
{
    const auto& table = mainCategories();
    for (std::size_t at = 0; at < table.size(); ++at) {
        for (const char* name : table[at].freedesktop) {
            // The comparison is exact and case-sensitive.
            if (value == QLatin1String(name)) return int(at);
        }
    }
    return -1;
}

bool isSettingsPanel(const platform::DesktopEntry& entry)
{
    return entry.categories.contains(QLatin1String("Settings"))
           || entry.categories.contains(QLatin1String("DesktopSettings"));
}

// The main category an application belongs to, or -1 when it is left out.
int categoryOf(const platform::DesktopEntry& entry)
{
    // A settings panel is left out even when it also names a main category such as Office.
    if (entry.icon.isEmpty() || isSettingsPanel(entry)) return -1;
    // The entry's own order decides: "Education;Science" lands in Education.
    for (const QString& value : entry.categories) {
        if (const int found = mainCategoryOf(value); found >= 0) return found;
    }
    return -1;
}

QStringList namesOf(const std::vector<const char*>& names)
{
    QStringList list;
    for (const char* name : names) list << QLatin1String(name);
    return list;
}

// The applications of one category: by name in the user's language, the first kPlaceCount.
std::vector<ProgramSlot> placesOf(std::vector<const platform::InstalledApplication*> members)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // stable_sort keeps applications whose names collate as equal in the order they were found.
    std::stable_sort(members.begin(), members.end(), [&](const auto* a, const auto* b) {
        return collator.compare(a->entry.name, b->entry.name) < 0;
    });
    // Truncation happens after sorting, so it drops the applications that sort last by name.
    if (members.size() > std::size_t(kPlaceCount)) members.resize(kPlaceCount);
    std::vector<ProgramSlot> places;
    for (const platform::InstalledApplication* member : members) {
        // Each place is built by value, so the result holds no pointers into the applications.
        places.push_back(launcherPlace(member->file, member->entry));
    }
    return places;
}

}  // namespace

bool storeHoldsCategories()
{
    for (int number = 1; number <= kCategoryCount; ++number) {
        if (!readCategoryName(number).isEmpty()) return true;
    }
    return false;
}

std::vector<FilledCategory> categoriesFromApplications(
    const platform::InstalledApplications& applications)
{
    // These pointers point into applications and are only used before this function returns.
    std::array<std::vector<const platform::InstalledApplication*>, kCategoryCount> members;
    for (const platform::InstalledApplication& application : applications) {
        const int category = categoryOf(application.entry);
        if (category >= 0) members[std::size_t(category)].push_back(&application);
    }
    std::vector<FilledCategory> categories;
    for (std::size_t at = 0; at < members.size(); ++at) {
        if (members[at].empty()) continue;
        const MainCategory& main = mainCategories()[at];
        categories.push_back(
            {QLatin1String(main.name), namesOf(main.icons), {}, placesOf(members[at])});
    }
    return categories;
}

// Places left under a category's name by an earlier organiser would show in it again: every place
// the fill does not write is emptied.
bool writeFilledCategories(const std::vector<FilledCategory>& categories)
{
    // The check and the writes share one transaction; an early return never reaches the commit.
    platform::SettingsStore::Transaction transaction(platform::SettingsStore::current());
    // Any stored category name means the user already has categories, and none of them is touched.
    if (storeHoldsCategories()) return false;
    int number = 0;
    for (const FilledCategory& category : categories) {
        // Categories beyond kCategoryCount are dropped; categoriesFromApplications never makes
        // more than that.
        if (++number > kCategoryCount) break;
        writeStoredCategory(number, {category.name, category.iconPath});
        const QString stem = MakeCategoryKey(category.name);
        for (int place = 1; place <= kPlaceCount; ++place) {
            // A category with 3 places writes places 1 to 3 and empties places 4 to kPlaceCount.
            if (std::size_t(place) <= category.places.size()) {
                writePlace(stem, place, category.places[std::size_t(place - 1)]);
            } else {
                erasePlace(stem, place);
            }
        }
    }
    // The writes are kept only once this commit has run.
    transaction.commit();
    return true;
}
