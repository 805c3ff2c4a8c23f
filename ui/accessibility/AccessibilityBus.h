#pragma once
// The program's message boxes on the accessibility bus (AT-SPI2), for
// screen readers. A desktop tells it when a box opens and closes, where it
// is (where the desktop knows), and when it gets or loses the keyboard;
// it answers a box when a screen reader presses its OK. Nothing is loaded
// or connected until a box opens, and then only when the session's
// accessibility bus says accessibility is on; when the last box closes, it
// lets go of the bus and the library again. Whether it is on is asked by a
// child process (AccessibilityQuestion): with it off, the program itself
// never maps the library.
//
// The desktop's loop watches its connection: before sleeping it asks what
// to watch and for how long at most, and after waking it hands over.
// Joining is a conversation through that loop (the session bus's answers,
// the accessibility bus's greeting, the registry's): the box answers the
// mouse and the keys all the while, and a peer that does not answer in
// time is given up on quietly.

#include "ui/Types.h"
#include "ui/accessibility/BoxTree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct pollfd;
struct sd_bus;
struct sd_bus_message;
struct sd_bus_slot;

namespace ui::accessibility {

class AccessibilityQuestion;
class SdBusLibrary;

class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(AccessibilityBus const&) = delete;
    AccessibilityBus& operator=(AccessibilityBus const&) = delete;

    // A box appeared; answer() answers it as its OK does. Returns its number.
    int box_opened(std::string caption, std::string text, std::function<void()> answer);
    void box_closed(int box);
    void box_placed(int box, Rect screen_area);
    void box_keyboard(int box, bool has_keyboard);

    // Before the loop sleeps: handles what has already come, and fills in
    // what to watch (a negative descriptor when nothing) and the longest
    // sleep in milliseconds, shortening `timeout_ms` (negative: none).
    void before_sleep(pollfd& watched, int& timeout_ms);
    // After it wakes: reads and answers what came.
    void after_sleep(pollfd const& watched);

    bool connected() const { return m_bus != nullptr; }
    bool joining() const { return m_status || m_session || (m_bus && !m_joined); }

    // Answers a screen reader's call to one of the objects (the bus's
    // handler for them).
    int method_call(sd_bus_message*);
    // The session bus's answer to where the accessibility bus is.
    int session_answered(sd_bus_message*);
    // The registry's answer to the application's joining the desktop.
    int registry_answered(sd_bus_message*);

private:
    void connect();
    void status_answered();
    bool ask_address();
    void go_on_from_answer();
    void open_accessibility_bus();
    bool join_desktop();
    void disconnect();
    void process();
    void run_answers();
    void register_box(BoxEntry const&);
    void emit(Object, char const* interface, char const* member, char const* detail, int detail1, int detail2);
    void emit_child(Object parent, char const* detail, Object child);

    int reply_accessible(sd_bus_message*, Object, std::string_view member);
    int reply_property(sd_bus_message*, Object, std::string_view interface, std::string_view name, bool all);
    int reply_action(sd_bus_message*, Object, std::string_view member);
    int reply_component(sd_bus_message*, Object, std::string_view member);
    int reply_text(sd_bus_message*, Object, std::string_view member);

    BoxTree m_tree;
    std::unique_ptr<AccessibilityQuestion> m_status; // until it answers whether accessibility is on
    std::unique_ptr<SdBusLibrary> m_library;
    sd_bus* m_session { nullptr }; // while it answers where the accessibility bus is
    sd_bus_slot* m_asking { nullptr };
    bool m_answered { false }; // the answer is in, to be gone on from once the bus is handled
    bool m_yes { false };
    std::string m_address; // the accessibility bus's
    std::uint64_t m_give_up_us { 0 }; // the monotonic time a join not done by then ends
    sd_bus* m_bus { nullptr };
    sd_bus_slot* m_objects { nullptr };
    sd_bus_slot* m_cache { nullptr };
    sd_bus_slot* m_joining { nullptr }; // the call to the registry, until it answers
    bool m_joined { false };            // the registry took the application: events are sent
    bool m_lost { false };              // the bus is to be let go once handled
    std::string m_registry_name; // the desktop object, our root's parent
    std::string m_registry_path;
    std::int32_t m_application_id { 0 };
    // Pressed by a screen reader, answered after the bus is handled, also
    // when the bus ends in that same handling.
    std::vector<int> m_answers_due;
    bool m_processing { false };
    bool m_connect_due { false }; // a box opened while not connected
};

}
