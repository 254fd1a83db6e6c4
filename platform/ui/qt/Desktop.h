#pragma once

#include "platform/ui/ApplicationSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;
class QRegion;
class QSize;
class QString;
class QWindow;

// A surface of the program's own beneath Qt's surface of a window, on which the desktop shows the
// window's pixels while Qt's surface above stays transparent.
class TFramePlane {
public:
    // Draws the given area of the layout. The painter's device has the plane's whole factor as its
    // device pixel ratio and the composition mode Source.
    using TDraw = std::function<void(QPainter& painter, const QRegion& area)>;

    virtual ~TFramePlane() = default;
    // Whether the plane still hangs from the window's surface: Qt makes a new one each time a hidden
    // window is shown.
    virtual bool Serves(QWindow& window) const = 0;
    // Shows the area anew; the plane covers size (layout pixels) at factor device pixels per layout
    // pixel. Raises std::system_error when no memory can be had for a new size.
    virtual void Present(const QRegion& area, QSize size, int factor) = 0;
};

// What the Qt backend asks of the desktop it runs on. Linux answers in platform/ui/linux (X11,
// Wayland, fontconfig); on any other system qt/PlainDesktop.cpp gives the plain answers: nothing to
// prepare, no plane, and Qt's own messages.

// Before Qt's application is made: the environment Qt reads, for the window system asked for.
void PrepareDesktop(TWindowSystem system);
// Runs work (the making of Qt's application) while the fonts get ready beside it.
void WhileFontsWarmUp(const std::function<void()>& work);
// Whether a message of Qt's category is a notice that PrepareDesktop's choices make Qt give on every
// start, and that is left out.
bool IsDesktopNotice(const char* category, const QString& message);
// After Qt failed to reach a window system: one line saying which desktop the program found none of,
// or which one it could not reach and why. Empty where Qt looked for none this system knows.
std::string NoDesktopMessage();
// A plane for the window, or null where the desktop has none (the window then shows through Qt).
std::unique_ptr<TFramePlane> MakeFramePlane(QWindow& window, TFramePlane::TDraw draw);
// Whether the compositor the program speaks to offers the global interface named (for example
// "gtk_shell1"); nothing where the program cannot tell.
std::optional<bool> CompositorOffers(const std::string& interface);
