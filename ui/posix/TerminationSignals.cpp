#include "ui/posix/TerminationSignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ui::posix {

namespace {

constexpr std::array<int, 3> termination_signals { SIGTERM, SIGHUP, SIGINT };
constexpr std::size_t drain_chunk = 64;

volatile std::sig_atomic_t signal_pipe = -1;

extern "C" void on_termination_signal(int)
{
    int const pipe_end = signal_pipe;
    if (pipe_end < 0)
        return; // the loop has ended: the program is ending already
    int const saved_errno = errno;
    char const byte = 1;
    // A full pipe already holds a request: losing this byte loses nothing.
    [[maybe_unused]] auto const written = write(pipe_end, &byte, 1);
    errno = saved_errno;
}

}

TerminationSignals::TerminationSignals(std::function<void()> on_signal)
    : m_on_signal(std::move(on_signal))
{
    int ends[2] { -1, -1 };
    if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return; // the signals keep their default action: they still end the program
    m_read_end = ends[0];
    m_write_end = ends[1];
    signal_pipe = m_write_end;

    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (auto const number : termination_signals) {
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        sigaction(number, &action, nullptr);
    }
}

// The handlers stay to the end of the process: with the default actions
// back, a signal on the way out would end the program by that signal
// instead of with its own exit code.
TerminationSignals::~TerminationSignals()
{
    if (m_read_end < 0)
        return;
    signal_pipe = -1;
    close(m_read_end);
    close(m_write_end);
}

void TerminationSignals::readable()
{
    std::array<char, drain_chunk> bytes {};
    if (read(m_read_end, bytes.data(), bytes.size()) > 0)
        m_on_signal();
}

}
