// SPDX-License-Identifier: MIT
// The form paints its discs from cached coverage, row by row; here that picture is set against
// QPainter's own OR drawing, pixel for pixel: at device pixel ratios 1, 1.5 and 2, in many
// states, over areas that cut the discs anywhere, with a black and a coloured window text,
// painted straight into images, through painters that clip, and in the window's backing store.

#include "mixer_window_fixture.h"
#include "painter_reference.h"
#include "shape_layers.h"

#include <QApplication>
#include <QBackingStore>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mixer;
using namespace mixer::testing;

namespace {

constexpr quint32 kSeed = 20261213;
constexpr int kRandomStates = 8;
constexpr int kRandomAreas = 8;
constexpr QRgb kUntouched = qRgb(0x12, 0x34, 0x56); // what no painting of the form may leave

// How the form meets the device: painting into its image straight, or through a painter whose
// clip (here all of the device) it must keep, so that its picture is drawn as an image.
enum class Route { Straight, ClippedPainter };

struct State {
    QString name;
    std::array<platform::ColorValue, 3> fills;
};

// Levels a user can set, and colours no slider makes, whose bits overlap in every byte.
std::vector<State> states()
{
    const auto levels = [](int r, int g, int b) {
        return std::array{fillColorFor(kChannels[Red], std::int16_t(r)),
                          fillColorFor(kChannels[Green], std::int16_t(g)),
                          fillColorFor(kChannels[Blue], std::int16_t(b))};
    };
    std::vector<State> all{
        {"start", levels(255, 255, 255)},
        {"all off", levels(0, 0, 0)},
        {"red 127, green 255, blue 0", levels(127, 255, 0)},
        {"red 25, green 229, blue 102", levels(25, 229, 102)},
    };
    QRandomGenerator random(kSeed);
    for (int i = 0; i < kRandomStates; ++i) {
        State state{QStringLiteral("random colours %1").arg(i), {}};
        for (platform::ColorValue &fill : state.fills)
            fill = {random.bounded(0x1000000u)};
        all.push_back(state);
    }
    return all;
}

QRect boxOf(const platform::PixelRect &box)
{
    return {box.x, box.y, box.width, box.height};
}

// The whole window, each disc's box, thin strips along and across the discs' edges, odd
// rectangles that cut them, and random ones.
std::vector<QRect> areas(const QSize &client)
{
    std::vector<QRect> all{QRect(QPoint(), client)};
    for (const ChannelIndex c : {Red, Green, Blue}) {
        const QRect box = boxOf(discBox(c));
        all.push_back(box);
        all.emplace_back(box.left(), box.top(), 1, box.height()); // the left edge's column
        all.emplace_back(box.left(), box.center().y(), box.width(), 1);
        all.emplace_back(box.center().x() - 1, box.top() - 1, 3, 5); // across the top
    }
    all.emplace_back(0, 207, client.width(), 1);
    all.emplace_back(201, 151, 333, 255);
    all.emplace_back(415, 300, 3, 3);
    QRandomGenerator random(kSeed);
    for (int i = 0; i < kRandomAreas; ++i) {
        const int x = random.bounded(client.width() - 1);
        const int y = random.bounded(client.height() - 1);
        all.emplace_back(x, y, 1 + random.bounded(client.width() - x),
                         1 + random.bounded(client.height() - y));
    }
    return all;
}

// Where QWidget::render paints an area of a widget alone, onto an image of a given ratio that
// held kUntouched before. The image holds the whole widget, as a window's backing store does,
// moved one logical pixel in from its corner: at ratio 1.5 that is half a device pixel, so the
// discs are rasterised off the pixel grid as well as on it.
class Canvas {
public:
    Canvas(const QSize &widget, qreal ratio, Route route)
        : m_route(route)
        , m_image((QSizeF(widget + QSize(2, 2)) * ratio).toSize(), QImage::Format_RGB32)
    {
        m_image.setDevicePixelRatio(ratio);
    }

