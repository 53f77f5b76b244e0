/*
 * Writes the categories, their places and the carried options of the store as one JSON document,
 * and reads such a document back into the store. Export walks category numbers 1 to kCategoryCount
 * and the places of each named category, reading everything before it returns the bytes. Import
 * runs in two stages. First, readContent checks the whole file and throws Refusal at the first
 * problem, before any store access. Then planImport compares each category and place with the
 * store inside one transaction, and the writes run and are committed only when the replace rule
 * allows the planned replacements.
 */
#include "core/organiser_file.h"

#include "core/category_keys.h"
#include "core/options.h"
#include "core/places.h"
#include "platform/regular_file.h"
#include "platform/settings_store.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>

namespace {

const QString kFormatName = QStringLiteral("vantor3-organiser");
// Files whose version is above this number are refused as written by a newer program; versions
// from 1 up to it are read.
constexpr int kFormatVersion = 1;

// The options a file carries: what a user sets in Settings, apart from the password protection,
// which belongs with the password and stays on its computer.
constexpr std::array<const Option*, 5> kCarriedOptions{
    &Options::Sound,
    &Options::ToolbarOnTop,
    &Options::ShowSplashScreen,
    &Options::ShowFunctionPanel,
    &Options::StartMyPrograms,
};

// Why a file is refused; thrown while it is read, before the store is touched.
struct Refusal {
    // The text completes a sentence that follows "Nothing was imported from FILE:", so it starts
    // in lower case.
    QString reason;
};

[[noreturn]] void refuseDamaged(const QString& what)
{
    // Every damage message thus reads "it is damaged: ..." after the file's name.
    throw Refusal{QStringLiteral("it is damaged: %1").arg(what)};
}

// A place as the file gives it, with the number it is stored under in its category.
struct FilePlace {
    int number = 0;
    ProgramSlot slot;
};

// A category as read from the file; its places are sorted by number once they are read.
struct FileCategory {
    int number = 0;
    QString name;
    QString icon;
    std::vector<FilePlace> places;
};

struct OrganiserContent {
    std::vector<FileCategory> categories;
    // Each option with the text to store for it; only options of kCarriedOptions appear here.
    std::vector<std::pair<const Option*, QString>> options;
};

bool acceptsText(const Option& option, const QString& text)
{
    // Uses the same converters as the typed readers, so a value accepted here reads back without
    // turning into nullopt.
    switch (option.rule) {
        case OptionRule::AnyText: return true;
        case OptionRule::Truth: return toTruth(text).has_value();
        case OptionRule::WholeNumber: return toWholeNumber(text).has_value();
    }
    return false;
}

// --- Export ----------------------------------------------------------------------------------

QJsonObject placeObject(int number, const ProgramSlot& slot)
{
    return QJsonObject{{QStringLiteral("number"), number},
                       {QStringLiteral("title"), slot.title},
                       {QStringLiteral("path"), slot.path},
                       {QStringLiteral("description"), slot.description}};
}

QJsonObject categoryObject(int number, const QString& name)
{
    // Places are found through the stem of the name, while the icon is found by number. Two
    // numbered categories whose names fold alike therefore export the same places.
    const QString stem = MakeCategoryKey(name);
    QJsonArray places;
    for (int place = 1; place <= kPlaceCount; ++place) {
        const ProgramSlot slot = readPlace(stem, place);
        // Only occupied places are exported, each with its number, so gaps between place numbers
        // survive an export and a later import.
        if (slot.occupied()) places.append(placeObject(place, slot));
    }
    return QJsonObject{{QStringLiteral("number"), number},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("icon"), readCategoryIcon(number)},
                       {QStringLiteral("places"), places}};
}

QJsonObject optionsObject()
{
    QJsonObject options;
    for (const Option* option : kCarriedOptions) {
        const QString text = option->text();
        // Stored text that fails its rule is exported as the default, so an export never carries a
        // value that its own import would refuse.
        options.insert(QLatin1String(option->key),
                       acceptsText(*option, text) ? text : option->defaultValue());
    }
    return options;
}

