// SPDX-License-Identifier: MIT
// A seeded storm of user events on the real window: arrow and track clicks, thumb drags, wheel
// notches, keys, Tab and Shift+Tab, clicks on labels, discs and background. After every event
// each bar's value, label, level and disc colour must agree with one another and with the level
// table, an event aimed at one channel must leave the others alone, and Change must have been
// raised exactly when the value changed. A failure names the seed and the event, so it replays:
//   STORM_SEED=S STORM_EVENTS=N build/tests/qt/test_event_storm

#include "mixer_window_fixture.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <array>
#include <memory>
#include <optional>

using namespace mixer;
using namespace mixer::testing;

namespace {

constexpr int kDefaultEvents = 20000;
constexpr quint32 kDefaultSeed = 1;
constexpr int kPixelCheckEvery = 250; // grabbing the window is the slow part

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

struct Positions {
    std::array<int, 3> value{};
};

// One random event: the channel it aimed at, or none, what it was, and whether it had its
// effect (a key that never reached its bar, or a click that opened a menu, did not).
struct StormEvent {
    std::optional<ChannelIndex> aimedAt;
    QString description;
    bool delivered = true;
};

} // namespace

class EventStormTest : public QObject {
    Q_OBJECT

private slots:
    void stormKeepsEveryChannelConsistent();

private:
    StormEvent randomEvent();
    QString inconsistency();
    Positions positions();

    MixerWindowFixture m_window;
    QRandomGenerator m_random;
};

StormEvent EventStormTest::randomEvent()
{
    const auto c = ChannelIndex(m_random.bounded(3));
    const QString bar = QString::fromUtf8(kChannels[c].slider);
    switch (m_random.bounded(8)) {
    case 0: {
        const bool up = m_random.bounded(2);
        return {
            c, bar + (up ? " up arrow" : " down arrow"),
            m_window.clickPart(c, up ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine)};
    }
    case 1: {
        const bool above = m_random.bounded(2);
        const QStyle::SubControl part =
            above ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage;
        if (m_window.partCentre(c, part).isNull() ||
            !m_window.bar(c).rect().contains(m_window.partCentre(c, part)))
            return {c, bar + " track click skipped: no track on that side"};
        return {c, bar + (above ? " track above" : " track below"), m_window.clickPart(c, part)};
    }
    case 2: {
        platform::qt::ScrollBarWidget &scrollBar = m_window.bar(c);
        const QPoint grip = m_window.partCentre(c, QStyle::SC_ScrollBarSlider);
        const int target = m_random.bounded(scrollBar.height());
        QTest::mousePress(&scrollBar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(&scrollBar, {grip.x(), (grip.y() + target) / 2});
        QTest::mouseMove(&scrollBar, {grip.x(), target});
        QTest::mouseRelease(&scrollBar, Qt::LeftButton, {}, {grip.x(), target});
        return {c, bar + QStringLiteral(" thumb dragged to y %1").arg(target)};
    }
    case 3: {
        const bool up = m_random.bounded(2);
        m_window.turnWheel(c, up ? QWheelEvent::DefaultDeltasPerStep
                                 : -QWheelEvent::DefaultDeltasPerStep);
        return {c, bar + (up ? " wheel up" : " wheel down")};
    }
    case 4:
    case 5: {
        constexpr std::array<Qt::Key, 6> kKeys = {Qt::Key_Up,       Qt::Key_Down, Qt::Key_PageUp,
                                                  Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const Qt::Key key = kKeys[std::size_t(m_random.bounded(int(kKeys.size())))];
        return {c, bar + " key " + QKeySequence(key).toString(), m_window.key(c, key)};
    }
    case 6: {
        const bool back = m_random.bounded(2);
        m_window.pressKey(back ? Qt::Key_Backtab : Qt::Key_Tab);
        return {std::nullopt, back ? "Shift+Tab" : "Tab"};
    }
    default: {
        // Anywhere outside the bars: on a label, a disc or the background.
        QWidget &form = m_window.form();
        QPoint point;
        do {
            point = {m_random.bounded(form.width()), m_random.bounded(form.height())};
        } while (qobject_cast<QScrollBar *>(form.childAt(point)));
        QWidget *target = form.childAt(point) ? form.childAt(point) : &form;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&form, point));
        return {std::nullopt, QStringLiteral("click at (%1, %2)").arg(point.x()).arg(point.y())};
    }
    }
}

Positions EventStormTest::positions()
{
    Positions p;
    for (const ChannelIndex c : {Red, Green, Blue})
        p.value[c] = m_window.bar(c).Value();
    return p;
}

// Bar, label, level and disc colour of each channel against one another and the level table.
QString EventStormTest::inconsistency()
{
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const std::int16_t position = m_window.bar(c).Value();
        const std::int16_t level = levelForPosition(position);
        if (position < 0 || position > kTopPosition)
            return QStringLiteral("%1 is at %2").arg(kChannels[c].slider.data()).arg(position);
        if (m_window.label(c).text().toStdString() != captionFor(kChannels[c], position))
            return QStringLiteral("%1 reads %2 at %3")
                .arg(kChannels[c].label.data(), m_window.label(c).text())
                .arg(position);
        if (m_window.level(c) != level)
            return QStringLiteral("level %1 at %2").arg(m_window.level(c)).arg(position);
        if (m_window.form().shape(kChannels[c].shape).FillColor() !=
            fillColorFor(kChannels[c], level))
            return QStringLiteral("%1 has the wrong colour at %2")
                .arg(kChannels[c].shape.data())
                .arg(position);
    }
    return {};
}

void EventStormTest::stormKeepsEveryChannelConsistent()
{
    const auto seed = quint32(environmentNumber("STORM_SEED", kDefaultSeed));
    const int events = environmentNumber("STORM_EVENTS", kDefaultEvents);
    m_random.seed(seed);
    QVERIFY(m_window.open());

    std::array<std::unique_ptr<QSignalSpy>, 3> changes;
    for (const ChannelIndex c : {Red, Green, Blue})
        changes[c] =
            std::make_unique<QSignalSpy>(&m_window.bar(c), &platform::qt::ScrollBarWidget::change);

    for (int i = 0; i < events; ++i) {
        const Positions before = positions();
        std::array<qsizetype, 3> changesBefore{};
        for (const ChannelIndex c : {Red, Green, Blue})
            changesBefore[c] = changes[c]->count();

        const auto [aimedAt, description, delivered] = randomEvent();
        const Positions after = positions();

        QString failure = delivered ? inconsistency() : QStringLiteral("it did not arrive");
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const bool moved = before.value[c] != after.value[c];
            if (moved && aimedAt != c)
                failure = QStringLiteral("%1 moved").arg(kChannels[c].slider.data());
            if (changes[c]->count() - changesBefore[c] != (moved ? 1 : 0))
                failure = QStringLiteral("%1 raised Change %2 times")
                              .arg(kChannels[c].slider.data())
                              .arg(changes[c]->count() - changesBefore[c]);
        }
        if (failure.isEmpty() && i % kPixelCheckEvery == kPixelCheckEvery - 1) {
            Levels levels{};
            for (const ChannelIndex c : {Red, Green, Blue})
                levels[c] = levelForPosition(std::int16_t(after.value[c]));
            failure = m_window.regionsDifferingFrom(levels).join("; ");
        }
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("storm seed %1, event %2 (%3): %4")
                                 .arg(seed)
                                 .arg(i)
                                 .arg(description, failure)));
    }
    qInfo("storm seed %u: %d events, every one consistent", seed, events);
}

QTEST_MAIN(EventStormTest)
#include "test_event_storm.moc"
