// SPDX-License-Identifier: MIT
#include "form_widget.h"

#include "focus_frame.h"
#include "form_layout.h"
#include "label_widget.h"
#include "overloaded.h"
#include "palette_colors.h"
#include "scroll_bar_widget.h"
#include "shape_drawing.h"
#include "shape_layers.h"
#include "text_fit.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <limits>

namespace platform::qt {
namespace {

QRect toQRect(const PixelRect &r)
{
    return {r.x, r.y, r.width, r.height};
}

PixelRect toPixelRect(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

} // namespace

FormWidget::FormWidget(const FormModule &module, QWidget *parent)
    : QWidget(parent)
    , FormSkeleton(module)
    , m_dpi(logicalDpiY())
    , m_boxes(controlBoxes(module.description.controls, m_dpi))
{
    setObjectName(QString::fromUtf8(description().name));
    setWindowTitle(QString::fromUtf8(description().caption));
    // Nothing reacts to a new size, so the window keeps the one it was described with.
    const PixelSize client = clientSize(description(), m_dpi);
    setFixedSize(client.width, client.height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    start();
}

// Closing the window takes the focus off its bars, and they tell the form, which frames the
// focused one. QWidget's own destructor would close a window still shown only once this form's
// part of it is gone; hidden here, it closes while the form is whole.
FormWidget::~FormWidget()
{
    hide();
}

// Widgets made in Tab order give Qt its Tab chain.
FormWidget::ControlsByName::Control FormWidget::make(const ControlDescription &control)
{
    const QRect box = toQRect(m_boxes[std::size_t(&control - description().controls.data())]);
    const auto place = [&](QWidget *widget) {
        widget->setObjectName(QString::fromUtf8(control.name));
        widget->setGeometry(box);
        widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
    };
    return std::visit(
        Overloaded{
            [&](const ScrollBarProperties &properties) -> ControlsByName::Control {
                auto *bar = new ScrollBarWidget(properties, this);
                place(bar);
                connect(bar, &ScrollBarWidget::focusChanged, this,
                        [this, bar] { update(focusFrameArea(*bar)); });
                return bar;
            },
            [&](const LabelProperties &properties) -> ControlsByName::Control {
                auto *label = m_labels.emplace_back(new LabelWidget(properties, this));
                place(label);
                return label;
            },
            [&](const ShapeProperties &properties) -> ControlsByName::Control {
                checkRoomForShape(m_shapes.size());
                return m_shapes
                    .emplace_back(std::make_unique<MergedShape>(
                        properties, toPixelRect(box),
                        [this](const PixelRect &changed) { shapeChanged(toQRect(changed)); }))
                    .get();
            },
        },
        control.properties);
}

void FormWidget::beforeLoad()
{
    for (LabelWidget *label : m_labels)
        label->onFontChange([this] { fitCaptions(); });
    addShapeArea();
}

// The labels' captions in one size, fitted to every caption each can show.
void FormWidget::fitCaptions()
{
    fitCaptionRow(
        std::numeric_limits<double>::infinity(), m_labels,
        [](const LabelWidget &label, double pixels) { return label.fitCaptions(pixels); });
}

void FormWidget::focus(ScrollBarWidget &bar)
{
    bar.setFocus();
}

// Shapes have no widget of their own; an empty widget over them, below every control and deaf to
// the mouse, carries their description for screen readers.
void FormWidget::addShapeArea()
{
    if (m_shapes.empty() || !code().describeShapes())
        return;
    QRect area;
    for (const auto &shape : m_shapes)
        area |= boxOf(*shape);
    m_shapeArea = new QWidget(this);
    m_shapeArea->setObjectName(QStringLiteral("shapes"));
    m_shapeArea->setGeometry(area);
    m_shapeArea->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shapeArea->lower();
    describeShapes();
}

void FormWidget::shapeChanged(const QRect &box)
{
    update(box);
    describeShapes();
}

void FormWidget::describeShapes()
{
    if (!m_shapeArea)
        return;
    // Qt tells screen readers of every name it is given, even the same one again.
    if (const std::optional<ShapesDescription> description = code().describeShapes()) {
        const QString name = QString::fromStdString(description->name);
        if (name != m_shapeArea->accessibleName())
            m_shapeArea->setAccessibleName(name);
        m_shapeArea->setAccessibleDescription(QString::fromStdString(description->text));
    }
}

void FormWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    drawShapes(painter, event->rect());
    if (auto *bar = qobject_cast<ScrollBarWidget *>(QApplication::focusWidget());
        bar && bar->parentWidget() == this)
        drawFocusFrame(painter, *bar);
}

// Each shape merges into what is below it by OR, so where discs overlap their colours add up.
void FormWidget::drawShapes(QPainter &painter, const QRect &area)
{
    m_picture.paint(painter, area, backColor(), m_shapes, palette());
}

// The frame around the focused bar (focus_frame.h), drawn as four bands around its box.
void FormWidget::drawFocusFrame(QPainter &painter, const QWidget &bar)
{
    const QRect outer = focusFrameArea(bar);
    const QRect inner = bar.geometry();
    const QColor color =
        resolveColor(focusFrameColor(toColorValue(resolveColor(kFocusFrameColor, palette())),
                                     toColorValue(backColor())),
                     palette());
    for (const QRect &band : QRegion(outer).subtracted(inner))
        painter.fillRect(band, color);
}

QRect FormWidget::focusFrameArea(const QWidget &bar) const
{
    return toQRect(focusFrame(toPixelRect(bar.geometry()), m_dpi));
}

QColor FormWidget::backColor() const
{
    return resolveColor(description().backColor, palette());
}

} // namespace platform::qt
