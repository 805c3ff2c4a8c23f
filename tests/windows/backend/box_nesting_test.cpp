// Boxes opened inside boxes on the real desktop: the next hour's reminder
// while the user is away, an error box inside the reminder. Each box keeps
// its own place while others open inside it.

#include "BackendHarness.h"

#include <atomic>
#include <string>
#include <vector>

namespace vigia::testing {
namespace {

constexpr int nesting = 3;
constexpr unsigned tick_ms = 20;
constexpr unsigned next_box_ms = 100;
constexpr int ticks_seen = 5; // timer events that show the program going on

std::string caption_of(int box) { return "Caixa " + std::to_string(box); }

class BoxNesting : public Win32BackendTest {
protected:
    // A timer opens box 1, which keeps the timers running; the same timer
    // opens box 2 inside it, then box 3 inside that. `returned` lists the
    // boxes in the order their MessageBox calls came back.
    void open_three_boxes()
    {
        application.timers().arm(backend->now_ms(), tick_ms, [this] { ++ticks; });
        application.timers().arm(backend->now_ms(), next_box_ms, [this] {
            application.dispatch([this] {
                if (opened == nesting)
                    return;
                auto const caption = caption_of(++opened);
                application.MessageBox("Texto de " + caption, caption);
                returned.push_back(caption);
            });
        });
    }

    // The three boxes once all are open, outermost first; none if they never were.
    static std::vector<HWND> wait_for_boxes()
    {
        std::vector<HWND> boxes;
        if (wait_until([] { return box_window(caption_of(nesting)) != nullptr; })) {
            for (int box = 1; box <= nesting; ++box)
                boxes.push_back(box_window(caption_of(box)));
        }
        return boxes;
    }

    bool timers_go_on() const
    {
        int const before = ticks;
        return wait_until([&] { return ticks >= before + ticks_seen; });
    }

    int opened { 0 };
    std::vector<std::string> returned;
    std::atomic<int> ticks { 0 };
};

TEST_F(BoxNesting, ThreeBoxesAreAnsweredInnermostFirstAndTheProgramGoesOn)
{
    open_three_boxes();
    act_as_user([this]() -> std::string {
        auto const boxes = wait_for_boxes();
        if (boxes.size() != nesting)
            return "the third box never opened";
        if (!above(boxes[2], boxes[1]) || !above(boxes[1], boxes[0]))
            return "a box is not above the one it opened in";
        for (auto box = boxes.size(); box-- > 0;) {
            if (!timers_go_on())
                return "the timers stopped with " + caption_of(static_cast<int>(box) + 1) + " open";
            press_ok(boxes[box]);
            if (!wait_until([&] { return !::IsWindow(boxes[box]); }))
                return caption_of(static_cast<int>(box) + 1) + " stayed open when answered";
            for (std::size_t outer = 0; outer < box; ++outer) {
                if (!::IsWindow(boxes[outer]))
                    return caption_of(static_cast<int>(outer) + 1) + " closed with the box inside it";
            }
        }
        if (!timers_go_on())
            return "the timers stopped once the boxes were answered";
        return "";
    });
    run_until_user_is_done();
    EXPECT_EQ(returned, (std::vector<std::string> { caption_of(3), caption_of(2), caption_of(1) }));
    EXPECT_FALSE(application.Terminated());
}

TEST_F(BoxNesting, TheApplicationEndingClosesEveryOpenBoxInnermostFirst)
{
    open_three_boxes();
    act_as_user([this]() -> std::string {
        auto const boxes = wait_for_boxes();
        if (boxes.size() != nesting)
            return "the third box never opened";
        // The task bar's Close while three boxes are open.
        ::PostMessageW(application_window(), WM_CLOSE, 0, 0);
        if (!wait_until([] { return open_boxes().empty(); }))
            return "boxes stayed open after the application ended";
        return "";
    });
    application.process_until([] { return false; });
    user.join();
    EXPECT_EQ(user_failure, "");
    EXPECT_TRUE(application.Terminated());
    EXPECT_EQ(returned, (std::vector<std::string> { caption_of(3), caption_of(2), caption_of(1) }));
}

}
}
