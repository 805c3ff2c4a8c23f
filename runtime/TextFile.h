#pragma once
// A text file bound to a path: create, open for appending, write lines through
// a 128-byte buffer, close. Every operation is checked as it returns and
// throws EInOutError with the code of the code table.
//
// While open, the file is locked so that no other copy of the program writes
// it at the same time (a copy that finds it locked gets code 32). Whatever the
// run does, the file ends up either as it was (beyond the byte-26 cut) or with
// every line written whole: see TextFile.cpp for how.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#ifndef _WIN32
#include "runtime/posix/PendingMark.h"
#endif

namespace runtime {

class TextFile {
public:
    static constexpr std::size_t buffer_size = 128;
    static constexpr unsigned char end_of_text = 26; // the old end-of-text mark
    static constexpr std::size_t tail_size = 128;    // bytes looked at for the mark
    static constexpr std::string_view line_end = "\r\n";

    explicit TextFile(std::string path); // binds; touches nothing yet
    // A file still open is closed without writing what is buffered, and any
    // part of this run already in the file is taken back: a run that did not
    // reach close() leaves the file as it was.
    ~TextFile();
    TextFile(TextFile const&) = delete;
    TextFile& operator=(TextFile const&) = delete;

    // Creates the file empty when there is none, opened for writing; a file
    // that is already there (another copy may have just made it) is kept as
    // it is and opened for writing at its end.
    void create_if_missing();
    // Opens an existing file for appending, locked against other writers;
    // cuts it at the first byte 26 among its last 128 bytes. Reads nothing
    // but those bytes.
    void append();
    // Writes text and CR LF; the buffer goes to the file when it fills.
    // Writing to, or closing, a file that is not open raises code 103.
    void write_line(std::string_view text);
    // Writes out the buffer, syncs it and closes. A failed write puts the
    // file back to the size it had when opened (after the cut), so no partial
    // line is left, and leaves the file closed. An error from closing the
    // descriptor once the lines are synced is not raised: they are written.
    void close();

    std::string const& path() const { return m_path; }
    bool is_open() const { return m_fd >= 0; }

private:
    // The line's bytes as the file holds them (the system's own encoding).
    static std::string in_file_encoding(std::string_view text);
    void open_locked(int flags);
    void cut_at_end_of_text();
    void put(std::string_view bytes);
    void flush();
    void take_back() noexcept;
    void abandon() noexcept;
    [[noreturn]] void fail(int errno_value);
    [[noreturn]] void fail_write(int errno_value);

    std::string m_path;
    int m_fd { -1 };
    std::int64_t m_size_at_open { 0 }; // after the cut: what a failed run goes back to
    std::int64_t m_written { 0 };      // bytes of this run already in the file
    std::int64_t m_end_of_lines { 0 }; // size the file reaches when every line given is out
    char m_buffer[buffer_size] {};
    std::size_t m_buffered { 0 };
#ifndef _WIN32
    PendingMark m_pending;
#endif
};

// True when a regular file (not a folder) exists at the path.
bool file_exists(std::string const& path);

// The code of the code table for an operating-system error number, seen while
// working on path (a missing folder gives 3, no permission 5, ...).
int io_error_code(int errno_value, std::string const& path);

}
