#pragma once

#include <optional>

// The desktop's answers that need a Wayland connection of the program's own: WaylandDesktop.cpp asks
// the compositor; NoWaylandDesktop.cpp, for a program built without Wayland, leaves Wayland to Qt.
// Besides these, they answer MakeFramePlane and CompositorOffers of qt/Desktop.h.

// Nothing where the compositor named answers, or where the program cannot tell; otherwise the error
// number of the failed connection, 0 where the system gave none.
std::optional<int> WaylandConnectionError(const char* name);
