#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class QLabel;
class QPixmap;
#include <map>
#include <vector>

namespace platform {

// The colours the layouts were drawn in: light grey grounds and button faces, white text boxes,
// black text. The fixed text colours of the windows (black titles, dark-blue hover and panel
// titles) were chosen against these grounds, so every window keeps them whatever palette the
// desktop's theme gives; message boxes, menus and file dialogs follow the theme as a whole.
const QPalette& layoutPalette();
// Gives the window and everything on it the layout palette.
void pinLayoutColours(QWidget* window);
// Controls dressed with a style sheet take no colours from their window: gives those on the
// window the layout palette (the window calls it before it first shows; the style sheet's own
// colours still apply).
void pinStyledControls(QWidget* window);

// The system colours the home-made 3-D look is drawn with, taken from the layout palette.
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
