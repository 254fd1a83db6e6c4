#pragma once

#include <string>
#include <vector>

// The program's arguments after its own name, as UTF-8. Windows hands main its arguments in the ANSI
// code page, which cannot hold every file name, so there they are read from the wide command line.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Makes standard output carry bytes as they are written, so that a file's bytes can be written there:
// Windows would otherwise write CR LF for each LF.
void UseBinaryStandardOutput();
