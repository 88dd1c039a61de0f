// SPDX-License-Identifier: MIT
#include "form_widget.h"

#include "focus_frame.h"
#include "form_layout.h"
#include "label_widget.h"
#include "overloaded.h"
#include "palette_colors.h"
#include "scroll_bar_widget.h"
#include "shape_item.h"
#include "shape_layers.h"
#include "tab_order.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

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
    , m_description(module.description)
    , m_dpi(logicalDpiY())
{
    setObjectName(QString::fromUtf8(m_description.name));
    setWindowTitle(QString::fromUtf8(m_description.caption));
    // Nothing reacts to a new size, so the window keeps the one it was described with.
    const PixelSize client = clientSize(m_description, m_dpi);
    setFixedSize(client.width, client.height);
    setAttribute(Qt::WA_OpaquePaintEvent);

    const std::vector<PixelRect> boxes = controlBoxes(m_description.controls, m_dpi);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ControlDescription &control = m_description.controls[i];
        m_controls.add(control.name, build(control, toQRect(boxes[i])));
    }
    m_code = module.createCode(*this);
    for (const ControlDescription &control : m_description.controls)
        link(control);
    orderFocus();
    addShapeArea();

    if (m_description.load)
        m_description.load(*m_code);
}

// Closing the window takes the focus off its bars, and they tell the form, which frames the
// focused one. QWidget's own destructor would close a window still shown only once this form's
// part of it is gone; hidden here, it closes while the form is whole.
FormWidget::~FormWidget()
{
    hide();
}

FormWidget::ControlsByName::Control FormWidget::build(const ControlDescription &control,
                                                      const QRect &box)
{
    const auto place = [&](QWidget *widget) {
        widget->setObjectName(QString::fromUtf8(control.name));
        widget->setGeometry(box);
        widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
    };
    return std::visit(Overloaded{
                          [&](const ScrollBarProperties &properties) -> ControlsByName::Control {
                              auto *bar = new ScrollBarWidget(properties, this);
                              place(bar);
                              return bar;
                          },
                          [&](const LabelProperties &properties) -> ControlsByName::Control {
                              auto *label = new LabelWidget(properties, this);
                              place(label);
                              return label;
                          },
                          [&](const ShapeProperties &properties) -> ControlsByName::Control {
                              checkRoomForShape(m_shapes.size());
                              m_shapes.push_back(std::make_unique<ShapeItem>(
                                  properties, box, [this](const QRect &b) { shapeChanged(b); }));
                              return m_shapes.back().get();
                          },
                      },
                      control.properties);
}

// Binds the control's events to the form's code, ties a label to the control it names, and
// lets a scroll bar ask the code for its words.
void FormWidget::link(const ControlDescription &control)
{
    if (auto *bar = m_controls.getIf<ScrollBarWidget>(control.name)) {
        bar->setWords([this, name = control.name] { return m_code->describeControl(name); });
        connect(bar, &ScrollBarWidget::focusChanged, this,
                [this, bar] { update(focusFrameArea(*bar)); });
    }
    if (control.change) {
        connect(&m_controls.get<ScrollBarWidget>(control.name), &ScrollBarWidget::change, this,
                [this, handler = control.change] { handler(*m_code); });
    }
    if (!control.buddy.empty()) {
        m_controls.get<LabelWidget>(control.name)
            .setBuddy(
                findChild<QWidget *>(QString::fromUtf8(control.buddy), Qt::FindDirectChildrenOnly));
    }
}

// Tab follows TabIndex through the controls that take focus, and focus starts on the first.
void FormWidget::orderFocus()
{
    std::vector<QWidget *> chain;
    for (const ControlDescription *control : inTabOrder(m_description.controls)) {
        auto *widget =
            findChild<QWidget *>(QString::fromUtf8(control->name), Qt::FindDirectChildrenOnly);
        if (widget && (widget->focusPolicy() & Qt::TabFocus))
            chain.push_back(widget);
    }
    if (chain.empty())
        return;
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    chain.front()->setFocus();
}

// Shapes have no widget of their own; an empty widget over them, below every control and deaf to
// the mouse, carries their description for screen readers.
void FormWidget::addShapeArea()
{
    if (m_shapes.empty() || !m_code->describeShapes())
        return;
    QRect area;
    for (const auto &shape : m_shapes)
        area |= shape->box();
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
    if (const std::optional<ShapesDescription> description = m_code->describeShapes()) {
        const QString name = QString::fromStdString(description->name);
        if (name != m_shapeArea->accessibleName())
            m_shapeArea->setAccessibleName(name);
        m_shapeArea->setAccessibleDescription(QString::fromStdString(description->text));
    }
}

VScrollBar &FormWidget::scrollBar(std::string_view name)
{
    return m_controls.get<ScrollBarWidget>(name);
}

Label &FormWidget::label(std::string_view name)
{
    return m_controls.get<LabelWidget>(name);
}

Shape &FormWidget::shape(std::string_view name)
{
    return m_controls.get<ShapeItem>(name);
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
    return resolveColor(m_description.backColor, palette());
}

} // namespace platform::qt
