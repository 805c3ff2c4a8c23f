#include "reminder/LogPath.h"

#include "app/Constants.h"
#include "runtime/StateDirectory.h"

namespace vigia {

std::string log_path()
{
#ifdef _WIN32
    return std::string(windows_log_path);
#else
    auto const directory = runtime::user_state_directory();
    if (directory.empty())
        return std::string(log_file_name); // nowhere known: fails as a missing folder would
    // A folder that cannot be made shows up as the file's own failure.
    runtime::ensure_directory(directory);
    return directory + "/" + std::string(log_file_name);
#endif
}

}
