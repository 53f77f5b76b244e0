#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class Form3;
class QKeyEvent;
namespace platform {
class KeyGrid;
}

// The keyboard of My Programs. Tab goes from the places to the function icons to the category
// chooser, as they are laid out. Over the places the arrow keys move a focus that looks like the
// pointer's hover, Enter or Space starts the focused program, typed letters go to the next place
// whose title starts with them; over the function icons and the chooser the arrows move and Enter
// clicks; the Menu key or Shift+F10 opens the focused place's popup menu. Leaving a panel with Tab
// takes its marks away. Everywhere Page Up and Page Down show the previous or next category and
// Escape closes the window as its close box does. Nothing here changes what the mouse does.
class MyProgramsKeys : public QObject {
    Q_OBJECT
public:
    explicit MyProgramsKeys(Form3& form);

private:
    void connectPlaces();
    void connectFunctionIcons();
    void connectChooser();
    bool windowKey(const QKeyEvent& key);
    bool typeAhead(const QKeyEvent& key);
    void switchCategory(int step);

    Form3& form_;
    platform::KeyGrid* places_;
    platform::KeyGrid* functionIcons_;
    platform::KeyGrid* chooser_;
    QString typed_;  // letters typed in a row, for the search by title
    QElapsedTimer lastTyped_;
};