// --- Reading a file --------------------------------------------------------------------------

// A whole number from `low` to `high` under `key`, or nothing.
std::optional<int> numberIn(const QJsonObject& object, const QString& key, int low, int high)
{
    const QJsonValue value = object.value(key);
    // Only a JSON number is accepted: the string "3" is rejected, as are 3.5 and any number
    // outside low to high, while 3.0 gives 3.
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < low || number > high) return std::nullopt;
    return int(number);
}

// The text under `key`: empty when missing, refused when it is something else.
QString textOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = object.value(key);
    // A missing key reads as empty text, but null, a number or an array under the key refuses the
    // file.
    if (value.isUndefined()) return {};
    if (!value.isString())
        refuseDamaged(QStringLiteral("the %1 of %2 is not text").arg(key, where));
    return value.toString();
}

QJsonObject objectAt(const QJsonValue& value, const QString& where)
{
    if (!value.isObject()) refuseDamaged(QStringLiteral("%1 is not a list of fields").arg(where));
    return value.toObject();
}

QJsonArray arrayOf(const QJsonObject& object, const QString& key, const QString& where)
{
    const QJsonValue value = object.value(key);
    // A missing list reads as empty, so a file without categories is accepted and imports no
    // category.
    if (value.isUndefined()) return {};
    if (!value.isArray())
        refuseDamaged(QStringLiteral("the %1 of %2 are not a list").arg(key, where));
    return value.toArray();
}

void checkFormat(const QJsonObject& root)
{
    // A missing or non-text format reads as empty text and so fails this test.
    if (root.value(QStringLiteral("format")).toString() != kFormatName)
        throw Refusal{QStringLiteral("it is not a Vantor III organiser file")};
    const QJsonValue version = root.value(QStringLiteral("version"));
    const double number = version.toDouble();
    // Version 1 passes; 1.5, 0 or a string is damage. Version 2 is refused with both numbers in
    // the message: "version 2, and this one reads version 1".
    if (!version.isDouble() || number != std::floor(number) || number < 1)
        refuseDamaged(QStringLiteral("it has no version number"));
    if (number > kFormatVersion) {
        throw Refusal{QStringLiteral("it was written by a newer Vantor III (organiser file "
                                     "version %1), and this one reads version %2")
                          .arg(QString::number(number, 'f', 0))
                          .arg(kFormatVersion)};
    }
}

std::vector<FilePlace> readPlaces(const QJsonObject& category, const FileCategory& owner)
{
    const QString where = QStringLiteral("category %1 (\"%2\")").arg(owner.number).arg(owner.name);
    const QJsonArray places = arrayOf(category, QStringLiteral("places"), where);
    // The count is checked before any place is read, so an oversized list is refused with its
    // size.
    if (places.size() > kPlaceCount) {
        throw Refusal{QStringLiteral("%1 has %2 places, and a category holds twenty at most")
                          .arg(where)
                          .arg(places.size())};
    }
    std::vector<FilePlace> read;
    std::set<int> numbers;
    for (const QJsonValue& value : places) {
        const QJsonObject object = objectAt(value, QStringLiteral("a place of %1").arg(where));
        const std::optional<int> number =
            numberIn(object, QStringLiteral("number"), 1, kPlaceCount);
        if (!number)
            refuseDamaged(QStringLiteral("a place of %1 has no number from 1 to 20").arg(where));
        // insert reports false for a number already seen, so a category with two places numbered 4
        // is refused.
        if (!numbers.insert(*number).second)
            refuseDamaged(QStringLiteral("%1 names place %2 twice").arg(where).arg(*number));
        const QString place = QStringLiteral("place %1 of %2").arg(*number).arg(where);
        FilePlace entry{*number,
                        {textOf(object, QStringLiteral("path"), place),
                         textOf(object, QStringLiteral("title"), place),
                         textOf(object, QStringLiteral("description"), place)}};
        // A place the file lists but that would not be occupied once stored is refused, rather
        // than imported as an empty place.
        if (!entry.slot.occupied()) refuseDamaged(QStringLiteral("%1 has no title").arg(place));
        read.push_back(entry);
    }
    // Sorting by number lets samePlaces compare two categories' places position by position.
    std::sort(read.begin(), read.end(),
              [](const FilePlace& a, const FilePlace& b) { return a.number < b.number; });
    return read;
}

