/*
 * Gives the file name of the running program, extension included: "app.exe" for "C:\bin\app.exe".
 */
#include "runtime/ModuleName.h"

#include "runtime/windows/WideText.h"

#include <windows.h>

namespace runtime {

namespace {
constexpr DWORD longest_path = 32768; // the longest path the wide calls take
}

std::string module_name()
{
    std::wstring path(longest_path, L'\0');
    DWORD const length = ::GetModuleFileNameW(nullptr, path.data(), longest_path);
    // The length leaves out the ending zero; a failed call returns 0, and the name is then empty.
    path.resize(length);
    auto const slash = path.find_last_of(L"\\/");
    return windows::to_utf8(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

}
