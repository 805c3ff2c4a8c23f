#include "runtime/TextFile.h"

#include "runtime/Exceptions.h"
#include "runtime/windows/WideText.h"

#include <windows.h>

#include <algorithm>
#include <utility>

// How the file is held, and what a failed or killed run leaves
// ------------------------------------------------------------
// The file is opened shared for reading only, so another copy that tries to
// write it while it is open gets code 32 (a sharing violation) from the
// system itself, and readers are not kept out.
//
// The only change made before the first write is the byte-26 cut in append().
// The lines go out through the 128-byte buffer, each time it fills and at the
// close; a line of usual length therefore reaches the file in one WriteFile
// at the close. A write that fails (a full disk) puts the file back to the
// size it had when opened, after the cut, with SetEndOfFile before the error
// is raised, and the file is closed.
//
// A run killed from outside (TerminateProcess, the task manager) stops
// between two system calls: the file is as it was (beyond the cut), or it
// holds every buffer that went out whole. With a line of usual length that
// means the whole line or none of it. A longer line goes out in several
// writes and a kill between two of them leaves its first part: nothing on
// this system marks the run as unfinished for the next one to take back (no
// extended attributes, and alternate data streams are not everywhere).

namespace runtime {

namespace {

constexpr DWORD readers_only = FILE_SHARE_READ;

// Kernel handles carry 32 significant bits, so the handle is kept in the
// descriptor's place (HandleToLong/LongToHandle), -1 when closed.
HANDLE handle_of(int fd)
{
    return LongToHandle(fd);
}

bool move_to(HANDLE file, std::int64_t offset)
{
    LARGE_INTEGER where {};
    where.QuadPart = offset;
    return ::SetFilePointerEx(file, where, nullptr, FILE_BEGIN) != 0;
}

std::int64_t file_size(HANDLE file)
{
    LARGE_INTEGER size {};
    if (!::GetFileSizeEx(file, &size))
        return -1;
    return size.QuadPart;
}

}

TextFile::TextFile(std::string path) : m_path(std::move(path)) { }

TextFile::~TextFile() { abandon(); }

void TextFile::fail(int code)
{
    abandon();
    throw EInOutError(io_error_code(code, m_path), m_path);
}

void TextFile::fail_write(int code)
{
    take_back();
    abandon();
    throw EInOutError(io_error_code(code, m_path), m_path);
}

// Opens m_path (flags: how it is created), held against other writers, and
// checks that it is a file on a disk.
void TextFile::open_locked(int flags)
{
    abandon();
    m_written = 0;
    m_buffered = 0;
    HANDLE const file = ::CreateFileW(windows::to_wide(m_path).c_str(), GENERIC_READ | GENERIC_WRITE, readers_only,
        nullptr, static_cast<DWORD>(flags), FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        fail(static_cast<int>(::GetLastError()));
    m_fd = HandleToLong(file);
    if (::GetFileType(file) != FILE_TYPE_DISK)
        fail(system_error_code::access_denied); // a device or a pipe in the way
}

void TextFile::create_if_missing()
{
    // Never truncates: a file another copy has just made stays as it is.
    open_locked(OPEN_ALWAYS);
    m_size_at_open = file_size(handle_of(m_fd));
    if (m_size_at_open < 0)
        fail(static_cast<int>(::GetLastError()));
    m_end_of_lines = m_size_at_open;
}

void TextFile::append()
{
    open_locked(OPEN_EXISTING);
    cut_at_end_of_text();
    m_end_of_lines = m_size_at_open;
}

// Reads the last 128 bytes (all, if fewer) and nothing else; cuts the file at
// the first byte 26 among them.
void TextFile::cut_at_end_of_text()
{
    HANDLE const file = handle_of(m_fd);
    auto const size = file_size(file);
    if (size < 0)
        fail(static_cast<int>(::GetLastError()));
    auto const tail_start = size - std::min(size, static_cast<std::int64_t>(tail_size));
    if (!move_to(file, tail_start))
        fail(static_cast<int>(::GetLastError()));
    char tail[tail_size];
    std::size_t got = 0;
    auto const wanted = static_cast<std::size_t>(size - tail_start);
    while (got < wanted) {
        DWORD n = 0;
        if (!::ReadFile(file, tail + got, static_cast<DWORD>(wanted - got), &n, nullptr))
            fail(static_cast<int>(::GetLastError()));
        if (n == 0)
            break;
        got += n;
    }
    auto const mark = std::find(tail, tail + got, static_cast<char>(end_of_text));
    m_size_at_open = size;
    if (mark != tail + got) {
        m_size_at_open = tail_start + (mark - tail);
        if (!move_to(file, m_size_at_open) || !::SetEndOfFile(file))
            fail(static_cast<int>(::GetLastError()));
    }
}

// The file is in the system's ANSI code page, as its regional settings are.
std::string TextFile::in_file_encoding(std::string_view text)
{
    return windows::to_ansi(text);
}

void TextFile::flush()
{
    if (m_buffered == 0)
        return;
    HANDLE const file = handle_of(m_fd);
    if (!move_to(file, m_size_at_open + m_written))
        fail_write(static_cast<int>(::GetLastError()));
    std::size_t done = 0;
    while (done < m_buffered) {
        DWORD n = 0;
        if (!::WriteFile(file, m_buffer + done, static_cast<DWORD>(m_buffered - done), &n, nullptr))
            fail_write(static_cast<int>(::GetLastError()));
        if (n == 0)
            fail_write(ERROR_WRITE_FAULT);
        done += n;
        m_written += n;
    }
    m_buffered = 0;
}

void TextFile::close()
{
    if (m_fd < 0)
        throw EInOutError(runtime_error_code::file_not_open, m_path);
    flush();
    if (m_written > 0 && !::FlushFileBuffers(handle_of(m_fd)))
        fail_write(static_cast<int>(::GetLastError()));
    HANDLE const file = handle_of(std::exchange(m_fd, -1));
    m_buffered = 0;
    if (!::CloseHandle(file))
        throw EInOutError(io_error_code(static_cast<int>(::GetLastError()), m_path), m_path);
}

// Puts the file back to its size when opened, after the cut.
void TextFile::take_back() noexcept
{
    if (m_fd < 0 || m_written == 0)
        return;
    HANDLE const file = handle_of(m_fd);
    if (move_to(file, m_size_at_open) && ::SetEndOfFile(file))
        m_written = 0;
}

// Closes without writing what is still buffered, taking back any part of this
// run already in the file.
void TextFile::abandon() noexcept
{
    if (m_fd < 0)
        return;
    take_back();
    ::CloseHandle(handle_of(std::exchange(m_fd, -1)));
    m_buffered = 0;
}

bool file_exists(std::string const& path)
{
    DWORD const attributes = ::GetFileAttributesW(windows::to_wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The system's own error codes are the codes of the code table: a missing
// folder gives 3, a folder in the way or no permission 5, a copy that holds
// the file 32, a full disk 112.
int io_error_code(int error, std::string const&)
{
    return error;
}

}
