// SPDX-License-Identifier: MIT
// What a screen reader reads from the mixer window, through Qt's accessibility interfaces: each
// bar's name, value, words and label, the controls' order, and the mix described in words, after
// real key events.
//
// Qt delivers change notifications only to a platform bridge that a screen reader has switched
// on, which no test platform here has; so these tests read the state a screen reader fetches
// when notified. test_atspi.py and test_orca.py meet the program over the real bridge, with its
// notifications.

#include "mixer_window_fixture.h"

#include "scroll_bar_accessible.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>
#include <QTest>

using namespace mixer;
using namespace mixer::testing;

namespace {

QString valueText(QAccessibleInterface *bar)
{
    return dynamic_cast<platform::atspi::ObjectAttributes *>(bar)->objectAttributes().value(
        QStringLiteral("valuetext"));
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void barsReadWhatTheirLabelsShow_data();
    void barsReadWhatTheirLabelsShow();
    void barWordsFollowTheWholeMix_data();
    void barWordsFollowTheWholeMix();
    void controlsComeInReadingOrder();
    void valueSetByAssistiveTechnologyIsAUserChange();
    void discAreaDescribesTheMix_data();
    void discAreaDescribesTheMix();

private:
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
    for (int i = 0; i < presses; ++i)
        QVERIFY(m_window.key(c, Qt::Key(key)));

    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(&m_window.bar(c));
    QVERIFY(bar);
    QCOMPARE(bar->role(), QAccessible::ScrollBar);
    QCOMPARE(bar->text(QAccessible::Name), name);
    QCOMPARE(bar->text(QAccessible::Value), QString::number(position));
    QAccessibleValueInterface *value = bar->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), position);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 10);
    QCOMPARE(m_window.label(c).text(), name + ":" + QString::number(position));
    // Its words start with the position, and a review of the screen reads its name with it.
    QVERIFY2(valueText(bar).startsWith(QString::number(position) + ". " + name + " disc "),
             qPrintable(valueText(bar)));
    QAccessibleTextInterface *review = bar->textInterface();
    QVERIFY(review);
    QCOMPARE(review->text(0, review->characterCount()), name + " " + QString::number(position));

    // The bar carries its own name: read as the bar's name, the label's caption would say the
    // position twice.
    QVERIFY(bar->relations(QAccessible::Label).isEmpty());
}

void AccessibilityTest::barWordsFollowTheWholeMix_data()
{
    // (channel, position) pairs, then the bar read and its words: value text and description.
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");
    QTest::newRow("red at the start")
        << QList<int>{} << int(Red)
        << "10. Red disc 255. Yellow 255, 255, 0. Magenta 255, 0, 255. White 255, 255, 255."
        << "Green disc 255. Blue disc 255. Cyan 0, 255, 255.";
    QTest::newRow("red lowered to 9")
        << QList<int>{Red, 9} << int(Red)
        << "9. Red disc 229. Yellow 229, 255, 0. Magenta 229, 0, 255. White 229, 255, 255."
        << "Green disc 255. Blue disc 255. Cyan 0, 255, 255.";
    QTest::newRow("green after red went to 0")
        << QList<int>{Red, 0} << int(Green)
        << "10. Green disc 255. Yellow now green 0, 255, 0. Cyan 0, 255, 255. "
           "White now cyan 0, 255, 255."
        << "Red disc 0. Blue disc 255. Magenta now blue 0, 0, 255.";
    QTest::newRow("blue at 5 after green at 2")
        << QList<int>{Green, 2, Blue, 5} << int(Blue)
        << "5. Blue disc 127. Magenta 255, 0, 127. Cyan now dark cyan 0, 51, 127. "
           "White 255, 51, 127."
        << "Red disc 255. Green disc 51. Yellow 255, 51, 0.";
}

void AccessibilityTest::barWordsFollowTheWholeMix()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, channel);
    QFETCH(QString, value);
    QFETCH(QString, description);
    for (qsizetype i = 0; i + 1 < steps.size(); i += 2)
        QVERIFY(m_window.moveTo(ChannelIndex(steps[i]), std::int16_t(steps[i + 1])));

    QAccessibleInterface *bar =
        QAccessible::queryAccessibleInterface(&m_window.bar(ChannelIndex(channel)));
    QCOMPARE(valueText(bar), value);
    QCOMPARE(bar->text(QAccessible::Description), description);
}

// A review of the screen reads side-by-side controls in the order the window lists them.
void AccessibilityTest::controlsComeInReadingOrder()
{
    QAccessibleInterface *form = QAccessible::queryAccessibleInterface(&m_window.form());
    QStringList names;
    for (int i = 0; i < form->childCount(); ++i) {
        QAccessibleInterface *child = form->child(i);
        names.append(child->text(QAccessible::Name));
        QCOMPARE(form->indexOfChild(child), i);
    }
    QCOMPARE(names,
             QStringList({"Color mix", "Red", "Green", "Blue", "Red:10", "Green:10", "Blue:10"}));
}

void AccessibilityTest::valueSetByAssistiveTechnologyIsAUserChange()
{
    QSignalSpy changed(&m_window.bar(Blue), &platform::qt::ScrollBarWidget::change);
    QAccessibleValueInterface *value =
        QAccessible::queryAccessibleInterface(&m_window.bar(Blue))->valueInterface();

    value->setCurrentValue(4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_window.label(Blue).text(), QStringLiteral("Blue:4"));
    QCOMPARE(m_window.level(Blue), 102);
    QCOMPARE(m_window.regionsDifferingFrom({255, 255, 102}), QStringList());

    value->setCurrentValue(25); // beyond the top: clamps to 10
    QCOMPARE(m_window.bar(Blue).Value(), 10);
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
    for (qsizetype i = 0; i + 1 < steps.size(); i += 2)
        QVERIFY(m_window.moveTo(ChannelIndex(steps[i]), std::int16_t(steps[i + 1])));

    QAccessibleInterface *shapes = shapesInterface();
    QVERIFY(shapes);
    QCOMPARE(shapes->text(QAccessible::Name), QStringLiteral("Color mix"));
    const QString description = shapes->text(QAccessible::Description);
    for (const QString &phrase : phrases)
        QVERIFY2(description.contains(phrase), qPrintable(description));
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
