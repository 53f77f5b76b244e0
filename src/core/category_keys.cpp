#include "core/category_keys.h"

#include "core/module1.h"
#include "core/options.h"
#include "platform/settings_store.h"

QString MakeCategoryKey(const QString& name)
{
    QString key = name;
    key.remove(QLatin1Char(' '));
    return key;
}

QString categoryNameKey(int number)
{
    return QString::number(number);
}

QString categoryIconKey(int number)
{
    return QStringLiteral("Icon") + QString::number(number);
}

StoredCategory readStoredCategory(int number, platform::StatementErrors& step)
{
    StoredCategory category;
    step([&] {
        category.name = GetSetting(kAppName, kCategoriesSection, categoryNameKey(number), {});
    });
    step([&] {
        category.iconPath = GetSetting(kAppName, kCategoriesSection, categoryIconKey(number), {});
    });
    return category;
}

void MoveCategorySlots()
{
    const QString oldKey = MakeCategoryKey(Module1::OldCategoryName);
    const QString newKey = MakeCategoryKey(Module1::NewCategoryName);
    Module1::OldCategoryName = oldKey;
    Module1::NewCategoryName = newKey;
    // Keys match without regard to case: moving onto the same entries would delete what it wrote.
    if (oldKey.toCaseFolded() == newKey.toCaseFolded()) return;

    // The whole move is one durable commit: fast, and a failure leaves no category half moved.
    platform::SettingsStore::Transaction move(platform::SettingsStore::current());
    for (int n = 1; n <= kPlaceCount; ++n) {
        const ProgramSlot slot = readPlace(oldKey, n);
        if (!slot.occupied()) continue;
        writePlace(newKey, n, slot);
        erasePlace(oldKey, n);
    }
    move.commit();
}
