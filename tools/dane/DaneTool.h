#pragma once

#include <ostream>
#include <string>
#include <vector>

// The asset-store tool: pack files into a store container, list a container, extract an item.
// Returns the process exit status; errors go to err with the exception's message.
int RunDaneTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
