#pragma once

#include "platform/ui/Application.h"

// The window system the program asks for when the user has chosen none: in a Wayland session Wayland
// itself, where the window's see-through pixels and its input region hold as they do on X; in a plain
// X session X.
TWindowSystem PreferredWindowSystem();
