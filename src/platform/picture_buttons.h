#pragma once

#include <QObject>
#include <QPoint>
#include <vector>

class QWidget;

namespace platform {

class FramePanel;

// The hover index that means "no button has the hover frame".
inline constexpr int kNoHover = 100;

// The picture buttons of one FramePanel and their drawn frames: a raised frame around the button
// under the pointer, a sunken one while a button is pressed (its picture one pixel down and
// right), raised again on release. Frames and pictures are placed from each button's home, so a
// picture never drifts, whatever order the events come in.
// It lives as long as its panel.
class PictureButtons : public QObject {
    Q_OBJECT
public:
    // Frames are squares of `frameExtent` pixels drawn on `panel`.
    PictureButtons(FramePanel* panel, int frameExtent);

    // Takes `button` as button `index`; where it stands now is its home.
    void add(int index, QWidget* button);

    // Gives button `index` the hover frame and wipes the previous one; kNoHover wipes it only.
    // The same index again draws nothing; an index that is no button is ignored.
    void hover(int index);
    // Sinks button `index`'s frame and picture; an index that is no button is ignored.
    void press(int index);
    // Raises button `index`'s frame and brings its picture home; no button: ignored.
    void release(int index);

    int hoverIndex() const { return hoverIndex_; }
    // Where the last hover frame was drawn; (0, 0) before the first.
    QPoint hoverCorner() const { return hoverCorner_; }

private:
    struct Button {
        QWidget* widget = nullptr;
        QPoint home;
    };
    bool isButton(int index) const;
    QPoint frameCorner(int index) const;

    FramePanel* panel_;
    int frameExtent_;
    std::vector<Button> buttons_;
    int hoverIndex_ = kNoHover;
    QPoint hoverCorner_;
};

}  // namespace platform
