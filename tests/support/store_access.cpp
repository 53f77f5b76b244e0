#include "store_access.h"

#include "core/options.h"
#include "platform/settings_store.h"

#include <sqlite3.h>
#include <QFile>

namespace test {

QString storedCategory(const QString& key)
{
    return GetSetting(kAppName, kCategoriesSection, key, kMissing);
}

QString storedToolbar(const QString& key)
{
    return GetSetting(kAppName, kToolbarSection, key, kMissing);
}

OtherCopy::OtherCopy(const QString& storePath)
{
    sqlite3_open(QFile::encodeName(storePath).constData(), &db_);
}

OtherCopy::~OtherCopy()
{
    sqlite3_close(db_);
}

bool OtherCopy::run(const QString& sql)
{
    return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace test
