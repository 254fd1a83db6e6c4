/*
 * Builds the one-line explanation of why no graphical desktop was reached. For each display named
 * by the environment it makes a short trial connection, to the Wayland compositor or to the X
 * server, and keeps the system's reason for each failure.
 */
#include "platform/ui/qt/DesktopReach.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

// An empty variable counts as unset.
const char* Named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

// The system's words for an error number, in the user's language where the system has them.
std::string Reason(int error) {
    // The locale named by the user's environment is used only for the wording. When it cannot be
    // made, the reason comes from plain strerror, and the locale is freed once the text has been
    // copied.
    const locale_t user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    std::string reason =
        user != static_cast<locale_t>(nullptr) ? strerror_l(error, user) : std::strerror(error);
    if (user != static_cast<locale_t>(nullptr))
        freelocale(user);
    return reason;
}

// Empty where the compositor answers.
std::string WaylandProblem(const char* name) {
    // errno is cleared so that a value left from earlier is not reported when the connection fails
    // without setting it.
    errno = 0;
    wl_display* display = wl_display_connect(name);
    if (display != nullptr) {
        wl_display_disconnect(display);
        return {};
    }
    return errno != 0 ? Reason(errno) : "kompozytor nie odpowiada";
}

std::string XProblem(const char* name) {
    errno = 0;
    xcb_connection_t* connection = xcb_connect(name, nullptr);
    // errno is taken right after the connect, before later calls can change it; the connection
    // object is checked and disconnected even when it failed.
    const int error = errno;
    const int failure = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (failure == 0)
        return {};
    // A malformed name and a missing screen get their own texts; any other failure reports the
    // saved errno.
    if (failure == XCB_CONN_CLOSED_PARSE_ERR)
        return "to nie jest nazwa ekranu";
    if (failure == XCB_CONN_CLOSED_INVALID_SCREEN)
        return "serwer nie ma takiego ekranu";
    return error != 0 ? Reason(error) : "serwer X odmówił połączenia";
}

} // namespace

std::string NoDesktopMessage() {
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
    // Both displays answered now, though the toolkit could not connect, so only the general text
    // is given.
    if (problems.empty())
        return message + "nie mógł się z nim połączyć.";
    return message + "nie może się połączyć: " + problems + ".";
}
