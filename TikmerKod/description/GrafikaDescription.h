#pragma once

#include <cstddef>
#include <span>

class TDane;

// The packed item list of the window's asset store, as built from assets/ into the program.
std::span<const std::byte> GrafikaDescription();

// Reads the packed item list into store: loading state on while reading, off afterwards.
void ReadGrafikaDescription(TDane& store);
