/*
 * Finds the folder for the user's state files and makes it on demand. The lookup tries
 * XDG_STATE_HOME, then HOME, then the password database, and takes the first absolute path without
 * checking that it exists. An empty result means no source had one, and ensure_directory() answers
 * it with false.
 */
#include "runtime/StateDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runtime {

namespace {

constexpr mode_t private_directory_mode = 0700;
constexpr char const* state_below_home = "/.local/state";

// A usable setting: set, not empty and absolute.
bool is_absolute(char const* value) { return value != nullptr && value[0] == '/'; }

bool is_directory(std::string const& path)
{
    struct stat status { };
    // stat() follows symbolic links, so a link to a folder counts as one.
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}

std::string user_state_directory()
{
    if (char const* state = std::getenv("XDG_STATE_HOME"); is_absolute(state))
        return state;
    if (char const* home = std::getenv("HOME"); is_absolute(home))
        return std::string(home) + state_below_home;
    if (passwd const* user = ::getpwuid(::getuid()); user != nullptr && is_absolute(user->pw_dir))
        return std::string(user->pw_dir) + state_below_home;
    return {};
}

bool ensure_directory(std::string const& path)
{
    if (path.empty())
        return false;
    // Each parent in turn, from the top; one that exists is left as it is.
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // "/a/b/c" gives "/a", then "/a/b"; the search starts at 1 to pass over the root.
        auto const parent = path.substr(0, slash);
        if (::mkdir(parent.c_str(), private_directory_mode) != 0 && errno != EEXIST)
            break; // the final mkdir tells
    }
    if (::mkdir(path.c_str(), private_directory_mode) != 0 && errno != EEXIST)
        return false;
    // EEXIST also comes when a plain file has the name, so stat() decides.
    return is_directory(path);
}

}
