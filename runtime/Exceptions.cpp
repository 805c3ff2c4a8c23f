#include "runtime/Exceptions.h"

#include <cstdio>

namespace runtime {

namespace {

struct IoErrorText {
    int code;
    char const* text;
};

// The fixed texts of the I/O error codes; every other code is shown by number.
constexpr IoErrorText io_error_texts[] = {
    { system_error_code::file_not_found, "File not found" },
    { system_error_code::path_not_found, "Invalid filename" },
    { system_error_code::too_many_open_files, "Too many open files" },
    { system_error_code::access_denied, "File access denied" },
    { runtime_error_code::read_beyond_end_of_file, "Read beyond end of file" },
    { runtime_error_code::disk_full, "Disk full" },
    { runtime_error_code::invalid_numeric_input, "Invalid numeric input" },
};

constexpr char full_stop = '.';

}

EInOutError::EInOutError(int code, std::string path)
    : Exception(io_error_message(code))
    , m_code(code)
    , m_path(std::move(path))
{
}

std::string io_error_message(int code)
{
    for (auto const& entry : io_error_texts)
        if (entry.code == code)
            return entry.text;
    return "I/O error " + std::to_string(code);
}

std::string with_full_stop(std::string_view message)
{
    std::string text(message);
    // Compared as unsigned bytes: letters of the upper half of a code page
    // ("é", or any UTF-8 continuation byte) sort after the full stop too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>(full_stop))
        text += full_stop;
    return text;
}

std::string startup_error_text(Exception const& error, std::string_view module, void const* address)
{
    char address_text[32];
    std::snprintf(address_text, sizeof address_text, "%p", address);

    std::string text = "Exception ";
    text += error.class_name();
    text += " in module ";
    text += module;
    text += " at ";
    text += address_text;
    text += ".\n";
    std::string const& message = error.message();
    text += message;
    if (!message.empty() && message.back() != full_stop)
        text += full_stop;
    return text;
}

}