FileCategory readCategory(const QJsonValue& value)
{
    const QJsonObject object = objectAt(value, QStringLiteral("a category"));
    // The number is read first, so that later messages about this category can name it.
    const std::optional<int> number = numberIn(object, QStringLiteral("number"), 1, kCategoryCount);
    if (!number) refuseDamaged(QStringLiteral("a category has no number from 1 to 10"));
    const QString where = QStringLiteral("category %1").arg(*number);
    FileCategory category{*number,
                          textOf(object, QStringLiteral("name"), where),
                          textOf(object, QStringLiteral("icon"), where),
                          {}};
    if (category.name.isEmpty()) refuseDamaged(QStringLiteral("%1 has no name").arg(where));
    // The places are read after the name is known, since their messages quote it.
    category.places = readPlaces(object, category);
    return category;
}

bool samePlaces(const std::vector<FilePlace>& one, const std::vector<FilePlace>& other)
{
    // Both lists are sorted by number, so they are equal only when they have the same numbers with
    // equal slots at the same positions.
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](const FilePlace& a, const FilePlace& b) {
                          return a.number == b.number && a.slot == b.slot;
                      });
}

// Two names that differ only in spaces or letter case address one set of places, so the file
// must give both the same places.
void checkSharedPlaces(const std::vector<FileCategory>& categories)
{
    for (auto one = categories.begin(); one != categories.end(); ++one) {
        for (auto other = one + 1; other != categories.end(); ++other) {
            // A pair passes when the keys differ, or when the keys match and the places are
            // identical; with at most kCategoryCount categories the pairwise loop stays small.
            if (!sameCategoryKey(one->name, other->name) || samePlaces(one->places, other->places))
                continue;
            throw Refusal{QStringLiteral("categories %1 (\"%2\") and %3 (\"%4\") share their "
                                         "places, since their names differ only in spaces or "
                                         "letter case, but the file gives them different places")
                              .arg(one->number)
                              .arg(one->name)
                              .arg(other->number)
                              .arg(other->name)};
        }
    }
}

std::vector<FileCategory> readCategories(const QJsonObject& root)
{
    const QJsonArray list = arrayOf(root, QStringLiteral("categories"), QStringLiteral("the file"));
    if (list.size() > kCategoryCount) {
        // The count is checked before any category is read, as is done for places.
        throw Refusal{QStringLiteral("it has %1 categories, and Vantor III keeps ten at most")
                          .arg(list.size())};
    }
    std::vector<FileCategory> categories;
    std::set<int> numbers;
    for (const QJsonValue& value : list) {
        FileCategory category = readCategory(value);
        // Duplicates are found by number alone, before sorting.
        if (!numbers.insert(category.number).second)
            refuseDamaged(QStringLiteral("it names category %1 twice").arg(category.number));
        categories.push_back(std::move(category));
    }
    std::sort(categories.begin(), categories.end(),
              [](const FileCategory& a, const FileCategory& b) { return a.number < b.number; });
    // Runs after sorting, so a refusal names the lower number first.
    checkSharedPlaces(categories);
    return categories;
}

const Option* carriedOption(const QString& key)
{
    for (const Option* option : kCarriedOptions) {
        if (key == QLatin1String(option->key)) return option;
    }
    return nullptr;
}

std::vector<std::pair<const Option*, QString>> readOptions(const QJsonObject& root)
{
    const QJsonValue value = root.value(QStringLiteral("options"));
    if (value.isUndefined()) return {};
    const QJsonObject options = objectAt(value, QStringLiteral("the options"));
    std::vector<std::pair<const Option*, QString>> read;
    for (auto it = options.begin(); it != options.end(); ++it) {
        // Only the five carried options are accepted; any other key, such as "Password", refuses
        // the whole file.
        const Option* option = carriedOption(it.key());
        if (!option) {
            throw Refusal{QStringLiteral("it names an option Vantor III does not carry: \"%1\"")
                              .arg(it.key())};
        }
        const QString text = it.value().toString();
        // The value must be JSON text that passes the option's rule: the number 1 is refused even
        // for a whole-number option, while the text "1" is accepted.
        if (!it.value().isString() || !acceptsText(*option, text)) {
            refuseDamaged(QStringLiteral("the option \"%1\" holds a value Vantor III cannot use")
                              .arg(it.key()));
        }
        read.emplace_back(option, text);
    }
    return read;
}

