// SPDX-License-Identifier: MIT
#include "accessibility_events.h"

#include "wait_for.h"
#include "wine_window_fixture.h"

namespace {

// Each read waits at most this long for output, so a polling loop asks again soon even when the
// probe is silent.
constexpr int kReadWaitMs = 5;
constexpr int kStopTimeoutMs = 15000;

} // namespace

bool AccessibilityEvents::start(const WineSession &wine)
{
    // Any earlier probe is ended and all heard state cleared first, so a second start counts from
    // nothing.
    stop();
    m_values.clear();
    m_pending.clear();
    m_ready = false;
    m_probe.setProcessChannelMode(QProcess::SeparateChannels);
    wine.launch(m_probe, kProbe, {QStringLiteral("--events")});
    // Polls until the probe prints its ready line or exits; a probe that exits before ready makes
    // start fail.
    return m_probe.waitForStarted() && waitFor([&] {
               read();
               return m_ready || m_probe.state() == QProcess::NotRunning;
           }) &&
           m_ready;
}

void AccessibilityEvents::stop()
{
    if (m_probe.state() == QProcess::NotRunning)
        return;
    // The probe is asked over its input to quit, and closing the channel ends that input; after 15
    // seconds it is killed instead.
    m_probe.write("quit\n");
    m_probe.closeWriteChannel();
    if (!m_probe.waitForFinished(kStopTimeoutMs)) {
        m_probe.kill();
        m_probe.waitForFinished();
    }
}

const QList<int> &AccessibilityEvents::valueChanges()
{
    read();
    return m_values;
}

bool AccessibilityEvents::waitForValueChanges(qsizetype count)
{
    return waitFor([&] { return valueChanges().size() >= count; });
}

void AccessibilityEvents::read()
{
    m_probe.waitForReadyRead(kReadWaitMs);
    m_pending += m_probe.readAllStandardOutput();
    // Only whole lines are taken; a partial tail waits in m_pending for the next read. Fields are
    // tab-separated: "ready" sets m_ready, "value" appends its second field as an id, and other
    // lines are dropped.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QList<QByteArray> fields = m_pending.left(end).trimmed().split('\t');
        m_pending.remove(0, end + 1);
        if (fields.value(0) == "ready")
            m_ready = true;
        else if (fields.value(0) == "value")
            m_values.append(fields.value(1).toInt());
    }
}
