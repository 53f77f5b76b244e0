#pragma once

#include <QObject>

class Mini;
namespace platform {
class KeyGrid;
}

// The keyboard and the screen reader on the quick launch bar. Over the icons the arrow keys move
// the hover frame and Enter or Space starts the framed program; Tab goes on to the list button
// and the unfolded category names, where the arrows move and Enter clicks. Leaving either with
// Tab takes its marks away. Nothing here changes what the mouse does.
class MiniKeys : public QObject {
    Q_OBJECT
public:
    explicit MiniKeys(Mini& bar);

private:
    void describeControls();
    void connectIcons();
    void connectPanel();
    void showListButtonFocus(bool shown);

    Mini& bar_;
    platform::KeyGrid* icons_;
    platform::KeyGrid* panel_;  // 0 the list button, 1 to 10 the category names
    bool listButtonFocused_ = false;
};
