#pragma once
// What a screen reader is shown of the program's open message boxes, knowing
// nothing of the bus it is shown over or of the desktop the boxes are on:
// the application, and for each box an alert (its caption as name) holding
// its text as a label and its OK as a push button, with a notification
// beside it that says the whole message when the box appears. Objects are
// named by the paths the accessibility bus knows them by.

#include "ui/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::accessibility {

// The accessibility toolkit's numbers for the roles and states used here.
enum class Role : std::uint32_t { alert = 2, label = 29, push_button = 43, application = 75, notification = 101 };
enum class State : std::uint32_t {
    active = 1,
    enabled = 8,
    focusable = 11,
    focused = 12,
    modal = 16,
    sensitive = 24,
    showing = 25,
    visible = 30,
};
using StateSet = std::array<std::uint32_t, 2>; // a bit for each State

enum class Part { application, alert, label, ok, notification };

struct Object {
    int box { 0 }; // the box's number; 0 for the application
    Part part { Part::application };
    bool operator==(Object const&) const = default;
};

inline constexpr std::string_view application_name = "Vigia-pausa";
inline constexpr std::string_view root_path = "/org/a11y/atspi/accessible/root";
inline constexpr std::string_view object_path_prefix = "/org/a11y/atspi/accessible";
inline constexpr std::string_view ok_text = "OK";
inline constexpr std::string_view click_action = "click";

struct BoxEntry {
    int number;
    std::string caption;
    std::string text;
    std::optional<Rect> extents; // screen coordinates, where the desktop tells them
    bool keyboard { false };     // the box has the keyboard
    std::function<void()> answer; // answers the box as its OK does
};

class BoxTree {
public:
    // Adds a box, the latest; returns its number.
    int add(std::string caption, std::string text, std::function<void()> answer);
    void remove(int box);
    BoxEntry* find(int box);
    bool empty() const { return m_boxes.empty(); }
    std::vector<BoxEntry> const& boxes() const { return m_boxes; }

    std::optional<Object> object_at(std::string_view path) const;
    static std::string path(Object);

    Role role(Object) const;
    std::string name(Object) const;
    Object parent(Object) const;
    std::vector<Object> children(Object) const;
    int index_in_parent(Object) const;
    StateSet states(Object) const;
    std::vector<std::string_view> interfaces(Object) const;
    std::optional<Rect> extents(Object) const;
    // The text a label or notification shows.
    std::string text(Object) const;

    // The box the push button's action answers: its own, when it is the
    // latest (as with keys and clicks); none otherwise.
    std::optional<int> answering_box(Object) const;

private:
    BoxEntry const* entry(int box) const;
    bool latest(int box) const;

    std::vector<BoxEntry> m_boxes; // the latest last
    int m_next { 1 };
};

}
