#include "platform/ui/qt/FormWindow.h"

#include "platform/graphics/qt/QtFont.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/ColorKeyMask.h"
#include "platform/ui/qt/ControlCanvas.h"
#include "platform/ui/qt/Desktop.h"
#include "platform/ui/qt/FormWidget.h"
#include "platform/ui/qt/QtGeometry.h"
#include "platform/ui/qt/SeeThroughPixels.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <system_error>

namespace {

// About thirty frames a second: smooth for a clock face, and a third of the repaints of a label that
// changes every 10 ms. A frame is due a little before a whole 33 ms have passed, so that a change made
// by a 10 ms timer shows at every third tick, not at every fourth.
constexpr qint64 FrameMilliseconds = 33;
constexpr qint64 FrameDueMilliseconds = 30;

// A colour-keyed window's pixels are made see-through as they are drawn, a band of rows at a time: a
// see-through copy of the whole surface would stay in memory for the few rows that change a frame.
constexpr int SeeThroughBandRows = 32;

// On Wayland the compositor places and moves windows; a program can neither place its window nor
// follow the pointer with it.
bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// mutter, GNOME's compositor and the one that offers GNOME's own gtk_shell1, ends its move of a window
// only on the release of the left or the middle button: a move begun with the right button would
// follow the pointer until the next click. Where the program cannot ask, the right button moves nothing.
bool CompositorEndsMoveOnRelease(TMouseButton button) {
    return button != mbRight || CompositorOffers("gtk_shell1") == false;
}

} // namespace

std::unique_ptr<TFormWindow> TFormWindow::Create(TForm& form) {
    return std::make_unique<TQtFormWindow>(form);
}

TQtFormWindow& QtWindowOf(const TForm& form) {
    return static_cast<TQtFormWindow&>(form.Window());
}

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

TQtFormWindow::TQtFormWindow(TForm& form)
    : form_(form), widget_(std::make_unique<TFormWidget>(form, *this)),
      glyphs_(std::make_unique<TGlyphCaches>()), frameTimer_(std::make_unique<QTimer>()) {
    frameTimer_->setSingleShot(true);
    frameTimer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(frameTimer_.get(), &QTimer::timeout, [this] { ShowFrame(); });
}

TQtFormWindow::~TQtFormWindow() {
    plane_.reset();
    frameTimer_.reset();
    widget_.reset();
}

QWidget* TQtFormWindow::Widget() const {
    return widget_.get();
}

void TQtFormWindow::SetClientSize(int width, int height) {
    widget_->setFixedSize(width, height);
    surface_ = QImage(width, height, QImage::Format_RGB32);
    dirty_ = QRegion(0, 0, width, height);
    widget_->update();
}

void TQtFormWindow::SetColorKey(bool on, TColor key) {
    keyMask_.reset();
    // A translucent window has an alpha channel: a compositor, XWayland and Wayland show its
    // transparent pixels as see-through, where a shape alone would cut out at most the input.
    widget_->setAttribute(Qt::WA_TranslucentBackground, on);
    widget_->setAttribute(Qt::WA_OpaquePaintEvent, !on);
    if (on) {
        keyMask_ = std::make_unique<TColorKeyMask>(ToQColor(key).rgb());
        // The next composition looks at every pixel and sets the shape.
        dirty_ = QRegion(0, 0, form_.ClientWidth(), form_.ClientHeight());
        widget_->update();
    } else {
        SetWindowMask(QRegion());
    }
}

void TQtFormWindow::SetFont(const TFont& font) {
    widget_->setFont(ToQFont(font));
}

void TQtFormWindow::Show(bool centred) {
    // The window is mapped with its shape already in place.
    Compose();
    if (centred) {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (screen != nullptr && !OnWayland()) {
            const QRect area = screen->availableGeometry();
            widget_->move(area.left() + (area.width() - form_.ClientWidth()) / 2,
                          area.top() + (area.height() - form_.ClientHeight()) / 2);
        }
    }
    widget_->show();
    AttachPlane();
}

void TQtFormWindow::Close() {
    widget_->close();
}

void TQtFormWindow::Minimize() {
    widget_->showMinimized();
}

bool TQtFormWindow::Showing() const {
    return widget_->isVisible();
}

TPoint TQtFormWindow::Position() const {
    return TPoint{widget_->x(), widget_->y()};
}

// A Wayland compositor ignores a program's positions, and Qt would keep the position asked for as the
// window's own, which then misplaces its menus.
void TQtFormWindow::MoveTo(TPoint position) {
    if (!OnWayland())
        widget_->move(position.X, position.Y);
}

void TQtFormWindow::SetTitle(const std::string& title) {
    widget_->setWindowTitle(QString::fromStdString(title));
}

void TQtFormWindow::SetIcon(const std::string& file) {
    widget_->setWindowIcon(QIcon(QString::fromStdString(file)));
}

bool TQtFormWindow::HasIcon() const {
    return !widget_->windowIcon().isNull();
}

