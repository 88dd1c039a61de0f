// SPDX-License-Identifier: MIT
#include "mixer_window_fixture.h"

#include "accessibility_hooks.h"
#include "focus_frame.h"
#include "palette_colors.h"
#include "shape_drawing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace mixer::testing {
namespace {

// Collects the keys a widget is sent, once installed as its event filter.
class KeyPressRecorder : public QObject {
public:
    // Key codes in the order they arrived.
    QList<int> keys;

protected:
    // Returns false so the key still goes on to the widget; the recorder only watches.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};

} // namespace

bool MixerWindowFixture::open()
{
    return open(startupForm());
}

// The accessibility hooks are installed before the form is built, as the header comment says the
// program does. After that the form is shown and activated, and this waits until the window is
// active, returning false if the wait times out.
bool MixerWindowFixture::open(const platform::FormModule &module)
{
    platform::qt::installAccessibilityHooks(); // as the program does before it builds its window
    m_form = std::make_unique<platform::qt::FormWidget>(module);
    m_form->show();
    m_form->activateWindow();
    return QTest::qWaitForWindowActive(m_form.get());
}

platform::qt::ScrollBarWidget &MixerWindowFixture::bar(ChannelIndex channel)
{
    return *m_form->findChild<platform::qt::ScrollBarWidget *>(
        QString::fromUtf8(kChannels[channel].slider));
}

platform::qt::LabelWidget &MixerWindowFixture::label(ChannelIndex channel)
{
    return *m_form->findChild<platform::qt::LabelWidget *>(
        QString::fromUtf8(kChannels[channel].label));
}

std::int16_t MixerWindowFixture::level(ChannelIndex channel)
{
    return static_cast<MixerWindow &>(m_form->code()).level(channel);
}

// Uses the screen's logical vertical DPI, rounded to a whole number.
int MixerWindowFixture::dpi() const
{
    return qRound(m_form->screen()->logicalDotsPerInchY());
}

// Scales by dpi() over kDefaultDpi. The multiply comes first and the division last, so the
// fraction is kept until one final rounding.
QPoint MixerWindowFixture::scaled(QPoint at96) const
{
    return at96 * dpi() / platform::kDefaultDpi;
}

QRect MixerWindowFixture::describedBox(std::string_view name) const
{
    const platform::PixelRect box = controlBox(name, dpi());
    return {box.x, box.y, box.width, box.height};
}

// Reads the disc's box through the form's shape, viewed as a MergedShape.
QRect MixerWindowFixture::discBox(ChannelIndex channel)
{
    return platform::qt::boxOf(
        static_cast<const platform::MergedShape &>(m_form->shape(kChannels[channel].shape)));
}

// Builds the focus frame from the bar's geometry in form coordinates at the window's DPI, so the
// result is in form coordinates too.
QRect MixerWindowFixture::framedBar(ChannelIndex channel)
{
    const QRect box = bar(channel).geometry();
    const platform::PixelRect frame =
        platform::focusFrame({box.x(), box.y(), box.width(), box.height()}, dpi());
    return {frame.x, frame.y, frame.width, frame.height};
}

// Removes each bar's own rectangle from its framed box, so only the ring of the frame is left, and
// joins the three rings into one region.
QRegion MixerWindowFixture::focusFrames()
{
    QRegion frames;
    for (const ChannelIndex c : {Red, Green, Blue})
        frames += QRegion(framedBar(c)).subtracted(bar(c).geometry());
    return frames;
}

// A thumbAt position is changed by the bar's range into a slider step, so the test can ask where
// the thumb would stand without moving it. The rectangle is in the bar's coordinates.
QRect MixerWindowFixture::partRect(ChannelIndex channel, QStyle::SubControl part,
                                   std::optional<int> thumbAt)
{
    platform::qt::ScrollBarWidget &scrollBar = bar(channel);
    QStyleOptionSlider option;
    option.initFrom(&scrollBar);
    option.subControls = QStyle::SC_All;
    option.orientation = scrollBar.orientation();
    option.minimum = scrollBar.minimum();
    option.maximum = scrollBar.maximum();
    option.sliderPosition =
        thumbAt ? scrollBar.range().stepOf(*thumbAt) : scrollBar.sliderPosition();
    option.sliderValue = scrollBar.value();
    option.singleStep = scrollBar.singleStep();
    option.pageStep = scrollBar.pageStep();
    option.upsideDown = scrollBar.invertedAppearance();
    return scrollBar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &scrollBar);
}

