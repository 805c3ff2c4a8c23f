// Runs a program traced system call by system call and, from the moment it
// catches the given signal until it has ended, sends it that signal as each
// system call returns, so that it comes before the program's next step.
// (Not on the way into a call: a call that waits and is retried when
// interrupted would never finish. Not while the signal is pending or blocked,
// as inside its handler, nor as the handler returns: the program would never
// get a step further.)
// Exits as the program did (128 + the signal's number when a signal ended it)
// and says on standard error how many signals it sent.
//
// Usage: signal_at_every_call SIGNAL-NUMBER PROGRAM [ARGUMENT...]

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <sys/syscall.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int syscall_trap = SIGTRAP | 0x80; // a system-call stop (PTRACE_O_TRACESYSGOOD)
constexpr int exit_code_untraceable = 125;
constexpr int exit_code_signalled_base = 128;

// Whether the signal's bit is set in a mask line of /proc/PID/status
// ("SigCgt:", "SigBlk:", "SigPnd:", "ShdPnd:").
bool in_mask(pid_t pid, std::string const& field, int signal_number)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) != 0)
            continue;
        auto const mask = std::stoull(line.substr(field.size()), nullptr, 16);
        return (mask >> (signal_number - 1)) & 1U;
    }
    return false;
}

// At a system-call stop: the call's number on the way in, none on the way out.
std::optional<long> entering_call(pid_t pid)
{
    __ptrace_syscall_info info {};
    auto const size = ::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info);
    if (size > 0 && info.op == PTRACE_SYSCALL_INFO_ENTRY)
        return static_cast<long>(info.entry.nr);
    return std::nullopt;
}

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SIGNAL-NUMBER PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    int const signal_number = std::atoi(argv[1]);
    pid_t const child = ::fork();
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            ::_exit(exit_code_untraceable);
        ::raise(SIGSTOP);
        ::execvp(argv[2], argv + 2);
        std::perror(argv[2]);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        std::fprintf(stderr, "signal_at_every_call: the program may not be traced here\n");
        return exit_code_untraceable;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);

    bool catching_seen = false;
    long call = -1; // the call the program is in
    long sent = 0;
    int pass_signal = 0;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, child, nullptr, pass_signal);
        pass_signal = 0;
        if (::waitpid(child, &status, 0) < 0)
            return 1;
        if (WIFEXITED(status) || WIFSIGNALED(status))
            break;
        if (!WIFSTOPPED(status))
            continue;
        int const stop = WSTOPSIG(status);
        if (stop == SIGTRAP && (status >> 16) != 0)
            continue; // the exec event
        if (stop != syscall_trap) {
            pass_signal = stop; // a signal on its way to the program
            continue;
        }
        if (auto const entered = entering_call(child)) {
            call = *entered;
            continue;
        }
        if (!catching_seen)
            catching_seen = in_mask(child, "SigCgt:", signal_number);
        if (!catching_seen || call == SYS_rt_sigreturn)
            continue;
        if (in_mask(child, "SigBlk:", signal_number) || in_mask(child, "SigPnd:", signal_number)
            || in_mask(child, "ShdPnd:", signal_number))
            continue;
        ::kill(child, signal_number);
        ++sent;
    }
    std::fprintf(stderr, "signal_at_every_call: %ld signals sent\n", sent);
    if (WIFSIGNALED(status))
        return exit_code_signalled_base + WTERMSIG(status);
    return WEXITSTATUS(status);
}