OrganiserContent readContent(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    // The message carries Qt's parse error text and the character offset where parsing failed.
    if (error.error != QJsonParseError::NoError) {
        refuseDamaged(
            QStringLiteral("%1 at character %2").arg(error.errorString()).arg(error.offset));
    }
    // Valid JSON that is an array or a bare value is not an organiser file.
    if (!document.isObject())
        throw Refusal{QStringLiteral("it is not a Vantor III organiser file")};
    const QJsonObject root = document.object();
    checkFormat(root);
    // The braced list is evaluated left to right, so a damaged category is reported even when the
    // options are damaged too.
    return {readCategories(root), readOptions(root)};
}

// --- Writing into the store ------------------------------------------------------------------

// A place that can hold a program: its title or its command line is stored.
bool holdsSomething(const ProgramSlot& slot)
{
    // This test is looser than occupied: a stored place with only a path counts, so overwriting it
    // is reported as a replacement.
    return !slot.title.isEmpty() || !slot.path.isEmpty();
}

// One write an import makes, decided against what the store holds.
struct PlannedWrite {
    // entry.place is 0 for a category write and the place number otherwise; importOrganiser counts
    // the writes by this.
    OrganiserEntry entry;
    // The lambda captures by value what it writes, so running the plan does not depend on the file
    // content it was made from.
    std::function<void()> write;
};

struct ImportPlan {
    std::vector<PlannedWrite> writes;
    // Entries whose stored content differs from the file and holds something; they decide whether
    // the rule lets the import go on.
    std::vector<OrganiserEntry> replacing;
    // Entries the store already holds exactly as the file gives them; they are reported as
    // skipped.
    std::vector<OrganiserEntry> unchanged;
};

// A category of the store that the file leaves in place but whose name addresses the same places
// as one of the file's categories: the import would change what it shows.
void checkNameClashes(const std::vector<FileCategory>& categories)
{
    std::set<int> named;
    for (const FileCategory& category : categories) named.insert(category.number);
    // Only numbers the file does not name are checked, since the file's own categories overwrite
    // those numbers. For example, a stored category 4 "My Games" and a file category 2 "mygames",
    // with no category 4 in the file, refuse the import.
    for (int number = 1; number <= kCategoryCount; ++number) {
        if (named.count(number)) continue;
        const QString stored = readCategoryName(number);
        if (stored.isEmpty()) continue;
        for (const FileCategory& category : categories) {
            if (!sameCategoryKey(stored, category.name)) continue;
            throw Refusal{
                QStringLiteral("its category %1 (\"%2\") would share its places with category %3 "
                               "(\"%4\") of this computer, since their names differ only in spaces "
                               "or letter case; rename or delete that category first")
                    .arg(category.number)
                    .arg(category.name)
                    .arg(number)
                    .arg(stored)};
        }
    }
}

void planCategory(const FileCategory& category, ImportPlan& plan)
{
    const QString storedName = readCategoryName(category.number);
    const StoredCategory wanted{category.name, category.icon};
    // The entry carries the stored name when there is one, so a replacement is reported under the
    // name being overwritten; an empty number shows the file's name.
    OrganiserEntry entry{category.number, 0, storedName.isEmpty() ? category.name : storedName};
    // Name and icon compare exactly, letter case included: "games" written over "Games" is a write
    // and a replacement.
    if (storedName == category.name && readCategoryIcon(category.number) == category.icon) {
        plan.unchanged.push_back(entry);
        return;
    }
    // Writing into an unnamed number is planned but not counted as a replacement.
    if (!storedName.isEmpty()) plan.replacing.push_back(entry);
    plan.writes.push_back(
        {entry, [number = category.number, wanted] { writeStoredCategory(number, wanted); }});
}

