#pragma once
// SIGTERM, SIGHUP and SIGINT as a close request for the application. The
// signal handler only writes a byte down a pipe; the desktop's loop watches
// the pipe's read end and the request is made from there, never inside the
// handler. A signal set aside (ignored) when the program starts stays set
// aside: started with nohup, the program outlives its terminal; started in
// the background by a shell that ignores SIGINT, Ctrl-C there leaves it be.

#include <functional>

namespace ui::posix {

class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> on_signal);
    // The handlers stay installed, and a signal from then on is let pass:
    // the program is ending already, with its own exit code.
    ~TerminationSignals();
    TerminationSignals(TerminationSignals const&) = delete;
    TerminationSignals& operator=(TerminationSignals const&) = delete;

    // The end the loop watches for reading; -1 when there is no pipe (the
    // signals then keep their default action and still end the program).
    int fd() const { return m_read_end; }
    // Called by the loop when fd() is readable: reads once what is there
    // and makes the request (bytes left make fd() readable again, so
    // signals that keep coming cannot hold the loop here).
    void readable();

private:
    std::function<void()> m_on_signal;
    int m_read_end { -1 };
    int m_write_end { -1 };
};

}
