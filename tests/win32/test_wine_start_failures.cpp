// SPDX-License-Identifier: MIT
// The Windows program under Wine when it cannot start: where Windows refuses a window its form
// needs (the form hosted in form_host.cpp, with the refusal made inside its process), and where
// there is no desktop to show a window on. It says why in a message box under its name, read by
// the probe from another process, and ends with status 1.

#include "wait_for.h"

#include <QFileInfo>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "wine_window_fixture.h"

class WineStartFailuresTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void failureToStartIsTold_data();
    void failureToStartIsTold();
    void failureToStartWithoutADisplay();

private:
    WineWindowFixture m_wine;
};

void WineStartFailuresTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kProgram),
             "build the Windows program first: scripts/build --windows");
    QVERIFY2(m_wine.start(QStringLiteral("1024x768x24")), qPrintable(m_wine.error()));
}

void WineStartFailuresTest::cleanup()
{
    QVERIFY2(m_wine.endProgram(), "the program's window outlived it");
}

void WineStartFailuresTest::failureToStartIsTold_data()
{
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<QString>("sentence");
    const QString start = QStringLiteral("Additive Color Mixing could not start because Windows "
                                         "could not create ");
    QTest::newRow("the window") << "AdditiveColorMixingForm" << 1 << start + "its window.";
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
        QTest::addRow("scroll bar %d", ordinal)
            << "ScrollBar" << ordinal << start + "its scroll bars.";
        QTest::addRow("label %d", ordinal) << "Static" << ordinal << start + "its labels.";
    }
}

// Where Windows refuses a window the form needs, the program says which in one sentence, in a
// message box under its name with nothing of the half-built window left, and ends with status 1.
void WineStartFailuresTest::failureToStartIsTold()
{
    QFETCH(QString, windowClass);
    QFETCH(int, ordinal);
    QFETCH(QString, sentence);
    QProcess &host = m_wine.program();
    m_wine.wine().launch(host, kFormHost,
                         {QStringLiteral("--refuse"), windowClass, QString::number(ordinal)});
    QVERIFY(host.waitForStarted());
    std::optional<QByteArray> box;
    QVERIFY2(waitFor([&] {
                 box = m_wine.wine().run(kProbe, {QStringLiteral("--message-box"), kTitle});
                 return box.has_value();
             }),
             "a message box under the program's name");
    const QList<QByteArray> lines = box->split('\n');
    QCOMPARE(lines.value(0).trimmed(), "box\t" + sentence.toUtf8());
    QCOMPARE(lines.value(1).trimmed(), QByteArray("forms\t0"));
    QVERIFY(host.waitForFinished());
    QCOMPARE(host.exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.exitCode(), 1);
}

// With no desktop to show the window on, the same: Windows makes no window, and the program
// ends with status 1 (the message box has nowhere to show either).
void WineStartFailuresTest::failureToStartWithoutADisplay()
{
    QProcess &program = m_wine.program();
    m_wine.wine().launch(program, kProgram, {}, {QStringLiteral("DISPLAY")});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
}

QTEST_GUILESS_MAIN(WineStartFailuresTest)
#include "test_wine_start_failures.moc"
