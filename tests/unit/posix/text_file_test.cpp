// The log file's text-file code on a real scratch folder: the bytes it
// writes, the byte-26 cut, the faults it meets and the codes it reports.

#include "runtime/Exceptions.h"
#include "runtime/TextFile.h"
#include "text_file_fixture.h"
#include "tests/setup_required.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace text_file_test {
namespace {

using runtime::EInOutError;
using runtime::TextFile;

// These are 18 bytes, so the line takes 20 in the file with its CR and LF. The sizes worked out in
// the tests below rest on that.
constexpr std::string_view sample_line = "14:05:3019/06/2003";
// The two lines take 21 and 20 bytes, 41 in all, which is where a new line starts in the tests
// that begin with this log.
constexpr std::string_view earlier_lines = "9:05:30 PM6/19/2003\r\n14:05:3019/06/2003\r\n";
constexpr char eot = static_cast<char>(TextFile::end_of_text);

// The code a failed operation raised, 0 when it did not raise.
int code_of(std::function<void()> const& operation)
{
    // Only EInOutError becomes a code. An exception of another type passes through and fails the
    // calling test, so it cannot be mistaken for a 0.
    try {
        operation();
    } catch (EInOutError const& error) {
        return error.error_code();
    }
    return 0;
}

bool has_pending_mark(std::string const& path)
{
    return ::getxattr(path.c_str(), runtime::PendingMark::attribute, nullptr, 0) >= 0;
}

using TextFileTest = ScratchFolder;

TEST_F(TextFileTest, FirstRunCreatesTheFileWithExactlyOneLine)
{
    auto const log = path("vigia.ini");
    append_line(log, sample_line);
    EXPECT_EQ(read_file(log), "14:05:3019/06/2003\r\n");
    // The text is passed without a line end; the CR and LF expected below are added by the write.
    append_line(log, "9:05:30 PM6/19/2003");
    EXPECT_EQ(read_file(log), "14:05:3019/06/2003\r\n9:05:30 PM6/19/2003\r\n");
    EXPECT_FALSE(has_pending_mark(log));
}

TEST_F(TextFileTest, CreateIfMissingKeepsAFileThatIsAlreadyThere)
{
    auto const log = path("vigia.ini");
    write_file(log, earlier_lines);
    TextFile file(log);
    // Called directly, not through append_line, so that no line is added and any change in the 41
    // bytes would come from the opening itself.
    file.create_if_missing();
    // A close raises code 103 on a file that is not open, so this call also shows that
    // create_if_missing leaves an existing file open.
    file.close();
    EXPECT_EQ(read_file(log), earlier_lines);
}

TEST_F(TextFileTest, NewLineIsJoinedOntoALastLineWithoutLineEnd)
{
    auto const log = path("vigia.ini");
    write_file(log, "14:05:3019/06/2003\r\n15:00");
    append_line(log, sample_line);
    // The append does not repair the last line: "15:00" has no line end, and the new text follows
    // it at once.
    EXPECT_EQ(read_file(log), "14:05:3019/06/2003\r\n15:0014:05:3019/06/2003\r\n");
}

// The buffer goes to the file when it fills and at the close, never at a
// line end: what the file holds while open shows each step.
TEST_F(TextFileTest, TheBufferGoesOutWhenFullAndAtTheCloseNotAtALineEnd)
{
    auto const log = path("vigia.ini");
    write_file(log, earlier_lines);
    std::string const before(earlier_lines);
    // The steps are called one by one because append_line also closes the file, and the test has
    // to look at it while it is still open.
    TextFile file(log);
    file.append();
    file.write_line(sample_line);
    EXPECT_EQ(read_file(log), before) << "a line end alone sends nothing";

    // Lines of 20 bytes with their line end: the seventh fills the buffer's
    // 128 bytes part-way through, and exactly those 128 go out.
    std::string written = line(sample_line);
    std::string const twenty(18, 'x');
    // Starting from the 20 bytes of the sample line, the loop adds five more lines and stops at
    // 120, since another 20 would reach 140 and pass the buffer's 128.
    while (written.size() + line(twenty).size() < TextFile::buffer_size) {
        file.write_line(twenty);
        written += line(twenty);
        EXPECT_EQ(read_file(log), before);
    }
    file.write_line(twenty);
    written += line(twenty);
    // Of the 140 bytes written so far 128 are in the file, which ends inside the seventh line; the
    // other 12 wait in the buffer for the close.
    EXPECT_EQ(read_file(log), before + written.substr(0, TextFile::buffer_size));

    file.close();
    EXPECT_EQ(read_file(log), before + written);
}

// Lines around and well beyond the buffer's size, including the lengths where
// the line end falls on, or is split by, a buffer boundary.
TEST_F(TextFileTest, LinesOfAnyLengthAreWrittenWhole)
{
    // With the two bytes of the line end, 125 stays one byte short of a full buffer and 126 fills
    // it exactly. At 127 the CR is the last byte of one buffer and the LF the first of the next;
    // at 128 the whole line end falls into the second buffer. 300 and 1000 need several buffers,
    // and 0 writes a line end alone.
    for (std::size_t const length : { 0u, 1u, 125u, 126u, 127u, 128u, 300u, 1000u }) {
        SCOPED_TRACE(length);
        auto const log = path("long-" + std::to_string(length));
        write_file(log, earlier_lines);
        std::string text(length, 'x');
        // The letters change along the line so that a buffer sent twice, left out or out of order
        // would show. As 128 is not a multiple of 26, neighbouring buffers start at different
        // letters.
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        append_line(log, text);
        EXPECT_EQ(read_file(log), std::string(earlier_lines) + line(text));
        EXPECT_FALSE(has_pending_mark(log));
    }
}

// One log as the append finds it and what it must keep of it. The new line has to start right
// after the kept bytes, so the mark and what followed it are gone.
struct CutCase {
    char const* name;
    std::string before;
    std::string kept; // what stays before the new line
};

// Dots never contain the mark, so a case holds just the marks it adds itself.
std::string filler(std::size_t length) { return std::string(length, '.'); }

std::vector<CutCase> cut_cases()
{
    // The mark here has 128 bytes after it, which puts it just outside the tail. The case that
    // uses this string adds more bytes behind it and so pushes it further out.
    std::string const far = filler(40) + eot + filler(TextFile::tail_size);
    // The distance from the end counts the mark itself. With 10 + 1 + 127 = 138 bytes the tail
    // starts at offset 10, on the mark, and the file is cut there; with one more byte of filler
    // the tail starts at 11 and the mark stays. Some marks are wrapped in a string of one
    // character because adding a char to a literal would move a pointer, not join text.
    return {
        { "no mark", std::string(earlier_lines), std::string(earlier_lines) },
        { "mark as the very last byte", std::string(earlier_lines) + eot, std::string(earlier_lines) },
        { "file shorter than the tail, mark inside", "abc\r\n" + std::string(1, eot) + "junk", "abc\r\n" },
        { "mark as the first byte of a short file", std::string(1, eot) + "abc", "" },
        { "several marks: cut at the first", "ab" + std::string(1, eot) + "cd" + eot + "ef" + eot, "ab" },
        { "mark exactly 128 bytes from the end", filler(10) + eot + filler(127), filler(10) },
        { "mark 129 bytes from the end stays", filler(10) + eot + filler(128), filler(10) + eot + filler(128) },
        { "far mark stays, first near mark cuts", far + "xy" + eot + "z" + eot, far + "xy" },
        { "file of exactly 128 bytes, mark first", eot + filler(127), "" },
    };
}

TEST_F(TextFileTest, AppendCutsAtTheFirstEndOfTextMarkAmongTheLast128Bytes)
{
    for (auto const& cut : cut_cases()) {
        SCOPED_TRACE(cut.name);
        auto const log = path("cut");
        write_file(log, cut.before);
        append_line(log, sample_line);
        EXPECT_EQ(read_file(log), cut.kept + line(sample_line));
    }
}

// A very large log costs the same as a small one: the append reads its last
// 128 bytes and nothing else (counted by the kernel, not timed).
TEST_F(TextFileTest, AppendReadsOnlyTheLast128BytesOfAHugeLog)
{
    // The 64 is made an off_t before the shift, since shifting a plain int by 30 would overflow.
    constexpr off_t huge = off_t { 64 } << 30; // 64 GiB, sparse
    auto const log = path("huge");
    // These 205 bytes go after the sparse part. The mark is at offset 202 of them, well inside the
    // last 128 bytes of the file.
    std::string const tail = filler(200) + "ab" + eot + "cd";
    {
        int const fd = ::open(log.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // This only sets the size and writes no data, so the file takes up hardly any disk space.
        // A file system with a smaller size limit refuses it, and then the test is skipped.
        if (::ftruncate(fd, huge) != 0) {
            ::close(fd);
            GTEST_SKIP() << "this file system keeps no 64 GiB sparse file";
        }
        ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), huge), static_cast<ssize_t>(tail.size()));
        ::close(fd);
    }
    // The rchar line counts the bytes this process has got from its read calls, whether or not the
    // disk was touched. The result is -1 when the file cannot be read or has no such line.
    auto const bytes_read = [] {
        std::ifstream io("/proc/self/io");
        std::string key;
        long long value = -1;
        while (io >> key >> value)
            if (key == "rchar:")
                return value;
        return -1LL;
    };
    TextFile file(log);
    auto const before = bytes_read();
    ASSERT_GE(before, 0) << "/proc/self/io is needed to count the bytes read";
    file.append();
    // Taken before the write and the close, so that the difference covers the append alone.
    auto const after = bytes_read();
    file.write_line("z");
    file.close();
    // The counter is read through a file itself: its own bytes are the only others.
    std::ifstream io("/proc/self/io");
    // The length of this text stands for the cost of one reading of the counter. The first
    // reading's own bytes are counted only after its value was taken, so they fall inside the
    // difference; the 64 is slack on top.
    std::string const io_text { std::istreambuf_iterator<char>(io), std::istreambuf_iterator<char>() };
    EXPECT_LE(after - before, static_cast<long long>(TextFile::tail_size + io_text.size() + 64));

    struct stat status { };
    ASSERT_EQ(::stat(log.c_str(), &status), 0);
    // 202 bytes stay before the mark and "z" with its line end adds 3. The sum is 205, the same
    // size as before the append, so the size alone does not prove the cut; the bytes compared
    // below do.
    EXPECT_EQ(status.st_size, huge + 202 + 3);
    std::string end(205, '\0');
    int const fd = ::open(log.c_str(), O_RDONLY);
    // Only the part after the sparse 64 GiB is read, as reading the whole file into a string is
    // out of the question.
    ASSERT_EQ(::pread(fd, end.data(), end.size(), huge), 205);
    ::close(fd);
    EXPECT_EQ(end, filler(200) + "ab" + line("z"));
}

