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
        const QString number = QString::number(n);
        const auto key = [&](const QString& stem, const char* field) {
            return stem + QLatin1String(field) + number;
        };
        const QString path = GetSetting(kAppName, kToolbarSection, key(oldKey, "Path"), {});
        const QString title = GetSetting(kAppName, kToolbarSection, key(oldKey, "Title"), {});
        const QString description =
            GetSetting(kAppName, kToolbarSection, key(oldKey, "Description"), {});
        if (title.isEmpty()) continue;
        SaveSetting(kAppName, kToolbarSection, key(newKey, "Path"), path);
        SaveSetting(kAppName, kToolbarSection, key(newKey, "Description"), description);
        SaveSetting(kAppName, kToolbarSection, key(newKey, "Title"), title);
        // An old path or description that was never written is no failure of the move.
        for (const char* field : {"Path", "Description", "Title"}) {
            try {
                DeleteSetting(kAppName, kToolbarSection, key(oldKey, field));
            } catch (const platform::StoreError& error) {
                if (error.kind() != platform::StoreError::Kind::MissingKey) throw;
            }
        }
    }
    move.commit();
}
