#pragma once

#include <string>

// Shows an error message with an OK button, owned by the active window of the calling thread, and waits
// until the user closes it. The whole task waits: the program's other windows take no input meanwhile.
void ShowMessageBox(const std::string& title, const std::string& text);

// A question with two buttons that carry the words yes and no, yes the default; true when yes was
// chosen. The whole task waits as above.
bool AskInMessageBox(const std::string& title, const std::string& question, const std::string& yes,
                     const std::string& no);

// A warning with an OK button, as above.
void ShowNoticeBox(const std::string& title, const std::string& text);