void planPlaces(const FileCategory& category, ImportPlan& plan)
{
    // Places are compared under the stem of the file's name, which is where writePlace will store
    // them.
    const QString stem = MakeCategoryKey(category.name);
    for (const FilePlace& place : category.places) {
        const ProgramSlot stored = readPlace(stem, place.number);
        const OrganiserEntry entry{category.number, place.number, category.name};
        if (stored == place.slot) {
            plan.unchanged.push_back(entry);
            continue;
        }
        // A stored place that differs but holds neither title nor path is overwritten without
        // counting as a replacement.
        if (holdsSomething(stored)) plan.replacing.push_back(entry);
        plan.writes.push_back(
            {entry, [stem, place] { writePlace(stem, place.number, place.slot); }});
    }
}

ImportPlan planImport(const std::vector<FileCategory>& categories)
{
    // Runs first, so that a clash refuses the import before any plan is made.
    checkNameClashes(categories);
    ImportPlan plan;
    for (auto category = categories.begin(); category != categories.end(); ++category) {
        planCategory(*category, plan);
        // A category that shares its places with an earlier one has them written already.
        const bool placesPlanned =
            std::any_of(categories.begin(), category, [&](const FileCategory& earlier) {
                return sameCategoryKey(earlier.name, category->name);
            });
        // checkSharedPlaces has ensured that categories sharing a stem carry the same places, so
        // skipping the later one loses nothing and keeps the places from being counted twice.
        if (!placesPlanned) planPlaces(*category, plan);
    }
    return plan;
}

bool mayReplace(const ReplaceRule& rule, const std::vector<OrganiserEntry>& replacing)
{
    // With nothing to replace, any rule passes.
    if (replacing.empty()) return true;
    if (!rule.replace) return false;
    // When an agreed list is given, it must equal the planned replacements entry for entry and in
    // order, so consent given for one list does not cover a different one; with no agreed list,
    // any replacement is allowed.
    return !rule.agreed || *rule.agreed == replacing;
}

