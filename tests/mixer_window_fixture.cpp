// SPDX-License-Identifier: MIT
#include "mixer_window_fixture.h"

#include "system_colors.h"

#include <QApplication>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

namespace mixer::testing {

// Builds the startup form, shows it and asks for activation, then waits for the window to become
// active. It returns false if that wait times out; key clicks sent later go to the focus widget of
// an active window.
bool MixerWindowFixture::open()
{
    m_form = std::make_unique<toolkit::FormWidget>(startupForm());
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

// Looks the bar up among the form's children by the object name the channel table gives its
// slider.
toolkit::ScrollBarWidget &MixerWindowFixture::bar(ChannelIndex channel)
{
    return *m_form->findChild<toolkit::ScrollBarWidget *>(
        QString::fromUtf8(kChannels[channel].slider));
}

QLabel &MixerWindowFixture::label(ChannelIndex channel)
{
    return *m_form->findChild<QLabel *>(QString::fromUtf8(kChannels[channel].label));
}

// Reads the level from the form's code object, viewed as the MixerWindow.
std::int16_t MixerWindowFixture::level(ChannelIndex channel)
{
    return static_cast<MixerWindow &>(m_form->code()).level(channel);
}

// Fills a slider style option from the bar's current range, steps, thumb position and orientation,
// so the style computes the same layout it paints. The point is in the bar's own coordinates,
// which is what a click on the bar takes. Leaving out upsideDown would swap the two arrows on an
// inverted bar.
QPoint MixerWindowFixture::partCentre(ChannelIndex channel, QStyle::SubControl part)
{
    toolkit::ScrollBarWidget &scrollBar = bar(channel);
    QStyleOptionSlider option;
    option.initFrom(&scrollBar);
    option.subControls = QStyle::SC_All;
    option.orientation = scrollBar.orientation();
    option.minimum = scrollBar.minimum();
    option.maximum = scrollBar.maximum();
    option.sliderPosition = scrollBar.sliderPosition();
    option.sliderValue = scrollBar.value();
    option.singleStep = scrollBar.singleStep();
    option.pageStep = scrollBar.pageStep();
    option.upsideDown = scrollBar.invertedAppearance();
    return scrollBar.style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, part, &scrollBar)
        .center();
}

void MixerWindowFixture::clickPart(ChannelIndex channel, QStyle::SubControl part)
{
    QTest::mouseClick(&bar(channel), Qt::LeftButton, {}, partCentre(channel, part));
}

// Sends a vertical wheel event straight to the bar's centre, with no pixel delta and no button or
// modifier.
void MixerWindowFixture::turnWheel(ChannelIndex channel, int angleDelta)
{
    QWidget &target = bar(channel);
    const QPointF centre = target.rect().center();
    QWheelEvent wheel(centre, target.mapToGlobal(centre), {}, {0, angleDelta}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &wheel);
}

void MixerWindowFixture::key(ChannelIndex channel, Qt::Key key)
{
    QTest::keyClick(&bar(channel), key);
}

// Steps one key at a time, Down while the value is above the target and Up while it is below. For
// example, from 10 to 7 it sends three Downs.
void MixerWindowFixture::moveTo(ChannelIndex channel, std::int16_t position)
{
    while (bar(channel).Value() > position)
        key(channel, Qt::Key_Down);
    while (bar(channel).Value() < position)
        key(channel, Qt::Key_Up);
}

// Turns a logical point into the image's device pixel by multiplying by its ratio. At ratio 2, the
// point (10, 5) reads pixel (20, 10).
toolkit::ColorValue MixerWindowFixture::colorAt(const QImage &image, QPoint logical)
{
    return toolkit::toColorValue(image.pixelColor(logical * image.devicePixelRatio()));
}

// Scales the corner and the size as floating-point values and rounds only once at the end, so
// fractional ratios do not compound rounding errors.
QRect MixerWindowFixture::devicePixels(const QImage &image, const QRect &logical)
{
    const qreal ratio = image.devicePixelRatio();
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toRect();
}

QImage MixerWindowFixture::screenPicture()
{
    // A grab from the screen shows only what has been painted so far; an offscreen grab would not
    // need this.
    QCoreApplication::processEvents(); // let pending repaints reach the screen
    return m_form->screen()->grabWindow(m_form->winId()).toImage();
}

// Checks every region in two images, a fresh render and the screen's copy. Each mismatch becomes
// one line naming the source, the region and both colours as six zero-padded hex digits. An empty
// list means every region matched in both.
QStringList MixerWindowFixture::regionsDifferingFrom(const Levels &levels)
{
    QStringList wrong;
    for (const auto &[source, image] :
         {std::pair{"rendered", picture()}, std::pair{"on screen", screenPicture()}}) {
        for (const Region &region : kRegions) {
            const toolkit::ColorValue seen = colorAt(image, {region.x, region.y});
            const toolkit::ColorValue expected = expectedColor(region, levels);
            if (seen != expected)
                wrong << QStringLiteral("%1, %2: saw %3, expected %4")
                             .arg(QLatin1String(source), QLatin1String(region.name))
                             .arg(seen.bits, 6, 16, QLatin1Char('0'))
                             .arg(expected.bits, 6, 16, QLatin1Char('0'));
        }
    }
    return wrong;
}

} // namespace mixer::testing
