/*
 * Keeps each picture button's home and draws its frames on the panel from it; hover tracks one
 * hovered index, while press and release move the picture relative to home and leave the hover
 * state alone.
 */
#include "platform/picture_buttons.h"

#include "platform/drawing.h"

#include <QWidget>

namespace platform {

namespace {

// The frame's corner lies this far up and left of the picture's home.
constexpr QPoint kFrameInset(4, 5);
// How far a pressed picture sinks.
constexpr QPoint kPressShift(1, 1);

}  // namespace

PictureButtons::PictureButtons(FramePanel* panel, int frameExtent)
    : QObject(panel), panel_(panel), frameExtent_(frameExtent)
{
}

void PictureButtons::add(int index, QWidget* button)
{
    if (index < 0) return;
    if (std::size_t(index) >= buttons_.size()) buttons_.resize(std::size_t(index) + 1);
    // Indices skipped by a larger add stay entries with a null widget, which isButton rejects;
    // adding an index again replaces its widget and home.
    buttons_[std::size_t(index)] = {button, button->pos()};
}

bool PictureButtons::isButton(int index) const
{
    return index >= 0 && std::size_t(index) < buttons_.size()
           && buttons_[std::size_t(index)].widget != nullptr;
}

QPoint PictureButtons::frameCorner(int index) const
{
    // For a home at (20, 30) the frame corner is (16, 25) and a pressed picture sits at (21, 31).
    // Callers check isButton first.
    return buttons_[std::size_t(index)].home - kFrameInset;
}

void PictureButtons::hover(int index)
{
    if (index == hoverIndex_) return;
    if (index != kNoHover && !isButton(index)) return;
    if (hoverIndex_ != kNoHover) panel_->repaintPanel();
    // The old frame is wiped before the new one is drawn; with kNoHover, hoverCorner_ keeps the
    // last corner drawn.
    if (index != kNoHover) {
        hoverCorner_ = frameCorner(index);
        panel_->drawFrame(hoverCorner_, frameExtent_, FrameLook::Raised);
    }
    hoverIndex_ = index;
}

void PictureButtons::press(int index)
{
    if (!isButton(index)) return;
    panel_->drawFrame(frameCorner(index), frameExtent_, FrameLook::Sunken);
    const Button& button = buttons_[std::size_t(index)];
    button.widget->move(button.home + kPressShift);
}

void PictureButtons::release(int index)
{
    if (!isButton(index)) return;
    panel_->drawFrame(frameCorner(index), frameExtent_, FrameLook::Raised);
    const Button& button = buttons_[std::size_t(index)];
    button.widget->move(button.home);
}

}  // namespace platform
