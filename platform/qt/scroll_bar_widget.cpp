// SPDX-License-Identifier: MIT
#include "scroll_bar_widget.h"

#include "scroll_bar_style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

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
    , m_range(properties)
    , m_changes(properties.value)
{
    setStyle(scrollBarStyle());
    setRange(0, m_range.lastStep());
    setSingleStep(1);
    setPageStep(1);
    setValue(m_range.stepOf(properties.value));
    setFocusPolicy(Qt::StrongFocus);
    // The right button works the bar too, so it opens no menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Without tracking, the value (and so valueChanged) waits for the end of a thumb drag.
    setTracking(false);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBarWidget::raiseChangeIfChanged);
}

std::int16_t ScrollBarWidget::Value() const
{
    return m_range.valueAt(value());
}

void ScrollBarWidget::setValueAsUser(std::int16_t value)
{
    setValue(m_range.stepOf(value));
}

void ScrollBarWidget::setWords(std::function<std::optional<ControlWords>()> source)
{
    m_words = std::move(source);
}

std::optional<ControlWords> ScrollBarWidget::words() const
{
    return m_words ? m_words() : std::nullopt;
}

void ScrollBarWidget::raiseChangeIfChanged()
{
    if (m_changes.changed(Value()))
        emit change();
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

void ScrollBarWidget::mouseMoveEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseMoveEvent(&left);
    event->setAccepted(left.isAccepted());
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseReleaseEvent(&left);
    event->setAccepted(left.isAccepted());
}

// One notch moves one step, whatever the desktop's lines-per-notch; wheel up moves the thumb up.
void ScrollBarWidget::wheelEvent(QWheelEvent *event)
{
    const int notches = m_wheel.take(event->angleDelta().y());
    const SliderAction action = notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd;
    for (int i = 0; i < std::abs(notches); ++i)
        triggerAction(action);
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
