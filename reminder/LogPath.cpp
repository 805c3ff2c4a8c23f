#include "reminder/LogPath.h"

#include "app/Constants.h"
#include "runtime/Exceptions.h"
#include "runtime/StateDirectory.h"

namespace vigia {

namespace {
constexpr int invalid_filename = 3; // the code a missing folder gives
}

std::string log_path()
{
#ifdef _WIN32
    return std::string(windows_log_path);
#else
    auto const directory = runtime::user_state_directory();
    if (directory.empty())
        throw runtime::EInOutError(invalid_filename, // nowhere known: as a missing folder
            std::string(log_file_name) + " (neither XDG_STATE_HOME nor a home folder is usable)");
    // A folder that cannot be made shows up as the file's own failure.
    runtime::ensure_directory(directory);
    return directory + "/" + std::string(log_file_name);
#endif
}

}
