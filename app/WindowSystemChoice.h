#pragma once

#include "platform/ui/Application.h"

// The window system the program asks for when the user has chosen none: the skin is cut out of its
// picture by a shape, which X keeps but Wayland only applies to input, so where an X server is at hand
// (XWayland too) the program speaks X.
TWindowSystem PreferredWindowSystem();
