#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class QLabel;
class QPixmap;
#include <map>
#include <vector>

namespace platform {

// The system colours the home-made 3-D look is drawn with.
enum class SystemColour { ButtonFace, Highlight, Shadow, ActiveBorder };
QColor systemColour(SystemColour which);

// Raised: light top and left, dark bottom and right. Sunken: the reverse. Flat: all button face.
enum class FrameLook { Flat, Raised, Sunken };

// A panel that paints one-pixel 3-D frames. Drawn frames stay until repaintPanel() wipes them,
// like drawing straight onto a panel; fixed frames (the frames around function icons) stay until
// their look is changed.
class FramePanel : public QWidget {
    Q_OBJECT
public:
    explicit FramePanel(QWidget* parent = nullptr);

    // Draws an outline of the given extent at (x, y); a later frame at the same corner replaces it.
    void drawFrame(QPoint corner, int extent, FrameLook look);
    // Wipes every drawn frame.
    void repaintPanel();
    void setFixedFrame(int id, const QRect& rect, FrameLook look);
    FrameLook fixedFrameLook(int id) const;

    struct Drawn {
        QPoint corner;
        int extent;
        FrameLook look;
    };
    const std::vector<Drawn>& drawnFrames() const { return drawn_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<Drawn> drawn_;
    std::map<int, std::pair<QRect, FrameLook>> fixed_;
};

// Gives the label's text that colour; the same colour again repaints nothing.
void setTextColour(QLabel* label, const QColor& colour);
// Gives the box its icon (a null icon empties it); the same picture again costs nothing, so a
// periodic reload repaints nothing that did not change.
void showIcon(QLabel* box, const QPixmap& icon);

}  // namespace platform
