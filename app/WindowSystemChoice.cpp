#include "app/WindowSystemChoice.h"

#include <cstdlib>

TWindowSystem PreferredWindowSystem() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0' ? TWindowSystem::X11 : TWindowSystem::Automatic;
}
