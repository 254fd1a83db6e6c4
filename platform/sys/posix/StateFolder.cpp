/*
 * Builds the per-user state folder path. It uses XDG_STATE_HOME when that is absolute, and
 * otherwise the home folder plus .local/state, with the program name lowercased in ASCII only. An
 * empty string means no absolute home could be found.
 */
#include "platform/sys/StateFolder.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string HomeFolder() {
    // HOME wins when it is absolute; otherwise the password entry of the real user id is used.
    // Relative values from either source are ignored.
    if (const char* home = std::getenv("HOME"); IsAbsolute(home))
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && IsAbsolute(user->pw_dir))
        return user->pw_dir;
    return "";
}

} // namespace

std::string UserStateFolder(const std::string& programName) {
    std::string name = programName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    if (const char* state = std::getenv("XDG_STATE_HOME"); IsAbsolute(state))
        return std::string(state) + "/" + name;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/state/" + name;
}
