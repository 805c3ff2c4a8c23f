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

// The start-up failure text: "Exception <class> in module <module> at <address>."
// a line break, then the message ended by a full stop unless it already is.
std::string startup_error_text(Exception const&, std::string_view module, void const* address);

}
