#pragma once

#include <QString>
#include <QStringList>

class Catagory;
class Form2;
class Form3;

namespace platform {
class DeferredTask;
class HiddenList;
class ListBox;
}  // namespace platform

namespace test {

// Shows My Programs on a category, as My Categories does: caption the name, the category's key,
// and, when `number` (1 to 10) is given, its position.
Form3& showMyPrograms(const QString& name, int number = 0);

// My Categories shown, its list of categories loaded.
Form2& openMyCategories();
// Category Properties shown, its list loaded and its first free place sought.
Catagory& openCategoryProperties();

// Lets the event loop run until the task is disarmed; false when it is still armed after a while.
bool finished(const platform::DeferredTask* task);

// The texts of a list's lines, in order.
QStringList listEntries(const platform::ListBox& list);
QStringList listEntries(const platform::HiddenList& list);

}  // namespace test
