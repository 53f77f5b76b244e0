/*
 * Opens the program's windows the way a user reaches them and reads the texts of their lists. Each
 * opener takes the window's single instance from Forms::get and shows it. For the category windows
 * it then waits, through finished(), until their DeferredTask timers disarm, so the loaded list is
 * there when the test reads it. finished rests on waitUntil, so it needs a running event loop.
 */
#include "on_screen.h"

#include "core/category_keys.h"
#include "platform/deferred_task.h"
#include "platform/form.h"
#include "platform/hidden_list.h"
#include "platform/selection_controls.h"
#include "test_support.h"
#include "windows/categories/catagory.h"
#include "windows/categories/form2.h"
#include "windows/my_programs/form3.h"

namespace test {

using platform::Forms;

Form3& showMyPrograms(const QString& name, int number)
{
    Form3& programs = Forms::get<Form3>();
    programs.setWindowTitle(name);
    programs.ProgramName = MakeCategoryKey(name);
    // `number` is 1-based, and Label1 takes the 0-based position: number 3 stores "2". Zero or
    // less leaves Label1 as it was.
    if (number > 0) programs.Label1 = QString::number(number - 1);
    programs.show();
    return programs;
}

Form2& openMyCategories()
{
    Form2& chooser = Forms::get<Form2>();
    chooser.show();
    // Returns once Timer1 is disarmed, which the header describes as the category list being
    // loaded.
    finished(chooser.Timer1);
    return chooser;
}

Catagory& openCategoryProperties()
{
    Catagory& editor = Forms::get<Catagory>();
    editor.show();
    finished(editor.Timer1);
    finished(editor.Timer2);
    return editor;
}

bool finished(const platform::DeferredTask* task)
{
    return waitUntil([task] { return !task->armed(); });
}

namespace {

// Works for any list type that offers count() and textAt(i). An empty list gives an empty
// QStringList.
template <class List>
QStringList entriesOf(const List& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) texts << list.textAt(i);
    return texts;
}

}  // namespace

QStringList listEntries(const platform::ListBox& list)
{
    return entriesOf(list);
}

QStringList listEntries(const platform::HiddenList& list)
{
    return entriesOf(list);
}

}  // namespace test
