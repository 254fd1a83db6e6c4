#pragma once

#include "platform/ui/FormWindow.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>

class QTimer;
class QWidget;
class TColorKeyMask;
class TFormWidget;
class TFramePlane;
class TGlyphCaches;
class QPainter;

// The area of a 32-bit surface with every pixel made a square of factor x factor pixels, in the
// surface's format and marked with factor as its device pixel ratio.
QImage ScaledByWholeFactor(const QImage& source, const QRect& area, int factor);

// A form's window on Qt: a frameless widget that shows the composed surface. With a colour key the
// widget is translucent (a compositor, XWayland and Wayland show its transparent pixels as see-through)
// and shaped by the pixels that are not in the key colour (which cuts out the input, and the pixels
// where there is no compositor); the shape is rebuilt only when the set of key-coloured pixels changes.
class TQtFormWindow : public TFormWindow {
public:
    explicit TQtFormWindow(TForm& form);
    ~TQtFormWindow() override;

    void SetClientSize(int width, int height) override;
    void Invalidate(const TRect& area) override;
    void SetColorKey(bool on, TColor key) override;
    void SetFont(const TFont& font) override;
    void Show(bool centred) override;
    void Close() override;
    void Minimize() override;
    bool Showing() const override;
    TPoint Position() const override;
    void MoveTo(TPoint position) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(const std::string& file) override;
    bool HasIcon() const override;
    void SetHandCursor(bool hand) override;
    bool SeeThroughAt(TPoint point) const override;
    TSystemMove BeginSystemMove(TMouseButton button) override;
    TPoint DragDistance() const override;

    QWidget* Widget() const;
    // The composed surface of the graphic controls, brought up to date.
    const QImage& ComposedSurface();
    // Told after every recomposition of an area of the surface, e.g. to keep a window shape current.
    std::function<void(const QRegion& area)> OnSurfaceComposed;
    // The window's shape: outside it the window is see-through and takes no mouse input. An empty
    // region removes the shape. A colour key sets the shape itself after every composition.
    void SetWindowMask(const QRegion& region);
    const QRegion& WindowMask() const { return windowMask_; }

    // Called by the widget.
    void Paint(const QRegion& area);
    // Qt destroys a hidden window's Wayland surface: what hung from it goes with it.
    void Hidden();

private:
    void Compose();
    void ScheduleFrame(const QRect& area);
    void ShowFrame();
    // Draws the composed area onto the painter's device, see-through where the key colour is.
    void DrawSurface(QPainter& painter, const QRegion& area);
    // Where the desktop offers one (on Wayland), a colour-keyed window shows its pixels on a plane of
    // its own beneath Qt's surface.
    void AttachPlane();
    // False when there is no plane and Qt's surface must show the area.
    bool PresentOnPlane(const QRegion& area);

    TForm& form_;
    std::unique_ptr<TFormWidget> widget_;
    std::unique_ptr<TGlyphCaches> glyphs_;
    QImage surface_;
    QRegion dirty_;
    // Changes reach the screen at most once a frame: a label that changes every 10 ms is repainted at
    // the frame's pace, not at the clock's. A change that comes a frame after the last one is shown at
    // once, in the same wake-up; one held back is shown by a later change, or by the timer when no
    // change follows within a frame.
    std::unique_ptr<QTimer> frameTimer_;
    QElapsedTimer sinceFrame_;
    QRegion frameArea_;
    QRegion windowMask_;
    std::unique_ptr<TColorKeyMask> keyMask_;
    std::unique_ptr<TFramePlane> plane_;
};

// The Qt window of a form.
TQtFormWindow& QtWindowOf(const TForm& form);