TEST_F(TextFileTest, WritingOrClosingAFileThatIsNotOpenRaisesCode103)
{
    // Building a TextFile only names the file: it neither opens nor creates it, as the last check
    // shows.
    TextFile file(path("vigia.ini"));
    EXPECT_EQ(code_of([&] { file.write_line("x"); }), 103);
    EXPECT_EQ(code_of([&] { file.close(); }), 103);
    EXPECT_FALSE(runtime::file_exists(file.path()));
}

// A run that is not closed did not happen: nothing buffered is written, and
// the part of a long line already out is taken back.
TEST_F(TextFileTest, AFileLeftOpenIsPutBackWhenAbandoned)
{
    // With the line end, 20 makes 22 bytes, which never leave the buffer. 300 makes 302, so two
    // full buffers, 256 bytes, are already in the file and have to be removed again.
    for (std::size_t const length : { 20u, 300u }) {
        SCOPED_TRACE(length);
        auto const log = path("abandoned");
        write_file(log, std::string(earlier_lines) + eot + "tail");
        {
            TextFile file(log);
            file.append();
            // No close follows: the object is destroyed at the end of the block with its line
            // unfinished.
            file.write_line(std::string(length, 'q'));
        }
        // Only the new line is undone. The cut at the mark stays, so the mark and "tail" do not
        // come back.
        EXPECT_EQ(read_file(log), earlier_lines);
        EXPECT_FALSE(has_pending_mark(log));
        append_line(log, sample_line);
        EXPECT_EQ(read_file(log), std::string(earlier_lines) + line(sample_line));
    }
}

