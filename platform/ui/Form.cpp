#include "platform/ui/Form.h"

#include "platform/ui/Application.h"
#include "platform/ui/ColorKeyMask.h"
#include "platform/ui/Control.h"
#include "platform/ui/FormWidget.h"
#include "platform/ui/SeeThroughPixels.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace {

// About thirty frames a second: smooth for a clock face, and a third of the repaints of a label that
// changes every 10 ms. A frame is due a little before a whole 33 ms have passed, so that a change made
// by a 10 ms timer shows at every third tick, not at every fourth.
constexpr qint64 FrameMilliseconds = 33;
constexpr qint64 FrameDueMilliseconds = 30;

TMouseButton ToMouseButton(Qt::MouseButton button) {
    if (button == Qt::RightButton)
        return mbRight;
    if (button == Qt::MiddleButton)
        return mbMiddle;
    return mbLeft;
}

// On Wayland the compositor places and moves windows; a program can neither place its window nor
// follow the pointer with it.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// Qt asks an X window manager for a move that follows the left button: one that ends only on a left
// release, or that does not start at all. On X the other buttons therefore move the window by
// following the pointer; on Wayland the compositor's move serves them all.
bool SystemMoveServes(TMouseButton button) {
    return button == mbLeft || OnWayland();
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

} // namespace

QImage ScaledByWholeFactor(const QImage& source, const QRect& area, int factor) {
    const QRect part = area.intersected(source.rect());
    QImage scaled(part.width() * factor, part.height() * factor, source.format());
    for (int y = 0; y < scaled.height(); ++y) {
        const auto* from =
            reinterpret_cast<const QRgb*>(source.constScanLine(part.top() + y / factor)) + part.left();
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < scaled.width(); ++x)
            to[x] = from[x / factor];
    }
    scaled.setDevicePixelRatio(factor);
    return scaled;
}

TFormWidget::TFormWidget(TForm& form) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), form_(form) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TFormWidget::paintEvent(QPaintEvent* event) {
    form_.Paint(event->region());
}

void TFormWidget::mouseMoveEvent(QMouseEvent* event) {
    form_.PointerMoved(event->position().toPoint(), event->globalPosition().toPoint());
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
    form_.ButtonPressed(event->position().toPoint(), ToMouseButton(event->button()), shift, secondOfDouble);
}

void TFormWidget::mouseReleaseEvent(QMouseEvent* event) {
    form_.ButtonReleased(event->position().toPoint(), ToMouseButton(event->button()));
}

void TFormWidget::leaveEvent(QEvent*) {
    form_.PointerLeft();
}

void TFormWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    if (Application != nullptr)
        Application->FormClosed(&form_);
}

void TFormWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange && form_.OnLocaleChange)
        CallHandler([this] { form_.OnLocaleChange(&form_); });
    QWidget::changeEvent(event);
}

bool TFormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        for (int i = 0; i < form_.ControlCount(); ++i) {
            TControl* control = form_.Controls(i);
            if (control->Widget() == watched)
                form_.PointerEnteredWindowedControl(control);
        }
    }
    return QWidget::eventFilter(watched, event);
}

TForm::TForm(TComponent* owner)
    : TComponent(owner), widget_(std::make_unique<TFormWidget>(*this)),
      frameTimer_(std::make_unique<QTimer>()) {
    frameTimer_->setSingleShot(true);
    frameTimer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(frameTimer_.get(), &QTimer::timeout, [this] { ShowFrame(); });
    SetClientSize(320, 240);
}

TForm::~TForm() {
    // The controls outlive the form's own part (the owner's destructor frees them), so they are
    // detached now and windowed controls take their widgets back.
    for (TControl* control : controls_) {
        control->parent_ = nullptr;
        if (QWidget* child = control->Widget()) {
            child->removeEventFilter(widget_.get());
            child->setParent(nullptr);
        }
    }
    controls_.clear();
    mouseControl_ = nullptr;
    pressedControl_ = nullptr;
    if (Application != nullptr)
        Application->FormDestroyed(this);
    widget_.reset();
}

QWidget* TForm::Widget() const {
    return widget_.get();
}

int TForm::ClientWidth() const {
    return widget_->width();
}

int TForm::ClientHeight() const {
    return widget_->height();
}

void TForm::SetClientSize(int width, int height) {
    widget_->setFixedSize(width, height);
    surface_ = QImage(width, height, QImage::Format_RGB32);
    dirty_ = QRegion(0, 0, width, height);
    widget_->update();
}

void TForm::SetColor(TColor color) {
    color_ = color;
    InvalidateRect(QRect(0, 0, ClientWidth(), ClientHeight()));
}

