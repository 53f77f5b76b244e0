/*
 * Supplies a fixed palette and draws a one-pixel 3-D frame look from it. makeLayoutPalette()
 * builds the palette, layoutPalette() caches it in a function-local static, and pinLayoutColours()
 * and pinStyledControls() apply it to a window and its style-sheet children. systemColour() maps
 * the four SystemColour names onto roles of that palette, and paintFrame() uses them to colour a
 * frame's top-left and bottom-right edges. FramePanel keeps fixed frames in a map by id and drawn
 * frames in a list keyed by corner, and paints both in paintEvent(). setTextColour() and
 * showIcon() skip updates that would change nothing.
 */
#include "platform/drawing.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>

namespace platform {

namespace {

QPalette makeLayoutPalette()
{
    const QColor ground(239, 239, 239);
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    QPalette palette;
    // Active and Inactive get identical colours, so a window looks the same whether or not it has
    // focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, black);
        palette.setColor(group, QPalette::Text, black);
        palette.setColor(group, QPalette::ButtonText, black);
        palette.setColor(group, QPalette::Base, white);
        palette.setColor(group, QPalette::Dark, QColor(159, 159, 159));
        palette.setColor(group, QPalette::Shadow, QColor(118, 118, 118));
        palette.setColor(group, QPalette::Highlight, QColor(48, 140, 198));
    }
    const QColor greyed(190, 190, 190);
    // The disabled group greys the text roles and uses the window ground as the text-box base.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, greyed);
    palette.setColor(QPalette::Disabled, QPalette::Text, greyed);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, greyed);
    palette.setColor(QPalette::Disabled, QPalette::Base, ground);
    palette.setColor(QPalette::Disabled, QPalette::Dark, greyed);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(177, 177, 177));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    // The roles set in this loop are the same across all three groups.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, ground);
        palette.setColor(group, QPalette::Button, ground);
        palette.setColor(group, QPalette::Light, white);
        palette.setColor(group, QPalette::Midlight, QColor(202, 202, 202));
        palette.setColor(group, QPalette::Mid, QColor(184, 184, 184));
        palette.setColor(group, QPalette::BrightText, white);
        palette.setColor(group, QPalette::HighlightedText, white);
        palette.setColor(group, QPalette::Link, QColor(0, 0, 255));
        palette.setColor(group, QPalette::LinkVisited, QColor(255, 0, 255));
        palette.setColor(group, QPalette::AlternateBase, QColor(247, 247, 247));
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        palette.setColor(group, QPalette::ToolTipText, black);
        palette.setColor(group, QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    }
    return palette;
}

}  // namespace

const QPalette& layoutPalette()
{
    // Built on the first call only; later calls return the same object.
    static const QPalette palette = makeLayoutPalette();
    return palette;
}

void pinLayoutColours(QWidget* window)
{
    window->setPalette(layoutPalette());
}

void pinStyledControls(QWidget* window)
{
    // findChildren searches recursively, so nested controls are covered. Only widgets with
    // WA_StyleSheet set, which Qt sets on widgets with a style sheet, get the palette.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->testAttribute(Qt::WA_StyleSheet)) {
            control->setPalette(layoutPalette());
        }
    }
}

QColor systemColour(SystemColour which)
{
    const QPalette& palette = layoutPalette();
    switch (which) {
        // The names do not match the roles one to one: Highlight reads Light, Shadow reads Dark,
        // and ActiveBorder reads Window.
        case SystemColour::ButtonFace: return palette.color(QPalette::Button);
        case SystemColour::Highlight: return palette.color(QPalette::Light);
        case SystemColour::Shadow: return palette.color(QPalette::Dark);
        case SystemColour::ActiveBorder: return palette.color(QPalette::Window);
    }
    // Reached only for a value outside the enum; it returns an invalid QColor.
    return {};
}

namespace {

// The outline from (x, y) to (x + w, y + h), with its right and bottom edges in the second colour.
void paintFrame(QPainter& painter, const QRect& rect, FrameLook look)
{
    // Flat keeps ButtonFace on all four edges.
    QColor topLeft = systemColour(SystemColour::ButtonFace);
    QColor bottomRight = topLeft;
    if (look == FrameLook::Raised) {
        topLeft = systemColour(SystemColour::Highlight);
        bottomRight = systemColour(SystemColour::Shadow);
    } else if (look == FrameLook::Sunken) {
        topLeft = systemColour(SystemColour::Shadow);
        bottomRight = systemColour(SystemColour::Highlight);
    }
    // r and b are left + width and top + height, one past QRect::right() and bottom(). For
    // example, a rect 10 wide at x 0 gets its right edge drawn at x 10.
    const int l = rect.left(), t = rect.top(), r = l + rect.width(), b = t + rect.height();
    painter.setPen(topLeft);
    painter.drawLine(l, t, r, t);
    painter.drawLine(l, t, l, b);
    painter.setPen(bottomRight);
    painter.drawLine(r, t, r, b);
    painter.drawLine(l, b, r, b);
}

}  // namespace

FramePanel::FramePanel(QWidget* parent) : QWidget(parent) {}

void FramePanel::drawFrame(QPoint corner, int extent, FrameLook look)
{
    // Only a frame at the same corner is replaced, whatever its extent; frames at other corners
    // stay.
    std::erase_if(drawn_, [corner](const Drawn& d) { return d.corner == corner; });
    drawn_.push_back({corner, extent, look});
    update();
}

void FramePanel::repaintPanel()
{
    drawn_.clear();
    update();
}

void FramePanel::setFixedFrame(int id, const QRect& rect, FrameLook look)
{
    // Setting an existing id replaces both its rect and its look.
    fixed_[id] = {rect, look};
    update();
}

FrameLook FramePanel::fixedFrameLook(int id) const
{
    const auto it = fixed_.find(id);
    // An id never set reads as Flat.
    return it == fixed_.end() ? FrameLook::Flat : it->second.second;
}

void FramePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Flat frames go first: their invisible lines must not cut into a raised or sunken neighbour
    // that they overlap.
    for (const auto& [id, frame] : fixed_) {
        if (frame.second == FrameLook::Flat) paintFrame(painter, frame.first, frame.second);
    }
    for (const auto& [id, frame] : fixed_) {
        if (frame.second != FrameLook::Flat) paintFrame(painter, frame.first, frame.second);
    }
    // Drawn frames are painted last, over the fixed ones.
    for (const Drawn& d : drawn_)
        paintFrame(painter, QRect(d.corner, QSize(d.extent, d.extent)), d.look);
}

void setTextColour(QLabel* label, const QColor& colour)
{
    // Returning early leaves the label's palette untouched when the colour already matches.
    if (label->palette().color(QPalette::WindowText) == colour) return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void showIcon(QLabel* box, const QPixmap& icon)
{
    const QPixmap current = box->pixmap();
    if (icon.isNull()) {
        if (!current.isNull()) box->clear();
    } else if (current.cacheKey() != icon.cacheKey()) {
        box->setPixmap(icon);
    }
}

}  // namespace platform