// What a run killed while its line went out leaves for the next run: a pending
// mark "start end" and a size. Only a size strictly between the two is a part
// of a line, and only that is taken back.
TEST_F(TextFileTest, NextRunTakesBackOnlyThePartOfALineAKilledRunLeft)
{
    std::string const base(earlier_lines);
    std::string const start = std::to_string(base.size());
    struct Case {
        char const* name;
        std::string content;
        std::string mark;
        std::string kept;
    };
    Case const cases[] = {
        { "part of a line", base + "14:05", start + " " + std::to_string(base.size() + 20), base },
        { "nothing out yet", base, start + " " + std::to_string(base.size() + 20), base },
        { "all out, mark not yet removed", base + line(sample_line), start + " " + std::to_string(base.size() + 20),
          base + line(sample_line) },
        { "grown further by another program", base + line(sample_line) + "more\r\n",
          start + " " + std::to_string(base.size() + 20), base + line(sample_line) + "more\r\n" },
        { "cut shorter by another program", "14:", start + " " + std::to_string(base.size() + 20), "14:" },
        { "unreadable mark", base + "14:05", "garbage", base + "14:05" },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        auto const log = path("marked");
        write_file(log, test.content);
        if (::setxattr(log.c_str(), runtime::PendingMark::attribute, test.mark.data(), test.mark.size(), 0) != 0) {
            SKIP_UNLESS_SET_UP("this file system keeps no user attributes");
        }
        append_line(log, "next");
        EXPECT_EQ(read_file(log), test.kept + line("next"));
        EXPECT_FALSE(has_pending_mark(log));
    }
}

