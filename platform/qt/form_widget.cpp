// SPDX-License-Identifier: MIT
#include "form_widget.h"

#include "form_accessible.h"
#include "label_boxes.h"
#include "label_widget.h"
#include "overloaded.h"
#include "scroll_bar_widget.h"
#include "shape_item.h"
#include "system_colors.h"
#include "tab_order.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

#include <stdexcept>

namespace toolkit {
namespace {

QRect toQRect(const TwipRect &bounds, int dpi)
{
    const PixelRect r = toPixels(bounds, dpi);
    return {r.x, r.y, r.width, r.height};
}

} // namespace

FormWidget::FormWidget(const FormModule &module, QWidget *parent)
    : QWidget(parent)
    , m_description(module.description)
    , m_dpi(logicalDpiY())
{
    // Screen readers walk the controls in reading order (see form_accessible.h).
    [[maybe_unused]] static const bool accessible =
        (QAccessible::installFactory(&FormAccessible::create), true);
    setObjectName(QString::fromUtf8(m_description.name));
    setWindowTitle(QString::fromUtf8(m_description.caption));
    // Nothing reacts to a new size, so the window keeps the one it was described with.
    setFixedSize(twipsToPixels(m_description.clientWidth, m_dpi),
                 twipsToPixels(m_description.clientHeight, m_dpi));
    setAttribute(Qt::WA_OpaquePaintEvent);

    for (const ControlDescription &control : m_description.controls)
        m_controls.add(control.name, build(control));
    separateLabels();
    m_code = module.createCode(*this);
    for (const ControlDescription &control : m_description.controls)
        link(control);
    orderFocus();
    addShapeArea();

    if (m_description.load)
        m_description.load(*m_code);
}

FormWidget::~FormWidget() = default;

FormWidget::ControlsByName::Control FormWidget::build(const ControlDescription &control)
{
    const QRect box = toQRect(control.bounds, m_dpi);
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
                              if (m_shapes.size() == ShapePicture::kMaxShapes)
                                  throw std::length_error("too many shapes on one form");
                              m_shapes.push_back(std::make_unique<ShapeItem>(
                                  properties, box, [this](const QRect &b) { shapeChanged(b); }));
                              return m_shapes.back().get();
                          },
                      },
                      control.properties);
}

// Labels whose boxes reach into the next one's end where it begins (see label_boxes.h).
void FormWidget::separateLabels()
{
    const QList<LabelWidget *> labels = findChildren<LabelWidget *>(Qt::FindDirectChildrenOnly);
    std::vector<PixelRect> boxes;
    for (const LabelWidget *label : labels) {
        const QRect box = label->geometry();
        boxes.push_back({box.x(), box.y(), box.width(), box.height()});
    }
    toolkit::separateLabels(boxes);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const PixelRect &box = boxes[std::size_t(i)];
        labels[i]->setGeometry(box.x, box.y, box.width, box.height);
    }
}

// Binds the control's events to the form's code, ties a label to the control it names, and
// lets a scroll bar ask the code for its words.
void FormWidget::link(const ControlDescription &control)
{
    if (auto *bar = m_controls.getIf<ScrollBarWidget>(control.name))
        bar->setWords([this, name = control.name] { return m_code->describeControl(name); });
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
}

// Each shape merges into what is below it by OR, so where discs overlap their colours add up.
void FormWidget::drawShapes(QPainter &painter, const QRect &area)
{
    m_picture.paint(painter, area, backColor(), m_shapes, palette());
}

QColor FormWidget::backColor() const
{
    return resolveColor(m_description.backColor, palette());
}

} // namespace toolkit
