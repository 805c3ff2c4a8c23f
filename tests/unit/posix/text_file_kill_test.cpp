// A run killed at any point leaves the log as it was (beyond the byte-26 cut)
// or with the whole new line, never a part of one. The run goes on in a child
// process traced system call by system call, and is killed at every stop in
// turn: before and after each call. A further pass cuts each write short
// before the kill, as the kernel does when a process is killed while a write
// crosses from one page to the next.

#include "runtime/TextFile.h"
#include "text_file_fixture.h"
#include "tests/setup_required.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <set>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace text_file_test {
namespace {

constexpr int untraceable = 77;       // the child's exit when it may not be traced
constexpr int most_stops = 5000;      // far more than one run makes
constexpr int syscall_trap = SIGTRAP | 0x80; // a system-call stop (PTRACE_O_TRACESYSGOOD)

enum class Kill { at_stop, after_short_write };

struct Outcome {
    bool untraceable { false };
    bool finished { false }; // ran to its end before the chosen point
    bool killed { false };
    bool write_shortened { false };
};

// Runs the hourly file steps in a traced child and kills it at the target-th
// stop (Kill::at_stop) or right after its target-th write, which is made to
// write half of what it was given (Kill::after_short_write).
Outcome run_and_kill(std::string const& log, std::string const& text, Kill how, int target)
{
    pid_t const child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(untraceable);
        ::raise(SIGSTOP);
        try {
            append_line(log, text);
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    Outcome outcome;
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        outcome.untraceable = true;
        return outcome;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

    int stops = 0;
    int writes = 0;
    bool entering = true; // syscall stops come in pairs: entry, then exit
    bool kill_at_exit = false;
    int pending_signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, pending_signal);
        pending_signal = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            outcome.finished = true;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run itself failed";
            return outcome;
        }
        if (!WIFSTOPPED(status))
            continue;
        if (WSTOPSIG(status) != syscall_trap) {
            pending_signal = WSTOPSIG(status);
            continue;
        }
        ++stops;
        bool kill_now = false;
        if (how == Kill::at_stop) {
            kill_now = stops == target;
        } else if (entering) {
#if defined(__x86_64__)
            user_regs_struct registers { };
            ::ptrace(PTRACE_GETREGS, child, nullptr, &registers);
            bool const is_write = registers.orig_rax == SYS_write || registers.orig_rax == SYS_pwrite64;
            if (is_write && ++writes == target && registers.rdx > 1) {
                registers.rdx /= 2;
                ::ptrace(PTRACE_SETREGS, child, nullptr, &registers);
                outcome.write_shortened = true;
                kill_at_exit = true;
            }
#endif
        } else {
            kill_now = kill_at_exit;
        }
        entering = !entering;
        if (kill_now || stops > most_stops) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            outcome.killed = true;
            EXPECT_LE(stops, most_stops);
            return outcome;
        }
    }
}

bool has_pending_mark(std::string const& path)
{
    return ::getxattr(path.c_str(), runtime::PendingMark::attribute, nullptr, 0) >= 0;
}

struct KillCase {
    char const* name;
    std::optional<std::string> before; // nothing: no file yet
    std::string cut;                   // what stays of it after the byte-26 cut
    std::string text;
};

std::vector<KillCase> kill_cases()
{
    std::string const lines = "9:05:30 PM6/19/2003\r\n14:05:3019/06/2003\r\n";
    std::string const marked = lines + "15:00" + '\x1a' + "junk";
    return {
        { "usual line, file to cut", marked, lines + "15:00", "14:05:3019/06/2003" },
        { "line longer than the buffer", marked, lines + "15:00", std::string(300, 'L') },
        { "no file yet", std::nullopt, "", "14:05:3019/06/2003" },
    };
}

using TextFileKill = ScratchFolder;

TEST_F(TextFileKill, AKilledRunLeavesTheLogAsItWasOrWithTheWholeLine)
{
    for (auto const& test : kill_cases()) {
        SCOPED_TRACE(test.name);
        bool const long_line = test.text.size() + 2 > runtime::TextFile::buffer_size;
        std::set<std::string> seen;
        bool finished = false;
        for (int target = 1; !finished; ++target) {
            SCOPED_TRACE(target);
            auto const log = path("vigia.ini");
            std::filesystem::remove(log);
            if (test.before)
                write_file(log, *test.before);
            auto const outcome = run_and_kill(log, test.text, Kill::at_stop, target);
            if (outcome.untraceable) {
                SKIP_UNLESS_SET_UP("this machine lets no process be traced");
            }
            finished = outcome.finished;

            auto const raw = read_file(log);
            bool const whole = raw == test.before.value_or("") || raw == test.cut || raw == test.cut + line(test.text);
            // A line of several buffers may be seen in part, but only with the
            // pending mark that has the next run take it back.
            bool const marked_part = long_line && has_pending_mark(log) && raw.size() > test.cut.size()
                && (test.cut + test.text).starts_with(raw) && raw.starts_with(test.cut);
            EXPECT_TRUE(whole || marked_part) << "left: " << raw;
            EXPECT_TRUE(!finished || raw == test.cut + line(test.text));
            seen.insert(whole ? raw : "part");

            append_line(log, "next");
            auto const after = read_file(log);
            EXPECT_TRUE(after == test.cut + line("next") || after == test.cut + line(test.text) + line("next"))
                << "after the next run: " << after;
        }
        // Every state was met: untouched, cut, part-written (long line), whole.
        EXPECT_TRUE(seen.contains(test.cut));
        EXPECT_TRUE(seen.contains(test.cut + line(test.text)));
        if (test.before) {
            EXPECT_TRUE(seen.contains(*test.before));
        }
        EXPECT_EQ(seen.contains("part"), long_line);
    }
}

TEST_F(TextFileKill, AWriteKilledPartWayIsTakenBackByTheNextRun)
{
#if !defined(__x86_64__)
    GTEST_SKIP() << "shortening a write is done on x86-64 registers only";
#endif
    for (auto const& test : kill_cases()) {
        SCOPED_TRACE(test.name);
        int shortened = 0;
        for (int target = 1;; ++target) {
            SCOPED_TRACE(target);
            auto const log = path("vigia.ini");
            std::filesystem::remove(log);
            if (test.before)
                write_file(log, *test.before);
            auto const outcome = run_and_kill(log, test.text, Kill::after_short_write, target);
            if (outcome.untraceable) {
                SKIP_UNLESS_SET_UP("this machine lets no process be traced");
            }
            if (!outcome.write_shortened)
                break;
            ++shortened;
            EXPECT_TRUE(outcome.killed);
            auto const raw = read_file(log);
            EXPECT_TRUE(raw.starts_with(test.cut) && raw.size() < test.cut.size() + test.text.size() + 2)
                << "left: " << raw;
            EXPECT_TRUE(has_pending_mark(log));
            append_line(log, "next");
            EXPECT_EQ(read_file(log), test.cut + line("next"));
        }
        EXPECT_EQ(shortened, test.text.size() + 2 > runtime::TextFile::buffer_size ? 3 : 1);
    }
}

}
}