bool MixerWindowFixture::clickPart(ChannelIndex channel, QStyle::SubControl part,
                                   Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // The click goes through the window, as the desktop would route it, so the part's centre is
    // mapped into form coordinates first.
    const QPoint at = bar(channel).mapTo(m_form.get(), partCentre(channel, part));
    QStringList menus;
    // A zero-interval timer fires on each turn of any event loop, including the nested loop a
    // popup menu runs. The handler closes the popup so mouseClick can return, and records the
    // popup's class name for the warning.
    QTimer watch; // asked on every turn of whatever event loop runs during the click
    QObject::connect(&watch, &QTimer::timeout, [&menus] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menus << QString::fromLatin1(popup->metaObject()->className());
            popup->close();
        }
    });
    watch.start(0);
    QTest::mouseClick(m_form->windowHandle(), button, modifiers, at);
    watch.stop();
    // A popup that opened means the click did not have its plain effect, so this warns and returns
    // false.
    if (!menus.isEmpty()) {
        qWarning("the click on %s opened %s", qPrintable(bar(channel).objectName()),
                 qPrintable(menus.join(QStringLiteral(", "))));
        return false;
    }
    return true;
}

void MixerWindowFixture::turnWheel(ChannelIndex channel, int angleDelta, Qt::ScrollPhase phase)
{
    QWidget &target = bar(channel);
    const QPointF centre = target.rect().center();
    QWheelEvent wheel(centre, target.mapToGlobal(centre), {}, {0, angleDelta}, Qt::NoButton,
                      Qt::NoModifier, phase, false);
    QApplication::sendEvent(&target, &wheel);
}

// Presses Tab until the bar has focus, giving up after kChannels.size() Tabs. It then records the
// keys the bar receives while the one key is pressed. Anything other than exactly that key fails;
// a shortcut or filter elsewhere may have taken it.
bool MixerWindowFixture::key(ChannelIndex channel, Qt::Key key)
{
    platform::qt::ScrollBarWidget &target = bar(channel);
    for (int tabs = 0; QApplication::focusWidget() != &target; ++tabs) {
        if (tabs == int(kChannels.size())) {
            qWarning("Tab never reaches %s", qPrintable(target.objectName()));
            return false;
        }
        pressKey(Qt::Key_Tab);
    }
    KeyPressRecorder pressed;
    target.installEventFilter(&pressed);
    pressKey(key);
    target.removeEventFilter(&pressed);
    if (pressed.keys != QList<int>{key}) {
        qWarning("%s has focus, but the key did not reach it", qPrintable(target.objectName()));
        return false;
    }
    return true;
}

// Sending the key to the window handle lets Qt deliver it to whichever widget has focus, as it
// does for a real key.
void MixerWindowFixture::pressKey(Qt::Key key)
{
    QTest::keyClick(m_form->windowHandle(), key);
}

// Each key must move the value by exactly one step towards the target, or this fails instead of
// looping. From 10 to 8, the first Down must give 9 and the second 8.
bool MixerWindowFixture::moveTo(ChannelIndex channel, std::int16_t position)
{
    const platform::qt::ScrollBarWidget &target = bar(channel);
    while (target.Value() != position) {
        const int from = target.Value();
        const int step = position < from ? -1 : 1;
        if (!key(channel, step < 0 ? Qt::Key_Down : Qt::Key_Up))
            return false;
        if (target.Value() != from + step) {
            qWarning("%s went from %d to %d on its way to %d", qPrintable(target.objectName()),
                     from, int(target.Value()), int(position));
            return false;
        }
    }
    return true;
}

platform::ColorValue MixerWindowFixture::colorAt(const QImage &image, QPoint logical)
{
    // Multiplies the logical point by the image's device pixel ratio to pick the device pixel.
    return platform::qt::toColorValue(image.pixelColor(logical * image.devicePixelRatio()));
}

QRect MixerWindowFixture::devicePixels(const QImage &image, const QRect &logical)
{
    const qreal ratio = image.devicePixelRatio();
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio).toRect();
}

QImage MixerWindowFixture::screenPicture()
{
    // Lets pending repaints run first, so the grab shows them.
    QCoreApplication::processEvents(); // let pending repaints reach the screen
    return m_form->screen()->grabWindow(m_form->winId()).toImage();
}

QStringList MixerWindowFixture::regionsDifferingFrom(const Levels &levels)
{
    QStringList wrong;
    for (const auto &[source, image] :
         {std::pair{"rendered", picture()}, std::pair{"on screen", screenPicture()}}) {
        for (const Region &region : kRegions) {
            // Region points are stored at 96 DPI, so they are scaled to the window's DPI before
            // reading. An empty result means every region matched in both images.
            const platform::ColorValue seen = colorAt(image, scaled({region.x, region.y}));
            const platform::ColorValue expected = expectedColor(region, levels);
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
