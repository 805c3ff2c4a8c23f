#pragma once
// The hourly run's file steps, in their order: when no file is at the path,
// create it empty and close it; open it for appending; make the line and
// write it; close. The program, its tests and its fuzz target all append
// through here.

#include <functional>
#include <string>
#include <string_view>

namespace runtime {

// The line is made once the file is open for appending (so the moment it
// notes is read then). The first step that fails raises EInOutError and
// leaves the file as it was.
void append_line(std::string const& path, std::function<std::string()> const& make_line);
void append_line(std::string const& path, std::string_view line);

}
