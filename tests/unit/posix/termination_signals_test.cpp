// SIGTERM, SIGHUP and SIGINT as a close request, and a signal set aside
// (ignored) when the program starts left set aside, as nohup and shells
// that start programs in the background set them.

#include "ui/posix/TerminationSignals.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <poll.h>
#include <string>

namespace {

constexpr std::array<int, 3> termination_signals { SIGTERM, SIGHUP, SIGINT };

// Each case starts with the signals' default actions, however the tests
// were started; the actions found are put back after it.
class TerminationSignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < termination_signals.size(); ++i)
            sigaction(termination_signals[i], nullptr, &m_found[i]);
        set_defaults();
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < termination_signals.size(); ++i)
            sigaction(termination_signals[i], &m_found[i], nullptr);
    }
    static void set_defaults()
    {
        for (int const number : termination_signals)
            signal(number, SIG_DFL);
    }

private:
    std::array<struct sigaction, termination_signals.size()> m_found {};
};

bool readable(int fd)
{
    pollfd watched { fd, POLLIN, 0 };
    return poll(&watched, 1, 0) == 1;
}

// Raises the signal; how many close requests the loop then makes.
int requests_after(int signal_number, ui::posix::TerminationSignals& signals, int& requests)
{
    int const before = requests;
    raise(signal_number);
    if (readable(signals.fd()))
        signals.readable();
    return requests - before;
}

bool ignored(int signal_number)
{
    struct sigaction action {};
    sigaction(signal_number, nullptr, &action);
    return action.sa_handler == SIG_IGN;
}

TEST_F(TerminationSignals, EachIsACloseRequest)
{
    int requests = 0;
    ui::posix::TerminationSignals signals([&] { ++requests; });
    ASSERT_GE(signals.fd(), 0);
    for (int const number : termination_signals)
        EXPECT_EQ(requests_after(number, signals, requests), 1) << strsignal(number);
}

TEST_F(TerminationSignals, OneSetAsideAtTheStartStaysSetAside)
{
    for (int const set_aside : termination_signals) {
        SCOPED_TRACE(std::string("set aside: ") + strsignal(set_aside));
        set_defaults();
        signal(set_aside, SIG_IGN);
        int requests = 0;
        ui::posix::TerminationSignals signals([&] { ++requests; });
        ASSERT_GE(signals.fd(), 0);
        EXPECT_TRUE(ignored(set_aside));
        EXPECT_EQ(requests_after(set_aside, signals, requests), 0);
        for (int const number : termination_signals) {
            if (number != set_aside) {
                EXPECT_EQ(requests_after(number, signals, requests), 1) << strsignal(number);
            }
        }
    }
}

}