// ---------------------------------------------------------------------------
// Faults met by the real file code. Each: the right code and text, nothing
// already in the folder changed, and the next try works once the cause is gone.

// Every name in the folder with its kind and, for regular files, its bytes.
std::map<std::string, std::string> snapshot(std::filesystem::path const& folder)
{
    std::map<std::string, std::string> seen;
    // A FIFO is noted by its kind only, because opening one to read it would block without a
    // writer. Folders are listed too, so a folder or an empty file created by a failed run would
    // show up as a difference.
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder)) {
        auto const name = entry.path().string();
        if (entry.is_regular_file())
            seen[name] = "file:" + read_file(name);
        else if (entry.is_directory())
            seen[name] = "folder";
        else
            seen[name] = "other";
    }
    return seen;
}

// The holder is used only by the fault in which another TextFile has the log open; it keeps that
// object alive between make and remove. The other faults ignore it.
struct Fault {
    char const* name;
    // Makes the fault; returns the log's path.
    std::function<std::string(std::filesystem::path const& folder, std::unique_ptr<TextFile>& holder)> make;
    std::function<void(std::string const& log, std::unique_ptr<TextFile>& holder)> remove;
    int code;
    char const* message;
    std::string kept; // the log's bytes before the failed run
};

using TextFileFaults = ScratchFolder;

std::vector<Fault> faults()
{
    // The lambda below captures this string by value, since it is called after this function has
    // returned.
    std::string const earlier(earlier_lines);
    return {
        { "folder missing",
          [](auto const& folder, auto&) { return (folder / "windows" / "vigia.ini").string(); },
          [](std::string const& log, auto&) { std::filesystem::create_directory(std::filesystem::path(log).parent_path()); },
          3, "Invalid filename", "" },
        { "a file where the folder should be",
          [](auto const& folder, auto&) {
              write_file((folder / "windows").string(), "not a folder");
              return (folder / "windows" / "vigia.ini").string();
          },
          [](std::string const& log, auto&) {
              auto const folder = std::filesystem::path(log).parent_path();
              // The file has to go first, as a folder cannot be created under a name already
              // taken.
              std::filesystem::remove(folder);
              std::filesystem::create_directory(folder);
          },
          3, "Invalid filename", "" },
        { "a folder bears the file's name",
          [](auto const& folder, auto&) {
              auto const log = folder / "vigia.ini";
              // The inner folder keeps the outer one from being empty, so the fault is removed
              // with remove_all; a plain remove would fail on it.
              std::filesystem::create_directories(log / "inside");
              return log.string();
          },
          [](std::string const& log, auto&) { std::filesystem::remove_all(log); }, 5, "File access denied", "" },
        { "a FIFO bears the file's name",
          [](auto const& folder, auto&) {
              auto const log = (folder / "vigia.ini").string();
              EXPECT_EQ(::mkfifo(log.c_str(), 0666), 0);
              return log;
          },
          [](std::string const& log, auto&) { std::filesystem::remove(log); }, 5, "File access denied", "" },
        { "another copy has the file open",
          [earlier](auto const& folder, std::unique_ptr<TextFile>& holder) {
              auto const log = (folder / "vigia.ini").string();
              write_file(log, earlier);
              holder = std::make_unique<TextFile>(log);
              holder->append();
              // The line stays in the holder's buffer. When the fault is removed the holder is
              // destroyed without a close, so this text never reaches the log and only the earlier
              // lines are kept.
              holder->write_line("not yet out");
              return log;
          },
          [](std::string const&, std::unique_ptr<TextFile>& holder) { holder.reset(); }, 32, "I/O error 32",
          earlier },
    };
}

