/*
 * Takes the program's arguments from the wide command line rather than from argv and converts each
 * one to UTF-8, dropping index 0, the program itself. It also switches standard output to binary
 * mode.
 */
#include "platform/sys/CommandLine.h"

#include "platform/core/win32/WideText.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <windows.h>

namespace {

struct LocalFreeDeleter {
    void operator()(wchar_t** arguments) const { LocalFree(arguments); }
};

} // namespace

std::vector<std::string> ProgramArguments(int, char**) {
    int count = 0;
    const std::unique_ptr<wchar_t*, LocalFreeDeleter> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> result;
    // A null array from CommandLineToArgvW leaves the result empty instead of failing.
    for (int i = 1; arguments != nullptr && i < count; ++i)
        result.push_back(Utf8FromWide(arguments.get()[i]));
    return result;
}

void UseBinaryStandardOutput() {
    // Flushing first makes sure text already buffered in text mode goes out before the mode
    // changes.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}
