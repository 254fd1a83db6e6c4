#pragma once

#include <ostream>
#include <string>
#include <vector>

// The asset-store tool: pack files into a store container, list a container, extract an item.
// Returns the process exit status; errors go to err with the exception's message. --help prints the
// usage and --version the version, both on out with status 0; a wrong call prints the usage on err.
int RunDaneTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
