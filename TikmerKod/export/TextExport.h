#pragma once

#include "TikmerKod/export/LapTable.h"

#include <string>

// The lap list as a text file: a header of the three column captions (two tabs before the third),
// then one line a row of caption, time and action separated by single tabs. Every line ends with
// CR LF; the bytes are Windows-1250 without a byte-order mark.
std::string LapListText(const LapTable& table);

// Saves LapListText to fileName as SaveFile does: the whole text is ready before the file is touched.
// Raises an exception naming the path and the system's reason when the file cannot be written.
void SaveLapListText(const LapTable& table, const std::string& fileName);
