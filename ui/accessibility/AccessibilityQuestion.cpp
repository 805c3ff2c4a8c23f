#include "ui/accessibility/AccessibilityQuestion.h"

#include "ui/accessibility/SdBusLibrary.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace ui::accessibility {

namespace {

// How long the child may take in all before it is killed: the session bus
// that accepts and then says nothing costs the box no more than this.
constexpr std::uint64_t question_timeout_us = 5'000'000;
// How long each of its calls waits for the session bus's answer, well
// within the whole.
constexpr std::uint64_t call_timeout_us = 2'000'000;

constexpr char answer_yes = '1';
constexpr char answer_no = '0';

// org.a11y.Status's property `name`, true when it says so.
bool status_says(SdBus const& f, sd_bus* session, char const* name)
{
    sd_bus_message* call = nullptr;
    sd_bus_message* reply = nullptr;
    int on = 0;
    bool const said = f.new_method_call(session, &call, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Get") >= 0
        && f.append(call, "ss", "org.a11y.Status", name) >= 0 && f.call(session, call, call_timeout_us, nullptr, &reply) >= 0
        && f.enter_container(reply, 'v', "b") >= 0 && f.read(reply, "b", &on) >= 0 && on;
    if (reply)
        f.message_unref(reply);
    if (call)
        f.message_unref(call);
    return said;
}

// The child's whole life: it touches nothing of the parent's (not the
// display's connection, not its stdio buffers) and ends with _exit.
[[noreturn]] void ask_and_exit(int write_end)
{
    // A termination signal ends the child, never asks the parent to close.
    for (int signal : { SIGTERM, SIGHUP, SIGINT })
        std::signal(signal, SIG_DFL);
    char answer = answer_no;
    if (auto library = SdBusLibrary::load()) {
        auto const& f = library->functions();
        sd_bus* session = nullptr;
        if (f.open_user(&session) >= 0) {
            if (status_says(f, session, "IsEnabled") || status_says(f, session, "ScreenReaderEnabled"))
                answer = answer_yes;
            f.drop(session);
        }
    }
    while (write(write_end, &answer, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
}

}

AccessibilityQuestion::AccessibilityQuestion(std::uint64_t now_us)
{
    int ends[2] = { -1, -1 };
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) < 0)
        return;
    pid_t const child = fork();
    if (child == 0)
        ask_and_exit(ends[1]);
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return;
    }
    m_child = child;
    m_read_end = ends[0];
    m_give_up_us = now_us + question_timeout_us;
}

AccessibilityQuestion::~AccessibilityQuestion()
{
    end_child(true);
}

std::optional<bool> AccessibilityQuestion::answer(std::uint64_t now_us)
{
    if (!asked())
        return false;
    char answer = answer_no;
    ssize_t const got = read(m_read_end, &answer, 1);
    if (got < 0 && (errno == EAGAIN || errno == EINTR) && now_us < m_give_up_us)
        return std::nullopt;
    // An answer, or an end without one (the child died), or the time is up.
    bool const yes = got == 1 && answer == answer_yes;
    end_child(got != 1);
    return yes;
}

void AccessibilityQuestion::end_child(bool kill_it)
{
    if (m_child > 0) {
        if (kill_it)
            kill(m_child, SIGKILL);
        while (waitpid(m_child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (m_read_end >= 0)
        close(m_read_end);
    m_child = -1;
    m_read_end = -1;
}

}
