#pragma once

#include "platform/ui/Colors.h"

#include <initializer_list>
#include <string>

// A font as controls use it: a family, a character height in pixels, boldness and a text colour.
struct TFont {
    std::string Name = "Tahoma";
    int Height = 11;
    bool Bold = false;
    TColor Color = clWindowText;
};

// Makes family available from the first of files that loads, unless the system has it already.
// Returns whether the family is available afterwards.
bool EnsureFontFamily(const std::string& family, const std::initializer_list<std::string>& files);
