/*
 * Presents the program's boxes to screen readers over D-Bus and answers their calls about them.
 * The event loop drives it: before_sleep says what to watch and for how long, after_sleep handles
 * what came. Joining runs as a chain in which each answer starts the next step: the status
 * question, GetAddress on the session bus, the accessibility bus's greeting, Embed at the
 * registry. Boxes opened meanwhile wait in m_tree and are announced together once m_joined is set.
 * Code called from inside sd-bus leaves notes in flags and in m_answers_due; process() acts on
 * them after sd-bus has returned, because acting may drop the bus.
 */
#include "ui/accessibility/AccessibilityBus.h"

#include "ui/accessibility/AccessibilityQuestion.h"
#include "ui/accessibility/SdBusLibrary.h"

#include <poll.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace ui::accessibility {

namespace {

// How long joining the desktop may take in all, from the session bus's
// first question to the registry's answer (a registry started on demand
// takes a moment): a peer that accepts and then says nothing is given up
// on after it, and the box goes on without screen readers.
constexpr std::uint64_t join_timeout_us = 10'000'000;
// How long what is still to be sent may take to go out when the program
// lets go of a bus that took it: a peer that has stopped reading is not
// waited for longer, and the box's closing never hangs on it.
constexpr std::uint64_t final_flush_timeout_us = 200'000;
constexpr std::uint64_t us_per_ms = 1000;
constexpr std::uint64_t us_per_s = 1'000'000;
constexpr std::uint64_t ns_per_us = 1000;

// Also the interface that GetAddress is called on.
constexpr char const* launcher_name = "org.a11y.Bus";
constexpr char const* launcher_path = "/org/a11y/bus";
constexpr char const* registry_name = "org.a11y.atspi.Registry";
// Sent with an empty bus name, this is the reference to no object, the reply to a child index out
// of range.
constexpr char const* null_path = "/org/a11y/atspi/null";
// Where clients ask for an application's objects all at once, and what each
// item holds: the object, its application, its parent, its index and
// children, interfaces, name, role, description and states. The boxes'
// objects are answered one by one instead: the list is empty.
constexpr char const* cache_path = "/org/a11y/atspi/cache";
constexpr std::string_view cache_interface = "org.a11y.atspi.Cache";
constexpr char const* cache_item = "((so)(so)(so)iiassusau)";
constexpr char const* properties_interface = "org.freedesktop.DBus.Properties";
constexpr std::string_view accessible_interface = "org.a11y.atspi.Accessible";
constexpr std::string_view application_interface = "org.a11y.atspi.Application";
constexpr std::string_view action_interface = "org.a11y.atspi.Action";
constexpr std::string_view component_interface = "org.a11y.atspi.Component";
constexpr std::string_view text_interface = "org.a11y.atspi.Text";
constexpr char const* object_events = "org.a11y.atspi.Event.Object";
constexpr char const* window_events = "org.a11y.atspi.Event.Window";
constexpr char const* toolkit_version = "1.0";
constexpr char const* protocol_version = "2.1";

constexpr char const* error_unknown_object = "org.freedesktop.DBus.Error.UnknownObject";
constexpr char const* error_unknown_method = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr char const* error_unknown_property = "org.freedesktop.DBus.Error.UnknownProperty";
constexpr char const* error_invalid_args = "org.freedesktop.DBus.Error.InvalidArgs";

// Coordinates asked for: of the screen, of the window, of the parent.
constexpr std::uint32_t coordinates_screen = 0;
// The layers a component is on.
constexpr std::uint32_t layer_widget = 3;
constexpr std::uint32_t layer_window = 7;

// The session bus, where the accessibility bus's launcher answers: as
// libsystemd finds it, without loading anything to look.
bool session_bus_exists()
{
    // An address that is set is taken at its word; whether a bus answers there shows only when it
    // is asked.
    if (char const* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    char const* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return false;
    // An ordinary file named bus does not count: it has to be a socket, or a link to one, since
    // stat follows links.
    struct stat info {};
    return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

char const* role_name(Role role)
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // role added without a name. The return below serves values outside the enum.
    switch (role) {
    case Role::alert:
        return "alert";
    case Role::label:
        return "label";
    case Role::push_button:
        return "push button";
    case Role::application:
        return "application";
    case Role::notification:
        return "notification";
    }
    return "unknown";
}

// The characters [start, end) of UTF-8 text; a negative end is its end.
std::string characters(std::string const& text, int start, int end)
{
    std::string part;
    // `index` counts characters while `at` and `next` count bytes. In "aéb" the é is character 1
    // but takes bytes 1 and 2, so start 1 and end 2 give "é" whole.
    int index = 0;
    for (std::size_t at = 0; at < text.size(); ++index) {
        std::size_t next = at + 1;
        // Bytes of the form 10xxxxxx continue a character and stay with the byte before them.
        // `next` starts one past `at`, so the loop moves on even over malformed text.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        if (index >= start && (end < 0 || index < end))
            part.append(text, at, next - at);
        at = next;
    }
    return part;
}

// Counts the bytes that begin a character. In well-formed UTF-8 that is one more than the last
// index characters() can reach: the four bytes of "aéb" give 3.
int character_count(std::string const& text)
{
    return static_cast<int>(std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// sd-bus takes plain function pointers, so this and the two below turn the user data, the `this`
// given at registration, back into the object. The error argument stays unused: errors go out as
// replies of their own.
int handle_call(sd_bus_message* message, void* self, sd_bus_error*)
{
    return static_cast<AccessibilityBus*>(self)->method_call(message);
}

int session_answer(sd_bus_message* reply, void* self, sd_bus_error*)
{
    return static_cast<AccessibilityBus*>(self)->session_answered(reply);
}

int registry_answer(sd_bus_message* reply, void* self, sd_bus_error*)
{
    return static_cast<AccessibilityBus*>(self)->registry_answered(reply);
}

// The same clock, in the same unit, as the times sd-bus gives for its timeouts, so before_sleep
// can compare the two directly.
std::uint64_t monotonic_us()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * us_per_s + static_cast<std::uint64_t>(now.tv_nsec) / ns_per_us;
}

// Milliseconds until a monotonic time, rounded up; none when it is past.
int ms_until(std::uint64_t until_us, std::uint64_t now_us)
{
    // Checked first because the times are unsigned: subtracting a later one would wrap round to an
    // enormous wait.
    if (until_us <= now_us)
        return 0;
    // Rounded up so the loop does not wake just short of the time and spin on waits of 0: 1500 us
    // left gives 2 ms, and 1 us gives 1. The cap keeps the value within the int that poll takes.
    return static_cast<int>(std::min<std::uint64_t>((until_us - now_us + us_per_ms - 1) / us_per_ms, INT_MAX));
}

// Sends what is still queued for a bus, for a moment at most, and lets go
// of it.
void flush_and_drop(SdBus const& f, sd_bus* bus)
{
    auto const until_us = monotonic_us() + final_flush_timeout_us;
    for (auto now_us = monotonic_us(); now_us < until_us; now_us = monotonic_us()) {
        // Asked anew on each round: sd-bus wants POLLOUT only while something is queued, so its
        // absence ends the loop.
        int const fd = f.get_fd(bus);
        int const events = f.get_events(bus);
        if (fd < 0 || events < 0 || !(events & POLLOUT))
            break; // all sent, or the bus has gone
        pollfd writable { fd, POLLOUT, 0 };
        // process() writes out the queue but also handles what comes in. disconnect() has let go
        // of its slots by then, so none of our handlers runs from here.
        if (poll(&writable, 1, ms_until(until_us, now_us)) <= 0 || f.process(bus, nullptr) < 0)
            break;
    }
    f.drop(bus);
}

// Holds one reference to a message and gives it back on every way out, also when a later step
// fails. sd-bus keeps a reference of its own to a message it has queued, so this one may go right
// after sending. It must not be copied, or the reference would be given back twice, and must not
// outlive the library behind `f`.
struct Message {
    SdBus const& f;
    sd_bus_message* m { nullptr };
    ~Message()
    {
        if (m)
            f.message_unref(m);
    }
};

}

AccessibilityBus::AccessibilityBus() = default;

AccessibilityBus::~AccessibilityBus()
{
    // For a bus that took us this may still wait up to final_flush_timeout_us, so that the last
    // events get out.
    disconnect();
}

// Returns the number by which the other box_ calls know the box. `answer` is kept with it and runs
// when a client asks for the box's action.
int AccessibilityBus::box_opened(std::string caption, std::string text, std::function<void()> answer)
{
    int const box = m_tree.add(std::move(caption), std::move(text), std::move(answer));
    // Three cases: already joined, the box is announced now; nothing under way, a connection is
    // marked for the next before_sleep; joining under way, nothing to do, as registry_answered
    // announces every box in the tree.
    if (m_joined)
        register_box(*m_tree.find(box));
    else if (!m_bus && !m_session && !m_status)
        m_connect_due = true;
    return box;
}

void AccessibilityBus::box_closed(int box)
{
    if (!m_tree.find(box))
        return;
    // A click taken but not yet carried out is dropped with its box.
    std::erase(m_answers_due, box);
    // These go out before the box leaves m_tree, since emit_child asks the tree for each child's
    // index. They undo register_box in the opposite order: the notification first, then the alert.
    if (m_joined) {
        Object const alert { box, Part::alert };
        Object const notification { box, Part::notification };
        emit(notification, object_events, "StateChanged", "showing", 0, 0);
        emit(alert, object_events, "StateChanged", "showing", 0, 0);
        emit_child({}, "remove", notification);
        emit_child({}, "remove", alert);
        emit(alert, window_events, "Destroy", "", 0, 0);
    }
    m_tree.remove(box);
    // While process() is inside sd-bus the bus must stay; process() looks for an empty tree itself
    // once sd-bus has returned.
    if (m_tree.empty() && !m_processing)
        disconnect();
}

void AccessibilityBus::box_placed(int box, Rect screen_area)
{
    // Only kept for clients that ask; no event tells of a move.
    if (auto* entry = m_tree.find(box))
        entry->extents = screen_area;
}

void AccessibilityBus::box_keyboard(int box, bool has_keyboard)
{
    auto* entry = m_tree.find(box);
    // Being told the same state twice sends nothing, so clients see only changes.
    if (!entry || entry->keyboard == has_keyboard)
        return;
    // Kept even before joining: register_box reads it to announce a box that already has the
    // keyboard.
    entry->keyboard = has_keyboard;
    if (!m_joined)
        return;
    Object const alert { box, Part::alert };
    int const on = has_keyboard ? 1 : 0;
    // The window event encloses the state changes: Activate comes before them when the keyboard
    // arrives, Deactivate after them when it leaves.
    if (has_keyboard)
        emit(alert, window_events, "Activate", "", 0, 0);
    emit(alert, object_events, "StateChanged", "active", on, 0);
    emit({ m_tree.boxes().back().number, Part::ok }, object_events, "StateChanged", "focused", on, 0);
    if (!has_keyboard)
        emit(alert, window_events, "Deactivate", "", 0, 0);
}

void AccessibilityBus::before_sleep(pollfd& watched, int& timeout_ms)
{
    // poll passes over a negative descriptor, so this is what the caller gets when there is
    // nothing to watch.
    watched = { -1, 0, 0 };
    // Connected only once the box is on the screen: it never waits for the bus.
    if (m_connect_due && !m_bus && !m_session && !m_status && !m_tree.empty())
        connect();
    // Cleared whether or not connecting worked: a failed try is not repeated on each turn of the
    // loop, but when another box opens.
    m_connect_due = false;
    // The caller's wait is only ever made shorter, and a negative one means no limit: -1 with 200
    // gives 200, 100 with 200 stays 100.
    auto const shorten = [&](int wait_ms) {
        if (timeout_ms < 0 || wait_ms < timeout_ms)
            timeout_ms = wait_ms;
    };
    if (m_status) {
        watched = { m_status->fd(), POLLIN, 0 };
        shorten(ms_until(m_status->give_up_us(), monotonic_us()));
        return;
    }
    if (!m_bus && !m_session)
        return;
    // Needed before sleeping: sd-bus may already have read messages into its own queue, and poll
    // would not wake for those.
    process();
    auto const now_us = monotonic_us();
    if (joining() && now_us >= m_give_up_us)
        disconnect(); // a peer that never answered
    // Looked up only now, because process() may have gone from the session bus to the
    // accessibility bus, or dropped either.
    sd_bus* const bus = m_session ? m_session : m_bus;
    if (!bus)
        return;
    auto const& f = m_library->functions();
    // Descriptor, events and timeout change with what sd-bus has just done, so they are asked for
    // after process() and on every turn.
    int const fd = f.get_fd(bus);
    int const events = f.get_events(bus);
    if (fd < 0 || events < 0) {
        disconnect();
        return;
    }
    watched = { fd, static_cast<short>(events), 0 };
    // sd-bus gives a point in time, not a duration, and UINT64_MAX for no timeout at all.
    if (std::uint64_t until_us = 0; f.get_timeout(bus, &until_us) > 0 && until_us != UINT64_MAX)
        shorten(ms_until(until_us, now_us));
    if (joining())
        shorten(ms_until(m_give_up_us, now_us));
}

void AccessibilityBus::after_sleep(pollfd const&)
{
    // No bus is open at this stage, and m_library is not loaded until the status says yes, so
    // process() must not be reached.
    if (m_status) {
        status_answered();
        return;
    }
    // Also on a timeout of the bus's own (a call's reply that never came).
    if (m_bus || m_session)
        process();
}

void AccessibilityBus::process()
{
    // disconnect() lets go of m_library, so `f` is not to be used after a call to it.
    auto const& f = m_library->functions();
    // Tells box_closed not to drop the bus under the running call. It is cleared before anything
    // below that may disconnect.
    m_processing = true;
    int result = 0;
    if (m_session) {
        // One call handles at most one message, and a positive result means there may be more, so
        // it is repeated until nothing is left or the bus fails.
        while ((result = f.process(m_session, nullptr)) > 0) {
        }
        m_processing = false;
        if (result < 0)
            disconnect(); // the session bus went away: no screen readers
        else
            go_on_from_answer();
    } else if (m_bus) {
        while ((result = f.process(m_bus, nullptr)) > 0) {
        }
        m_processing = false;
        // m_lost is the registry's refusal, noted by registry_answered from inside the loop above.
        if (result < 0 || m_lost) {
            // The bus went away, or the registry refused: the boxes go on with
            // the mouse and the keys.
            disconnect();
        } else if (!m_joined && !m_joining && f.is_ready(m_bus) > 0 && !join_desktop()) {
            disconnect(); // greeted, but the registry cannot be asked
        }
    }
    m_processing = false;
    // Runs after a disconnect too: a click taken before the bus went away still answers its box.
    run_answers();
    // Covers boxes closed while m_processing held box_closed back. A second disconnect() after one
    // above does nothing more.
    if (m_tree.empty())
        disconnect();
}

void AccessibilityBus::run_answers()
{
    // The list is taken over before any answer runs, so that whatever an answer adds to or erases
    // from m_answers_due does not disturb this loop.
    auto due = std::move(m_answers_due);
    m_answers_due.clear();
    // Boxes are listed by number and looked up one at a time, because an earlier answer may have
    // closed a later box.
    for (int box : due) {
        // A copy: answering closes the box, which destroys its entry.
        if (auto* entry = m_tree.find(box); entry && entry->answer) {
            auto const answer = entry->answer;
            answer();
        }
    }
}

void AccessibilityBus::connect()
{
    // Leaves nothing behind, so the next box opened tries again.
    if (!session_bus_exists())
        return;
    auto const now_us = monotonic_us();
    // One deadline for the whole join: the later steps do not move it, however many of them answer
    // slowly.
    m_give_up_us = now_us + join_timeout_us;
    m_status = std::make_unique<AccessibilityQuestion>(now_us);
    if (!m_status->asked())
        disconnect();
}

// Only once accessibility is on is the library loaded here, to join.
void AccessibilityBus::status_answered()
{
    auto const on = m_status->answer(monotonic_us());
    // No answer yet: m_status stays, and before_sleep goes on watching it.
    if (!on)
        return;
    // Has to go before a bus is opened, since before_sleep and after_sleep look at m_status first
    // and would never come to the bus.
    m_status.reset();
    if (!*on || m_tree.empty()) {
        disconnect();
        return;
    }
    m_library = SdBusLibrary::load();
    if (!m_library) {
        disconnect();
        return;
    }
    // Opening only starts the connection: its greeting comes through the loop.
    if (m_library->functions().open_user(&m_session) < 0) {
        // disconnect() drops whatever is set here, and a failed open gives nothing to drop.
        m_session = nullptr;
        disconnect();
        return;
    }
    if (!ask_address())
        disconnect();
}

bool AccessibilityBus::ask_address()
{
    auto const& f = m_library->functions();
    Message call { f };
    // May be queued before the greeting is through, as sd-bus holds it back until then; Embed
    // cannot be, for it carries our own name. The slot in m_asking keeps the call cancellable.
    return f.new_method_call(m_session, &call.m, launcher_name, launcher_path, launcher_name, "GetAddress") >= 0
        && f.call_async(m_session, &m_asking, call.m, &session_answer, this, join_timeout_us) >= 0;
}

int AccessibilityBus::session_answered(sd_bus_message* reply)
{
    auto const& f = m_library->functions();
    // The call is over. Clearing the slot keeps disconnect() from giving it back a second time.
    f.slot_unref(m_asking);
    m_asking = nullptr;
    m_answered = true;
    // An error (or a timeout) has no such argument: no accessibility bus.
    char const* found = nullptr;
    m_yes = f.read(reply, "s", &found) >= 0 && found && *found;
    // Copied, because the text read belongs to the reply and goes with it.
    m_address = m_yes ? found : "";
    return 1;
}

// The accessibility bus once its address is known; after the session bus
// is handled, never inside its handling.
void AccessibilityBus::go_on_from_answer()
{
    // Called after each round on the session bus, most of which may bring no answer.
    if (!m_answered)
        return;
    m_answered = false;
    if (!m_yes) {
        disconnect(); // the session bus says nothing of where it is
        return;
    }
    // The session bus has told all that is needed. It goes before the next one opens, because the
    // loop serves one bus at a time and m_session comes first.
    m_library->functions().drop(m_session);
    m_session = nullptr;
    open_accessibility_bus();
}

// Starts the connection; the registry is asked once the bus has greeted us
// (our own name is known then).
void AccessibilityBus::open_accessibility_bus()
{
    auto const& f = m_library->functions();
    if (f.create(&m_bus) < 0) {
        m_bus = nullptr;
        disconnect();
        return;
    }
    // Being a bus client makes sd-bus send the greeting by which we get our name. The fallbacks
    // catch every path below their prefix, so no object is registered by itself: method_call finds
    // it from the path. Adding them after the start loses nothing, as calls are handled only in
    // process().
    if (f.set_address(m_bus, m_address.c_str()) < 0 || f.set_bus_client(m_bus, 1) < 0 || f.start(m_bus) < 0
        || f.add_fallback(m_bus, &m_objects, std::string(object_path_prefix).c_str(), &handle_call, this) < 0
        || f.add_fallback(m_bus, &m_cache, cache_path, &handle_call, this) < 0)
        disconnect();
}

// Our application among the desktop's: the registry's answer comes later,
// through the loop.
bool AccessibilityBus::join_desktop()
{
    auto const& f = m_library->functions();
    char const* own_name = nullptr;
    Message call { f };
    // Embed hands the registry a reference to our root: bus name and path. While m_joining is set,
    // process() does not ask again.
    return f.unique_name(m_bus, &own_name) >= 0
        && f.new_method_call(m_bus, &call.m, registry_name, std::string(root_path).c_str(), "org.a11y.atspi.Socket", "Embed") >= 0
        && f.append(call.m, "(so)", own_name, std::string(root_path).c_str()) >= 0
        && f.call_async(m_bus, &m_joining, call.m, &registry_answer, this, join_timeout_us) >= 0;
}

int AccessibilityBus::registry_answered(sd_bus_message* reply)
{
    auto const& f = m_library->functions();
    f.slot_unref(m_joining);
    m_joining = nullptr;
    char const* parent_name = nullptr;
    char const* parent_path = nullptr;
    // An error (or a timeout) has no such arguments.
    if (f.read(reply, "(so)", &parent_name, &parent_path) < 0) {
        // Only noted: this runs inside sd-bus's handling of m_bus, where the bus cannot be
        // dropped.
        m_lost = true;
        return 1;
    }
    // The registry's reference is the parent of our application object, which reply_property gives
    // out.
    m_registry_name = parent_name;
    m_registry_path = parent_path;
    m_joined = true;
    // Catches up on the boxes opened since the connection began; from now on box_opened announces
    // each one itself.
    for (auto const& box : m_tree.boxes())
        register_box(box);
    return 1;
}

// May be called at any stage of joining, and again when nothing is left: each handle is checked,
// then cleared. The boxes and the answers due stay, since they do not depend on a bus.
void AccessibilityBus::disconnect()
{
    // Without the library there can be no slot or bus. The slots go before their buses, so that no
    // handler is called during the last flush.
    if (m_library) {
        auto const& f = m_library->functions();
        if (m_asking)
            f.slot_unref(m_asking);
        if (m_session)
            f.drop(m_session);
        if (m_joining)
            f.slot_unref(m_joining);
        if (m_objects)
            f.slot_unref(m_objects);
        if (m_cache)
            f.slot_unref(m_cache);
        // What is still to be sent goes out only to a bus that took us, for
        // a moment at most: one that never answered is not waited for.
        if (m_bus && m_joined)
            flush_and_drop(f, m_bus);
        else if (m_bus)
            f.drop(m_bus);
    }
    m_status.reset();
    m_asking = nullptr;
    m_session = nullptr;
    m_answered = false;
    m_address.clear();
    m_give_up_us = 0;
    m_objects = nullptr;
    m_cache = nullptr;
    m_joining = nullptr;
    m_joined = false;
    m_lost = false;
    m_bus = nullptr;
    // Last, because the functions used above come from it.
    m_library.reset();
}

// A new box is announced: its alert and the notification beside it appear,
// and the notification is what a screen reader speaks at once, while the
// keyboard stays where the user types.
void AccessibilityBus::register_box(BoxEntry const& box)
{
    Object const alert { box.number, Part::alert };
    Object const notification { box.number, Part::notification };
    emit_child({}, "add", alert);
    emit_child({}, "add", notification);
    emit(alert, window_events, "Create", "", 0, 0);
    emit(alert, object_events, "StateChanged", "showing", 1, 0);
    emit(notification, object_events, "StateChanged", "showing", 1, 0);
    // box_keyboard sends only changes, so a keyboard that came before joining has to be told here.
    if (box.keyboard) {
        emit(alert, window_events, "Activate", "", 0, 0);
        emit({ box.number, Part::ok }, object_events, "StateChanged", "focused", 1, 0);
    }
}

void AccessibilityBus::emit(Object object, char const* interface, char const* member, char const* detail, int detail1, int detail2)
{
    auto const& f = m_library->functions();
    Message signal { f };
    // Every event has the same shape: a detail, two numbers, a variant and a dictionary. "i", 0
    // make the variant an integer, and the last 0 is the dictionary's length. An event that cannot
    // be made or sent is dropped, since no caller depends on it.
    if (f.new_signal(m_bus, &signal.m, BoxTree::path(object).c_str(), interface, member) >= 0
        && f.append(signal.m, "siiva{sv}", detail, detail1, detail2, "i", 0, 0) >= 0)
        f.send(m_bus, signal.m, nullptr);
}

void AccessibilityBus::emit_child(Object parent, char const* detail, Object child)
{
    auto const& f = m_library->functions();
    char const* own_name = nullptr;
    f.unique_name(m_bus, &own_name);
    Message signal { f };
    // Here the first number is the child's index and the variant its reference, so the child has
    // to be in m_tree when this is called, for "remove" as well as for "add".
    if (f.new_signal(m_bus, &signal.m, BoxTree::path(parent).c_str(), object_events, "ChildrenChanged") >= 0
        && f.append(signal.m, "siiva{sv}", detail, m_tree.index_in_parent(child), 0, "(so)", own_name,
               BoxTree::path(child).c_str(), 0)
            >= 0)
        f.send(m_bus, signal.m, nullptr);
}


namespace {

// Sends the reply to a call, its arguments appended by `fill`.
template <typename Fill>
int reply_with(SdBus const& f, sd_bus_message* call, Fill fill)
{
    Message reply { f };
    int result = f.new_method_return(call, &reply.m);
    // Each step runs only if the one before it worked, so a reply that is half filled is never
    // sent.
    if (result >= 0)
        result = fill(reply.m);
    // With no bus given, sd-bus sends on the one the message belongs to.
    if (result >= 0)
        result = f.send(nullptr, reply.m, nullptr);
    // A positive result tells sd-bus the call is dealt with; a negative one makes it answer the
    // caller with an error.
    return result < 0 ? result : 1;
}

// The values pass through C variable arguments, so they must be plain numbers or pointers that fit
// `types`, never a std::string. A c_str() of a temporary is fine, as it lives until the whole call
// is done. Empty `types` give a reply without arguments.
template <typename... Values>
int reply_values(SdBus const& f, sd_bus_message* call, char const* types, Values... values)
{
    return reply_with(f, call, [&](sd_bus_message* reply) { return f.append(reply, types, values...); });
}

}

int AccessibilityBus::method_call(sd_bus_message* message)
{
    auto const& f = m_library->functions();
    std::uint8_t type = 0;
    // 0 leaves the message to sd-bus as not handled.
    if (f.get_type(message, &type) < 0 || type != SD_BUS_MESSAGE_METHOD_CALL)
        return 0;
    char const* path = f.get_path(message);
    // May be null: D-Bus lets a caller leave the interface out.
    char const* interface = f.get_interface(message);
    char const* member = f.get_member(message);
    if (!path || !member)
        return 0;
    if (std::string_view(path) == cache_path) {
        if (interface && std::string_view(interface) == cache_interface && std::string_view(member) == "GetItems")
            return reply_with(f, message, [&](sd_bus_message* reply) {
                // Opened and closed with nothing between, this is an empty array that still
                // carries the item type clients expect.
                int const result = f.open_container(reply, 'a', cache_item);
                return result < 0 ? result : f.close_container(reply);
            });
        return f.reply_error(message, error_unknown_method, "No method %s", member);
    }
    auto const object = m_tree.object_at(path);
    if (!object)
        return f.reply_error(message, error_unknown_object, "No such object: %s", path);
    std::string_view const asked = interface ? interface : "";
    std::string_view const name = member;
    auto const offered = m_tree.interfaces(*object);
    // Taken before the check of offered interfaces, so property calls work on an object whatever
    // its own list says.
    if (asked == properties_interface) {
        char const* property_interface = nullptr;
        char const* property = nullptr;
        if (name == "Get" && f.read(message, "ss", &property_interface, &property) >= 0)
            return reply_property(message, *object, property_interface, property, false);
        if (name == "GetAll" && f.read(message, "s", &property_interface) >= 0)
            return reply_property(message, *object, property_interface, {}, true);
        // The application's Id is the one property that can be set; any other Set, like a call
        // whose arguments cannot be read, ends in the error below.
        if (name == "Set" && f.read(message, "ss", &property_interface, &property) >= 0
            && std::string_view(property_interface) == application_interface && std::string_view(property) == "Id"
            && object->part == Part::application) {
            std::int32_t id = 0;
            // The new value comes inside a variant, and entering it as "i" fails for any other
            // type.
            if (f.enter_container(message, 'v', "i") < 0 || f.read(message, "i", &id) < 0)
                return f.reply_error(message, error_invalid_args, "Id is an integer");
            m_application_id = id;
            return reply_values(f, message, "");
        }
        return f.reply_error(message, error_invalid_args, "No such property call");
    }
    // Past this point the object is known to offer the interface, so the reply_ methods need not
    // check which kind of object they were given.
    if (std::ranges::find(offered, asked) == offered.end())
        return f.reply_error(message, error_unknown_method, "No interface %s here", interface ? interface : "");
    if (asked == accessible_interface)
        return reply_accessible(message, *object, name);
    if (asked == action_interface)
        return reply_action(message, *object, name);
    if (asked == component_interface)
        return reply_component(message, *object, name);
    if (asked == text_interface)
        return reply_text(message, *object, name);
    if (asked == application_interface && name == "GetLocale")
        return reply_values(f, message, "s", "");
    return f.reply_error(message, error_unknown_method, "No method %s", member);
}

int AccessibilityBus::reply_accessible(sd_bus_message* message, Object object, std::string_view member)
{
    auto const& f = m_library->functions();
    char const* own_name = nullptr;
    f.unique_name(m_bus, &own_name);
    auto const reference = [&](sd_bus_message* reply, Object target) {
        // A reference in AT-SPI is a bus name and a path; all the objects here share our own name.
        return f.append(reply, "(so)", own_name, BoxTree::path(target).c_str());
    };
    if (member == "GetRole")
        return reply_values(f, message, "u", static_cast<std::uint32_t>(m_tree.role(object)));
    if (member == "GetRoleName" || member == "GetLocalizedRoleName")
        return reply_values(f, message, "s", role_name(m_tree.role(object)));
    if (member == "GetState") {
        auto const set = m_tree.states(object);
        // The states are one set of bits sent as two 32-bit words, and the 2 is the array's
        // length.
        return reply_values(f, message, "au", 2, set[0], set[1]);
    }
    if (member == "GetChildren") {
        return reply_with(f, message, [&](sd_bus_message* reply) {
            // The first failure stays in `result` and the remaining children are passed over.
            int result = f.open_container(reply, 'a', "(so)");
            for (auto child : m_tree.children(object))
                if (result >= 0)
                    result = reference(reply, child);
            return result < 0 ? result : f.close_container(reply);
        });
    }
    if (member == "GetChildAtIndex") {
        std::int32_t index = 0;
        if (f.read(message, "i", &index) < 0)
            return f.reply_error(message, error_invalid_args, "The index is an integer");
        auto const children = m_tree.children(object);
        // A child that is not there is no error: the caller gets the reference to no object.
        if (index < 0 || static_cast<std::size_t>(index) >= children.size())
            return reply_values(f, message, "(so)", "", null_path);
        return reply_with(f, message, [&](sd_bus_message* reply) { return reference(reply, children[static_cast<std::size_t>(index)]); });
    }
    if (member == "GetIndexInParent")
        return reply_values(f, message, "i", m_tree.index_in_parent(object));
    // The default Object stands for the application, as it does for emit_child.
    if (member == "GetApplication")
        return reply_with(f, message, [&](sd_bus_message* reply) { return reference(reply, {}); });
    // The 0 is the array's length: an empty list, here and for the attributes.
    if (member == "GetRelationSet")
        return reply_values(f, message, "a(ua(so))", 0);
    if (member == "GetAttributes")
        return reply_values(f, message, "a{ss}", 0);
    if (member == "GetInterfaces") {
        return reply_with(f, message, [&](sd_bus_message* reply) {
            int result = f.open_container(reply, 'a', "s");
            for (auto name : m_tree.interfaces(object))
                if (result >= 0)
                    result = f.append(reply, "s", std::string(name).c_str());
            return result < 0 ? result : f.close_container(reply);
        });
    }
    return f.reply_error(message, error_unknown_method, "No method %s", std::string(member).c_str());
}

int AccessibilityBus::reply_property(sd_bus_message* message, Object object, std::string_view interface, std::string_view name, bool all)
{
    auto const& f = m_library->functions();
    char const* own_name = nullptr;
    f.unique_name(m_bus, &own_name);
    auto const offered = m_tree.interfaces(object);
    if (std::ranges::find(offered, interface) == offered.end())
        return f.reply_error(message, error_unknown_property, "No interface %s here", std::string(interface).c_str());

    // Appends one property's value as a variant (with no reply, only looks
    // it up); false when the interface has none of that name.
    auto const value = [&](sd_bus_message* reply, std::string_view property, int& result) {
        auto const append = [&](char const* type, auto... values) {
            // Without a reply `result` is left alone, so a lookup cannot fail and only the
            // returned bool counts.
            if (reply)
                result = f.append(reply, "v", type, values...);
        };
        auto const text_value = [&](std::string const& text) { append("s", text.c_str()); };
        auto const int_value = [&](std::int32_t number) { append("i", number); };
        // Parent has two cases: the application's is the registry's reference from joining, under
        // the registry's name, while any other object's lies in our own tree, under our name.
        if (interface == accessible_interface) {
            if (property == "Name")
                text_value(m_tree.name(object));
            else if (property == "Description" || property == "Locale" || property == "AccessibleId" || property == "HelpText")
                text_value("");
            else if (property == "ChildCount")
                int_value(static_cast<std::int32_t>(m_tree.children(object).size()));
            else if (property == "Parent" && object.part == Part::application)
                append("(so)", m_registry_name.c_str(), m_registry_path.c_str());
            else if (property == "Parent")
                append("(so)", own_name, BoxTree::path(m_tree.parent(object)).c_str());
            else
                return false;
        } else if (interface == application_interface) {
            if (property == "ToolkitName")
                text_value(std::string(application_name));
            else if (property == "Version")
                text_value(toolkit_version);
            else if (property == "AtspiVersion")
                text_value(protocol_version);
            else if (property == "Id")
                int_value(m_application_id);
            else
                return false;
        } else if (interface == action_interface && property == "NActions") {
            int_value(1);
        } else if (interface == text_interface && property == "CharacterCount") {
            int_value(character_count(m_tree.text(object)));
        } else if (interface == text_interface && property == "CaretOffset") {
            int_value(0);
        } else {
            return false;
        }
        return true;
    };

    if (!all) {
        int result = 0;
        // Not done by reply_with, because an unknown name has to become an error reply. The reply
        // begun here is then let go unsent.
        Message reply { f };
        result = f.new_method_return(message, &reply.m);
        if (result >= 0 && !value(reply.m, name, result))
            return f.reply_error(message, error_unknown_property, "No property %s", std::string(name).c_str());
        if (result >= 0)
            result = f.send(nullptr, reply.m, nullptr);
        return result < 0 ? result : 1;
    }
    static constexpr std::array<std::string_view, 13> every_property { "Name", "Description", "Parent", "ChildCount",
        "Locale", "AccessibleId", "HelpText", "ToolkitName", "Version", "AtspiVersion", "Id", "NActions", "CharacterCount" };
    return reply_with(f, message, [&](sd_bus_message* reply) {
        int result = f.open_container(reply, 'a', "{sv}");
        for (auto property : every_property) {
            if (result < 0)
                break;
            int probed = 0;
            // Looked up before the entry is opened: a key without a value would spoil the
            // dictionary.
            if (!value(nullptr, property, probed)) // not one of this interface's
                continue;
            result = f.open_container(reply, 'e', "sv");
            if (result >= 0)
                result = f.append(reply, "s", std::string(property).c_str());
            // The name is known to exist, so only `result`, which value() sets, matters now.
            if (result >= 0)
                value(reply, property, result);
            if (result >= 0)
                result = f.close_container(reply);
        }
        return result < 0 ? result : f.close_container(reply);
    });
}

int AccessibilityBus::reply_action(sd_bus_message* message, Object object, std::string_view member)
{
    auto const& f = m_library->functions();
    if (member == "GetActions")
        return reply_values(f, message, "a(sss)", 1, std::string(click_action).c_str(), "", "");
    // The members below all take an index, so it is read once before telling them apart.
    std::int32_t index = 0;
    if (f.read(message, "i", &index) < 0)
        return f.reply_error(message, error_invalid_args, "The action's index is an integer");
    // There is a single action, at index 0. Any other index gets an empty name, and DoAction
    // replies false.
    bool const ours = index == 0;
    if (member == "GetName" || member == "GetLocalizedName")
        return reply_values(f, message, "s", ours ? std::string(click_action).c_str() : "");
    if (member == "GetDescription" || member == "GetKeyBinding")
        return reply_values(f, message, "s", "");
    if (member == "DoAction") {
        // Also empty when the tree knows no box that this object answers.
        auto const box = ours ? m_tree.answering_box(object) : std::nullopt;
        // Answered once the bus is handled: the box's closing lets go of it.
        if (box && std::ranges::find(m_answers_due, *box) == m_answers_due.end())
            m_answers_due.push_back(*box);
        // True means the click was accepted, not that the box has been answered yet. A second
        // click before then is accepted too but not listed twice.
        return reply_values(f, message, "b", box ? 1 : 0);
    }
    return f.reply_error(message, error_unknown_method, "No method %s", std::string(member).c_str());
}

int AccessibilityBus::reply_component(sd_bus_message* message, Object object, std::string_view member)
{
    auto const& f = m_library->functions();
    // An object without a known area is taken as empty at 0, 0, so Contains is false for every
    // point.
    auto const area = m_tree.extents(object).value_or(Rect {});
    std::uint32_t coordinates = coordinates_screen;
    // Called only after the arguments are read, since it looks at `coordinates` by reference.
    // Relative to the window or the parent the corner is given as 0, 0.
    auto const place = [&] { return coordinates == coordinates_screen ? Point { area.left, area.top } : Point {}; };
    if (member == "GetExtents" || member == "GetPosition") {
        if (f.read(message, "u", &coordinates) < 0)
            return f.reply_error(message, error_invalid_args, "The coordinates' kind is a number");
        auto const at = place();
        if (member == "GetPosition")
            return reply_values(f, message, "(ii)", at.x, at.y);
        return reply_values(f, message, "(iiii)", at.x, at.y, area.width, area.height);
    }
    if (member == "GetSize")
        return reply_values(f, message, "(ii)", area.width, area.height);
    if (member == "Contains") {
        std::int32_t x = 0;
        std::int32_t y = 0;
        if (f.read(message, "iiu", &x, &y, &coordinates) < 0)
            return f.reply_error(message, error_invalid_args, "A point and the coordinates' kind");
        auto const at = place();
        // The right and bottom edges lie outside: with left 100 and width 50, x 149 is inside and
        // 150 is not. Counted from the window the same area runs from 0 to 49.
        bool const inside = x >= at.x && y >= at.y && x < at.x + area.width && y < at.y + area.height;
        return reply_values(f, message, "b", inside ? 1 : 0);
    }
    if (member == "GetLayer")
        return reply_values(f, message, "u", object.part == Part::alert ? layer_window : layer_widget);
    // Always refused: no client can move the keyboard to a box.
    if (member == "GrabFocus")
        return reply_values(f, message, "b", 0);
    if (member == "GetAlpha")
        return reply_values(f, message, "d", 1.0);
    return f.reply_error(message, error_unknown_method, "No method %s", std::string(member).c_str());
}

int AccessibilityBus::reply_text(sd_bus_message* message, Object object, std::string_view member)
{
    auto const& f = m_library->functions();
    if (member == "GetText") {
        std::int32_t start = 0;
        std::int32_t end = 0;
        if (f.read(message, "ii", &start, &end) < 0)
            return f.reply_error(message, error_invalid_args, "Two offsets");
        // Offsets count characters, not bytes, and the end is not included: of "Saved.", 2 to 4 is
        // "ve", and 0 to -1 is all of it. Offsets beyond the text give an empty string rather than
        // an error.
        return reply_values(f, message, "s", characters(m_tree.text(object), start, end).c_str());
    }
    return f.reply_error(message, error_unknown_method, "No method %s", std::string(member).c_str());
}

}
