// SPDX-License-Identifier: MIT
// The window on desktops set up otherwise than by default: fonts of other sizes, weights and
// families, set through the platform as a desktop's theme sets them, and colour schemes. Every
// caption must show whole and legible in its label, in a colour that reads, and every other part
// of the window must keep the colours the description gives it.

#include "color_schemes.h"
#include "mixer_window_fixture.h"
#include "palette_colors.h"
#include "picture_checks.h"
#include "shared_rows.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

using namespace mixer;
using namespace mixer::testing;

namespace {

// Below this a caption is too small to read comfortably, whatever the DPI, unless the desktop's
// own font is smaller still.
constexpr double kSmallestLegiblePoints = 7;
constexpr double kMetresPerInch = 0.0254;

QFont desktopFont(int points, QFont::Weight weight = QFont::Normal, const QString &family = {})
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(points);
    font.setWeight(weight);
    return font;
}

// Whether a pixel is a blend of the back colour and the text colour, as anti-aliased text is:
// every channel the same fraction of the way from one to the other, give or take rounding.
bool blendOf(QRgb pixel, const QColor &back, const QColor &text)
{
    constexpr int kTolerance = 12; // levels of 255
    const std::array<int, 3> from{back.red(), back.green(), back.blue()};
    const std::array<int, 3> to{text.red(), text.green(), text.blue()};
    const std::array<int, 3> seen{qRed(pixel), qGreen(pixel), qBlue(pixel)};
    std::size_t widest = 0;
    for (std::size_t i = 1; i < from.size(); ++i) {
        if (std::abs(to[i] - from[i]) > std::abs(to[widest] - from[widest]))
            widest = i;
    }
    const int span = to[widest] - from[widest];
    const double fraction =
        span == 0 ? 0 : std::clamp(double(seen[widest] - from[widest]) / span, 0.0, 1.0);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (std::abs(seen[i] - (from[i] + fraction * (to[i] - from[i]))) > kTolerance)
            return false;
    }
    return true;
}

// What a label shows, checked against its colours: its own back colour fills the box (its
// corner shows it), the text is drawn in `text` (some pixels are exactly that colour) and every
// pixel is the back colour, the text colour or a blend of the two. Empty if all is well.
QString colorDefect(const QImage &picture, const QRect &label, const QColor &back,
                    const QColor &text)
{
    const QRect box = MixerWindowFixture::devicePixels(picture, label);
    const QRgb corner = picture.pixel(box.bottomRight());
    if (QColor(corner) != back)
        return QStringLiteral("back colour %1, not %2").arg(QColor(corner).name(), back.name());
    bool textSeen = false;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            textSeen = textSeen || QColor(pixel) == text;
            if (!blendOf(pixel, back, text))
                return QStringLiteral("%1 at (%2, %3) is no blend of %4 text on %5")
                    .arg(QColor(pixel).name())
                    .arg(x)
                    .arg(y)
                    .arg(text.name(), back.name());
        }
    }
    return textSeen ? QString() : QStringLiteral("no text in %1").arg(text.name());
}

// Labels of the test's own on a dark grey form: one on black, as the mixer's are, one on the
// desktop's button face and one on a fixed navy, each in the selection-text colour.
constexpr platform::ColorValue kFormGrey = platform::ColorValue::rgb(64, 64, 64);
constexpr platform::ColorValue kNavy = platform::ColorValue::rgb(0, 0, 160);
constexpr platform::ColorValue kButtonFace = platform::ColorValue::system(15);
constexpr platform::ColorValue kSelectionText = platform::ColorValue::system(14);

constexpr platform::LabelProperties label(std::string_view caption, platform::ColorValue back)
{
    return {.caption = caption, .backColor = back, .foreColor = kSelectionText};
}

constexpr platform::ControlDescription kLabels[] = {
    {"OnBlack", {600, 600, 1200, 600}, label("Black:10", {}), {}},
    {"OnFace", {2400, 600, 1200, 600}, label("Face:10", kButtonFace), {}},
    {"OnNavy", {4200, 600, 1200, 600}, label("Navy:10", kNavy), {}},
};

constexpr platform::FormDescription kLabelForm{
    .name = "Labels",
    .caption = "Labels",
    .backColor = kFormGrey,
    .clientWidth = 6000,
    .clientHeight = 1800,
    .controls = kLabels,
};

const platform::FormModule kLabelModule{
    kLabelForm, [](platform::Controls &) { return std::make_unique<platform::FormCode>(); }};

