/*
 * Compiles the Finnish locale with localedef into a temp folder once per process and returns that
 * folder, or an empty string when nothing usable was built.
 */
#include "tests/support/FinnishLocale.h"

#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

std::string FinnishLocaleFolder() {
    static const TempFolder folder;
    static const std::string path = [] {
        const std::string locale = folder.File("fi_FI.UTF-8");
        const std::string command = "localedef -i fi_FI -f UTF-8 '" + locale + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        // A nonzero status still counts when the LC_TIME file was written.
        return status == 0 || std::filesystem::exists(locale + "/LC_TIME") ? folder.Path().string()
                                                                           : std::string();
    }();
    return path;
}