TEST_F(TextFileFaults, EachFaultRaisesItsCodeChangesNothingAndTheNextTryWorks)
{
    for (auto const& fault : faults()) {
        SCOPED_TRACE(fault.name);
        std::unique_ptr<TextFile> holder;
        auto const log = fault.make(folder, holder);
        // Taken after the fault is made, so that the fault's own files and folders belong to the
        // state that must not change.
        auto const before = snapshot(folder);

        ::alarm(30); // a FIFO that blocked an open would end the test here
        try {
            append_line(log, sample_line);
            ADD_FAILURE() << "no error raised";
        } catch (EInOutError const& error) {
            EXPECT_EQ(error.error_code(), fault.code);
            EXPECT_EQ(error.message(), fault.message);
        }
        // Each way of opening meets the fault the same way.
        for (auto const open : { &TextFile::append, &TextFile::create_if_missing }) {
            // Each way of opening gets a fresh object, so neither attempt depends on what the
            // other left behind.
            TextFile file(log);
            EXPECT_EQ(code_of([&] { (file.*open)(); }), fault.code);
        }
        ::alarm(0);
        EXPECT_EQ(snapshot(folder), before);

        fault.remove(log, holder);
        append_line(log, sample_line);
        EXPECT_EQ(read_file(log), fault.kept + line(sample_line));
        // The next fault needs an empty folder under the same name, so everything is deleted and
        // the folder made again.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    }
}

TEST_F(TextFileFaults, AppendingToAFileThatIsNotThereRaisesCode2)
{
    TextFile file(path("vigia.ini"));
    // Unlike create_if_missing, append does not create the file. The code is 2, not 3, because the
    // folder is there and only the file is missing.
    EXPECT_EQ(code_of([&] { file.append(); }), 2);
    EXPECT_FALSE(std::filesystem::exists(file.path()));
}

// The file size limit makes the write fail part-way, as a full disk does:
// some bytes of the line reach the file before the error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. With the signal ignored, the write past the limit
        // fails with EFBIG instead, which the code table turns into 112.
        m_saved_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit keeps its old value, without which the
        // destructor could not raise the soft one again.
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        m_active = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    // The limit and the signal handler belong to the whole process, so both are put back at the
    // end of the scope; otherwise later appends would fail as well.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_saved_handler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_saved { };
    void (*m_saved_handler)(int) { nullptr };
    bool m_active { false };
};

