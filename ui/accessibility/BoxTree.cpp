/*
 * Keeps the open boxes in a list and answers a screen reader's questions about them as a tree of
 * objects. The tree itself is not stored: an Object is just a box number and a part, and its name,
 * states and place are looked up from the list each time, so one that outlives its box finds no
 * entry. object_at() turns a bus path into an Object and path() turns it back, both through one
 * table of part names. The list's order matters: its last entry is the latest box, the only one
 * whose OK can be focused or answered.
 */
#include "ui/accessibility/BoxTree.h"

#include <algorithm>
#include <charconv>

namespace ui::accessibility {

namespace {

struct PartName {
    Part part;
    std::string_view name;
};
// The application has no row, as its path is the fixed root_path. path() uses its lookup here
// unchecked, so each other Part needs a row.
constexpr std::array<PartName, 4> part_names { {
    { Part::alert, "alert" },
    { Part::label, "label" },
    { Part::ok, "ok" },
    { Part::notification, "notification" },
} };

// A box's objects: /org/a11y/atspi/accessible/box<NUMBER>_<PART>.
constexpr std::string_view box_path_start = "/box";

void add_state(StateSet& set, State state)
{
    // State 12 (focused) is bit 12 of the first word; a state 33 would be bit 1 of the second. The
    // states used here are all below 32, so the second word stays 0.
    auto const bit = static_cast<std::uint32_t>(state);
    set[bit / 32] |= 1u << (bit % 32);
}

}

int BoxTree::add(std::string caption, std::string text, std::function<void()> answer)
{
    // Counting starts at 1, which leaves 0 to the application, and a number is not given again
    // after its box closes, so a late call cannot reach a newer box.
    int const number = m_next++;
    m_boxes.push_back({ number, std::move(caption), std::move(text), std::nullopt, false, std::move(answer) });
    return number;
}

void BoxTree::remove(int box)
{
    std::erase_if(m_boxes, [box](BoxEntry const& entry) { return entry.number == box; });
}

// The pointer is into the vector: the next add() or remove() can invalidate it.
BoxEntry* BoxTree::find(int box)
{
    auto found = std::ranges::find(m_boxes, box, &BoxEntry::number);
    return found == m_boxes.end() ? nullptr : &*found;
}

BoxEntry const* BoxTree::entry(int box) const
{
    auto found = std::ranges::find(m_boxes, box, &BoxEntry::number);
    return found == m_boxes.end() ? nullptr : &*found;
}

bool BoxTree::latest(int box) const
{
    return !m_boxes.empty() && m_boxes.back().number == box;
}

std::optional<Object> BoxTree::object_at(std::string_view path) const
{
    if (path == root_path)
        return Object {};
    if (!path.starts_with(object_path_prefix))
        return std::nullopt;
    path.remove_prefix(object_path_prefix.size());
    if (!path.starts_with(box_path_start))
        return std::nullopt;
    path.remove_prefix(box_path_start.size());
    int number = 0;
    auto const [end, error] = std::from_chars(path.data(), path.data() + path.size(), number);
    // "/box12_ok" gives 12 and stops at the underscore. A path that ends with its digits is
    // refused before `end` is read, and a number too large for an int comes back as an error.
    if (error != std::errc {} || end == path.data() + path.size() || *end != '_' || !entry(number))
        return std::nullopt;
    std::string_view const part(end + 1, path.data() + path.size());
    auto const named = std::ranges::find(part_names, part, &PartName::name);
    if (named == part_names.end())
        return std::nullopt;
    return Object { number, named->part };
}

std::string BoxTree::path(Object object)
{
    if (object.part == Part::application)
        return std::string(root_path);
    auto const named = std::ranges::find(part_names, object.part, &PartName::part);
    return std::string(object_path_prefix) + std::string(box_path_start) + std::to_string(object.box) + "_"
        + std::string(named->name);
}

Role BoxTree::role(Object object) const
{
    switch (object.part) {
    case Part::application:
        return Role::application;
    case Part::alert:
        return Role::alert;
    case Part::label:
        return Role::label;
    case Part::ok:
        return Role::push_button;
    case Part::notification:
        return Role::notification;
    }
    return Role::application;
}

std::string BoxTree::name(Object object) const
{
    auto const* box = entry(object.box);
    switch (object.part) {
    case Part::application:
        return std::string(application_name);
    case Part::alert:
        return box ? box->caption : std::string();
    case Part::label:
        return box ? box->text : std::string();
    case Part::ok:
        return std::string(ok_text);
    case Part::notification:
        return text(object);
    }
    return {};
}

std::string BoxTree::text(Object object) const
{
    auto const* box = entry(object.box);
    if (!box)
        return {};
    if (object.part == Part::label)
        return box->text;
    // Without a caption the text stands alone, with no leading space.
    if (object.part == Part::notification)
        return box->caption.empty() ? box->text : box->caption + " " + box->text;
    return {};
}

Object BoxTree::parent(Object object) const
{
    // Alerts and notifications hang from the application. It gets itself here, so a walk upwards
    // has to stop at it.
    switch (object.part) {
    case Part::label:
    case Part::ok:
        return { object.box, Part::alert };
    default:
        return {};
    }
}

std::vector<Object> BoxTree::children(Object object) const
{
    switch (object.part) {
    case Part::application: {
        // Each box's alert, with its notification beside it.
        std::vector<Object> all;
        // Two children for each box: the second box's alert is at index 2 and its notification at
        // 3. When an earlier box closes, the later ones move down by two.
        for (auto const& box : m_boxes) {
            all.push_back({ box.number, Part::alert });
            all.push_back({ box.number, Part::notification });
        }
        return all;
    }
    case Part::alert:
        return { { object.box, Part::label }, { object.box, Part::ok } };
    default:
        return {};
    }
}

int BoxTree::index_in_parent(Object object) const
{
    // Asked first, because parent() would give the application as its own parent. A closed box's
    // alert is not among the siblings and gets -1 too.
    if (object.part == Part::application)
        return -1;
    auto const siblings = children(parent(object));
    auto const found = std::ranges::find(siblings, object);
    return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
}

StateSet BoxTree::states(Object object) const
{
    StateSet set {};
    auto const* box = entry(object.box);
    // The application has no entry either, but is still shown; a closed box's parts get an empty
    // set.
    if (object.part != Part::application && !box)
        return set;
    for (auto state : { State::enabled, State::sensitive, State::visible, State::showing })
        add_state(set, state);
    bool const keyboard = box && box->keyboard;
    switch (object.part) {
    case Part::alert:
        add_state(set, State::modal);
        if (keyboard)
            add_state(set, State::active);
        break;
    case Part::ok:
        add_state(set, State::focusable);
        // Having the keyboard is not enough: an older box's OK is not shown as focused, just as
        // answering_box() does not let it be pressed.
        if (keyboard && latest(object.box))
            add_state(set, State::focused);
        break;
    default:
        break;
    }
    return set;
}

std::vector<std::string_view> BoxTree::interfaces(Object object) const
{
    std::vector<std::string_view> all { "org.a11y.atspi.Accessible" };
    switch (object.part) {
    case Part::application:
        all.push_back("org.a11y.atspi.Application");
        break;
    case Part::ok:
        all.push_back("org.a11y.atspi.Action");
        all.push_back("org.a11y.atspi.Component");
        break;
    case Part::label:
    // The same two parts text() has words for.
    case Part::notification:
        all.push_back("org.a11y.atspi.Text");
        break;
    case Part::alert:
        all.push_back("org.a11y.atspi.Component");
        break;
    }
    return all;
}

std::optional<Rect> BoxTree::extents(Object object) const
{
    auto const* box = entry(object.box);
    // None for the OK as well, though interfaces() lists Component for it, and for an alert whose
    // place the desktop has not told.
    if (!box || object.part != Part::alert)
        return std::nullopt;
    return box->extents;
}

std::optional<int> BoxTree::answering_box(Object object) const
{
    // This only names the box; running its answer is left to the caller.
    if (object.part != Part::ok || !latest(object.box))
        return std::nullopt;
    return object.box;
}

}