    const QImage &render(QWidget &widget, const QRect &area)
    {
        const QPoint offset = area.topLeft() + QPoint(1, 1);
        m_image.fill(kUntouched);
        if (m_route == Route::Straight) {
            widget.render(&m_image, offset, QRegion(area), QWidget::DrawWindowBackground);
        } else {
            QPainter painter(&m_image);
            painter.setClipRect(QRect(QPoint(), m_image.deviceIndependentSize().toSize()));
            widget.render(&painter, offset, QRegion(area), QWidget::DrawWindowBackground);
        }
        return m_image;
    }

private:
    Route m_route;
    QImage m_image;
};

// The first device pixel where the form's picture differs from the painter's, outside `skip`
// (logical); empty when there is none. Both are 32-bit opaque images.
QString firstDifference(const QImage &ours, const QImage &painters, const QRegion &skip = {})
{
    if (ours.size() != painters.size() || ours.format() != painters.format())
        return QStringLiteral("the images differ in size or format");
    const qreal ratio = ours.devicePixelRatio();
    const auto rowBytes = std::size_t(ours.width()) * sizeof(QRgb);
    for (int y = 0; y < ours.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(ours.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(painters.constScanLine(y));
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        for (int x = 0; x < ours.width(); ++x) {
            // Skipped where the device pixel touches any logical pixel of `skip`.
            const QRect touched =
                QRectF(x / ratio, y / ratio, 1 / ratio, 1 / ratio).toAlignedRect();
            if (a[x] != b[x] && !skip.intersects(touched)) {
                return QStringLiteral("device pixel (%1, %2): form %3, painter %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(a[x]).name(), QColor(b[x]).name());
            }
        }
    }
    return {};
}

// Sets the desktop's window-text colour for as long as it lives.
class WindowText {
public:
    explicit WindowText(const QColor &color) : m_desktop(QApplication::palette())
    {
        QPalette palette = m_desktop;
        palette.setColor(QPalette::Text, color);
        QApplication::setPalette(palette);
        QCoreApplication::processEvents(); // the window learns of the new palette in an event
    }
    ~WindowText()
    {
        QApplication::setPalette(m_desktop);
        QCoreApplication::processEvents();
    }
    WindowText(const WindowText &) = delete;
    WindowText &operator=(const WindowText &) = delete;

private:
    QPalette m_desktop;
};

} // namespace

class ShapePictureTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rendersAsThePainter_data();
    void rendersAsThePainter();
    void screenShowsWhatThePainterDraws_data();
    void screenShowsWhatThePainterDraws();
    void refusesMoreShapesThanItTellsApart();

private:
    void setState(const State &state);

    MixerWindowFixture m_window;
};

void ShapePictureTest::init()
{
    QVERIFY(m_window.open());
}

void ShapePictureTest::cleanup()
{
    m_window.close();
}

void ShapePictureTest::setState(const State &state)
{
    for (const ChannelIndex c : {Red, Green, Blue})
        m_window.form().shape(kChannels[c].shape).setFillColor(state.fills[c]);
}

void ShapePictureTest::rendersAsThePainter_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("windowText");
    QTest::addColumn<Route>("route");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (const auto &[textName, text] :
             {std::pair{"black", QColor(Qt::black)}, std::pair{"slate", QColor(64, 144, 160)}}) {
            for (const auto &[routeName, route] :
                 {std::pair{"straight", Route::Straight},
                  std::pair{"clipped painter", Route::ClippedPainter}}) {
                QTest::addRow("ratio %g, %s window text, %s", ratio, textName, routeName)
                    << ratio << text << route;
            }
        }
    }
}

// Every area in every state, painted by the form and by QPainter the same way.
void ShapePictureTest::rendersAsThePainter()
{
    QFETCH(qreal, ratio);
    QFETCH(QColor, windowText);
    QFETCH(Route, route);
    const WindowText text(windowText);
    platform::qt::FormWidget &form = m_window.form();
    PainterReference reference(form);
    Canvas ours(form.size(), ratio, route);
    Canvas painters(form.size(), ratio, route);
    for (const State &state : states()) {
        setState(state);
        for (const QRect &area : areas(form.size())) {
            // The form frames its focused bar; the painter draws only shapes.
            const QString difference =
                firstDifference(ours.render(form, area), painters.render(reference, area),
                                m_window.focusFrames().translated(1, 1));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1, area %2,%3 %4x%5: %6")
                                                          .arg(state.name)
                                                          .arg(area.x())
                                                          .arg(area.y())
                                                          .arg(area.width())
                                                          .arg(area.height())
                                                          .arg(difference)));
        }
    }
}

void ShapePictureTest::screenShowsWhatThePainterDraws_data()
{
    QTest::addColumn<QColor>("windowText");
    QTest::newRow("black window text") << QColor(Qt::black);
    QTest::newRow("slate window text") << QColor(64, 144, 160);
}

// The window's backing store, at this screen's ratio, after each change has repainted its disc's
// box and a random area besides: outside the controls, the painter's picture of the whole window.
void ShapePictureTest::screenShowsWhatThePainterDraws()
{
    QFETCH(QColor, windowText);
    const WindowText text(windowText);
    platform::qt::FormWidget &form = m_window.form();
    PainterReference reference(form);
    QRegion controls;
    for (const ChannelIndex c : {Red, Green, Blue}) {
        controls += m_window.framedBar(c).adjusted(-1, -1, 1, 1);
        controls += m_window.label(c).geometry().adjusted(-1, -1, 1, 1);
    }
    const std::vector<QRect> partial = areas(form.size());
    std::size_t next = 0;
    for (const State &state : states()) {
        setState(state);
        form.update(partial[next++ % partial.size()]);
        QCoreApplication::processEvents();
        const QPaintDevice *screen = form.backingStore()->paintDevice();
        QCOMPARE(screen->devType(), int(QInternal::Image));
        const auto &stored = *static_cast<const QImage *>(screen);
        QImage painters(stored.size(), QImage::Format_RGB32);
        painters.setDevicePixelRatio(stored.devicePixelRatio());
        reference.render(&painters, {}, QRegion(form.rect()), QWidget::DrawWindowBackground);
        const QString difference = firstDifference(stored, painters, controls);
        QVERIFY2(difference.isEmpty(), qPrintable(state.name + ": " + difference));
    }
}

// A run's cover has a bit for each shape: a form with more shapes than that is refused when it
// is built, rather than painted wrong.
void ShapePictureTest::refusesMoreShapesThanItTellsApart()
{
    struct NoCode final : platform::FormCode {
        explicit NoCode(platform::Controls &) {}
    };
    std::vector<std::string> names;
    names.reserve(platform::kMaxShapes + 1);
    for (std::size_t i = 0; i <= platform::kMaxShapes; ++i)
        names.push_back("Shape" + std::to_string(i));
    std::vector<platform::ControlDescription> controls;
    controls.reserve(names.size());
    for (const std::string &name : names)
        controls.push_back({name, {0, 0, 1500, 1500}, platform::ShapeProperties{}, std::nullopt});
    const platform::FormDescription description{"Form1", "Shapes", {},      3000,
                                                3000,    nullptr,  controls};
    QVERIFY_THROWS_EXCEPTION(std::length_error,
                             platform::qt::FormWidget({description, platform::createCode<NoCode>}));
}

QTEST_MAIN(ShapePictureTest)
#include "test_shape_picture.moc"
