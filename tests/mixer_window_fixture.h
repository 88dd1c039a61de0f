// SPDX-License-Identifier: MIT
#pragma once

// A real mixer window for GUI tests, and the ways a user works it: mouse on the scroll bars'
// arrows, track and thumb, keys, the wheel; and what a user sees: captions and pixels.

#include "form_widget.h"
#include "mixer_window.h"
#include "regions.h"
#include "scroll_bar_widget.h"

#include <QImage>
#include <QLabel>
#include <QStyle>

#include <memory>

namespace mixer::testing {

class MixerWindowFixture {
public:
    // Builds Form1 as the program does and shows it, active, with focus where it starts.
    bool open();
    void close() { m_form.reset(); }

    toolkit::FormWidget &form() { return *m_form; }
    toolkit::ScrollBarWidget &bar(ChannelIndex channel);
    QLabel &label(ChannelIndex channel);
    std::int16_t level(ChannelIndex channel);

    // Where a part of a bar is on screen, as its style lays it out now.
    QPoint partCentre(ChannelIndex channel, QStyle::SubControl part);
    void clickPart(ChannelIndex channel, QStyle::SubControl part);
    void turnWheel(ChannelIndex channel, int angleDelta);
    void key(ChannelIndex channel, Qt::Key key);
    // Moves a bar to a position with Up and Down keys, as a keyboard user would.
    void moveTo(ChannelIndex channel, std::int16_t position);

    // The window rendered afresh, and what the screen holds now: the second is built up from
    // every repaint since the window opened, so it shows anything a repaint left behind.
    QImage picture() { return m_form->grab().toImage(); }
    QImage screenPicture();
    static toolkit::ColorValue colorAt(const QImage &image, QPoint logical);
    // The image's pixels that show a rectangle given in logical pixels.
    static QRect devicePixels(const QImage &image, const QRect &logical);
    // The regions whose colour differs from the rule at these levels, rendered or on screen.
    QStringList regionsDifferingFrom(const Levels &levels);

private:
    std::unique_ptr<toolkit::FormWidget> m_form;
};

} // namespace mixer::testing
