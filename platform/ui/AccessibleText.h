#pragma once

#include <string>

// What a program tells assistive technology about one of its controls beyond what the control shows.
// An empty text leaves the part to the shared rules (Accessibility.h).
struct TAccessibleText {
    // The command or content the control stands for.
    std::string name;
    // A longer explanation, read on request.
    std::string description;
    // The spoken name of the control's default action, in the program's language.
    std::string actionName;
    // The keys that run the same command, written as "Ctrl+S" or "Space".
    std::string shortcut;

    bool operator==(const TAccessibleText&) const = default;
};
