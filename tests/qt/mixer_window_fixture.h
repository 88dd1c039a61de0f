// SPDX-License-Identifier: MIT
#pragma once

// A real mixer window for GUI tests, and the ways a user works it: mouse on the scroll bars'
// arrows, track and thumb, keys, the wheel; and what a user sees: captions and pixels.

#include "form_widget.h"
#include "label_widget.h"
#include "mixer_window.h"
#include "regions.h"
#include "scroll_bar_widget.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>

#include <memory>
#include <optional>

namespace mixer::testing {

class MixerWindowFixture {
public:
    // Builds Form1 as the program does, or a form of the test's own, and shows it, active, with
    // focus where it starts.
    bool open();
    bool open(const platform::FormModule &module);
    void close() { m_form.reset(); }

    platform::qt::FormWidget &form() { return *m_form; }
    platform::qt::ScrollBarWidget &bar(ChannelIndex channel);
    platform::qt::LabelWidget &label(ChannelIndex channel);
    std::int16_t level(ChannelIndex channel);

    // The desktop's logical DPI, which the window is laid out at, and a point of the window at
    // 96 DPI moved to where it is at that DPI.
    int dpi() const;
    QPoint scaled(QPoint at96) const;
    // A control's box at the window's DPI, as the description places it.
    QRect describedBox(std::string_view name) const;
    // A disc's box as the form holds it.
    QRect discBox(ChannelIndex channel);
    // A bar's box with the frame the form draws round it when it has focus (focus_frame.h).
    QRect framedBar(ChannelIndex channel);
    // The frames round all three bars, drawn or not.
    QRegion focusFrames();

    // Where a part of a bar is on screen, as its style lays it out now, or with its thumb at a
    // position.
    QRect partRect(ChannelIndex channel, QStyle::SubControl part,
                   std::optional<int> thumbAt = std::nullopt);
    QPoint partCentre(ChannelIndex channel, QStyle::SubControl part,
                      std::optional<int> thumbAt = std::nullopt)
    {
        return partRect(channel, part, thumbAt).center();
    }
    // The helpers that work a bar return false, and say why, when what they do cannot have its
    // effect: the caller fails the test (a QFAIL here would only leave the helper).

    // A click on a part of a bar, through the window as the desktop delivers it. A menu that
    // opens would run until closed; one that does is closed again, and the click fails.
    [[nodiscard]] bool clickPart(ChannelIndex channel, QStyle::SubControl part,
                                 Qt::MouseButton button = Qt::LeftButton,
                                 Qt::KeyboardModifiers modifiers = {});
    void turnWheel(ChannelIndex channel, int angleDelta, Qt::ScrollPhase phase = Qt::NoScrollPhase);
    // A key as a keyboard user presses it: Tab until the bar has focus, then the key, both
    // through the window to whichever widget has focus. Fails unless the key reaches that bar.
    [[nodiscard]] bool key(ChannelIndex channel, Qt::Key key);
    // A key through the window to whichever widget has focus.
    void pressKey(Qt::Key key);
    // Moves a bar to a position with Up and Down keys, as a keyboard user would. Fails when a
    // key does not reach the bar or does not move it one step towards the position.
    [[nodiscard]] bool moveTo(ChannelIndex channel, std::int16_t position);

    // The window rendered afresh, and what the screen holds now: the second is built up from
    // every repaint since the window opened, so it shows anything a repaint left behind.
    QImage picture() { return m_form->grab().toImage(); }
    QImage screenPicture();
    static platform::ColorValue colorAt(const QImage &image, QPoint logical);
    // The image's pixels that show a rectangle given in logical pixels.
    static QRect devicePixels(const QImage &image, const QRect &logical);
    // The regions whose colour differs from the rule at these levels, rendered or on screen.
    QStringList regionsDifferingFrom(const Levels &levels);

private:
    std::unique_ptr<platform::qt::FormWidget> m_form;
};

} // namespace mixer::testing

// Like QTEST_MAIN, but the application runs at the desktop's own DPI, as the program does:
// QTEST_MAIN makes fonts and styles ignore any DPI other than 96.
#define MIXER_WINDOW_TEST_MAIN(TestObject)                                                         \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
