#include "runtime/Exceptions.h"

#include "runtime/PointerText.h"
#include "runtime/TypeName.h"

#include <cxxabi.h>

#include <typeinfo>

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
    { runtime_error_code::disk_full, "Disk full" },
};

constexpr char full_stop = '.';
constexpr std::string_view unknown_exception_message = "Unknown exception";

// The type's name as written in the source: "std::bad_alloc", "int".
std::string readable_name(std::type_info const* type)
{
    // A null type, as the ABI call gives for an exception from another language, reads as
    // "Exception".
    return type ? readable_type_name(type->name()) : "Exception";
}

}

EInOutError::EInOutError(int code, std::string path)
    : Exception(io_error_message(code))
    , m_code(code)
    , m_path(std::move(path))
{
}

std::string io_error_message(int code)
{
    // Code 5 gives "File access denied"; 32 and 112 are not in the table and end as "I/O error 32"
    // and "I/O error 112".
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

ExceptionReport describe_current_exception()
{
    try {
        // Rethrows the exception in flight so the handlers can sort it by type; with none in
        // flight this ends the program through std::terminate. Exception must be caught before its
        // base std::exception, or class_name() would not be used.
        throw;
    } catch (Exception const& error) {
        return { error.class_name(), error.message() };
    } catch (std::exception const& error) {
        return { readable_name(&typeid(error)), error.what() };
    } catch (...) {
        return { readable_name(abi::__cxa_current_exception_type()), std::string(unknown_exception_message) };
    }
}

std::string startup_error_text(Exception const& error, std::string_view module, void const* address)
{
    return startup_error_text(ExceptionReport { error.class_name(), error.message() }, module, address);
}

std::string startup_error_text(ExceptionReport const& error, std::string_view module, void const* address)
{
    std::string text = "Exception ";
    text += error.class_name;
    text += " in module ";
    text += module;
    text += " at ";
    text += pointer_text(address);
    text += ".\n";
    std::string const& message = error.message;
    text += message;
    // Unlike with_full_stop, this adds one after any last byte but '.', so "Stop!" ends as
    // "Stop!."; an empty message leaves the text ending at the line break.
    if (!message.empty() && message.back() != full_stop)
        text += full_stop;
    return text;
}

}