void TForm::SetTransparentColor(bool on, TColor value) {
    transparentColor_ = on;
    transparentColorValue_ = value;
    keyMask_.reset();
    windowPixels_ = QImage();
    // A translucent window has an alpha channel: a compositor, XWayland and Wayland show its
    // transparent pixels as see-through, where a shape alone would cut out at most the input.
    widget_->setAttribute(Qt::WA_TranslucentBackground, on);
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, !on);
    if (on) {
        keyMask_ = std::make_unique<TColorKeyMask>(ToQColor(value).rgb());
        // The next composition looks at every pixel and sets the shape.
        dirty_ = QRegion(0, 0, ClientWidth(), ClientHeight());
        widget_->update();
    } else {
        SetWindowMask(QRegion());
    }
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    widget_->setFont(font.ToQFont());
}

void TForm::DoCreate() {
    if (OnCreate)
        CallHandler([&] { OnCreate(this); });
}

void TForm::Show() {
    // The window is mapped with its shape already in place.
    Compose();
    if (!shownBefore_) {
        shownBefore_ = true;
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr && !OnWayland()) {
            const QRect area = screen->availableGeometry();
            widget_->move(area.left() + (area.width() - ClientWidth()) / 2,
                          area.top() + (area.height() - ClientHeight()) / 2);
        }
    }
    widget_->show();
}

void TForm::Close() {
    widget_->close();
}

void TForm::Minimize() {
    widget_->showMinimized();
}

bool TForm::Showing() const {
    return widget_->isVisible();
}

int TForm::Left() const {
    return widget_->x();
}

int TForm::Top() const {
    return widget_->y();
}

void TForm::ApplyTitle(const std::string& title) {
    widget_->setWindowTitle(QString::fromStdString(title));
}

void TForm::SetIcon(const std::string& file) {
    widget_->setWindowIcon(QIcon(QString::fromStdString(file)));
}

bool TForm::HasIcon() const {
    return !widget_->windowIcon().isNull();
}

void TForm::InsertControl(TControl* control) {
    controls_.push_back(control);
    control->parent_ = this;
    if (QWidget* child = control->Widget()) {
        child->setParent(widget_.get());
        child->setGeometry(control->BoundsRect());
        child->setVisible(control->Visible());
        child->installEventFilter(widget_.get());
    }
    control->Invalidate();
}

void TForm::RemoveControl(TControl* control) {
    control->Invalidate();
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    control->parent_ = nullptr;
    if (QWidget* child = control->Widget()) {
        child->removeEventFilter(widget_.get());
        child->setParent(nullptr);
    }
    if (mouseControl_ == control)
        mouseControl_ = nullptr;
    if (pressedControl_ == control)
        pressedControl_ = nullptr;
}

void TForm::RestackControl(TControl* control, bool toFront) {
    auto found = std::find(controls_.begin(), controls_.end(), control);
    if (found == controls_.end())
        return;
    controls_.erase(found);
    if (toFront)
        controls_.push_back(control);
    else
        controls_.insert(controls_.begin(), control);
    control->Invalidate();
}

void TForm::ControlVisibilityChanged(TControl* control) {
    if (!control->Visible() && mouseControl_ == control)
        SetMouseControl(nullptr);
}

void TForm::ControlCursorChanged(TControl* control) {
    if (QWidget* child = control->Widget())
        child->setCursor(control->Cursor() == TCursor::crHandPoint ? Qt::PointingHandCursor
                                                                   : Qt::ArrowCursor);
    else if (control == mouseControl_)
        UpdateCursor();
}

TControl* TForm::ControlAtPos(QPoint point) const {
    if (!QRect(0, 0, ClientWidth(), ClientHeight()).contains(point))
        return nullptr;
    if (!windowMask_.isEmpty() && !windowMask_.contains(point))
        return nullptr;
    for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
        if ((*control)->Visible() && (*control)->BoundsRect().contains(point))
            return *control;
    }
    return nullptr;
}

const QImage& TForm::ComposedSurface() {
    Compose();
    return surface_;
}

void TForm::InvalidateRect(const QRect& area) {
    const QRect clipped = area.intersected(QRect(0, 0, ClientWidth(), ClientHeight()));
    if (clipped.isEmpty())
        return;
    dirty_ += clipped;
    ScheduleFrame(clipped);
}

void TForm::ScheduleFrame(const QRect& area) {
    frameArea_ += area;
    if (!sinceFrame_.isValid() || sinceFrame_.elapsed() >= FrameDueMilliseconds) {
        frameTimer_->stop();
        ShowFrame();
        return;
    }
    // Restarted by every change held back: while changes keep coming, they show the frames themselves
    // and the timer never wakes the program.
    frameTimer_->start(static_cast<int>(FrameMilliseconds));
}

void TForm::ShowFrame() {
    sinceFrame_.restart();
    widget_->update(frameArea_);
    frameArea_ = QRegion();
}

