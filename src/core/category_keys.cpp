/*
 * Maps a category's number to its name and icon keys in the categories section, and derives from
 * its name the key stem under which its places are stored. Readers that take a StatementErrors
 * step trap each failed read, so building a list goes on. Writers and erasers open a store
 * transaction and commit it, throwing when the store fails. MoveCategorySlots carries a renamed
 * category's places from the old stem to the new one in one commit.
 */
#include "core/category_keys.h"

#include "core/module1.h"
#include "core/options.h"
#include "platform/selection_controls.h"
#include "platform/settings_store.h"

// Only U+0020 is removed: "My  Games" becomes "MyGames", while a tab would stay in the key.
QString MakeCategoryKey(const QString& name)
{
    QString key = name;
    key.remove(QLatin1Char(' '));
    return key;
}

bool sameCategoryKey(const QString& name, const QString& other)
{
    using platform::SettingsStore;
    // Both names become stems first and are then folded as the store folds keys, so "My Games" and
    // "mygames" match.
    return SettingsStore::foldName(MakeCategoryKey(name))
           == SettingsStore::foldName(MakeCategoryKey(other));
}

QString categoryNameKey(int number)
{
    // Category 3 is stored under the name key "3" and, by categoryIconKey, under the icon key
    // "Icon3".
    return QString::number(number);
}

QString categoryIconKey(int number)
{
    return QStringLiteral("Icon") + QString::number(number);
}

QString readCategoryName(int number)
{
    return GetSetting(kAppName, kCategoriesSection, categoryNameKey(number), {});
}

QString readCategoryIcon(int number)
{
    return GetSetting(kAppName, kCategoriesSection, categoryIconKey(number), {});
}

StoredCategory readStoredCategory(int number, platform::StatementErrors& step)
{
    StoredCategory category;
    // Each read sits in its own step, so a failed name read still lets the icon be read and the
    // category keeps its number.
    step([&] { category.name = readCategoryName(number); });
    step([&] { category.iconPath = readCategoryIcon(number); });
    return category;
}

void listStoredCategory(platform::ComboBox& list, int number, platform::StatementErrors& step)
{
    const StoredCategory category = readStoredCategory(number, step);
    // The entry's data is the category number, so a selection can be mapped back to the number,
    // not to the shown name.
    if (!category.name.isEmpty()) list.addEntry(category.name, number);
}

void writeStoredCategory(int number, const StoredCategory& category)
{
    platform::SettingsStore::Transaction write(platform::SettingsStore::current());
    SaveSetting(kAppName, kCategoriesSection, categoryNameKey(number), category.name);
    SaveSetting(kAppName, kCategoriesSection, categoryIconKey(number), category.iconPath);
    write.commit();
}

void eraseStoredCategory(int number)
{
    platform::SettingsStore::Transaction erase(platform::SettingsStore::current());
    DeleteSettingIfPresent(kAppName, kCategoriesSection, categoryNameKey(number));
    DeleteSettingIfPresent(kAppName, kCategoriesSection, categoryIconKey(number));
    erase.commit();
}

void MoveCategorySlots()
{
    const QString oldKey = MakeCategoryKey(Module1::OldCategoryName);
    const QString newKey = MakeCategoryKey(Module1::NewCategoryName);
    // The shared variables become keys before the early return, so callers see keys in both cases.
    Module1::OldCategoryName = oldKey;
    Module1::NewCategoryName = newKey;
    // Keys match without regard to case: moving onto the same entries would delete what it wrote.
    if (sameCategoryKey(oldKey, newKey)) return;

    // The whole move is one durable commit: fast, and a failure leaves no category half moved.
    platform::SettingsStore::Transaction move(platform::SettingsStore::current());
    for (int n = 1; n <= kPlaceCount; ++n) {
        const ProgramSlot slot = readPlace(oldKey, n);
        if (!slot.occupied()) continue;
        // An unoccupied old place is skipped, so whatever the new stem holds at that number stays:
        // the places merge rather than replace the new stem wholesale.
        writePlace(newKey, n, slot);
        erasePlace(oldKey, n);
    }
    move.commit();
}
