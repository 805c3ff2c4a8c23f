#pragma once
// SIGTERM, SIGHUP and SIGINT as a close request for the application. The
// signal handler only writes a byte down a pipe; the loop reads it and the
// request is made from there, never inside the handler.

#include <functional>

namespace ui::fltk {

class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> on_signal);
    ~TerminationSignals(); // the signals' default actions come back
    TerminationSignals(TerminationSignals const&) = delete;
    TerminationSignals& operator=(TerminationSignals const&) = delete;

private:
    static void readable(int fd, void* self);

    std::function<void()> m_on_signal;
    int m_read_end { -1 };
    int m_write_end { -1 };
};

}
