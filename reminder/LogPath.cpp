#include "reminder/LogPath.h"

#include "runtime/Exceptions.h"
#include "runtime/StateDirectory.h"

#include <string_view>

namespace vigia {

namespace {
#ifdef _WIN32
// The log's fixed place on Windows.
constexpr std::string_view windows_log_path = "c:\\windows\\vigia.ini";
#else
// The log's name in the user's state directory.
constexpr std::string_view log_file_name = "vigia.ini";
#endif
}

std::string log_path()
{
#ifdef _WIN32
    return std::string(windows_log_path);
#else
    auto const directory = runtime::user_state_directory();
    if (directory.empty())
        throw runtime::EInOutError(runtime::system_error_code::path_not_found, // nowhere known: as a missing folder
            std::string(log_file_name) + " (neither XDG_STATE_HOME nor a home folder is usable)");
    // A folder that cannot be made shows up as the file's own failure.
    runtime::ensure_directory(directory);
    return directory + "/" + std::string(log_file_name);
#endif
}

}
