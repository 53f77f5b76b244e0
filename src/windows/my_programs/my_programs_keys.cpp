/*
 * Keyboard control for My Programs, built from three KeyGrid panels over Form3: the places, the
 * function icons and the category chooser. Each grid gets callbacks that point it at Form3's own
 * mouse handlers, so a key focus is drawn with the pointer's marks and read back from those marks.
 * Keys a grid does not take go to windowKey, and over the places also to typeAhead. switchCategory
 * changes the shown category through the chooser's click handler.
 */
#include "windows/my_programs/my_programs_keys.h"

#include "core/module1.h"
#include "platform/drawing.h"
#include "platform/form.h"
#include "platform/key_grid.h"
#include "platform/popup_menu.h"
#include "windows/my_programs/form3.h"
#include "windows/my_programs/menu_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

using platform::Forms;

namespace {

// Inclusive range, hence the +1; grid cell i stands for icon kFirstIcon + i.
constexpr int kFunctionIconCount = Form3::kLastIcon - Form3::kFirstIcon + 1;
// The chooser's focus is read back from this colour alone: a category whose text is not exactly
// this colour counts as unfocused.
const QColor kHoverChoice(240, 208, 48);

// Only text that starts with a printable, non-space character starts a search, so Space, Enter and
// keys with no text are left to the grid.
bool isSearchText(const QString& text)
{
    return !text.isEmpty() && text[0].isPrint() && !text[0].isSpace();
}

}  // namespace

// The grids are parented through the panels, and this object through the form, so all go with the
// window.
MyProgramsKeys::MyProgramsKeys(Form3& form)
    : QObject(&form),
      form_(form),
      places_(new platform::KeyGrid(form.Picture2, kPlaceCount, 5)),
      functionIcons_(new platform::KeyGrid(form.Picture4, kFunctionIconCount, 3)),
      chooser_(new platform::KeyGrid(form.Picture3, kCategoryCount, 1))
{
    connectPlaces();
    connectFunctionIcons();
    connectChooser();
    // Tab order follows the layout: places, then function icons, then chooser.
    QWidget::setTabOrder(form.Picture2, form.Picture4);
    QWidget::setTabOrder(form.Picture4, form.Picture3);
}

// The focused place is the one with the hover frame, so pointer and keys share one frame.
void MyProgramsKeys::connectPlaces()
{
    // Empty places are skipped by the arrows.
    places_->available = [this](int i) { return !form_.Title[i]->text().isEmpty(); };
    places_->shown = [this] {
        // Form3's no-hover value becomes -1, the grid's "nothing focused".
        return form_.HoverIndex() == platform::kNoHover ? -1 : form_.HoverIndex();
    };
    places_->focus = [this](int i) { form_.Button_MouseMove(i); };
    places_->activate = [this](int i) { form_.StartPlace(i); };
    // windowKey is tried first, so Page Up, Page Down and Escape never reach the title search.
    places_->otherKey = [this](const QKeyEvent& key) { return windowKey(key) || typeAhead(key); };
    places_->control = [this](int i) { return form_.Button[i]; };
    places_->leave = [this] { form_.Picture2_MouseMove(); };
    places_->menu = [this](int i) {
        // PopupIndex is set before the popup appears, because the menu's handlers read it.
        Module1::PopupIndex = std::int16_t(i);
        Forms::get<MenuForm>().mnuPrograms->popupOver(form_.Button[i]);
    };
}

// The focused icon is the raised one, as the pointer leaves it.
void MyProgramsKeys::connectFunctionIcons()
{
    functionIcons_->shown = [this] {
        // The raised icon is the focused one; its grid index is its icon number less kFirstIcon.
        for (int k = Form3::kFirstIcon; k <= Form3::kLastIcon; ++k) {
            if (form_.Picture4->fixedFrameLook(k) == platform::FrameLook::Raised) {
                return k - Form3::kFirstIcon;
            }
        }
        return -1;
    };
    functionIcons_->focus = [this](int i) {
        // Flattening first leaves only the new icon raised; otherwise shown could still find the
        // old one first.
        form_.FlattenFrames();
        form_.Icon_MouseMove(Form3::kFirstIcon + i);
    };
    functionIcons_->activate = [this](int i) { form_.Icon_Click(Form3::kFirstIcon + i); };
    functionIcons_->otherKey = [this](const QKeyEvent& key) { return windowKey(key); };
    functionIcons_->control = [this](int i) { return form_.Icon[Form3::kFirstIcon + i]; };
    functionIcons_->leave = [this] { form_.FlattenFrames(); };
}