void TForm::Compose() {
    if (dirty_.isEmpty())
        return;
    const QRegion area = dirty_;
    dirty_ = QRegion();
    QPainter painter(&surface_);
    for (const QRect& rect : area) {
        painter.setClipRect(rect);
        painter.fillRect(rect, ToQColor(color_));
        for (TControl* control : controls_) {
            if (!control->Visible() || control->Windowed())
                continue;
            const QRect bounds = control->BoundsRect().intersected(rect);
            if (bounds.isEmpty())
                continue;
            painter.save();
            painter.setClipRect(bounds);
            painter.translate(control->Left(), control->Top());
            control->Paint(painter);
            painter.restore();
        }
    }
    painter.end();
    if (keyMask_) {
        if (keyMask_->Update(surface_, area))
            SetWindowMask(keyMask_->Region() + WindowedControlsArea());
        CopyWithKeySeeThrough(surface_, area, keyMask_->Key(), windowPixels_);
    }
    if (OnSurfaceComposed)
        OnSurfaceComposed(area);
}

// Windowed controls draw themselves and are not in the surface, yet they belong to the window: the
// key colour of whatever lies beneath them must not cut them out.
QRegion TForm::WindowedControlsArea() const {
    QRegion area;
    for (const TControl* control : controls_) {
        if (control->Visible() && control->Windowed())
            area += control->BoundsRect();
    }
    return area;
}

void TForm::Paint(const QRegion& area) {
    Compose();
    const QImage& pixels = keyMask_ ? windowPixels_ : surface_;
    QPainter painter(widget_.get());
    // The pixels replace what the window held, transparent ones included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = widget_->devicePixelRatioF();
    const int factor = qRound(ratio);
    const bool wholeFactor = factor > 1 && qFuzzyCompare(ratio, qreal(factor));
    // The surface stays at one pixel per unit of the layout. On a screen of a whole device pixel ratio
    // each of its pixels becomes a square of device pixels, so the pictures keep their hard edges and
    // the key colour ends exactly where the window's shape does; any other ratio is drawn unsmoothed.
    for (const QRect& rect : area.intersected(pixels.rect())) {
        if (wholeFactor)
            painter.drawImage(rect.topLeft(), ScaledByWholeFactor(pixels, rect, factor));
        else
            painter.drawImage(rect, pixels, rect);
    }
}

void TForm::SetWindowMask(const QRegion& region) {
    windowMask_ = region;
    if (region.isEmpty())
        widget_->clearMask();
    else
        widget_->setMask(region);
}

void TForm::BeginWindowMove() {
    QWindow* window = widget_->windowHandle();
    if (window != nullptr && SystemMoveServes(pressButton_) && window->startSystemMove())
        return;
    followingPointer_ = true;
    followButton_ = pressButton_;
    followOffset_ = pressPosition_;
}

void TForm::UpdateCursor() {
    const bool hand = mouseControl_ != nullptr && mouseControl_->Cursor() == TCursor::crHandPoint;
    widget_->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TForm::SetMouseControl(TControl* control) {
    if (control == mouseControl_)
        return;
    TControl* previous = mouseControl_;
    mouseControl_ = control;
    UpdateCursor();
    if (previous != nullptr)
        previous->MouseLeave();
    if (control != nullptr && control == mouseControl_)
        control->MouseEnter();
}

void TForm::PointerMoved(QPoint position, QPoint globalPosition) {
    if (followingPointer_) {
        widget_->move(globalPosition - followOffset_);
        return;
    }
    SetMouseControl(ControlAtPos(position));
}

void TForm::PointerLeft() {
    if (!followingPointer_)
        SetMouseControl(nullptr);
}

void TForm::PointerEnteredWindowedControl(TControl* control) {
    SetMouseControl(control);
}

void TForm::ButtonPressed(QPoint position, TMouseButton button, TShiftState shift, bool secondOfDouble) {
    // While the window follows the pointer, the other buttons do nothing.
    if (followingPointer_)
        return;
    TControl* control = ControlAtPos(position);
    SetMouseControl(control);
    pressPosition_ = position;
    pressButton_ = button;
    if (button == mbLeft) {
        pressedControl_ = control;
        pressWasDouble_ = secondOfDouble;
    }
    if (control != nullptr)
        control->MouseDown(button, shift, position.x() - control->Left(), position.y() - control->Top());
}

void TForm::ButtonReleased(QPoint position, TMouseButton button) {
    if (followingPointer_) {
        if (button == followButton_)
            followingPointer_ = false;
        return;
    }
    if (button != mbLeft)
        return;
    TControl* pressed = pressedControl_;
    pressedControl_ = nullptr;
    SetMouseControl(ControlAtPos(position));
    if (pressed != nullptr && !pressWasDouble_ && pressed->Visible() &&
        pressed->BoundsRect().contains(position))
        pressed->Click();
}
