#pragma once
// Where the hourly log goes.

#include <string>

namespace vigia {

// On Windows the fixed path; elsewhere the log's name in the user's state
// directory, which is created (mode 0700) when missing.
std::string log_path();

}
