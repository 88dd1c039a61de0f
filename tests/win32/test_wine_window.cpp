// SPDX-License-Identifier: MIT
// The Windows program under Wine, on a private X server: what a user sees and what the program
// file holds. Every input waits for its effect before the next: the discs, thumbs and frame, and
// the value change a screen reader hears from another process (bar_gestures.h); that an input
// changed nothing is proven by one after it whose effect is known, which must then be the only
// change heard. What every gesture does is the gesture table's (test_wine_gestures).

#include "color_schemes.h"
#include "gesture_table.h"
#include "mixer_words.h"
#include "regions.h"
#include "wait_for.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "bar_gestures.h"
#include "caption_check.h"
#include "wine_window_fixture.h"

#include <X11/keysym.h>

#include <algorithm>

using namespace mixer;
using namespace mixer::testing;

namespace {

constexpr qint64 kMaxExeBytes = qint64{300} * 1024;

// The files under a folder with their sizes and times of change, one line each.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator found(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QFileInfo file(found.next());
        files << QStringLiteral("%1 %2 %3")
                     .arg(file.filePath())
                     .arg(file.size())
                     .arg(file.lastModified().toMSecsSinceEpoch());
    }
    files.sort();
    return files;
}

} // namespace

Q_DECLARE_METATYPE(mixer::testing::Button)

class WineWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void programFileHoldsVersionIconsAndManifest();
    void programFileNeedsOnlySystemDlls();
    void startPictureAndLayout();
    void thumbHeldMidDragChangesNothingYet();
    void clickFocusesTheBar_data();
    void clickFocusesTheBar();
    void describesTheBarsAndTheMix();
    void scalesWithTheDpi();
    void failureToStartIsTold_data();
    void failureToStartIsTold();
    void failureToStartWithoutADisplay();
    void writesNothing();
    void closesWithStatusZero();

private:
    // What Windows says of the bars at the positions the steps have put them: their captions,
    // accessible values and, where one is given, the focused bar.
    void verifyShown(std::optional<ChannelIndex> focus = std::nullopt);
    QStringList registryExport(const QString &key, const QDir &folder);

    WineWindowFixture m_wine;
    BarGestures m_bars{m_wine};
};

void WineWindowTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kProgram),
             "build the Windows program first: scripts/build --windows");
    // Room for the window at 144 DPI: Wine keeps a window within the screen.
    QVERIFY2(m_wine.start(QStringLiteral("1600x1200x24")), qPrintable(m_wine.error()));
}

void WineWindowTest::cleanup()
{
    m_bars.stop();
    QVERIFY2(m_wine.endProgram(), "the program's window outlived it");
}

void WineWindowTest::verifyShown(std::optional<ChannelIndex> focus)
{
    const Positions &positions = m_bars.positions();
    QCOMPARE(m_bars.shownDefects(positions, BarGestures::captionsAt(positions), focus),
             QStringList());
}

void WineWindowTest::programFileHoldsVersionIconsAndManifest()
{
    const std::optional<QByteArray> output = m_wine.wine().run(
        kProbe, {QStringLiteral("--resources"), WineSession::windowsPath(kProgram)});
    QVERIFY2(output, qPrintable(m_wine.wine().error()));
    QStringList icons;
    QByteArray manifest;
    for (const QByteArray &line : output->split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.value(0) == "version")
            QCOMPARE(fields.mid(1), (QList<QByteArray>{"1.0.0.0", "1.0.0.0"}));
        else if (fields.value(0) == "icon")
            icons << QString::fromLatin1(fields.mid(1).join(' '));
        else if (fields.value(0) == "manifest")
            manifest = fields.value(1);
    }
    QVERIFY(output->startsWith("version"));
    // width height colours bits: 32x32 in two colours, 32x32 and 16x16 in sixteen.
    QCOMPARE(icons, (QStringList{"32 32 2 1", "32 32 16 4", "16 16 16 4"}));
    QVERIFY(manifest.contains("<dpiAwareness"));
    QVERIFY(manifest.contains("PerMonitorV2"));
}