TEST_F(TextFileFaults, AFailedWriteLeavesNoPartOfTheLine)
{
    struct Case {
        char const* name;
        std::size_t line_length;
        std::size_t room; // bytes the file may still grow by
    };
    // A line of 300 goes out as 128, 128 and 46 bytes. With room for 60 the first buffer fails
    // part-way; with 200 the second fails after 72 bytes; with 290 the last fails after 34. The
    // line of 20 goes out as 22 bytes at the close and fails after 10.
    Case const cases[] = {
        { "line written out at the close", 20, 10 },
        { "long line, fails when the buffer first fills", 300, 60 },
        { "long line, fails on a later buffer", 300, 200 },
        { "long line, fails on the last bytes at the close", 300, 290 },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        auto const log = path("vigia.ini");
        std::string const before = std::string(earlier_lines) + "14:05" + eot + "junk";
        std::string const kept = std::string(earlier_lines) + "14:05";
        write_file(log, before);
        std::string const text(test.line_length, 'w');
        {
            // The room is counted from the length after the cut, 41 + 5 = 46 bytes, because the
            // append removes the mark and "junk" before the new line goes out. The first case
            // therefore has a limit of 56.
            FileSizeLimit const limit(kept.size() + test.room);
            ASSERT_TRUE(limit.active());
            try {
                append_line(log, text);
                ADD_FAILURE() << "no error raised";
            } catch (EInOutError const& error) {
                EXPECT_EQ(error.error_code(), 112);
                EXPECT_EQ(error.message(), "I/O error 112");
            }
        }
        EXPECT_EQ(read_file(log), kept); // cut, but no part of the new line
        EXPECT_FALSE(has_pending_mark(log));
        // The limit ended with the block above, so the same text now goes through and starts right
        // after the kept bytes.
        append_line(log, text);
        EXPECT_EQ(read_file(log), kept + line(text));
    }
}

// ---------------------------------------------------------------------------

TEST_F(TextFileTest, OperatingSystemErrorsMapOntoTheCodeTable)
{
    // ENOENT alone does not tell a missing file from a missing folder. This folder gives the first
    // case a parent that exists, which makes the code 2; where the parent is missing or the path
    // is empty it is 3.
    std::filesystem::create_directory(folder / "present");
    struct Case {
        int errno_value;
        std::string path;
        int code;
        char const* message;
    };
    // An error without a code of its own comes back as its negated errno, so EIO, which is 5,
    // gives -5. Being negative, it cannot be confused with the positive codes of the table.
    Case const cases[] = {
        { ENOENT, path("present/vigia.ini"), 2, "File not found" },
        { ENOENT, path("missing/vigia.ini"), 3, "Invalid filename" },
        { ENOENT, "", 3, "Invalid filename" },
        { ENOTDIR, path("x"), 3, "Invalid filename" },
        { ENAMETOOLONG, path("x"), 3, "Invalid filename" },
        { EMFILE, path("x"), 4, "Too many open files" },
        { ENFILE, path("x"), 4, "Too many open files" },
        { EACCES, path("x"), 5, "File access denied" },
        { EPERM, path("x"), 5, "File access denied" },
        { EROFS, path("x"), 5, "File access denied" },
        { EISDIR, path("x"), 5, "File access denied" },
        { ENXIO, path("x"), 5, "File access denied" },
        { EWOULDBLOCK, path("x"), 32, "I/O error 32" },
        { ENOSPC, path("x"), 112, "I/O error 112" },
        { EDQUOT, path("x"), 112, "I/O error 112" },
        { EFBIG, path("x"), 112, "I/O error 112" },
        { EIO, path("x"), -EIO, "I/O error -5" },
        { ESTALE, path("x"), -ESTALE, "I/O error -116" },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.errno_value);
        SCOPED_TRACE(test.path);
        int const code = runtime::io_error_code(test.errno_value, test.path);
        EXPECT_EQ(code, test.code);
        // The message is built from the code alone, so two errors that share a code also share
        // their text.
        EXPECT_EQ(EInOutError(code).message(), test.message);
    }
}

TEST_F(TextFileTest, FileExistsOnlyForARegularFile)
{
    write_file(path("file"), "x");
    std::filesystem::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0666), 0);
    // The link points to a regular file and counts as one, so it is the target that decides.
    std::filesystem::create_symlink(path("file"), path("link"));
    EXPECT_TRUE(runtime::file_exists(path("file")));
    EXPECT_TRUE(runtime::file_exists(path("link")));
    EXPECT_FALSE(runtime::file_exists(path("folder")));
    EXPECT_FALSE(runtime::file_exists(path("fifo")));
    EXPECT_FALSE(runtime::file_exists(path("missing")));
    // Here a regular file stands where a folder is needed. The answer must be a plain false, not
    // an error raised to the caller.
    EXPECT_FALSE(runtime::file_exists(path("file/below")));
}

}
}
