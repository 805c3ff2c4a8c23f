// The strip's text every five seconds: the counting word, the elapsed count
// or the web address, drawn at random.

#include "ProgramHarness.h"

#include "runtime/Clock.h"
#include "runtime/Random.h"

#include <map>
#include <regex>

namespace vigia::testing {
namespace {

constexpr std::string_view counting = "Contando...";
constexpr std::string_view address = "vigia-pausa.example.org/dicas-para-pausas";


TEST_F(ProgramTest, TheStoredCaptionShowsUntilTheFirstChangeAtFiveSeconds)
{
    desktop.at(4999, [this] {
        EXPECT_EQ(shown_caption(strip()), counting);
        EXPECT_TRUE(strip().invalidated().empty()) << "nothing repainted before the first change";
    });
    close_at(5001);
    run();
}

TEST_F(ProgramTest, EachChangeIsOneOfTheThreeTextsAndOnlyANewTextRepaints)
{
    // Sampled after every caption tick for 20 minutes: the text, and whether
    // anything was repainted by that tick.
    std::regex const elapsed_pattern("(0|[1-9][0-9]*):(0|[1-9][0-9]?):(0|[1-9][0-9]?)");
    std::map<std::string, int> kinds;
    std::string previous(counting);
    std::size_t repaints_before = 0;
    for (std::int64_t tick = 1; tick <= 240; ++tick) {
        desktop.at(tick * 5 * second + 1, [&, tick] {
            auto const caption = shown_caption(strip());
            auto const repaints = strip().invalidated().size();
            if (caption == counting) {
                ++kinds["counting"];
            } else if (caption == address) {
                ++kinds["address"];
            } else {
                ++kinds["elapsed"];
                // The count at that moment, plain decimal: the tick at 5 s reads 0:0:5.
                auto const seconds = tick * 5;
                auto const expected = std::to_string(seconds / 3600) + ":" + std::to_string(seconds / 60 % 60) + ":" + std::to_string(seconds % 60);
                EXPECT_EQ(caption, expected);
                EXPECT_TRUE(std::regex_match(caption, elapsed_pattern)) << caption;
            }
            if (caption == previous)
                EXPECT_EQ(repaints, repaints_before) << "the same text repaints nothing, tick " << tick;
            else
                EXPECT_GT(repaints, repaints_before) << "a new text is repainted, tick " << tick;
            previous = caption;
            repaints_before = repaints;
        });
    }
    close_at(240 * 5 * second + 100);
    run();
    // The count's text changes every tick, so it is always a new text; the
    // other two are each seen.
    EXPECT_GT(kinds["counting"], 0);
    EXPECT_GT(kinds["address"], 0);
    EXPECT_GT(kinds["elapsed"], 0);
}

TEST_F(ProgramTest, TheLabelTakesTheWidthOfEachTextAndTheAreaItLeftIsRepainted)
{
    // Ticks until a short text follows the long address; then the label is
    // narrower and the area it covered before is among the repainted ones.
    bool seen = false;
    std::size_t label_width_before = 0;
    std::string before;
    for (std::int64_t tick = 1; tick <= 400; ++tick) {
        desktop.at(tick * 5 * second + 1, [&] {
            auto const caption = shown_caption(strip());
            auto const width = caption.size() * 5; // the virtual font's width a character
            if (!seen && before == address && caption != address) {
                seen = true;
                EXPECT_LT(width, label_width_before);
                auto const& areas = strip().invalidated();
                bool old_area_repainted = false;
                for (auto const& area : areas)
                    old_area_repainted |= area.left == 24 && area.width == static_cast<int>(label_width_before);
                EXPECT_TRUE(old_area_repainted);
                auto const screen = strip().render();
                // Right of the new text: the window's colour.
                EXPECT_EQ(screen.at(24 + static_cast<int>(width) + 2, 3), (ui::Color { 240, 240, 240 }));
            }
            before = caption;
            label_width_before = width;
        });
    }
    close_at(400 * 5 * second + 100);
    run();
    EXPECT_TRUE(seen);
}

TEST_F(ProgramTest, TheGeneratorIsSeededOnceAtStartUpFromTheMillisecondsSinceUtcMidnight)
{
    // The captions of 40 ticks, and the seeds the clock could have given at
    // start-up: exactly the draws of one of those seeds, made one a tick.
    constexpr int ticks = 40;
    std::vector<std::string> captions;
    for (int tick = 1; tick <= ticks; ++tick)
        desktop.at(tick * 5 * second + 1, [&] { captions.push_back(shown_caption(strip())); });
    close_at(ticks * 5 * second + 100);
    std::uint32_t const earliest = runtime::milliseconds_since_utc_midnight();
    run();
    std::uint32_t const latest = runtime::milliseconds_since_utc_midnight();
    ASSERT_EQ(captions.size(), static_cast<std::size_t>(ticks));

    constexpr std::uint32_t day = 24 * 60 * 60 * 1000;
    std::optional<std::uint32_t> seed_found;
    for (std::uint32_t seed = earliest; !seed_found; seed = (seed + 1) % day) {
        runtime::randomize(seed);
        bool same = true;
        for (int tick = 1; tick <= ticks && same; ++tick)
            same = captions[static_cast<std::size_t>(tick - 1)] == caption_of_draw(runtime::random(3), tick * 5 * second);
        if (same)
            seed_found = seed;
        if (seed == latest)
            break;
    }
    EXPECT_TRUE(seed_found) << "no seed from " << earliest << " to " << latest << " ms since UTC midnight draws these captions";
}

TEST_F(ProgramTest, OverManyDrawsEachTextComesAboutAThirdOfTheTime)
{
    // 3000 draws; a wide bound (about six standard deviations) so only a
    // biased or stuck generator fails.
    constexpr int draws = 3000;
    std::map<std::string, int> kinds;
    for (int tick = 1; tick <= draws; ++tick) {
        desktop.at(tick * 5 * second + 1, [&] {
            auto const caption = shown_caption(strip());
            ++kinds[caption == counting ? "counting" : caption == address ? "address" : "elapsed"];
        });
    }
    desktop.at(10 * second, [this] { strip().keep_moves(false); });
    desktop.answer_after = [](ui::BoxRequest const&) { return std::optional<std::int64_t> {}; };
    close_at(draws * 5 * second + 100);
    run();
    for (auto const& [kind, count] : kinds) {
        EXPECT_GT(count, 1000 - 155) << kind;
        EXPECT_LT(count, 1000 + 155) << kind;
    }
    EXPECT_EQ(kinds.size(), 3u);
}

}
}
