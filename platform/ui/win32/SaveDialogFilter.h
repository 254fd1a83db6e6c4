#pragma once

#include <string>

// The file types of a TSaveDialog ("text|pattern|text|pattern", UTF-8) in the form GetSaveFileNameW
// takes: each text and pattern ends with a NUL and the list with a second one. A text left without a
// pattern is dropped, as it has nothing to pick; an empty text shows its pattern, and an empty pattern
// stands for every file, since an empty string would end the list early. Patterns keep their ';'.
// No pairs give an empty string: the dialog then has no list of types.
std::wstring CommonDialogFilter(const std::string& filter);

// The extension added to a name typed without one, without its leading dot.
std::wstring CommonDialogDefaultExtension(const std::string& defaultExt);