QColor qColor(platform::ColorValue color)
{
    return {color.red(), color.green(), color.blue()};
}

// A scheme of the shared table as the desktop's palette. The roles the window must not take its
// colours from get distinct colours of their own, so that a part drawn from one of them shows.
QPalette schemePalette(const QPalette &desktop, const ColorScheme &scheme)
{
    QPalette palette = desktop;
    palette.setColor(QPalette::HighlightedText, qColor(scheme.selectionText));
    palette.setColor(QPalette::Text, qColor(scheme.windowText));
    palette.setColor(QPalette::Highlight, qColor(scheme.selection));
    palette.setColor(QPalette::WindowText, QColor(128, 0, 128));
    palette.setColor(QPalette::Window, QColor(40, 60, 80));
    palette.setColor(QPalette::Base, QColor(80, 40, 60));
    palette.setColor(QPalette::Button, QColor(60, 80, 40));
    return palette;
}

} // namespace

class DesktopSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void captionsWholeInAnyFont_data();
    void captionsWholeInAnyFont();
    void captionsFollowAFontChange();
    void captionColors_data();
    void captionColors();
    void schemeColors_data();
    void schemeColors();

private:
    QString captionDefect(ChannelIndex channel);
    QString schemeDefect(const QImage &picture, const ColorScheme &scheme);
    WindowPicture windowPicture(const QImage &picture);

    MixerWindowFixture m_window;
    QFont m_desktopFont;
    QPalette m_desktopPalette;
};

void DesktopSettingsTest::initTestCase()
{
    m_desktopFont = QApplication::font();
    m_desktopPalette = QApplication::palette();
}

void DesktopSettingsTest::cleanup()
{
    m_window.close();
    QApplication::setFont(m_desktopFont);
    QApplication::setPalette(m_desktopPalette);
}

// Whether a label shows its caption whole and legible in the window: drawn unclipped in the
// label's caption font, the caption must leave no ink outside the label's box and match, pixel
// for pixel, what the window shows in the box; and that font must not be too small to read.
QString DesktopSettingsTest::captionDefect(ChannelIndex channel)
{
    const platform::qt::LabelWidget &label = m_window.label(channel);
    const QFont font = label.captionFont();
    const QString name =
        QStringLiteral("%1 (%2 pt)").arg(label.text()).arg(QFontInfo(font).pointSizeF());
    const double desktopPoints = QFontInfo(label.font()).pointSizeF();
    if (QFontInfo(font).pointSizeF() < std::min(kSmallestLegiblePoints, desktopPoints))
        return name + " is too small to read";

    const QRect box = label.geometry();
    const QImage shown = m_window.form().grab(box).toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    constexpr int kRoom = 3; // times the box, for all the ink an unclipped caption may leave
    QImage unclipped((QSizeF(box.size() * kRoom) * ratio).toSize(), QImage::Format_RGB32);
    unclipped.setDevicePixelRatio(ratio);
    const int dotsPerMeter = qRound(label.logicalDpiY() / kMetresPerInch);
    unclipped.setDotsPerMeterX(dotsPerMeter);
    unclipped.setDotsPerMeterY(dotsPerMeter);
    unclipped.fill(Qt::black);
    {
        QPainter painter(&unclipped);
        painter.setFont(font);
        painter.setPen(m_window.form().palette().color(QPalette::HighlightedText));
        painter.drawText(QRect(label.contentsRect().topLeft(), box.size() * kRoom),
                         int(label.alignment()), label.text());
    }
    const QRect inBox = MixerWindowFixture::devicePixels(unclipped, {{0, 0}, box.size()});
    QImage outside = unclipped.copy();
    outside.setDevicePixelRatio(1); // painted in device pixels, as inBox is
    QPainter(&outside).fillRect(inBox, Qt::black);
    QImage black(outside.size(), outside.format());
    black.fill(Qt::black);
    if (outside != black)
        return name + " has ink outside its box";
    if (shown != unclipped.copy(inBox))
        return name + " is not shown as drawn whole";
    return {};
}

