#include "platform/ui/qt/FormWidget.h"

#include "platform/ui/Form.h"
#include "platform/ui/qt/FormWindow.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QMouseEvent>

namespace {

TMouseButton ToMouseButton(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return mbRight;
    if (button == Qt::MiddleButton)
        return mbMiddle;
    return mbLeft;
}

TShiftState ToShiftState(const QMouseEvent& event) {
    TShiftState shift = 0;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

TPoint ToPoint(const QPointF& point) {
    const QPoint whole = point.toPoint();
    return TPoint{whole.x(), whole.y()};
}

} // namespace

TFormWidget::TFormWidget(TForm& form, TQtFormWindow& window)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form), window_(window) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TFormWidget::paintEvent(QPaintEvent* event) {
    window_.Paint(event->region());
}

void TFormWidget::mouseMoveEvent(QMouseEvent* event) {
    form_.PointerMoved(ToPoint(event->position()), ToPoint(event->globalPosition()));
}

// Qt delivers the second press of a double-click as a press marked as such followed by a double-click
// event; the pair is one press, raised once.
void TFormWidget::mousePressEvent(QMouseEvent* event) {
    secondPressSeen_ = event->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
    Press(event, secondPressSeen_);
}

void TFormWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (secondPressSeen_) {
        secondPressSeen_ = false;
        return;
    }
    Press(event, true);
}

void TFormWidget::Press(QMouseEvent* event, bool secondOfDouble) {
    TShiftState shift = ToShiftState(*event);
    if (secondOfDouble)
        shift |= ssDouble;
    form_.ButtonPressed(ToPoint(event->position()), ToMouseButton(event->button()), shift, secondOfDouble);
}

void TFormWidget::mouseReleaseEvent(QMouseEvent* event) {
    form_.ButtonReleased(ToPoint(event->position()), ToMouseButton(event->button()));
}

void TFormWidget::leaveEvent(QEvent*) {
    form_.PointerLeft();
}

void TFormWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    form_.CloseRequested();
}

// A hide by the program, not a minimise by the window system.
void TFormWidget::hideEvent(QHideEvent* event) {
    if (!event->spontaneous())
        window_.Hidden();
    QWidget::hideEvent(event);
}

void TFormWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        form_.LocaleChanged();
    QWidget::changeEvent(event);
}
