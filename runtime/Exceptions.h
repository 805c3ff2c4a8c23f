#pragma once
// The runtime's failures: every one is an exception carrying the message the
// user reads in the error box.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace runtime {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) { }
    std::string const& message() const { return m_message; }
    char const* what() const noexcept override { return m_message.c_str(); }
    virtual char const* class_name() const { return "Exception"; }

private:
    std::string m_message;
};

// Reported silently: a handler that stops on purpose.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") { }
    char const* class_name() const override { return "EAbort"; }
};

class EOutOfResources : public Exception {
public:
    using Exception::Exception;
    char const* class_name() const override { return "EOutOfResources"; }
};
// Its message when the system has no timer to give.
inline constexpr std::string_view not_enough_timers = "Not enough timers available";

// The codes an I/O error carries. A failed file operation gives the
// system's error number; the runtime has a few codes of its own.
namespace system_error_code {
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3; // shown as "Invalid filename"
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int sharing_violation = 32; // the file is held by another writer
inline constexpr int disk_full = 112;        // shown by number: the table's 101 is the runtime's own
}
namespace runtime_error_code {
inline constexpr int disk_full = 101;
inline constexpr int file_not_open = 103; // written to or closed when not open
}

// A failed file operation, with the error code of the code table.
class EInOutError : public Exception {
public:
    explicit EInOutError(int code, std::string path = {});
    int error_code() const { return m_code; }
    // The file the failed operation worked on, when known.
    std::string const& path() const { return m_path; }
    char const* class_name() const override { return "EInOutError"; }

private:
    int m_code { 0 };
    std::string m_path;
};

// The text shown for an I/O error code: "File access denied", "I/O error 32", ...
std::string io_error_message(int code);

// The error box's rule: a full stop is added when the message is not empty
// and its last byte sorts after '.' (so "!", ")" and "." stay as they are).
std::string with_full_stop(std::string_view message);

// What the error boxes tell of an exception: the name of its class and its message.
struct ExceptionReport {
    std::string class_name;
    std::string message;
};

// Of the exception being handled (call it inside a catch block): the
// runtime's own give their class name and message, other standard exceptions
// their type's name and what(), anything else its type's name and
// "Unknown exception".
ExceptionReport describe_current_exception();

// The start-up failure text: "Exception <class> in module <module> at <address>."
// a line break, then the message ended by a full stop unless it already is.
std::string startup_error_text(ExceptionReport const&, std::string_view module, void const* address);
std::string startup_error_text(Exception const&, std::string_view module, void const* address);

}
