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
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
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

// The error number of a connection to the compositor's socket, found where Wayland's clients look for
// it: the name itself where it is a path, otherwise in XDG_RUNTIME_DIR. Nothing where it connects.
std::optional<int> WaylandConnectionError(const char* name) {
    std::string path = name;
    if (path.front() != '/') {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime == nullptr || runtime[0] != '/')
            return ENOENT;
        path = std::string(runtime) + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return errno;
    const int result = connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int error = errno;
    close(socket);
    if (result == 0)
        return std::nullopt;
    return error;
}

// Empty where the compositor answers. Asked of the socket alone, so that the program says the same
// whether or not it speaks Wayland through code of its own.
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
