// The log file's text-file code on Windows, on real folders and drives: the
// bytes it writes, the byte-26 cut, the codes the system gives for real
// failures, the share mode against another copy, and what a failed write or
// a killed run leaves.

#include "runtime/AppendLine.h"
#include "runtime/Exceptions.h"
#include "runtime/TextFile.h"
#include "runtime/windows/WideText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using runtime::EInOutError;
using runtime::TextFile;
namespace code = runtime::system_error_code;
namespace fs = std::filesystem;

constexpr std::string_view sample_line = "14:05:3019/06/2003";
constexpr char eot = static_cast<char>(TextFile::end_of_text);
// The drive scripts/test-windows makes from a small file system of its own.
constexpr char const* small_drive_setting = "VIGIA_SMALL_DRIVE";
// The unit in which the full-drive test reckons space: file sizes are chosen relative to it and
// the filler grows by it.
constexpr std::size_t page = 4096;

// Binary mode matters on Windows: text mode would turn "\r\n" into "\n" and stop at byte 26,
// hiding what these tests check. A file that cannot be opened reads as an empty string.
std::string read_file(fs::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Replaces the whole file. Binary mode keeps "\r\n" from being stored as "\r\r\n".
void write_file(fs::path const& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string line(std::string_view text) { return std::string(text) + "\r\n"; }

// The code a failed operation raised, 0 when it did not raise.
int code_of(std::function<void()> const& operation)
{
    // Only EInOutError becomes a code; another exception passes through and fails the test.
    try {
        operation();
    } catch (EInOutError const& error) {
        return error.error_code();
    }
    return 0;
}

// Gives each test an empty folder of its own. The members are public because the make functions in
// RealFailuresGiveTheSystemsCodes reach path() through a WindowsTextFile reference, which
// protected access would not allow.
class WindowsTextFile : public ::testing::Test {
public:
    void SetUp() override
    {
        // The process id and test name keep test processes running side by side out of each
        // other's folders.
        folder = fs::temp_directory_path()
            / ("vigia-text-file-" + std::to_string(::GetCurrentProcessId()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        fs::remove_all(folder, ignored);
    }
    std::string path(std::string_view name) const { return (folder / name).string(); }

    fs::path folder;
};

TEST_F(WindowsTextFile, LinesGoAfterTheLastByteAndTheByte26CutWorksOnTheLast128Bytes)
{
    // Long enough to push a leading byte 26 out of reach: the file is 301 bytes, so its last 128
    // start at offset 173 and byte 26 sits at offset 0.
    std::string const long_history(300, 'x');
    struct Case {
        std::string name;
        std::string before;
        std::string after;
    };
    // In the cut case the file has 10 bytes with byte 26 at offsets 4 and 9. The first one
    // decides, so only "ab\r\n" stays.
    std::vector<Case> const cases {
        { "no file yet", "", line(sample_line) },
        { "earlier lines stay", line("9:05:30 PM6/19/2003"), line("9:05:30 PM6/19/2003") + line(sample_line) },
        { "a last line without line end is joined", "abc", "abc" + line(sample_line) },
        { "byte 26 near the end is cut", "ab\r\n" + std::string(1, eot) + "junk" + eot,
            "ab\r\n" + line(sample_line) },
        { "byte 26 further back stays", std::string(1, eot) + long_history,
            std::string(1, eot) + long_history + line(sample_line) },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const log = path("vigia.ini");
        fs::remove(log);
        // An empty "before" means no file at all, not an empty one, so append_line has to create
        // it.
        if (!c.before.empty())
            write_file(log, c.before);
        runtime::append_line(log, sample_line);
        EXPECT_EQ(read_file(log), c.after);
    }
}

TEST_F(WindowsTextFile, LinesLongerThanTheBufferAreWrittenWhole)
{
    // The line end adds two bytes, so a text of exactly buffer_size makes a line two bytes larger
    // than the buffer.
    for (std::size_t length : { std::size_t { 125 }, TextFile::buffer_size, std::size_t { 300 } }) {
        auto const log = path("vigia-" + std::to_string(length) + ".ini");
        std::string const text(length, 'y');
        runtime::append_line(log, text);
        EXPECT_EQ(read_file(log), line(text));
    }
}

TEST_F(WindowsTextFile, TheLineIsWrittenInTheAnsiCodePage)
{
    auto const log = path("vigia.ini");
    runtime::append_line(log, "9:05:30 da tarde19/junho/2003 \xC3\xA9"); // "é" in UTF-8
    EXPECT_EQ(read_file(log), line(runtime::windows::to_ansi("9:05:30 da tarde19/junho/2003 \xC3\xA9")));
    // The comparison above holds in whatever code page is active; the exact byte is known only for
    // 1252. The text before the "é" is 30 characters long, hence offset 30.
    if (::GetACP() == 1252) {
        EXPECT_EQ(read_file(log).substr(30, 1), "\xE9");
    }
}

TEST_F(WindowsTextFile, CreationKeepsAFileThatIsThere)
{
    auto const log = path("vigia.ini");
    write_file(log, "kept\r\n");
    TextFile file(log);
    file.create_if_missing();
    file.close();
    EXPECT_EQ(read_file(log), "kept\r\n");
}

TEST_F(WindowsTextFile, RealFailuresGiveTheSystemsCodes)
{
    struct Case {
        std::string name;
        // Also sets up the obstacle, such as a folder where the log should be.
        std::function<std::string(WindowsTextFile&)> make; // returns the log's path
        int code;
    };
    std::vector<Case> const cases {
        { "missing folder", [](WindowsTextFile& t) { return t.path("missing\\vigia.ini"); }, code::path_not_found },
        { "folder at the path",
            [](WindowsTextFile& t) {
                fs::create_directory(t.path("vigia.ini"));
                return t.path("vigia.ini");
            },
            code::access_denied },
        { "no such file to append to", [](WindowsTextFile& t) { return t.path("absent.ini"); }, code::file_not_found },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const log = c.make(*this);
        // append_line would create the missing file and succeed, so this case calls append()
        // directly.
        if (c.code == code::file_not_found) {
            EXPECT_EQ(code_of([&] { TextFile(log).append(); }), c.code);
            continue;
        }
        EXPECT_EQ(code_of([&] { runtime::append_line(log, sample_line); }), c.code);
        // Holds for both remaining cases: nothing was created in the missing folder, and a folder
        // at the path does not count as a file.
        EXPECT_FALSE(runtime::file_exists(log));
    }
    // Neither object was opened, so the code comes from the runtime's own set, not from a system
    // call.
    EXPECT_EQ(code_of([&] { TextFile(path("x.ini")).write_line("x"); }), runtime::runtime_error_code::file_not_open);
    EXPECT_EQ(code_of([&] { TextFile(path("x.ini")).close(); }), runtime::runtime_error_code::file_not_open);
}

// Another copy of the program, started from the tool beside the tests,
// appending a line and holding the file open until told to go on.
class OtherCopy {
public:
    OtherCopy(std::string const& log, std::string const& text)
    {
        // Makes both ends of each pipe inheritable; the test's own ends are then taken out again.
        // If the copy inherited the write end of its own input, closing m_input would never show
        // it an end of input.
        SECURITY_ATTRIBUTES inherit { sizeof inherit, nullptr, TRUE };
        HANDLE child_input = nullptr;
        HANDLE child_output = nullptr;
        ::CreatePipe(&child_input, &m_input, &inherit, 0);
        ::SetHandleInformation(m_input, HANDLE_FLAG_INHERIT, 0);
        ::CreatePipe(&m_output, &child_output, &inherit, 0);
        ::SetHandleInformation(m_output, HANDLE_FLAG_INHERIT, 0);
        wchar_t self[MAX_PATH] {};
        ::GetModuleFileNameW(nullptr, self, MAX_PATH);
        auto const tool = fs::path(self).parent_path() / "append_log_line.exe";
        // Held in a std::wstring because CreateProcessW may write into the command line it is
        // given.
        std::wstring command = L"\"" + tool.wstring() + L"\" \"" + runtime::windows::to_wide(log) + L"\" \""
            + runtime::windows::to_wide(text) + L"\" --hold";
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = child_input;
        startup.hStdOutput = child_output;
        startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
        // Handle inheritance must be on for the pipe ends to reach the copy. The test then closes
        // its duplicates of those ends, so that reading m_output ends when the copy does instead
        // of blocking forever.
        m_started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &m_process)
            != 0;
        ::CloseHandle(child_input);
        ::CloseHandle(child_output);
    }
    ~OtherCopy()
    {
        // Does nothing after finish() or when the copy never started, so a test that stops early
        // leaves no process holding the log.
        kill();
        ::CloseHandle(m_input);
        ::CloseHandle(m_output);
    }
    bool started() const { return m_started; }
    // Waits until the copy says it holds the file.
    bool holds() const
    {
        // Reads byte by byte, blocking, until the word has come. If the copy ends first, ReadFile
        // fails and the answer is false.
        std::string said;
        char c = 0;
        DWORD got = 0;
        while (said.find("holding") == std::string::npos && ::ReadFile(m_output, &c, 1, &got, nullptr) && got == 1)
            said += c;
        return said.find("holding") != std::string::npos;
    }
    // Lets it write its line and end; its exit code.
    DWORD finish()
    {
        ::CloseHandle(std::exchange(m_input, nullptr));
        ::WaitForSingleObject(m_process.hProcess, INFINITE);
        // The exit code has to be fetched before close_process() gives up the handle.
        DWORD code = 0;
        ::GetExitCodeProcess(m_process.hProcess, &code);
        close_process();
        return code;
    }
    // Ends it from outside, as the task manager would.
    void kill()
    {
        // The handle is null when the copy never started or has already been ended.
        if (!m_process.hProcess)
            return;
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, INFINITE);
        // TerminateProcess does not wait for the end, hence the wait before this: only then has
        // the log been let go.
        close_process();
    }

private:
    void close_process()
    {
        ::CloseHandle(m_process.hProcess);
        ::CloseHandle(m_process.hThread);
        // Clearing the handles is what makes a later kill() do nothing and avoids closing them
        // twice.
        m_process = {};
    }
    // Write end of the copy's input. Closing it is the sign to go on, and finish() leaves it null
    // so the destructor does not close the same handle again.
    HANDLE m_input { nullptr };
    HANDLE m_output { nullptr };
    PROCESS_INFORMATION m_process {};
    bool m_started { false };
};

TEST_F(WindowsTextFile, AFileHeldByAnotherCopyGivesCode32AndStaysReadable)
{
    auto const log = path("vigia.ini");
    write_file(log, line("earlier"));
    OtherCopy other(log, "other copy's line");
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(other.holds());

    // The copy still has the log open here, so the second writer is refused, and the next check
    // shows that nothing was added.
    EXPECT_EQ(code_of([&] { runtime::append_line(log, sample_line); }), code::sharing_violation);
    EXPECT_EQ(read_file(log), line("earlier")) << "readers are not kept out";

    EXPECT_EQ(other.finish(), 0u);
    EXPECT_EQ(read_file(log), line("earlier") + line("other copy's line"));
    runtime::append_line(log, sample_line);
    EXPECT_EQ(read_file(log), line("earlier") + line("other copy's line") + line(sample_line));
}

TEST_F(WindowsTextFile, ARunKilledBeforeItsCloseLeavesTheFileAsItWas)
{
    auto const log = path("vigia.ini");
    // Byte 26 lies near the end, so opening for append cuts it off together with "gone".
    std::string const before = line("earlier") + "cut here" + eot + "gone";
    write_file(log, before);
    {
        // The block ends before the log is read, so the copy is gone and its pipes are closed by
        // then.
        OtherCopy other(log, std::string(60, 'k'));
        ASSERT_TRUE(other.started());
        ASSERT_TRUE(other.holds());
        other.kill();
    }
    // The cut has been made; the killed run's line, still in its buffer, never reached the file.
    EXPECT_EQ(read_file(log), line("earlier") + "cut here");
}

// A small drive, filled up: a line that does not fit is taken back whole.
TEST_F(WindowsTextFile, OnAFullDriveTheWriteFailsWithCode112AndTheFileGoesBackToItsSize)
{
    char const* drive = std::getenv(small_drive_setting);
    ASSERT_NE(drive, nullptr) << "scripts/test-windows gives a small drive in " << small_drive_setting;
    // A drive letter and colon alone would mean that drive's current folder; the backslash makes
    // it the root.
    fs::path const root = std::string(drive) + "\\";
    auto const log = (root / "vigia.ini").string();
    auto const filler = root / "filler";
    // These files lie outside the fixture's folder, so TearDown does not remove what an
    // interrupted run left.
    fs::remove(log);
    fs::remove(filler);

    struct Case {
        std::string name;
        std::size_t history;
        std::size_t length;
    };
    // With the line end, the first case adds 22 bytes after a full page of 4096. The second adds
    // 302 bytes to 3996, so 100 fit in the page and 202 do not; those 100 have to be taken back.
    std::vector<Case> const cases {
        // Every byte of the line needs a page the drive has no more of.
        { "log ending at a page's end", page, 20 },
        // Part of the line fits in the log's last page, the rest finds no room.
        { "log ending 100 bytes short of a page's end", page - 100, 300 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the drive first so that the history can be written whole; the new filler then
        // takes the rest.
        fs::remove(filler);
        std::string const history(c.history, 'h');
        write_file(log, history);
        {
            std::ofstream fill(filler, std::ios::binary);
            std::string const block(page, 'f');
            // Writes whole pages until the stream fails, which here means the drive is full.
            while (fill.write(block.data(), static_cast<std::streamsize>(block.size())))
                ;
        }
        EXPECT_EQ(code_of([&] { runtime::append_line(log, std::string(c.length, 'z')); }), code::disk_full);
        EXPECT_EQ(read_file(log), history) << "no part of the line is left";
    }
    fs::remove(filler);
    runtime::append_line(log, sample_line);
    // The log still holds the last case's history, 3996 bytes, and takes a line normally once
    // there is room.
    EXPECT_EQ(read_file(log), std::string(page - 100, 'h') + line(sample_line));
    fs::remove(log);
}

TEST_F(WindowsTextFile, FileExistsOnlyForAFile)
{
    write_file(path("file"), "x");
    fs::create_directory(path("folder"));
    EXPECT_TRUE(runtime::file_exists(path("file")));
    // Something exists at this path, but it is a folder, so existence alone must not be enough.
    EXPECT_FALSE(runtime::file_exists(path("folder")));
    EXPECT_FALSE(runtime::file_exists(path("none")));
}

}
