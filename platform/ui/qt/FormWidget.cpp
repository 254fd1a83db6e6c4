#include "platform/ui/qt/FormWidget.h"

#include "platform/ui/Form.h"
#include "platform/ui/qt/FormWindow.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

TMouseButton ToMouseButton(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return mbRight;
    if (button == Qt::MiddleButton)
        return mbMiddle;
    return mbLeft;
}

TShiftState ToShiftState(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ssShift;
    if (modifiers & Qt::AltModifier)
        shift |= ssAlt;
    if (modifiers & Qt::ControlModifier)
        shift |= ssCtrl;
    return shift;
}

TShiftState ToShiftState(const QMouseEvent& event) {
    TShiftState shift = ToShiftState(event.modifiers());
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

TKeyCode ToKeyCode(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<TKeyCode>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return static_cast<TKeyCode>(kcF1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return kcBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kcTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kcEnter;
    case Qt::Key_Escape:
        return kcEscape;
    case Qt::Key_Space:
        return kcSpace;
    case Qt::Key_Delete:
        return kcDelete;
    case Qt::Key_Insert:
        return kcInsert;
    case Qt::Key_Home:
        return kcHome;
    case Qt::Key_End:
        return kcEnd;
    case Qt::Key_PageUp:
        return kcPageUp;
    case Qt::Key_PageDown:
        return kcPageDown;
    case Qt::Key_Left:
        return kcLeft;
    case Qt::Key_Up:
        return kcUp;
    case Qt::Key_Right:
        return kcRight;
    case Qt::Key_Down:
        return kcDown;
    default:
        return kcNone;
    }
}

TKeyPress ToKeyPress(const QKeyEvent& event) {
    TKeyPress key;
    key.Key = ToKeyCode(event.key());
    // The keypad's digits come with the keypad modifier, which the form has no use for.
    key.Shift = ToShiftState(event.modifiers());
    key.Text = event.text().toStdString();
    key.Repeat = event.isAutoRepeat();
    return key;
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
    form_.PointerMoved(ToPoint(event->position()), ToPoint(event->globalPosition()),
                       ToShiftState(*event) & (ssLeft | ssRight | ssMiddle));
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
        form_.SettingsChanged();
    else if (event->type() == QEvent::ActivationChange)
        form_.ActivationChanged(isActiveWindow());
    QWidget::changeEvent(event);
}

// An X server repeats a held key as a release and a press with one time stamp. Qt marks the pair as a
// repeat only when the press has already reached it as it handles the release; under load it may not
// have, and the press would then come as a fresh one, so the pair is matched here as well. A key event
// made by the program itself carries no time stamp (zero) and is never matched.
bool TFormWidget::PassKey(QKeyEvent& event) {
    TKeyPress key = ToKeyPress(event);
    if (event.type() == QEvent::KeyRelease) {
        lastRelease_ = {event.key(), event.timestamp()};
        return form_.KeyReleased(key);
    }
    if (event.timestamp() != 0 && lastRelease_.key == event.key() &&
        lastRelease_.timestamp == event.timestamp())
        key.Repeat = true;
    lastRelease_ = {};
    return form_.KeyPressed(key);
}

// A key that a child with the focus left alone comes here too; the form has seen it already.
bool TFormWidget::ChildHasFocus() const {
    const QWidget* focused = focusWidget();
    return focused != nullptr && focused != this;
}

void TFormWidget::keyPressEvent(QKeyEvent* event) {
    if (ChildHasFocus() || !PassKey(*event))
        QWidget::keyPressEvent(event);
}

void TFormWidget::keyReleaseEvent(QKeyEvent* event) {
    if (ChildHasFocus() || !PassKey(*event))
        QWidget::keyReleaseEvent(event);
}

void TFormWidget::focusInEvent(QFocusEvent* event) {
    form_.FocusChanged(nullptr);
    QWidget::focusInEvent(event);
}

// Keys go to the widget with the focus; the form sees those of its children first.
bool TFormWidget::event(QEvent* event) {
    if (event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    else if (event->type() == QEvent::ChildRemoved)
        static_cast<QChildEvent*>(event)->child()->removeEventFilter(this);
    return QWidget::event(event);
}

bool TFormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return PassKey(*static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}
