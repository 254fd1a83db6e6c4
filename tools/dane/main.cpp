/*
 * Wires the tool to the process's arguments and standard streams, returning its status.
 */
#include "platform/sys/CommandLine.h"
#include "tools/dane/DaneTool.h"

#include <iostream>

int main(int argc, char** argv) {
    UseBinaryStandardOutput();
    std::ios::sync_with_stdio(false);
    return RunDaneTool(ProgramArguments(argc, argv), std::cout, std::cerr);
}