void DesktopSettingsTest::captionsWholeInAnyFont_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<bool>("fitsUnchanged");
    QTest::newRow("the desktop's own font") << m_desktopFont << true;
    QTest::newRow("10 pt") << desktopFont(10) << false;
    QTest::newRow("12 pt bold") << desktopFont(12, QFont::Bold) << false;
    QTest::newRow("16 pt") << desktopFont(16) << false;
    QTest::newRow("16 pt bold") << desktopFont(16, QFont::Bold) << false;
    QTest::newRow("24 pt") << desktopFont(24) << false;
    QTest::newRow("12 pt serif") << desktopFont(12, QFont::Normal, "DejaVu Serif") << false;
    QTest::newRow("12 pt monospace") << desktopFont(12, QFont::Normal, "DejaVu Sans Mono") << false;
    QFont pixels = m_desktopFont;
    pixels.setPixelSize(30);
    QTest::newRow("30 pixels") << pixels << false;
    QTest::newRow("7 pt: small enough") << desktopFont(7) << true;
}

// With the desktop's font set as a theme sets it, every caption each label can show, "Red:0" to
// "Blue:10", is whole and legible where the window shows it, and the three labels show theirs in
// one size. A font the captions fit in is kept as it is; a larger one is made smaller for the
// labels only.
void DesktopSettingsTest::captionsWholeInAnyFont()
{
    QFETCH(QFont, font);
    QFETCH(bool, fitsUnchanged);
    QApplication::setFont(font);
    QVERIFY(m_window.open());
    const QFont row = m_window.label(Red).captionFont();
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QFont shown = m_window.label(c).captionFont();
        QCOMPARE(shown, row);
        QCOMPARE(QFontInfo(shown).family(), QFontInfo(font).family());
        QCOMPARE(shown.weight(), font.weight());
        if (fitsUnchanged)
            QCOMPARE(shown, m_window.label(c).font());
        for (int p = kTopPosition; p >= 0; --p) {
            QVERIFY(m_window.moveTo(c, std::int16_t(p)));
            // One size for every caption of a label, so the text does not jump as it changes.
            QCOMPARE(m_window.label(c).captionFont(), shown);
            const QString defect = captionDefect(c);
            QVERIFY2(defect.isEmpty(), qPrintable(defect));
        }
    }
}

// A desktop that changes its font while the window is open: the captions follow, and going back
// restores the window exactly.
void DesktopSettingsTest::captionsFollowAFontChange()
{
    QVERIFY(m_window.open());
    const QImage before = m_window.picture();
    QApplication::setFont(desktopFont(16, QFont::Bold));
    QCoreApplication::processEvents();
    for (const ChannelIndex c : {Red, Green, Blue}) {
        QCOMPARE(QFontInfo(m_window.label(c).font()).pointSize(), 16);
        QCOMPARE(m_window.label(c).captionFont(), m_window.label(Red).captionFont());
        const QString defect = captionDefect(c);
        QVERIFY2(defect.isEmpty(), qPrintable(defect));
    }
    QVERIFY(m_window.picture() != before);
    QApplication::setFont(m_desktopFont);
    QCoreApplication::processEvents();
    QCOMPARE(m_window.picture(), before);
}

void DesktopSettingsTest::captionColors_data()
{
    // The desktop's selection text and button face, then the colour each label draws its text
    // in: on black, on the button face and on navy.
    QTest::addColumn<QColor>("selectionText");
    QTest::addColumn<QColor>("buttonFace");
    QTest::addColumn<QColor>("onBlack");
    QTest::addColumn<QColor>("onFace");
    QTest::addColumn<QColor>("onNavy");
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor orange(255, 170, 0);
    const QColor lightFace(230, 230, 230);
    const QColor darkFace(0, 0, 96);
    QTest::newRow("white selection text: reads on dark, black on the light face")
        << white << lightFace << white << black << white;
    QTest::newRow("orange selection text: reads on all but the light face")
        << orange << lightFace << orange << black << orange;
    QTest::newRow("orange selection text on a dark face: reads everywhere")
        << orange << darkFace << orange << orange << orange;
    QTest::newRow("black selection text: white on dark, black on the light face")
        << black << lightFace << white << black << white;
    QTest::newRow("black selection text on a dark face: white everywhere")
        << black << darkFace << white << white << white;
    QTest::newRow("navy selection text (1.3:1 on black): white on dark")
        << QColor(0, 0, 128) << lightFace << white << QColor(0, 0, 128) << white;
    QTest::newRow("grey 117 (4.56:1 on black): reads on black only")
        << QColor(117, 117, 117) << darkFace << QColor(117, 117, 117) << white << white;
    QTest::newRow("grey 116 (4.49:1 on black): white on black")
        << QColor(116, 116, 116) << darkFace << white << white << white;
}