// Only Windows' own DLLs; and not the accessibility ones, which load when a screen reader first
// asks (the probe's answers in the other tests show that they still answer).
void WineWindowTest::programFileNeedsOnlySystemDlls()
{
    QCOMPARE_LE(QFileInfo(kProgram).size(), kMaxExeBytes);
    QProcess objdump;
    objdump.start(QStringLiteral(MINGW_OBJDUMP), {QStringLiteral("-p"), kProgram});
    QVERIFY(objdump.waitForFinished());
    const QString headers = QString::fromLatin1(objdump.readAllStandardOutput());
    QVERIFY2(headers.contains(QStringLiteral("(Windows GUI)")), "a console would open with it");
    const QStringList system = {"kernel32.dll", "user32.dll", "gdi32.dll",   "msvcrt.dll",
                                "oleacc.dll",   "ole32.dll",  "oleaut32.dll"};
    static const QRegularExpression dllName(QStringLiteral("DLL Name: (\\S+)"));
    QStringList imports;
    for (auto match = dllName.globalMatch(headers); match.hasNext();)
        imports << match.next().captured(1).toLower();
    QVERIFY(imports.contains(QStringLiteral("user32.dll")));
    for (const QString &dll : imports)
        QVERIFY2(system.contains(dll), qPrintable(dll + " is not part of Windows"));
    for (const QString dll : {"oleacc.dll", "oleaut32.dll"})
        QVERIFY2(!imports.contains(dll), qPrintable(dll + " would load at every start"));
}

void WineWindowTest::startPictureAndLayout()
{
    QVERIFY(m_bars.start());
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_wine.display(), m_wine.window(), &attributes);
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(792, 573));
    QVERIFY(waitFor([&] { return m_wine.showsLevels(kFullLevels); }));
    QCOMPARE(m_wine.pictureDifferences(kFullLevels), QStringList());

    const Probe seen = m_wine.probe();
    QCOMPARE(seen.client, QSize(792, 573));
    QCOMPARE(seen.dpi, 96);
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    const auto labels = seen.ofClass(QStringLiteral("Static"));
    QCOMPARE(int(bars.size()), 3);
    QCOMPARE(int(labels.size()), 3);
    const QStringList names = {"Red", "Green", "Blue"};
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const Channel &channel = kChannels[c];
        QCOMPARE(bars[c].box, controlBox(channel.slider));
        QCOMPARE(labels[c].box, controlBox(channel.label));
        QCOMPARE(labels[c].text, QString::fromUtf8(channel.captionPrefix) + "10");
        // Screen readers: the bar by its channel, with the position its label shows.
        QCOMPARE(bars[c].accessibleName, names[c]);
        QCOMPARE(bars[c].accessibleValue, QStringLiteral("10"));
        QCOMPARE(bars[c].accessibleRole, 3); // ROLE_SYSTEM_SCROLLBAR
    }
    QCOMPARE(seen.focusId, bars[Red].id);
    QVERIFY2(seen.description.contains(QStringLiteral("All three overlap: white (255, 255, 255)")),
             qPrintable(seen.description));

    // Captions in the highlight-text colour (white in Wine's scheme) on black.
    QVERIFY(waitFor([&] {
        const Picture picture = m_wine.grab();
        return std::ranges::all_of(kChannels, [&](const Channel &channel) {
            return captionDefect(picture, controlBox(channel.label), kWhite).isEmpty();
        });
    }));
}

// The thumb follows the pointer while it is dragged, but the value changes only where it is let
// go: while it is held at the bottom, the thumb is there and nothing else has changed.
void WineWindowTest::thumbHeldMidDragChangesNothingYet()
{
    QVERIFY(m_bars.start());
    Step drag;
    drag.kind = Step::Kind::PressAndDrag;
    drag.position = 0;
    QVERIFY2(m_bars.perform(Red, drag), "the thumb follows the pointer");
    QCOMPARE(m_bars.thumbPosition(m_wine.grab(), Red), std::optional(0));
    QVERIFY(m_wine.showsLevels(kFullLevels));
    QCOMPARE(m_bars.heard(), QList<int>());
    verifyShown();
    Step release;
    release.kind = Step::Kind::ReleaseThumb;
    QVERIFY2(m_bars.perform(Red, release), "the value moves where the thumb is let go");
    QVERIFY(m_wine.showsLevels({0, 255, 255}));
    QCOMPARE(m_bars.nothingElseMoved(), QString());
    verifyShown();
}

