/*
 * Checks the object tree that shows message boxes to accessibility tools: object paths, roles,
 * names, parents, interfaces, states and extents. The tests share a fixture whose tree starts with
 * two boxes, and name an object by its box's number and a part, a default one being the
 * application at the root. Some tests then change the tree, by removing a box or setting a found
 * box's fields, and ask again. Which box was added last matters, since that box alone answers and
 * can have its OK focused.
 */
#include "ui/accessibility/BoxTree.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ui::accessibility {
namespace {

// A state's value is a bit number spread over 32-bit words: 33, for example, is bit 1 of word 1.
bool has(StateSet set, State state)
{
    auto const bit = static_cast<std::uint32_t>(state);
    return (set[bit / 32] >> (bit % 32)) & 1u;
}

class BoxTreeTest : public ::testing::Test {
protected:
    // Declared before the two numbers, because members are initialised in this order and both
    // initialisers call add on the tree.
    BoxTree tree;
    int first = tree.add("Já passou uma hora!", "É melhor descansar.", nullptr);
    // Added last, so this is the latest box until a test removes it.
    int second = tree.add("Erro", "File not found.", nullptr);
};

TEST_F(BoxTreeTest, EveryObjectIsFoundAgainByItsPath)
{
    // Starts with one default object, the application, so the root makes the round trip along with
    // the four parts of both boxes.
    std::vector<Object> all { {} };
    for (int box : { first, second })
        for (auto part : { Part::alert, Part::label, Part::ok, Part::notification })
            all.push_back({ box, part });
    for (auto object : all) {
        auto const path = BoxTree::path(object);
        EXPECT_EQ(tree.object_at(path), object) << path;
    }
    EXPECT_EQ(BoxTree::path({}), root_path);
}

TEST_F(BoxTreeTest, PathsOfNoObjectFindNone)
{
    std::string const box = std::string(object_path_prefix) + "/box";
    // Each path breaks one piece of the form box, number, underscore, part: a missing piece, an
    // unknown part or box, a letter or sign for the number, extra letters after "ok". The
    // twenty-digit number is past what 64 bits hold, so it must be refused rather than wrap to
    // some box.
    for (std::string const& path : { std::string(object_path_prefix), std::string(object_path_prefix) + "/", box,
             box + "1", box + "1_", box + "1_window", box + "99_ok", box + "x_ok", box + "-1_ok", box + "1_okay",
             std::string("/org/a11y/atspi/null"), std::string("/"), box + "99999999999999999999_ok" }) {
        EXPECT_FALSE(tree.object_at(path)) << path;
    }
    // A path that was good a moment ago must find nothing once its box is gone.
    tree.remove(first);
    EXPECT_FALSE(tree.object_at(BoxTree::path({ first, Part::ok })));
}

TEST_F(BoxTreeTest, EachBoxIsAnAlertHoldingItsTextAndOkWithANotificationBesideIt)
{
    // The notification is the alert's sibling, not its child, so each box takes two places under
    // the root: the second box's parts have indexes 2 and 3.
    std::vector<Object> const expected_children { { first, Part::alert }, { first, Part::notification },
        { second, Part::alert }, { second, Part::notification } };
    EXPECT_EQ(tree.children({}), expected_children);
    struct Case {
        Object object;
        Role role;
        std::string name;
        Object parent;
        int index;
    };
    for (auto const& [object, role, name, parent, index] : {
             Case { {}, Role::application, "Vigia-pausa", {}, -1 },
             Case { { second, Part::alert }, Role::alert, "Erro", {}, 2 },
             Case { { second, Part::notification }, Role::notification, "Erro File not found.", {}, 3 },
             Case { { second, Part::label }, Role::label, "File not found.", { second, Part::alert }, 0 },
             Case { { second, Part::ok }, Role::push_button, "OK", { second, Part::alert }, 1 },
         }) {
        SCOPED_TRACE(BoxTree::path(object));
        EXPECT_EQ(tree.role(object), role);
        EXPECT_EQ(tree.name(object), name);
        // The application's row holds only a placeholder for the parent, so it is not compared;
        // its index of -1 is.
        if (object.part != Part::application) {
            EXPECT_EQ(tree.parent(object), parent);
        }
        EXPECT_EQ(tree.index_in_parent(object), index);
    }
    EXPECT_EQ(tree.text({ first, Part::label }), "É melhor descansar.");
    // A notification has no separate title, so its text is the caption and the message joined by a
    // space.
    EXPECT_EQ(tree.text({ first, Part::notification }), "Já passou uma hora! É melhor descansar.");
    std::vector<Object> const alert_children { { first, Part::label }, { first, Part::ok } };
    EXPECT_EQ(tree.children({ first, Part::alert }), alert_children);
}

TEST_F(BoxTreeTest, OnlyTheOkHasTheClickActionAndOnlyThePartsThatShowTextHaveText)
{
    auto const offers = [&](Object object, std::string_view interface) {
        auto const offered = tree.interfaces(object);
        return std::ranges::find(offered, interface) != offered.end();
    };
    EXPECT_TRUE(offers({ first, Part::ok }, "org.a11y.atspi.Action"));
    EXPECT_FALSE(offers({ first, Part::alert }, "org.a11y.atspi.Action"));
    EXPECT_FALSE(offers({ first, Part::label }, "org.a11y.atspi.Action"));
    EXPECT_TRUE(offers({ first, Part::label }, "org.a11y.atspi.Text"));
    EXPECT_TRUE(offers({ first, Part::notification }, "org.a11y.atspi.Text"));
    EXPECT_TRUE(offers({}, "org.a11y.atspi.Application"));
    EXPECT_FALSE(offers({ first, Part::alert }, "org.a11y.atspi.Application"));
}

TEST_F(BoxTreeTest, OnlyTheLatestBoxsOkAnswers)
{
    EXPECT_EQ(tree.answering_box({ second, Part::ok }), second);
    for (auto object : { Object { first, Part::ok }, Object { second, Part::alert }, Object { second, Part::label },
             Object { second, Part::notification }, Object {} })
        EXPECT_FALSE(tree.answering_box(object)) << BoxTree::path(object);
    // With the later box gone the earlier one becomes the latest, and its OK answers.
    tree.remove(second);
    EXPECT_EQ(tree.answering_box({ first, Part::ok }), first);
}

TEST_F(BoxTreeTest, TheOkIsFocusedOnceABoxHasTheKeyboardAndOnlyTheLatestOne)
{
    for (auto object : tree.children({})) {
        EXPECT_TRUE(has(tree.states(object), State::showing));
        EXPECT_TRUE(has(tree.states(object), State::visible));
    }
    EXPECT_FALSE(has(tree.states({ second, Part::ok }), State::focused));
    EXPECT_FALSE(has(tree.states({ second, Part::alert }), State::active));
    EXPECT_TRUE(has(tree.states({ second, Part::ok }), State::focusable));

    // Keys typed into the older box go to the latest: its OK is the focus.
    tree.find(first)->keyboard = true;
    // The alert is active by its own box's keyboard flag alone, whereas the OK must also belong to
    // the latest box to be focused.
    EXPECT_TRUE(has(tree.states({ first, Part::alert }), State::active));
    EXPECT_FALSE(has(tree.states({ first, Part::ok }), State::focused));
    // The flag is set by hand on each box, so it is cleared here before the other box takes the
    // keyboard.
    tree.find(first)->keyboard = false;
    tree.find(second)->keyboard = true;
    EXPECT_TRUE(has(tree.states({ second, Part::alert }), State::active));
    EXPECT_TRUE(has(tree.states({ second, Part::ok }), State::focused));
    EXPECT_FALSE(has(tree.states({ second, Part::label }), State::focused));
    // A box number never added gives an empty set of states, not a failure.
    EXPECT_EQ(tree.states({ 99, Part::ok }), StateSet {});
}

TEST_F(BoxTreeTest, ExtentsAreTheAlertsWhereTheDesktopToldThem)
{
    // Extents are empty until set, and setting one box's leaves the other's empty.
    EXPECT_FALSE(tree.extents({ first, Part::alert }));
    tree.find(first)->extents = Rect { 10, 20, 300, 120 };
    EXPECT_EQ(tree.extents({ first, Part::alert }), (Rect { 10, 20, 300, 120 }));
    EXPECT_FALSE(tree.extents({ second, Part::alert }));
}

}
}
