#include "platform/ui/linux/WaylandDesktop.h"
#include "platform/ui/qt/Desktop.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <xcb/xcb.h>

namespace {

const char* Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The system's words for an error number, in the user's language where the system has them.
std::string Reason(int error) {
    const locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    std::string reason =
        user != static_cast<locale_t>(nullptr) ? strerror_l(error, user) : std::strerror(error);
    if (user != static_cast<locale_t>(nullptr))
        freelocale(user);
    return reason;
}

// Empty where the compositor answers.
std::string WaylandProblem(const char* name) {
    const std::optional<int> error = WaylandConnectionError(name);
    if (!error)
        return {};
    return *error != 0 ? Reason(*error) : "kompozytor nie odpowiada";
}

std::string XProblem(const char* name) {
    errno = 0;
    xcb_connection_t* connection = xcb_connect(name, nullptr);
    const int error = errno;
    const int failure = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (failure == 0)
        return {};
    if (failure == XCB_CONN_CLOSED_PARSE_ERR)
        return "to nie jest nazwa ekranu";
    if (failure == XCB_CONN_CLOSED_INVALID_SCREEN)
        return "serwer nie ma takiego ekranu";
    return error != 0 ? Reason(error) : "serwer X odmówił połączenia";
}

// Whether Qt looked for a desktop among X and Wayland, where the program can say why it found none.
bool LookedForADesktop() {
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        return true;
    for (const QByteArray& platform : platforms.split(';')) {
        if (platform != "xcb" && platform != "wayland")
            return false;
    }
    return true;
}

} // namespace

std::string NoDesktopMessage() {
    if (!LookedForADesktop())
        return {};
    std::string message = "Program potrzebuje pulpitu graficznego (X11 lub Wayland), a ";
    const char* wayland = Named("WAYLAND_DISPLAY");
    const char* x = Named("DISPLAY");
    if (wayland == nullptr && x == nullptr)
        return message + "nie znalazł żadnego: nie ustawiono ani DISPLAY, ani WAYLAND_DISPLAY.";
    std::string problems;
    if (wayland != nullptr) {
        const std::string problem = WaylandProblem(wayland);
        if (!problem.empty())
            problems += std::string("Wayland „") + wayland + "”: " + problem;
    }
    if (x != nullptr) {
        const std::string problem = XProblem(x);
        if (!problem.empty())
            problems += std::string(problems.empty() ? "" : "; ") + "X11 „" + x + "”: " + problem;
    }
    if (problems.empty())
        return message + "nie mógł się z nim połączyć.";
    return message + "nie może się połączyć: " + problems + ".";
}
