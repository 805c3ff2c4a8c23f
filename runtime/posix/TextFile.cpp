#include "runtime/TextFile.h"

#include "runtime/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

// How a run that is killed, or whose write fails, leaves no part of a line
// ------------------------------------------------------------------------
// The only change made before the first write is the byte-26 cut in append().
// A kill between the cut and the write leaves the file cut and without the new
// line: as it was, beyond the cut, which only removes what came after the
// end-of-text mark and would be removed by the next run anyway.
//
// A line of usual length fits the buffer, so it goes to the file in a single
// write() at the close. That alone is not a full promise: the kernel may end a
// write between two pages when the process is killed, and a line longer than
// the buffer takes several writes, since the buffer really goes to the file
// each time it fills. So before the first write of a run the file gets a
// pending mark, an extended attribute holding the size the file had before the
// run (S) and the size it has once every line given so far is out (E). The
// close writes everything, syncs it and only then removes the mark. The next
// append() that finds a mark takes a size strictly between S and E back to S:
// the killed run's part of a line goes, the lines before it stay. A size of
// exactly E (all out, killed just before the mark went) or outside S..E
// (another program changed the file since) is kept as it is.
//
// A write that fails (a full disk at the close) does the same at once: the
// file goes back to S and the mark is removed before the error is raised; the
// file is then closed, so nothing of the failed run can follow later.
// Where the file system keeps no user attributes the mark is skipped and the
// single write() of a usual line is what remains.
//
// A mark that cannot be set for another reason fails the run once (later
// runs go ahead without it); a part of a line that cannot be taken back,
// the file refusing the truncate, fails that run and loses its mark, so that
// the runs after it append as to any file.

