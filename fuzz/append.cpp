// Appending a line to a log file of arbitrary bytes: the bytes before the
// line stay as they were, except for the cut at the first byte 26 among the
// last 128, and exactly the line and its CR LF are added after them; no
// pending mark is left behind.

#include "runtime/AppendLine.h"
#include "runtime/TextFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::size_t longest_line = 400; // beyond three buffers

void check(bool promise, char const* what)
{
    if (!promise) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

char scratch_folder[] = "/tmp/fuzz-append-XXXXXX";

void remove_scratch()
{
    ::unlink((std::string(scratch_folder) + "/vigia.ini").c_str());
    ::rmdir(scratch_folder);
}

std::string const& scratch_log()
{
    static std::string const path = [] {
        check(::mkdtemp(scratch_folder) != nullptr, "scratch folder made");
        std::atexit(remove_scratch);
        return std::string(scratch_folder) + "/vigia.ini";
    }();
    return path;
}

void write_all(std::string const& path, std::string const& bytes)
{
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    check(fd >= 0, "scratch file opened");
    check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "scratch file written");
    ::close(fd);
}

std::string read_all(std::string const& path)
{
    std::string bytes;
    int const fd = ::open(path.c_str(), O_RDONLY);
    check(fd >= 0, "log readable");
    char chunk[4096];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    return bytes;
}

// What must stay of the earlier bytes, worked out on its own.
std::string expected_kept(std::string const& before)
{
    std::size_t const tail_start = before.size() - std::min(before.size(), runtime::TextFile::tail_size);
    auto const mark = before.find(static_cast<char>(runtime::TextFile::end_of_text), tail_start);
    return mark == std::string::npos ? before : before.substr(0, mark);
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    bool const file_there = input.ConsumeBool();
    std::string const text = input.ConsumeRandomLengthString(longest_line);
    std::string const before = file_there ? input.ConsumeRemainingBytesAsString() : std::string();

    auto const& log = scratch_log();
    ::unlink(log.c_str());
    if (file_there)
        write_all(log, before);

    runtime::append_line(log, text);

    check(read_all(log) == expected_kept(before) + text + "\r\n", "earlier bytes kept and one line added");
    check(::getxattr(log.c_str(), runtime::PendingMark::attribute, nullptr, 0) < 0, "no pending mark left");
    return 0;
}