void WineWindowTest::clickFocusesTheBar_data()
{
    QTest::addColumn<Button>("button");
    QTest::newRow("left") << Button::Left;
    QTest::newRow("middle") << Button::Middle;
    QTest::newRow("right") << Button::Right;
}

// A click on a bar, with any button, gives it the focus, and the keys move it from then on.
void WineWindowTest::clickFocusesTheBar()
{
    QFETCH(Button, button);
    QVERIFY(m_bars.start());
    QVERIFY2(m_bars.perform(Blue, BarGestures::click(BarPart::DownArrow, button)),
             "the bar steps down, and the frame moves to it");
    verifyShown(Blue);
    QCOMPARE(m_bars.nothingElseMoved(), QString());
    QCOMPARE(m_bars.positions(), (Positions{10, 10, 8}));
    verifyShown(Blue);
}

// Each bar's description is what the mixer's own code says of it at the bars' positions: the
// same words a screen reader hears on Linux, the value's first. What the window's description
// says of the discs follows them, to all three at level 0.
void WineWindowTest::describesTheBarsAndTheMix()
{
    QVERIFY(m_bars.start());
    const auto described = [&] {
        const auto bars = m_wine.probe().ofClass(QStringLiteral("ScrollBar"));
        QStringList wrong;
        for (const ChannelIndex c : {Red, Green, Blue}) {
            const platform::ControlWords words = wordsFor(c, m_bars.positions());
            const QString expected = QString::fromStdString(words.value + " " + words.description);
            const QString seen = c < bars.size() ? bars[c].accessibleDescription : QString();
            if (seen != expected)
                wrong << QStringLiteral("%1: \"%2\", not \"%3\"")
                             .arg(kChannels[c].slider.data(), seen, expected);
        }
        return wrong;
    };
    const QStringList atStart = described();
    QVERIFY2(atStart.isEmpty(), qPrintable(atStart.join(u'\n')));
    QVERIFY(m_bars.perform(Red, BarGestures::key(Key::Down)));
    QVERIFY(m_bars.perform(Green, BarGestures::tabTo(Green)));
    QVERIFY(m_bars.perform(Green, BarGestures::key(Key::End)));
    const QStringList moved = described();
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(u'\n')));

    for (const ChannelIndex c : {Red, Blue}) {
        QVERIFY(m_bars.perform(c, BarGestures::tabTo(c)));
        QVERIFY(m_bars.perform(c, BarGestures::key(Key::End)));
    }
    const QString mix = m_wine.probe().description;
    QVERIFY2(mix.contains(QStringLiteral("Red level 0. Green level 0. Blue level 0.")),
             qPrintable(mix));
}

void WineWindowTest::scalesWithTheDpi()
{
    constexpr int kDpi = 144;
    QVERIFY2(m_wine.wine().setDpi(kDpi), qPrintable(m_wine.wine().error()));
    const bool started = m_wine.startProgram(kProgram, {}, kDpi);
    const Probe seen = started ? m_wine.probe() : Probe{};
    QVERIFY(m_wine.wine().setDpi(platform::kDefaultDpi));
    QVERIFY(started);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_wine.display(), m_wine.window(), &attributes);
    QCOMPARE(QSize(attributes.width, attributes.height), QSize(1188, 860));
    QCOMPARE(seen.dpi, kDpi);
    const auto bars = seen.ofClass(QStringLiteral("ScrollBar"));
    const auto labels = seen.ofClass(QStringLiteral("Static"));
    QCOMPARE(int(bars.size()), 3);
    QCOMPARE(int(labels.size()), 3);
    for (const ChannelIndex c : {Red, Green, Blue}) {
        QCOMPARE(bars[c].box, controlBox(kChannels[c].slider, kDpi));
        QCOMPARE(labels[c].box, controlBox(kChannels[c].label, kDpi));
    }
    QVERIFY(waitFor([&] { return m_wine.pictureDifferences(kFullLevels, kDpi).isEmpty(); }));
}

