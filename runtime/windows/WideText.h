#pragma once
// UTF-8 inside the program, UTF-16 at the system's wide-character calls, and
// the ANSI code page where the system's single-byte text is asked for.

#include <string>
#include <string_view>

namespace runtime::windows {

std::wstring to_wide(std::string_view utf8);
std::string to_utf8(std::wstring_view wide);
// The text in the system's ANSI code page; characters it lacks become the
// code page's default character.
std::string to_ansi(std::string_view utf8);

}