// Each label shows its own back colour, and its text in the selection-text colour wherever that
// reads on it (a contrast of 4.5:1 at least), else in white or black, whichever reads better.
void DesktopSettingsTest::captionColors()
{
    QFETCH(QColor, selectionText);
    QFETCH(QColor, buttonFace);
    QFETCH(QColor, onBlack);
    QFETCH(QColor, onFace);
    QFETCH(QColor, onNavy);
    QPalette scheme = m_desktopPalette;
    scheme.setColor(QPalette::HighlightedText, selectionText);
    scheme.setColor(QPalette::Button, buttonFace);
    QApplication::setPalette(scheme);
    QVERIFY(m_window.open(kLabelModule));

    const QImage picture = m_window.picture().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(MixerWindowFixture::colorAt(picture, {2, 2}), kFormGrey);
    for (const auto &[name, back, text] :
         {std::tuple{"OnBlack", QColor(0, 0, 0), onBlack}, std::tuple{"OnFace", buttonFace, onFace},
          std::tuple{"OnNavy", qColor(kNavy), onNavy}}) {
        const auto *label = m_window.form().findChild<QWidget *>(QLatin1String(name));
        const QString defect = colorDefect(picture, label->geometry(), back, text);
        QVERIFY2(defect.isEmpty(), qPrintable(QLatin1String(name) + ": " + defect));
    }
}

void DesktopSettingsTest::schemeColors_data()
{
    addSchemeRows();
}

// The window under each scheme of the shared table, set before it opens or while it is open under
// another: the captions in the scheme's selection-text colour (or the readable fallback), each
// disc's outline merged by OR in its window-text colour, the focused bar's frame in its selection
// colour (or the fallback), the background and the discs as the description gives them; rendered
// afresh and as the screen shows it, so that a part the change did not repaint shows too.
void DesktopSettingsTest::schemeColors()
{
    QFETCH(int, scheme);
    QFETCH(int, openedUnder);
    const ColorScheme &colors = kColorSchemes[scheme];
    QApplication::setPalette(schemePalette(m_desktopPalette, kColorSchemes[openedUnder]));
    QVERIFY(m_window.open());
    if (openedUnder != scheme) {
        QCOMPARE(m_window.picture(), m_window.screenPicture()); // all drawn before the change
        QApplication::setPalette(schemePalette(m_desktopPalette, colors));
        // The window learns of it through an event.
        QTRY_COMPARE(m_window.form().palette().color(QPalette::Highlight),
                     qColor(colors.selection));
    }

    QCOMPARE(QApplication::focusWidget(), &m_window.bar(Red));
    for (const auto &[source, picture] : {std::pair{"rendered", m_window.picture()},
                                          std::pair{"on screen", m_window.screenPicture()}}) {
        const QString defect = schemeDefect(picture, colors);
        QVERIFY2(defect.isEmpty(), qPrintable(QLatin1String(source) + ": " + defect));
    }
    QCOMPARE(m_window.regionsDifferingFrom(kFullLevels), QStringList());
}

// What a picture of the window at start shows wrong under a scheme; empty if nothing.
QString DesktopSettingsTest::schemeDefect(const QImage &picture, const ColorScheme &scheme)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QString caption =
            colorDefect(rgb, m_window.label(c).geometry(), Qt::black, qColor(scheme.captions));
        if (!caption.isEmpty())
            return m_window.label(c).objectName() + ": " + caption;
    }
    const WindowPicture checked = windowPicture(rgb);
    const QString outline = outlineDefect(checked, scheme.windowText, /*aloneSomewhere=*/true);
    return outline.isEmpty() ? frameDefect(checked, Red, scheme.frame) : outline;
}

// A picture of the window as the shared checks read it, with the parts where the window has them.
WindowPicture DesktopSettingsTest::windowPicture(const QImage &picture)
{
    const auto pixelRect = [](const QRect &r) {
        return platform::PixelRect{r.x(), r.y(), r.width(), r.height()};
    };
    WindowPicture checked{
        .pixel = [&picture](int x, int y) -> std::optional<platform::ColorValue> {
            if (!picture.valid(x, y))
                return std::nullopt;
            return platform::qt::toColorValue(picture.pixel(x, y));
        },
        .ratio = picture.devicePixelRatio(),
    };
    for (const ChannelIndex c : {Red, Green, Blue}) {
        checked.discs[c] = pixelRect(m_window.discBox(c));
        checked.bars[c] = pixelRect(m_window.bar(c).geometry());
        checked.frames[c] = pixelRect(m_window.framedBar(c));
    }
    return checked;
}

MIXER_WINDOW_TEST_MAIN(DesktopSettingsTest)
#include "test_desktop_settings.moc"