// The focused category is the gold one, as the pointer leaves it.
void MyProgramsKeys::connectChooser()
{
    chooser_->available = [this](int j) { return !form_.Choose[j]->text().isEmpty(); };
    chooser_->shown = [this] {
        for (int j = 0; j < kCategoryCount; ++j) {
            if (form_.Choose[j]->palette().color(QPalette::WindowText) == kHoverChoice) return j;
        }
        return -1;
    };
    chooser_->focus = [this](int j) { form_.Choose_MouseMove(j); };
    chooser_->activate = [this](int j) { form_.Choose_Click(j); };
    chooser_->otherKey = [this](const QKeyEvent& key) { return windowKey(key); };
    chooser_->control = [this](int j) { return form_.Choose[j]; };
    chooser_->leave = [this] { form_.ResetChooserColours(); };
}

bool MyProgramsKeys::windowKey(const QKeyEvent& key)
{
    switch (key.key()) {
        case Qt::Key_PageUp: switchCategory(-1); return true;
        case Qt::Key_PageDown: switchCategory(1); return true;
        case Qt::Key_Escape: form_.close(); return true;
        default: return false;
    }
}

// One letter typed again and again steps through the places that start with it; more letters in
// a row narrow the search from the focused place on.
bool MyProgramsKeys::typeAhead(const QKeyEvent& key)
{
    const QString text = key.text();
    if (!isSearchText(text)) return false;
    // A pause longer than the platform's keyboard input interval starts a new search.
    if (!lastTyped_.isValid() || lastTyped_.elapsed() > QApplication::keyboardInputInterval()) {
        typed_.clear();
    }
    lastTyped_.start();
    typed_ += text;
    // "aaa" gives sameLetter, prefix "a", and the search starts after the focused place, so each
    // press steps on. "ab" gives prefix "ab" and starts at the focused place, which stays focused
    // while it still matches.
    const bool sameLetter = typed_.count(typed_[0]) == typed_.size();
    const QString prefix = sameLetter ? typed_.left(1) : typed_;
    const int from = places_->focused();
    // With nothing focused, from is -1, and both branches start at place 0.
    const int start = prefix.size() == 1 ? from + 1 : qMax(from, 0);
    for (int n = 0; n < kPlaceCount; ++n) {
        // Wraps past the last place back to 0, so every place is checked once.
        const int i = (start + n) % kPlaceCount;
        const QString title = form_.Title[i]->text();
        if (!title.isEmpty() && title.startsWith(prefix, Qt::CaseInsensitive)) {
            places_->moveTo(i);
            break;
        }
    }
    // The letter is used up even when no title matched.
    return true;
}

// The previous or next category that has a name, round the ten; chosen as the chooser does.
void MyProgramsKeys::switchCategory(int step)
{
    const int shown = form_.Label1.toInt();
    for (int n = 1; n <= kCategoryCount; ++n) {
        // Adding kCategoryCount before the second % keeps the result non-negative: shown 0 and
        // step -1 give (-1 + kCategoryCount) % kCategoryCount, the last category.
        const int j = ((shown + step * n) % kCategoryCount + kCategoryCount) % kCategoryCount;
        if (form_.Choose[j]->text().isEmpty()) continue;
        // When only the shown category has a name, the loop comes back to it and nothing changes.
        if (j == shown) return;
        form_.Choose_Click(j);
        form_.Picture2_MouseMove();  // the old frame belongs to the old category
        // Focus moves to the new first place only when the places panel holds the keyboard focus.
        if (places_->panel()->hasFocus()) places_->moveTo(places_->first());
        return;
    }
}
