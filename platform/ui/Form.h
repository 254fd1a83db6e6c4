#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Events.h"
#include "platform/ui/Font.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QWidget;
class TColorKeyMask;
class TControl;
class TFormWidget;

// The area of a 32-bit surface with every pixel made a square of factor x factor pixels, in the
// surface's format and marked with factor as its device pixel ratio.
QImage ScaledByWholeFactor(const QImage& source, const QRect& area, int factor);

// A frameless top-level window of fixed size. It composes its graphic controls onto one surface,
// bottom to top in stacking order, and routes the mouse to them itself: the topmost control under the
// pointer gets a press, leave and enter follow the pointer, and a left press and release on the same
// control is a click, except for the second press of a double-click.
class TForm : public TComponent {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    // The fill colour beneath all controls.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // The colour that the window's shape leaves out: while it is on, every pixel of the composed surface
    // in exactly that colour is fully transparent in the window's own pixels and outside its shape, so
    // that it is see-through with and without a compositor and takes no mouse input. The shape follows
    // the surface and is rebuilt only when the set of key-coloured pixels changes. Set it before the
    // form is first shown: the window system gives a window its alpha channel when it is created.
    bool TransparentColor() const { return transparentColor_; }
    TColor TransparentColorValue() const { return transparentColorValue_; }
    void SetTransparentColor(bool on, TColor value);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // The surface is always composed off-screen and copied in one step; the flag is kept for callers.
    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool on) { doubleBuffered_ = on; }

    // The form's creation handler, run once by DoCreate inside CallHandler.
    TNotifyEvent OnCreate;
    void DoCreate();
    // Told, inside CallHandler, when the user's regional settings change.
    TNotifyEvent OnLocaleChange;

    // Shows the form, centred on its screen the first time where the window system lets a program
    // place its windows (on Wayland the compositor places them).
    void Show();
    void Close();
    void Minimize();
    bool Showing() const;
    // The window's position on the screen.
    int Left() const;
    int Top() const;
    void ApplyTitle(const std::string& title);
    // The window's icon, read from a picture file or a Qt resource path (":/...").
    void SetIcon(const std::string& file);
    bool HasIcon() const;

    // The controls in stacking order, bottom first.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
    // The topmost visible control whose rectangle contains point (client coordinates), or nullptr
    // when the point is outside the window or its shape.
    TControl* ControlAtPos(QPoint point) const;
    // The control that the pointer is over, as the last enter event told.
    TControl* MouseControl() const { return mouseControl_; }

    // The composed surface of the graphic controls, brought up to date.
    const QImage& ComposedSurface();
    void InvalidateRect(const QRect& area);
    // Told after every recomposition of an area of the surface, e.g. to keep a window shape current.
    std::function<void(const QRegion& area)> OnSurfaceComposed;
    // The window's shape: outside it the window is see-through and takes no mouse input. An empty
    // region removes the shape. A transparent colour sets the shape itself after every composition.
    void SetWindowMask(const QRegion& region);
    const QRegion& WindowMask() const { return windowMask_; }

    // Called while a mouse button is pressed on the form: moves the window with the pointer until that
    // button is released, through the window system where it can, otherwise by following the pointer
    // itself, keeping the point of the window that the button was pressed on under the pointer.
    void BeginWindowMove();

    QWidget* Widget() const;
    std::string ClassName() const override { return "TForm"; }

private:
    friend class TControl;
    friend class TFormWidget;

    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void RestackControl(TControl* control, bool toFront);
    void ControlVisibilityChanged(TControl* control);
    void ControlCursorChanged(TControl* control);
    void Compose();
    QRegion WindowedControlsArea() const;
    void ScheduleFrame(const QRect& area);
    void ShowFrame();
    void UpdateCursor();

    // Called by the widget.
    void Paint(const QRegion& area);
    void PointerMoved(QPoint position, QPoint globalPosition);
    void PointerLeft();
    void ButtonPressed(QPoint position, TMouseButton button, TShiftState shift, bool secondOfDouble);
    void ButtonReleased(QPoint position, TMouseButton button);
    void PointerEnteredWindowedControl(TControl* control);
    void SetMouseControl(TControl* control);

    std::unique_ptr<TFormWidget> widget_;
    std::vector<TControl*> controls_;
    TControl* mouseControl_ = nullptr;
    TControl* pressedControl_ = nullptr;
    bool pressWasDouble_ = false;
    TColor color_ = RGBColor(240, 240, 240);
    bool transparentColor_ = false;
    TColor transparentColorValue_ = 0;
    TFont font_;
    bool doubleBuffered_ = false;
    bool shownBefore_ = false;
    QImage surface_;
    // The surface as the window shows it: with a transparent colour, its key-coloured pixels are
    // transparent here.
    QImage windowPixels_;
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
    bool followingPointer_ = false;
    TMouseButton followButton_ = mbLeft;
    QPoint followOffset_;
    QPoint pressPosition_;
    TMouseButton pressButton_ = mbLeft;
};
