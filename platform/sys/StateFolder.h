#pragma once

#include <string>

// The folder in which the program keeps what it writes for itself between runs, named after the
// program as each system names such folders: on Linux $XDG_STATE_HOME/name in lower case, or
// ~/.local/state/name where that variable is unset or not an absolute path; on Windows
// %LOCALAPPDATA%\Name as given. The folder is not created. Empty where the user has no such folder
// (no home folder).
std::string UserStateFolder(const std::string& programName);
