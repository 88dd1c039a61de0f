// SPDX-License-Identifier: MIT
#include "scroll_bar_widget.h"

#include "scroll_bar_style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <optional>

namespace platform::qt {
namespace {

// One style serves every bar, whatever the desktop's style, and lives as long as the application.
QStyle *scrollBarStyle()
{
    static QStyle *const style = [] {
        auto *scrollBars = new ScrollBarStyle;
        scrollBars->setParent(qApp);
        return scrollBars;
    }();
    return style;
}

// The same event with any one button standing for the left one. Where another button is held
// as well, the buttons stay as they are, and the bar, as Qt's does, heeds only the first.
QMouseEvent asLeftButton(const QMouseEvent &event)
{
    const bool alone = qPopulationCount(uint(event.buttons() | event.button())) == 1;
    const auto asLeft = [alone](Qt::MouseButtons buttons) -> Qt::MouseButtons {
        return alone && buttons != Qt::NoButton ? Qt::LeftButton : buttons;
    };
    return {event.type(),
            event.position(),
            event.scenePosition(),
            event.globalPosition(),
            Qt::MouseButton(int(asLeft(event.button()))),
            asLeft(event.buttons()),
            event.modifiers(),
            event.pointingDevice()};
}

} // namespace

ScrollBarWidget::ScrollBarWidget(const ScrollBarProperties &properties, QWidget *parent)
    : QScrollBar(Qt::Vertical, parent)
    , m_input(properties)
{
    setStyle(scrollBarStyle());
    setRange(0, m_input.range().lastStep());
    setSingleStep(ScrollInput::kLineStep);
    setPageStep(ScrollInput::kPageStep);
    setValue(m_input.step());
    setFocusPolicy(Qt::StrongFocus);
    // The right button works the bar too, so it opens no menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Without tracking, Qt's own value waits for the end of a thumb drag, as the rule's does.
    setTracking(false);
    connect(this, &QAbstractSlider::actionTriggered, this, &ScrollBarWidget::act);
    connect(this, &QAbstractSlider::sliderPressed, this, [this] { m_input.grabThumb(); });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { show(m_input.dropThumb()); });
}

std::int16_t ScrollBarWidget::Value() const
{
    return m_input.value();
}

void ScrollBarWidget::setValueAsUser(std::int16_t value)
{
    show(m_input.setValue(value));
}

// Qt has moved its thumb for an arrow, the track or a key (or for the end of a drag, which
// sliderReleased has handled already): the rule says where it goes instead.
void ScrollBarWidget::act(int action)
{
    std::optional<ScrollRequest> request;
    switch (action) {
    case SliderSingleStepSub: request = ScrollRequest::LineUp; break;
    case SliderSingleStepAdd: request = ScrollRequest::LineDown; break;
    case SliderPageStepSub: request = ScrollRequest::PageUp; break;
    case SliderPageStepAdd: request = ScrollRequest::PageDown; break;
    case SliderToMinimum: request = ScrollRequest::Top; break;
    case SliderToMaximum: request = ScrollRequest::Bottom; break;
    default: break;
    }
    show(request && m_input.request(*request));
}

void ScrollBarWidget::show(bool changed)
{
    setSliderPosition(m_input.thumb());
    if (!m_input.dragging())
        setValue(m_input.step());
    if (changed)
        emit change();
}

void ScrollBarWidget::onChange(std::function<void()> handler)
{
    connect(this, &ScrollBarWidget::change, this, std::move(handler));
}

void ScrollBarWidget::setWords(std::function<std::optional<ControlWords>()> source)
{
    m_words = std::move(source);
}

std::optional<ControlWords> ScrollBarWidget::words() const
{
    return m_words ? m_words() : std::nullopt;
}

// Qt's scroll bars ignore the right button, and either ignore the middle one or jump to the
// pointer with it; here every button works the bar as the left one does, so that any click on
// the track moves one step.
void ScrollBarWidget::mousePressEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mousePressEvent(&left);
    event->setAccepted(left.isAccepted());
}

// Qt moves the thumb it holds to the pointer, or snaps it back where the pointer strays far
// from the bar; the rule follows. (Qt also moves a held thumb for a key, which the rule then puts
// back: only the pointer drags.)
void ScrollBarWidget::mouseMoveEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseMoveEvent(&left);
    event->setAccepted(left.isAccepted());
    if (isSliderDown())
        m_input.dragThumb(sliderPosition());
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseReleaseEvent(&left);
    event->setAccepted(left.isAccepted());
}

// One notch moves one step, whatever the desktop's lines-per-notch.
void ScrollBarWidget::wheelEvent(QWheelEvent *event)
{
    show(m_input.wheel(event->angleDelta().y()));
    event->accept();
}

// The form frames the focused bar (focus_frame.h).
void ScrollBarWidget::focusInEvent(QFocusEvent *event)
{
    QScrollBar::focusInEvent(event);
    emit focusChanged();
}

void ScrollBarWidget::focusOutEvent(QFocusEvent *event)
{
    QScrollBar::focusOutEvent(event);
    emit focusChanged();
}

} // namespace platform::qt
