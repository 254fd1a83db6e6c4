#pragma once

#include <string>

// Shows an error message with an OK button, owned by the active window of the calling thread, and waits
// until the user closes it. The whole task waits: the program's other windows take no input meanwhile.
void ShowMessageBox(const std::string& title, const std::string& text);
