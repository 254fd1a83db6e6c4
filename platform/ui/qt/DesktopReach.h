#pragma once

#include <string>

// Why the program found no graphical desktop, as one line for standard error: none named by the
// environment (neither DISPLAY nor WAYLAND_DISPLAY), or each one named with the system's reason why
// it cannot be reached. Asked only once the toolkit has failed to reach any.
std::string NoDesktopMessage();
