#pragma once

#include <string>

// Whether the Wayland compositor that the program is connected to offers the global interface named
// (for example "gtk_shell1"). The compositor is asked once; false off Wayland.
bool WaylandCompositorOffers(const std::string& interface);
