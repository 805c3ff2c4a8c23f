#pragma once
// Where a program keeps its state: $XDG_STATE_HOME, else ~/.local/state
// (the freedesktop rule: unset, empty or relative values are ignored).

#include <string>

namespace runtime {

// The user's state directory; empty when none can be worked out.
std::string user_state_directory();

// Creates the directory (and missing parents) with mode 0700; true when it exists afterwards.
bool ensure_directory(std::string const& path);

}
