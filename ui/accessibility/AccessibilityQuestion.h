#pragma once
// Whether the session says accessibility, or a screen reader, is on: asked
// by a short-lived child process that loads libsystemd, asks the session
// bus, writes the answer down a pipe and ends. The program itself maps the
// library only once the answer is yes. The loop watches the pipe's read end;
// a child that does not answer in time is killed, and that is a no.

#include <cstdint>
#include <optional>

namespace ui::accessibility {

class AccessibilityQuestion {
public:
    // Starts the child; asked() is false when it could not be started.
    explicit AccessibilityQuestion(std::uint64_t now_us);
    // A child still asking is killed; the child is always reaped.
    ~AccessibilityQuestion();
    AccessibilityQuestion(AccessibilityQuestion const&) = delete;
    AccessibilityQuestion& operator=(AccessibilityQuestion const&) = delete;

    bool asked() const { return m_child > 0; }
    int fd() const { return m_read_end; }
    // The monotonic time the child is given up on at.
    std::uint64_t give_up_us() const { return m_give_up_us; }
    // The answer once it has come (or the time is up: a no); none before.
    std::optional<bool> answer(std::uint64_t now_us);

private:
    void end_child(bool kill_it);

    int m_child { -1 };
    int m_read_end { -1 };
    std::uint64_t m_give_up_us { 0 };
};

}