void TQtFormWindow::SetHandCursor(bool hand) {
    widget_->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TQtFormWindow::SeeThroughAt(TPoint point) const {
    return !windowMask_.isEmpty() && !windowMask_.contains(QPoint(point.X, point.Y));
}

// On X the form moves the window by following the pointer, with every button: Qt asks an X window
// manager for a move that follows the left button only, and anchors it at the pointer of the latest
// event, so a move that begins once the pointer has left the drag distance would trail the pointer by
// that distance. On Wayland only the compositor can move a window.
TSystemMove TQtFormWindow::BeginSystemMove(TMouseButton button) {
    if (!OnWayland())
        return TSystemMove::Unavailable;
    if (!CompositorEndsMoveOnRelease(button))
        return TSystemMove::Refused;
    QWindow* window = widget_->windowHandle();
    return window != nullptr && window->startSystemMove() ? TSystemMove::Started : TSystemMove::Unavailable;
}

TPoint TQtFormWindow::DragDistance() const {
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    return {distance, distance};
}

const QImage& TQtFormWindow::ComposedSurface() {
    Compose();
    return surface_;
}

void TQtFormWindow::Invalidate(const TRect& area) {
    dirty_ += ToQRect(area);
    ScheduleFrame(ToQRect(area));
}

void TQtFormWindow::ScheduleFrame(const QRect& area) {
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

void TQtFormWindow::ShowFrame() {
    sinceFrame_.restart();
    if (!PresentOnPlane(frameArea_))
        widget_->update(frameArea_);
    frameArea_ = QRegion();
}

void TQtFormWindow::Compose() {
    if (dirty_.isEmpty())
        return;
    const QRegion area = dirty_;
    dirty_ = QRegion();
    QPainter painter(&surface_);
    TQtControlCanvas canvas(painter, *glyphs_);
    for (const QRect& rect : area)
        form_.Compose(canvas, ToTRect(rect));
    painter.end();
    if (keyMask_) {
        if (keyMask_->Update(surface_, area)) {
            QRegion shape = keyMask_->Region();
            for (const TRect& windowed : form_.WindowedControlsArea())
                shape += ToQRect(windowed);
            SetWindowMask(shape);
        }
    }
    if (OnSurfaceComposed)
        OnSurfaceComposed(area);
}

void TQtFormWindow::Paint(const QRegion& area) {
    Compose();
    // Beneath a plane Qt's surface stays transparent, as Qt clears a translucent window's area before
    // it paints; the plane shows the area instead.
    if (PresentOnPlane(area))
        return;
    QPainter painter(widget_.get());
    DrawSurface(painter, area);
}

void TQtFormWindow::DrawSurface(QPainter& painter, const QRegion& area) {
    // The pixels replace what the device held, transparent ones included.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const int factor = qRound(ratio);
    const bool wholeFactor = factor > 1 && qFuzzyCompare(ratio, qreal(factor));
    // The surface stays at one pixel per unit of the layout. On a screen of a whole device pixel ratio
    // each of its pixels becomes a square of device pixels, so the pictures keep their hard edges and
    // the key colour ends exactly where the window's shape does; any other ratio is drawn unsmoothed.
    const auto draw = [&](const QImage& pixels, const QRect& part, QPoint at) {
        if (wholeFactor)
            painter.drawImage(at, ScaledByWholeFactor(pixels, part, factor));
        else
            painter.drawImage(at, pixels, part);
    };
    for (const QRect& rect : area.intersected(surface_.rect())) {
        if (!keyMask_) {
            draw(surface_, rect, rect.topLeft());
            continue;
        }
        for (int top = rect.top(); top <= rect.bottom(); top += SeeThroughBandRows) {
            const QRect band(rect.left(), top, rect.width(),
                             std::min(SeeThroughBandRows, rect.bottom() + 1 - top));
            const QImage pixels = KeySeeThroughPart(surface_, band, keyMask_->Key());
            draw(pixels, pixels.rect(), band.topLeft());
        }
    }
}

void TQtFormWindow::AttachPlane() {
    plane_.reset();
    QWindow* window = widget_->windowHandle();
    if (window == nullptr || !keyMask_)
        return;
    plane_ = MakeFramePlane(*window, [this](QPainter& painter, const QRegion& area) {
        Compose();
        DrawSurface(painter, area);
    });
    PresentOnPlane(QRegion(surface_.rect()));
}

void TQtFormWindow::Hidden() {
    plane_.reset();
}

bool TQtFormWindow::PresentOnPlane(const QRegion& area) {
    if (!plane_ || !keyMask_)
        return false;
    QWindow* window = widget_->windowHandle();
    if (window == nullptr || !plane_->Serves(*window)) {
        plane_.reset();
        return false;
    }
    try {
        plane_->Present(area, surface_.size(), std::max(1, qRound(widget_->devicePixelRatioF())));
    } catch (const std::system_error&) {
        // Without shared memory for the plane, Qt's own buffers show the window.
        plane_.reset();
        widget_->update();
        return false;
    }
    return true;
}

void TQtFormWindow::SetWindowMask(const QRegion& region) {
    windowMask_ = region;
    if (region.isEmpty())
        widget_->clearMask();
    else
        widget_->setMask(region);
}