namespace runtime {

namespace {

constexpr mode_t new_file_mode = 0666; // less the user's umask
// Never block on a FIFO or a device at the path; keep the file out of child processes.
constexpr int open_flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool is_directory(std::string const& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The folder that holds path's last part ("." for a bare name).
std::string parent_folder(std::string const& path)
{
    auto const last = path.find_last_not_of('/');
    if (last == std::string::npos)
        return "/";
    auto const slash = path.find_last_of('/', last);
    if (slash == std::string::npos)
        return ".";
    auto const end = path.find_last_not_of('/', slash);
    return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

// Whether this is the first time the pending mark could not be set on the
// file at path in this process (see flush).
bool first_report_of_unmarkable(std::string const& path)
{
    static std::set<std::string> reported;
    return reported.insert(path).second;
}

std::int64_t file_size(int fd)
{
    struct stat status { };
    if (::fstat(fd, &status) != 0)
        return -1;
    return status.st_size;
}

// A pending mark left on the file: "S E" in decimal.
struct LeftMark {
    std::int64_t start { 0 };
    std::int64_t end { 0 };
};

bool read_pending_mark(int fd, LeftMark& mark)
{
    char text[64];
    auto const length = ::fgetxattr(fd, PendingMark::attribute, text, sizeof text);
    if (length <= 0)
        return false;
    char const* const stop = text + length;
    auto const first = std::from_chars(text, stop, mark.start);
    if (first.ec != std::errc {} || first.ptr == stop || *first.ptr != ' ')
        return false;
    auto const second = std::from_chars(first.ptr + 1, stop, mark.end);
    return second.ec == std::errc {} && second.ptr == stop;
}

// Removes a pending mark left on the file: 0, or the errno. One left behind
// could take back a later run's lines.
int drop_pending_mark(int fd)
{
    if (::fremovexattr(fd, PendingMark::attribute) != 0 && errno != ENODATA && errno != ENOTSUP)
        return errno;
    return 0;
}

// Puts back a run that was killed while its lines were going out (see top):
// 0, or the errno.
int recover_unfinished_run(int fd)
{
    LeftMark mark;
    if (read_pending_mark(fd, mark)) {
        auto const size = file_size(fd);
        if (size < 0)
            return errno;
        if (mark.start < size && size < mark.end && ::ftruncate(fd, mark.start) != 0) {
            // Reported by this run; the part of a line stays, and with the
            // mark gone later runs append after it instead of failing here
            // for ever.
            int const error = errno;
            if (int const dropped = drop_pending_mark(fd))
                return dropped;
            return error;
        }
    }
    return drop_pending_mark(fd);
}

}

TextFile::TextFile(std::string path) : m_path(std::move(path)) { }

TextFile::~TextFile() { abandon(); }

void TextFile::fail(int errno_value)
{
    int const code = io_error_code(errno_value, m_path);
    abandon();
    throw EInOutError(code, m_path);
}

void TextFile::fail_write(int errno_value)
{
    int const code = io_error_code(errno_value, m_path);
    take_back();
    abandon();
    throw EInOutError(code, m_path);
}

// Opens m_path with flags, checks that it is a regular file and locks it
// against other copies without waiting.
void TextFile::open_locked(int flags)
{
    abandon();
    m_written = 0;
    m_buffered = 0;
    m_pending.forget();
    m_fd = ::open(m_path.c_str(), flags | open_flags, new_file_mode);
    if (m_fd < 0)
        fail(errno);
    struct stat status { };
    if (::fstat(m_fd, &status) != 0)
        fail(errno);
    if (!S_ISREG(status.st_mode))
        fail(EISDIR); // a folder, FIFO or device in the way: access denied
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        fail(errno);
}

void TextFile::create_if_missing()
{
    open_locked(O_WRONLY | O_CREAT);
    if (int const error = recover_unfinished_run(m_fd))
        fail(error);
    m_size_at_open = file_size(m_fd);
    if (m_size_at_open < 0)
        fail(errno);
    m_end_of_lines = m_size_at_open;
}

void TextFile::append()
{
    open_locked(O_RDWR);
    if (int const error = recover_unfinished_run(m_fd))
        fail(error);
    cut_at_end_of_text();
    m_end_of_lines = m_size_at_open;
}

// Reads the last 128 bytes (all, if fewer) and nothing else; cuts the file at
// the first byte 26 among them.
void TextFile::cut_at_end_of_text()
{
    auto const size = file_size(m_fd);
    if (size < 0)
        fail(errno);
    auto const tail_start = size - std::min(size, static_cast<std::int64_t>(tail_size));
    char tail[tail_size];
    std::size_t got = 0;
    auto const wanted = static_cast<std::size_t>(size - tail_start);
    while (got < wanted) {
        auto const n = ::pread(m_fd, tail + got, wanted - got, static_cast<off_t>(tail_start) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        if (n == 0)
            break; // shrunk meanwhile by a writer that ignores the lock
        got += static_cast<std::size_t>(n);
    }
    auto const mark = std::find(tail, tail + got, static_cast<char>(end_of_text));
    m_size_at_open = size;
    if (mark != tail + got) {
        m_size_at_open = tail_start + (mark - tail);
        if (::ftruncate(m_fd, m_size_at_open) != 0)
            fail(errno);
    }
}

std::string TextFile::in_file_encoding(std::string_view text)
{
    return std::string(text);
}

void TextFile::flush()
{
    if (m_buffered == 0)
        return;
    // Records that the lines given so far are going out (see top). Where the
    // file system keeps no user attributes, the write goes ahead without the
    // mark. Any other failure to set it fails the run, once for the file: a
    // later run that meets it again goes ahead without the mark, so that a
    // mark that cannot be kept costs one hour's line and not every one after it.
    if (int const error = m_pending.note(m_fd, m_size_at_open, m_end_of_lines);
        error != 0 && error != ENOTSUP && first_report_of_unmarkable(m_path))
        fail_write(error);
    std::size_t done = 0;
    while (done < m_buffered) {
        auto const offset = m_size_at_open + m_written;
        auto const n = ::pwrite(m_fd, m_buffer + done, m_buffered - done, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail_write(errno);
        if (n == 0)
            fail_write(EIO);
        done += static_cast<std::size_t>(n);
        m_written += n;
    }
    m_buffered = 0;
}

void TextFile::close()
{
    if (m_fd < 0)
        throw EInOutError(runtime_error_code::file_not_open, m_path);
    flush();
    // Synced before the mark goes, so a write error the kernel reports late
    // (network or quota file systems) still takes the run back.
    bool on_disk = true; // all this run wrote, as far as the file system can tell
    if (m_written > 0 && ::fsync(m_fd) != 0) {
        if (errno != EINVAL)
            fail_write(errno);
        on_disk = false; // a file system that cannot sync: only the close can tell
    }
    if (int const error = m_pending.remove(m_fd))
        fail_write(error);
    int const fd = std::exchange(m_fd, -1);
    m_buffered = 0;
    // The descriptor is released whatever close() says. Once the lines are
    // synced, an error it reports concerns none of them: the run is done,
    // and failing it would have the next hour write another line for this
    // one. Otherwise the close is the last word on the write, and an error
    // from it is the run's.
    if (::close(fd) != 0 && errno != EINTR && !on_disk)
        throw EInOutError(io_error_code(errno, m_path), m_path);
}

// Puts the file back to its size when opened, after the cut, and drops the mark.
void TextFile::take_back() noexcept
{
    if (m_fd < 0 || (m_written == 0 && !m_pending.noted()))
        return;
    if (::ftruncate(m_fd, m_size_at_open) != 0)
        return; // the mark stays, so the next append() takes the run back
    m_written = 0;
    m_pending.remove(m_fd); // one that stays takes nothing back: the file is at S
    m_pending.forget();
}

// Closes without writing what is still buffered, taking back any part of this
// run already in the file: a run that is not closed by close() did not happen.
void TextFile::abandon() noexcept
{
    if (m_fd < 0)
        return;
    take_back();
    ::close(std::exchange(m_fd, -1));
    m_buffered = 0;
}

bool file_exists(std::string const& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Errors with a row in the code table get that row's code, so the user reads
// the same texts; any other error gets its errno negated ("I/O error -5" for
// EIO), which no row of the table can be mistaken for.
int io_error_code(int errno_value, std::string const& path)
{
    switch (errno_value) {
    case ENOENT:
        return !path.empty() && is_directory(parent_folder(path)) ? system_error_code::file_not_found
                                                                  : system_error_code::path_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
        return system_error_code::path_not_found;
    case EMFILE:
    case ENFILE:
        return system_error_code::too_many_open_files;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO: // a FIFO or socket in the way, with nothing at its other end
        return system_error_code::access_denied;
    case EWOULDBLOCK: // from the lock: another copy has the file open
        return system_error_code::sharing_violation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return system_error_code::disk_full;
    default:
        return -errno_value;
    }
}

}
