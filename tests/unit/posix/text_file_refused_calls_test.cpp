// The log's file steps when the system refuses one of their calls: a close
// that reports an error once the line is out, a truncate that cannot take
// back a killed run's part of a line, a pending mark that cannot be set.
// The hourly runs go on in a child process whose calls a seccomp filter
// refuses with a chosen error, as a file system or a sandbox would; the
// child reports each run's code, and the file is looked at afterwards.

#include "runtime/Exceptions.h"
#include "runtime/TextFile.h"
#include "tests/setup_required.h"
#include "text_file_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace text_file_test {
namespace {

#if defined(__x86_64__)
constexpr std::uint32_t this_architecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t this_architecture = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t this_architecture = 0; // no filter: the tests are skipped
#endif

struct Refusal {
    long call;
    int error;
};

// Refuses the calls for the rest of this process; false when it cannot.
bool refuse(std::vector<Refusal> const& refusals)
{
    std::vector<sock_filter> program {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, this_architecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (auto const& refusal : refusals) {
        program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(refusal.call), 0, 1));
        program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(refusal.error)));
    }
    program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog const filter { static_cast<unsigned short>(program.size()), program.data() };
    return this_architecture != 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// The code a run raised, 0 when it did not raise.
int code_of(std::function<void()> const& run)
{
    try {
        run();
    } catch (runtime::EInOutError const& error) {
        return error.error_code();
    }
    return 0;
}

// Runs the hourly steps `runs` times in a child process whose calls are
// refused as asked, run i writing the line "run i"; the code each run
// raised, or nothing when the filter could not be set.
std::optional<std::vector<int>> hourly_runs_refused(std::string const& log, std::vector<Refusal> const& refusals, int runs)
{
    int results[2];
    if (::pipe(results) != 0)
        return std::nullopt;
    pid_t const child = ::fork();
    if (child == 0) {
        ::close(results[0]);
        if (!refuse(refusals))
            ::_exit(1);
        for (int run = 1; run <= runs; ++run) {
            int const code = code_of([&] { append_line(log, "run " + std::to_string(run)); });
            [[maybe_unused]] auto const written = ::write(results[1], &code, sizeof code);
        }
        ::_exit(0);
    }
    ::close(results[1]);
    std::vector<int> codes;
    int code = 0;
    while (::read(results[0], &code, sizeof code) == static_cast<ssize_t>(sizeof code))
        codes.push_back(code);
    ::close(results[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return codes;
}

bool has_pending_mark(std::string const& path)
{
    return ::getxattr(path.c_str(), runtime::PendingMark::attribute, nullptr, 0) >= 0;
}

constexpr std::string_view earlier_lines = "9:05:30 PM6/19/2003\r\n14:05:3019/06/2003\r\n";
constexpr std::string_view killed_part = "14:05"; // what a run killed while writing left

struct RefusedCase {
    char const* name;
    std::vector<Refusal> refused;
    bool marked;            // the log holds a killed run's part of a line, with its pending mark
    std::vector<int> codes; // of the runs in turn
    std::string after;      // the log then
};

std::vector<RefusedCase> refused_cases()
{
    std::string const earlier(earlier_lines);
    std::string const part = earlier + std::string(killed_part);
    return {
        // The line is synced before the close: an error from the close
        // concerns none of it, and the next hour must not write it again.
        { "close reports an error once the line is synced", { { SYS_close, EIO } }, false, { 0 },
            earlier + line("run 1") },
        // Where nothing can be synced the close is the write's last word.
        { "close reports an error where nothing can be synced", { { SYS_fsync, EINVAL }, { SYS_close, EIO } }, false,
            { -EIO }, earlier + line("run 1") },
        // The part of a line stays; that run says so, and the mark goes with
        // it, so the next runs append as to any file.
        { "the truncate that would take back a part of a line is refused", { { SYS_ftruncate, EIO } }, true,
            { -EIO, 0, 0 }, part + line("run 2") + line("run 3") },
        // The first run says so and writes nothing; later runs go ahead
        // without the mark.
        { "the pending mark cannot be set", { { SYS_fsetxattr, ENOSPC } }, false, { 112, 0, 0 },
            earlier + line("run 2") + line("run 3") },
        { "the file system keeps no user attributes", { { SYS_fsetxattr, ENOTSUP } }, false, { 0 },
            earlier + line("run 1") },
    };
}

using TextFileRefusedCalls = ScratchFolder;

TEST_F(TextFileRefusedCalls, EachRefusalIsReportedByOneRunAndTheLineIsWrittenOnce)
{
    for (auto const& test : refused_cases()) {
        SCOPED_TRACE(test.name);
        auto const log = path("vigia.ini");
        std::filesystem::remove(log);
        if (test.marked) {
            write_file(log, std::string(earlier_lines) + std::string(killed_part));
            auto const mark = std::to_string(earlier_lines.size()) + " " + std::to_string(earlier_lines.size() + 20);
            if (::setxattr(log.c_str(), runtime::PendingMark::attribute, mark.data(), mark.size(), 0) != 0) {
                SKIP_UNLESS_SET_UP("this file system keeps no user attributes");
            }
        } else {
            write_file(log, earlier_lines);
        }
        auto const codes = hourly_runs_refused(log, test.refused, static_cast<int>(test.codes.size()));
        if (!codes) {
            SKIP_UNLESS_SET_UP("this machine lets no process filter its system calls");
        }
        EXPECT_EQ(*codes, test.codes);
        EXPECT_EQ(read_file(log), test.after);
        EXPECT_FALSE(has_pending_mark(log));
    }
}

}
}
