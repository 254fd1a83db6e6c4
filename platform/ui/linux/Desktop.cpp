#include "platform/ui/qt/Desktop.h"

#include "platform/ui/linux/FontconfigWarmUp.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <cstring>

namespace {

// The windows are small and their frames smaller still (a label, a hand). Through X shared memory the
// server would answer every frame with a completion event, which wakes Qt's event thread and then the
// main thread; sent over the connection, a frame wakes nobody.
void SendFramesOverTheConnection() {
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

// Without a session bus libdbus would start one through dbus-launch (a program run, a daemon forked
// and left behind until the X server goes), which costs the start-up about a fifth. Where a bus
// exists, by its address or at its standard place, it is used as ever, and accessibility with it.
void AvoidSessionBusAutoLaunch() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// The windows are drawn by the processor and never through OpenGL. On Wayland Qt would still load the
// EGL buffer integration, and with it Mesa and LLVM: some fifty megabytes of the program's memory and a
// part of its start-up, for nothing. Qt says once on start-up that it loaded none.
void DrawWithoutOpenGL() {
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
}

bool expectingBufferIntegrationList = false;

bool StartsWith(const QString& text, const char* start) {
    return text.startsWith(QLatin1String(start));
}

} // namespace

void PrepareDesktop(TWindowSystem system) {
    // Where Qt's Wayland platform is missing or cannot connect, X (XWayland) serves instead.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && system != TWindowSystem::Automatic)
        qputenv("QT_QPA_PLATFORM", system == TWindowSystem::X11 ? "xcb" : "wayland;xcb");
    SendFramesOverTheConnection();
    AvoidSessionBusAutoLaunch();
    DrawWithoutOpenGL();
}

void WhileFontsWarmUp(const std::function<void()>& work) {
    // The window's first text needs fontconfig; it gets ready while Qt connects.
    const TFontconfigWarmUp fonts;
    work();
}

// Qt says on every start on Wayland that it loaded no buffer integration, which the program asked
// for (DrawWithoutOpenGL), and lists the ones it has. Only those two lines are left out.
bool IsDesktopNotice(const char* category, const QString& message) {
    if (category == nullptr || std::strcmp(category, "qt.qpa.wayland") != 0) {
        expectingBufferIntegrationList = false;
        return false;
    }
    if (StartsWith(message, "Failed to load client buffer integration: \"none\"")) {
        expectingBufferIntegrationList = true;
        return true;
    }
    const bool list =
        expectingBufferIntegrationList && StartsWith(message, "Available client buffer integrations:");
    expectingBufferIntegrationList = false;
    return list;
}
