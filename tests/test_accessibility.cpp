// SPDX-License-Identifier: MIT
// What a screen reader reads from the mixer window, through Qt's accessibility interfaces: each
// bar's name, value and label, and the mix described in words, after real key events.
//
// Qt delivers change notifications only to a platform bridge that a screen reader has switched
// on, which no test platform here has; so these tests read the state a screen reader fetches
// when notified, and cannot see the notifications themselves.

#include "mixer_window_fixture.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>

using namespace mixer;
using namespace mixer::testing;

// init opens a new window for each test row and cleanup closes it, so every row starts with all
// bars at position 10.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void barsReadWhatTheirLabelsShow_data();
    void barsReadWhatTheirLabelsShow();
    void valueSetByAssistiveTechnologyIsAUserChange();
    void discAreaDescribesTheMix_data();
    void discAreaDescribesTheMix();

private:
    // Finds the child widget named "shapes" and returns its accessible interface; callers QVERIFY
    // the result before using it.
    QAccessibleInterface *shapesInterface();

    MixerWindowFixture m_window;
};

void AccessibilityTest::init()
{
    QVERIFY(m_window.open());
}

void AccessibilityTest::cleanup()
{
    m_window.close();
}

QAccessibleInterface *AccessibilityTest::shapesInterface()
{
    return QAccessible::queryAccessibleInterface(
        m_window.form().findChild<QWidget *>(QStringLiteral("shapes")));
}

void AccessibilityTest::barsReadWhatTheirLabelsShow_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    // A key of 0 with 0 presses sends nothing. These rows expect a Page Down to move one position,
    // the same as Down.
    QTest::newRow("red at the start") << int(Red) << 0 << 0 << "Red" << 10;
    QTest::newRow("green after three Downs")
        << int(Green) << int(Qt::Key_Down) << 3 << "Green" << 7;
    QTest::newRow("blue after End") << int(Blue) << int(Qt::Key_End) << 1 << "Blue" << 0;
    QTest::newRow("red after two Page Downs")
        << int(Red) << int(Qt::Key_PageDown) << 2 << "Red" << 8;
}

void AccessibilityTest::barsReadWhatTheirLabelsShow()
{
    QFETCH(int, channel);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, name);
    QFETCH(int, position);
    const auto c = ChannelIndex(channel);
    // Key events go to the bar itself, so the value comes from real key handling.
    for (int i = 0; i < presses; ++i)
        m_window.key(c, Qt::Key(key));

    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(&m_window.bar(c));
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::ScrollBar);
    QCOMPARE(bar->text(QAccessible::Name), name);
    // The accessible value is the slider position in decimal, not the colour level.
    QCOMPARE(bar->text(QAccessible::Value), QString::number(position));
    QAccessibleValueInterface *value = bar->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), position);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 10);
    // The caption is the name, a colon and the position, such as "Green:7" after three Downs from
    // 10.
    QCOMPARE(m_window.label(c).text(), name + ":" + QString::number(position));

    // The label is tied to its bar, so a screen reader reads one with the other.
    const auto labels = bar->relations(QAccessible::Label);
    // The bar must have exactly one label relation, and it must point to this channel's label.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), &m_window.label(c));
}

void AccessibilityTest::valueSetByAssistiveTechnologyIsAUserChange()
{
    // The spy shows that a value set through accessibility raises the same change signal as a
    // user's move.
    QSignalSpy changed(&m_window.bar(Blue), &toolkit::ScrollBarWidget::change);
    QAccessibleValueInterface *value =
        QAccessible::queryAccessibleInterface(&m_window.bar(Blue))->valueInterface();

    value->setCurrentValue(4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_window.label(Blue).text(), QStringLiteral("Blue:4"));
    // Position 4 maps to level 102 in the level table, so only blue's regions change.
    QCOMPARE(m_window.level(Blue), 102);
    QCOMPARE(m_window.regionsDifferingFrom({255, 255, 102}), QStringList());

    value->setCurrentValue(25); // beyond the top: clamps to 10
    QCOMPARE(m_window.bar(Blue).Value(), 10);
    // The move from 4 up to 10 is a real change, so the count reaches 2.
    QCOMPARE(changed.count(), 2);
}

void AccessibilityTest::discAreaDescribesTheMix_data()
{
    // (channel, position) pairs, then phrases the description must hold.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QStringList>("phrases");
    QTest::newRow("at start") << QList<int>{}
                              << QStringList{"Red level 255", "Red disc alone: red (255, 0, 0)",
                                             "Red and green overlap: yellow (255, 255, 0)",
                                             "Green and blue overlap: cyan (0, 255, 255)",
                                             "All three overlap: white (255, 255, 255)"};
    QTest::newRow("green at 9") << QList<int>{Green, 9}
                                << QStringList{"Green level 229",
                                               "Red and green overlap: yellow (255, 229, 0)",
                                               "All three overlap: white (255, 229, 255)"};
    // With red at 0, each overlap shows only its other channels; for example, red and green shows
    // green (0, 255, 0).
    QTest::newRow("red at 0") << QList<int>{Red, 0}
                              << QStringList{"Red disc alone: black (0, 0, 0)",
                                             "Red and green overlap: green (0, 255, 0)",
                                             "Red and blue overlap: blue (0, 0, 255)",
                                             "All three overlap: cyan (0, 255, 255)"};
}

void AccessibilityTest::discAreaDescribesTheMix()
{
    QFETCH(QList<int>, steps);
    QFETCH(QStringList, phrases);
    // Steps are read in pairs; an odd last entry is ignored.
    for (qsizetype i = 0; i + 1 < steps.size(); i += 2)
        m_window.moveTo(ChannelIndex(steps[i]), std::int16_t(steps[i + 1]));

    QAccessibleInterface *shapes = shapesInterface();
    QVERIFY(shapes);
    QCOMPARE(shapes->text(QAccessible::Name), QStringLiteral("Color mix"));
    const QString description = shapes->text(QAccessible::Description);
    // On failure the whole description is printed, so a missing phrase can be seen in context.
    for (const QString &phrase : phrases)
        QVERIFY2(description.contains(phrase), qPrintable(description));
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
