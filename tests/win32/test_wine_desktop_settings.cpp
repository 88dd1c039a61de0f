// SPDX-License-Identifier: MIT
// The Windows program under Wine with the desktop's colours and font as a user sets them: each
// colour scheme of the table both toolkits' tests share, set before the window opens (in the
// prefix's registry, where Windows keeps it) and while it is open under another, and a larger
// message font while it is open. The picture is read back from X.
//
// A change made while a program runs reaches it from its own process only: Wine keeps the
// desktop's colours and metrics per process, so that a change another process makes arrives as
// WM_SYSCOLORCHANGE or WM_SETTINGCHANGE while the program's own GetSysColor still answers with
// the old colours. The changes while the window is open are therefore made by the program's own
// form hosted in a test program (form_host.cpp), in its own process, as on Windows.

#include "color_schemes.h"
#include "focus_frame.h"
#include "picture_checks.h"
#include "regions.h"
#include "shared_rows.h"
#include "wait_for.h"

#include <QMap>
#include <QRect>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "caption_check.h"
#include "wine_window_fixture.h"

using namespace mixer;
using namespace mixer::testing;
using platform::ColorValue;
using platform::PixelRect;

namespace {

// The values of HKCU\Control Panel\Colors that the schemes set, as Windows names them.
constexpr char kSelectionText[] = "HilightText";
constexpr char kWindowText[] = "WindowText";
constexpr char kSelection[] = "Hilight";
const QString kColorsKey = QStringLiteral("HKCU\\Control Panel\\Colors");
// Where Wine keeps the colours and metrics a program set while it ran, ahead of the user's own
// (see form_host.cpp): gone, the next program sees the registry's.
const QString kSetWhileRunningKey =
    QStringLiteral("HKCU\\Software\\Wine\\Temporary System Parameters");
// A message font larger than any caption's box takes at the usual 96 DPI.
constexpr int kLargeFontPixels = 24;

QString registryColor(ColorValue color)
{
    return QStringLiteral("%1 %2 %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QByteArray hexColor(ColorValue color)
{
    return QByteArray::number(color.red() << 16 | color.green() << 8 | color.blue(), 16)
        .rightJustified(6, '0');
}

// A picture read back from X as the shared checks read it: a device pixel to a logical one, and
// the parts where the description places them at the prefix's 96 DPI.
WindowPicture windowPicture(const Picture &picture)
{
    WindowPicture checked{.pixel = [&picture](int x, int y) -> std::optional<ColorValue> {
        if (!picture.contains(x, y))
            return std::nullopt;
        return picture.at(x, y);
    }};
    for (const ChannelIndex c : {Red, Green, Blue}) {
        checked.discs[c] = discBox(c);
        checked.bars[c] = controlBox(kChannels[c].slider);
        checked.frames[c] = platform::focusFrame(checked.bars[c], platform::kDefaultDpi);
    }
    return checked;
}

// The smallest rectangle around a caption's pixels: all that is not black in its label.
QRect inkOf(const Picture &picture, const PixelRect &label)
{
    QRect ink;
    for (int y = label.y; y < label.y + label.height; ++y) {
        for (int x = label.x; x < label.x + label.width; ++x) {
            if (picture.at(x, y) != ColorValue{})
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

class WineDesktopSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void schemeColors_data();
    void schemeColors();
    void followsTheDesktopFontWhileOpen();

private:
    bool setColors(const QMap<QString, QString> &values);
    bool setScheme(const ColorScheme &scheme);
    bool changeScheme(const ColorScheme &scheme);
    QString schemeDefect(const ColorScheme &scheme) const;

    WineWindowFixture m_wine;
    QMap<QString, QString> m_desktopColors; // the prefix's own, put back after each test
};

void WineDesktopSettingsTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kFormHost),
             "build the Windows program first: scripts/build --windows");
    QVERIFY2(m_wine.start(QStringLiteral("1024x768x24")), qPrintable(m_wine.error()));
    for (const QString name : {kSelectionText, kWindowText, kSelection}) {
        const std::optional<QByteArray> found =
            m_wine.wine().run(QStringLiteral("reg"),
                              {QStringLiteral("query"), kColorsKey, QStringLiteral("/v"), name});
        QVERIFY2(found, qPrintable(m_wine.wine().error()));
        // "    HilightText    REG_SZ    255 255 255"
        const QList<QByteArray> fields = found->simplified().split(' ');
        const qsizetype type = fields.indexOf("REG_SZ");
        QVERIFY2(type > 0, found->constData());
        m_desktopColors[name] = QString::fromLatin1(fields.mid(type + 1, 3).join(' '));
    }
}

// The program ends as a user ends it, so that the form's host puts back what it changed, and the
// next test starts from the prefix's own colours.
void WineDesktopSettingsTest::cleanup()
{
    if (m_wine.program().state() != QProcess::NotRunning)
        m_wine.closeProgram();
    QVERIFY2(m_wine.endProgram(), "the program's window outlived it");
    m_wine.wine().run(QStringLiteral("reg"),
                      {QStringLiteral("delete"), kSetWhileRunningKey, QStringLiteral("/f")});
    QVERIFY(setColors(m_desktopColors));
}

bool WineDesktopSettingsTest::setColors(const QMap<QString, QString> &values)
{
    for (auto value = values.begin(); value != values.end(); ++value) {
        if (!m_wine.wine().run(QStringLiteral("reg"),
                               {QStringLiteral("add"), kColorsKey, QStringLiteral("/v"),
                                value.key(), QStringLiteral("/t"), QStringLiteral("REG_SZ"),
                                QStringLiteral("/d"), value.value(), QStringLiteral("/f")}))
            return false;
    }
    return true;
}

// The scheme as the desktop's settings, for programs that start from now on.
bool WineDesktopSettingsTest::setScheme(const ColorScheme &scheme)
{
    return setColors({{kSelectionText, registryColor(scheme.selectionText)},
                      {kWindowText, registryColor(scheme.windowText)},
                      {kSelection, registryColor(scheme.selection)}});
}

// The scheme set inside the hosted form's process while it runs.
bool WineDesktopSettingsTest::changeScheme(const ColorScheme &scheme)
{
    QProcess &host = m_wine.program();
    host.write("colors " + hexColor(scheme.selectionText) + ' ' + hexColor(scheme.windowText) +
               ' ' + hexColor(scheme.selection) + '\n');
    return host.waitForBytesWritten();
}

// What the window at start shows wrong under a scheme; empty if nothing.
QString WineDesktopSettingsTest::schemeDefect(const ColorScheme &scheme) const
{
    const Picture picture = m_wine.grab();
    if (picture.isNull())
        return QStringLiteral("no picture");
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QString caption =
            captionDefect(picture, controlBox(kChannels[c].label), scheme.captions);
        if (!caption.isEmpty())
            return QString::fromUtf8(kChannels[c].label) + ": " + caption;
    }
    const WindowPicture checked = windowPicture(picture);
    const QString outline = outlineDefect(checked, scheme.windowText, /*aloneSomewhere=*/false);
    return outline.isEmpty() ? frameDefect(checked, Red, scheme.frame) : outline;
}

void WineDesktopSettingsTest::schemeColors_data()
{
    addSchemeRows();
}

// The window under each scheme, set before it opens or while it is open under another: the
// captions in the scheme's selection-text colour (or the readable fallback), each disc's outline
// merged by OR in its window-text colour, over the background and over the other discs, the
// focused bar's frame in its selection colour (or the fallback), the discs and the background as
// the description gives them. A change shows at once, without anything else redrawing the window.
void WineDesktopSettingsTest::schemeColors()
{
    QFETCH(int, scheme);
    QFETCH(int, openedUnder);
    const ColorScheme &colors = kColorSchemes[scheme];
    QVERIFY(setScheme(kColorSchemes[openedUnder]));
    QString defect;
    if (openedUnder != scheme) {
        QVERIFY(m_wine.startProgram(kFormHost));
        QVERIFY2(waitFor([&] {
                     defect = schemeDefect(kColorSchemes[openedUnder]);
                     return defect.isEmpty();
                 }),
                 qPrintable("as it opens: " + defect));
        QVERIFY(changeScheme(colors));
    } else {
        QVERIFY(m_wine.startProgram(kProgram));
    }
    QVERIFY2(waitFor([&] {
                 defect = schemeDefect(colors);
                 return defect.isEmpty();
             }),
             qPrintable(defect));
    QCOMPARE(m_wine.pictureDifferences(kFullLevels), QStringList());
}

// A larger message font set while the window is open: every caption is drawn again in it, as
// large as fits its label whole, in the same colour.
void WineDesktopSettingsTest::followsTheDesktopFontWhileOpen()
{
    QVERIFY(m_wine.startProgram(kFormHost));
    const auto captionsDefect = [&] {
        const Picture picture = m_wine.grab();
        QString defect;
        for (const ChannelIndex c : {Red, Green, Blue})
            defect += captionDefect(picture, controlBox(kChannels[c].label), kWhite);
        return defect;
    };
    QVERIFY(waitFor([&] { return captionsDefect().isEmpty(); }));
    const Picture opened = m_wine.grab();
    std::array<QRect, 3> before;
    for (const ChannelIndex c : {Red, Green, Blue})
        before[c] = inkOf(opened, controlBox(kChannels[c].label));
    m_wine.program().write("font " + QByteArray::number(kLargeFontPixels) + '\n');
    QVERIFY(m_wine.program().waitForBytesWritten());
    QString wrong;
    QVERIFY2(waitFor([&] {
                 const Picture picture = m_wine.grab();
                 wrong.clear();
                 for (const ChannelIndex c : {Red, Green, Blue}) {
                     const PixelRect label = controlBox(kChannels[c].label);
                     const QRect ink = inkOf(picture, label);
                     // Larger both ways, and whole: short of the label's last column, where a
                     // caption cut off would run on.
                     if (ink.width() <= before[c].width() || ink.height() <= before[c].height() ||
                         ink.right() >= label.x + label.width - 1)
                         wrong += QStringLiteral("%1's caption covers (%2, %3, %4 x %5), before "
                                                 "(%6, %7, %8 x %9); ")
                                      .arg(kChannels[c].label.data())
                                      .arg(ink.x())
                                      .arg(ink.y())
                                      .arg(ink.width())
                                      .arg(ink.height())
                                      .arg(before[c].x())
                                      .arg(before[c].y())
                                      .arg(before[c].width())
                                      .arg(before[c].height());
                 }
                 return wrong.isEmpty();
             }),
             qPrintable(wrong));
    const QString captions = captionsDefect();
    QVERIFY2(captions.isEmpty(), qPrintable(captions));
    QCOMPARE(m_wine.pictureDifferences(kFullLevels), QStringList());
}

QTEST_GUILESS_MAIN(WineDesktopSettingsTest)
#include "test_wine_desktop_settings.moc"