void WineWindowTest::failureToStartIsTold_data()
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
void WineWindowTest::failureToStartIsTold()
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
void WineWindowTest::failureToStartWithoutADisplay()
{
    QProcess &program = m_wine.program();
    m_wine.wine().launch(program, kProgram, {}, {QStringLiteral("DISPLAY")});
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
}

// A registry key as the running Wine server holds it: each key's name on a line of its own, and
// each value on a line led by its key's name, so that a line means the same wherever it stands and
// two exports compare as sets of lines.
QStringList WineWindowTest::registryExport(const QString &key, const QDir &folder)
{
    const QString file = folder.filePath(key + QStringLiteral(".reg"));
    if (!m_wine.wine().run(
            QStringLiteral("reg"),
            {QStringLiteral("export"), key, WineSession::windowsPath(file), QStringLiteral("/y")}))
        return {QStringLiteral("reg export %1 failed: %2").arg(key, m_wine.wine().error())};
    QFile exported(file);
    if (!exported.open(QIODevice::ReadOnly))
        return {QStringLiteral("no export of %1").arg(key)};
    const QByteArray bytes = exported.readAll();
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
    QStringList lines;
    QString section;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'['))
            section = trimmed;
        if (!trimmed.isEmpty())
            lines << (trimmed == section ? section : section + QStringLiteral(" ") + trimmed);
    }
    return lines;
}

// The program reads and writes no settings: after a session of it the prefix's registry, as the
// running Wine server holds it, and its users' folders are as they were. The first window program
// of a server makes Wine add entries of its own for the display: an empty window goes first. And
// Wine makes an empty key under its Temporary System Parameters when a program first reads a
// setting of that group (the mouse's double-click time, say), where Windows makes nothing; a
// value there would be a change of the desktop's settings, and counts.
void WineWindowTest::writesNothing()
{
    QTemporaryDir exports;
    QVERIFY(exports.isValid());
    const QDir folder(exports.path());
    const QString users = m_wine.wine().prefix() + QStringLiteral("/drive_c/users");
    const auto snapshot = [&] {
        QStringList state = filesUnder(users);
        for (const QString key : {"HKCU", "HKLM"})
            state += registryExport(key, folder);
        return state;
    };
    QVERIFY(m_wine.startWindow(kEmptyWindow));
    m_wine.click(10, 10);
    m_wine.key(XK_Down);
    QVERIFY(m_wine.closeProgram() && m_wine.endProgram());
    const QStringList before = snapshot();
    QVERIFY(before.size() > 1000);

    QVERIFY(m_bars.start());
    QVERIFY(m_bars.perform(Red, BarGestures::key(Key::Down)));
    QVERIFY(m_bars.perform(Green, BarGestures::tabTo(Green)));
    QVERIFY(m_bars.perform(Green, BarGestures::click(BarPart::TrackBelow)));
    QVERIFY(m_wine.closeProgram());
    QCOMPARE(m_wine.program().exitCode(), 0);
    QVERIFY(m_wine.endProgram());

    const QStringList after = snapshot();
    const QSet<QString> beforeSet(before.begin(), before.end());
    const QSet<QString> afterSet(after.begin(), after.end());
    QStringList differences;
    for (const QString &line : beforeSet - afterSet)
        differences << "gone: " + line;
    for (const QString &line : afterSet - beforeSet) {
        if (!line.startsWith(QStringLiteral(
                "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters")) ||
            !line.endsWith(u']'))
            differences << "new: " + line;
    }
    differences.sort();
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

void WineWindowTest::closesWithStatusZero()
{
    // The command line is ignored.
    QVERIFY(m_wine.startProgram(kProgram, {QStringLiteral("/?"), QStringLiteral("--help")}));
    QVERIFY(m_wine.showsLevels(kFullLevels));
    QVERIFY(m_wine.closeProgram());
    QCOMPARE(m_wine.program().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_wine.program().exitCode(), 0);
}

QTEST_GUILESS_MAIN(WineWindowTest)
#include "test_wine_window.moc"
