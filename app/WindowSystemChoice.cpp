/*
 * Picks the window system from the environment: a non-empty WAYLAND_DISPLAY wins, then a non-empty
 * DISPLAY, and otherwise Automatic.
 */
#include "app/WindowSystemChoice.h"

#include <cstdlib>

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

TWindowSystem PreferredWindowSystem() {
    if (IsSet("WAYLAND_DISPLAY"))
        return TWindowSystem::Wayland;
    return IsSet("DISPLAY") ? TWindowSystem::X11 : TWindowSystem::Automatic;
}