QString countOf(int count, const char* one, const char* many)
{
    // countOf(1, "place", "places") gives "1 place", and a count of 0 gives "0 places".
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

// "1", "1 and 4", "1, 2 and 4".
QString numberList(const std::vector<int>& numbers)
{
    QStringList texts;
    for (int number : numbers) texts << QString::number(number);
    // The list must not be empty; describeEntries calls this only after it has added a number.
    const QString last = texts.takeLast();
    return texts.isEmpty() ? last
                           : texts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

}  // namespace

QByteArray exportOrganiser()
{
    QJsonArray categories;
    for (int number = 1; number <= kCategoryCount; ++number) {
        const QString name = readCategoryName(number);
        // Numbers without a name are skipped, and each category keeps its number in the file, so
        // gaps survive an export and a later import.
        if (!name.isEmpty()) categories.append(categoryObject(number, name));
    }
    const QJsonObject root{{QStringLiteral("format"), kFormatName},
                           {QStringLiteral("version"), kFormatVersion},
                           {QStringLiteral("categories"), categories},
                           {QStringLiteral("options"), optionsObject()}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

OrganiserImport importOrganiser(const QByteArray& text, const ReplaceRule& rule)
{
    OrganiserImport result;
    try {
        const OrganiserContent content = readContent(text);
        // The planning reads and the writes happen inside the same transaction, and nothing is
        // written until the rule has been checked.
        platform::SettingsStore::Transaction transaction(platform::SettingsStore::current());
        const ImportPlan plan = planImport(content.categories);
        if (!mayReplace(rule, plan.replacing)) {
            result.outcome = OrganiserImport::Outcome::WouldReplace;
            result.entries = plan.replacing;
            // Returns before any write runs, with the entries the caller can show to the user or
            // ask consent for.
            return result;
        }
        for (const PlannedWrite& write : plan.writes) {
            write.write();
            // A category entry (place 0) counts as a category and any other entry as a place.
            ++(write.entry.place == 0 ? result.categoriesWritten : result.placesWritten);
        }
        for (const auto& [option, value] : content.options) {
            // An option whose stored text already equals the file's value is neither written nor
            // counted.
            if (option->text() == value) continue;
            option->save(value);
            ++result.optionsWritten;
        }
        // The commit comes only after every write has succeeded; a StoreError thrown by a write
        // leaves this function before it.
        transaction.commit();
        result.outcome = OrganiserImport::Outcome::Imported;
        result.replaced = plan.replacing;
        result.unchanged = plan.unchanged;
    } catch (const Refusal& refusal) {
        result.outcome = OrganiserImport::Outcome::Refused;
        result.reason = refusal.reason;
    }
    return result;
}

QString describeEntries(const std::vector<OrganiserEntry>& entries)
{
    QStringList parts;
    std::vector<int> places;
    // Adds the collected place numbers as one part and empties the list for the next group.
    const auto finishPlaces = [&](const OrganiserEntry& owner) {
        if (places.empty()) return;
        parts << QStringLiteral("%1 %2 of \"%3\"")
                     .arg(QLatin1String(places.size() == 1 ? "place" : "places"),
                          numberList(places), owner.categoryName);
        places.clear();
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const OrganiserEntry& entry = entries[i];
        if (entry.place == 0) {
            parts << QStringLiteral("category %1 (\"%2\")")
                         .arg(entry.category)
                         .arg(entry.categoryName);
            continue;
        }
        places.push_back(entry.place);
        // A group ends at the last entry, before a category entry, or when the next entry belongs
        // to another category. For example, (2,0,"Games"), (2,1,"Games"), (2,3,"Games"),
        // (5,7,"Tools") give: category 2 ("Games"); places 1 and 3 of "Games"; place 7 of "Tools".
        const bool groupEnds = i + 1 == entries.size() || entries[i + 1].place == 0
                               || entries[i + 1].category != entry.category;
        if (groupEnds) finishPlaces(entry);
    }
    return parts.join(QStringLiteral("; "));
}

QString OrganiserImport::report() const
{
    QStringList lines;
    // For example, 1 category, 0 places and 2 options give "Imported 1 category, 0 places and 2
    // options.".
    if (categoriesWritten + placesWritten + optionsWritten == 0) {
        lines << QStringLiteral("Nothing needed importing.");
    } else {
        lines << QStringLiteral("Imported %1, %2 and %3.")
                     .arg(countOf(categoriesWritten, "category", "categories"),
                          countOf(placesWritten, "place", "places"),
                          countOf(optionsWritten, "option", "options"));
    }
    if (!replaced.empty()) lines << QStringLiteral("Replaced: %1.").arg(describeEntries(replaced));
    if (!unchanged.empty()) {
        lines << QStringLiteral("Skipped, as this computer already holds them: %1.")
                     .arg(describeEntries(unchanged));
    }
    return lines.join(QLatin1Char('\n'));
}

OrganiserFileText readOrganiserFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return {std::nullopt, QStringLiteral("there is no such file")};
    if (info.isDir()) return {std::nullopt, QStringLiteral("it is a folder")};
    if (!info.isFile()) return {std::nullopt, QStringLiteral("it is not a regular file")};
    // The size is checked before reading, so an oversized file is never loaded.
    if (info.size() > kOrganiserFileCap)
        return {std::nullopt, QStringLiteral("it is larger than 4 MB, far more than an organiser")};
    // The read is capped again, since the file may have grown after its size was taken.
    std::optional<QByteArray> text = platform::readRegularFile(path, kOrganiserFileCap);
    if (!text) return {std::nullopt, QStringLiteral("it cannot be read")};
    return {std::move(text), {}};
}

QString writeOrganiserFile(const QString& path, const QByteArray& text)
{
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("it is a folder");
    // An existing device, pipe or other non-regular file is refused before QSaveFile would try to
    // replace it.
    if (info.exists() && !info.isFile()) return QStringLiteral("it is not a regular file");
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return file.errorString();
    return {};
}
