#pragma once

#include <initializer_list>
#include <string>

// Makes family available from the first of files that loads, unless the system has it already.
// Returns whether the family is available afterwards.
bool EnsureFontFamily(const std::string& family, const std::initializer_list<std::string>& files);
