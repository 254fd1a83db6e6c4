#include "tools/dane/DaneTool.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return RunDaneTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
