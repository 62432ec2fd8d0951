// A script read tick by tick through a cursor gives the steps a fresh search from the first step
// gives, however the ticks asked run: forward one by one, in jumps, back and past the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/runner/InputScript.h"

using Brenso::Game::Runner::InputScript;

namespace {

InputScript ScriptOf(const std::vector<int>& ticks)
{
    InputScript script;
    for (int t : ticks) {
        InputScript::Step step;
        step.ticks = t;
        script.steps.push_back(step);
    }
    return script;
}

// What StepsBegun must give: every step after lastStep up to the one holding tick (all that
// remain after the last), found with a search from the first step.
std::vector<const InputScript::Step*> ExpectedBegun(const InputScript& script, int tick, int& lastStep)
{
    int current = static_cast<int>(script.steps.size());
    script.At(tick, &current);
    std::vector<const InputScript::Step*> begun;
    for (int i = std::max(lastStep + 1, 0); i <= current && i < static_cast<int>(script.steps.size()); ++i)
        begun.push_back(&script.steps[static_cast<std::size_t>(i)]);
    lastStep = std::max(lastStep, current);
    return begun;
}

} // namespace

TEST(InputScript, ACursorFindsTheStepsASearchFromTheFirstStepFinds)
{
    struct Case {
        std::string what;
        std::vector<int> steps;
        std::vector<int> ticks;
    };
    const std::vector<Case> cases = {
        {"one by one", {3, 2, 4}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"steps of no ticks begin with the next", {0, 2, 0, 0, 3, 0}, {0, 1, 2, 3, 4, 5, 6}},
        {"jumps over whole steps", {2, 2, 2, 2}, {0, 5, 7, 9}},
        {"back into an earlier step", {3, 3, 3}, {0, 4, 7, 1, 2, 5, 8, 3}},
        {"back after the end", {2, 2}, {0, 6, 1, 3, 5}},
        {"starting late", {1, 1, 1}, {2, 0, 2}},
        {"an empty script", {}, {0, 1}},
        {"negative ticks before any step", {2, 2}, {-1, 0, 3, -1, 1}},
    };
    for (const Case& c : cases) {
        const InputScript script = ScriptOf(c.steps);
        InputScript::Cursor cursor;
        int lastStep = -1;
        for (int tick : c.ticks) {
            const InputScript::Step* holding = nullptr;
            const std::vector<const InputScript::Step*> begun = script.StepsBegun(tick, cursor, &holding);
            EXPECT_EQ(begun, ExpectedBegun(script, tick, lastStep)) << c.what << ", tick " << tick;
            EXPECT_EQ(holding, script.At(tick)) << c.what << ", tick " << tick;
            EXPECT_EQ(cursor.lastStep, lastStep) << c.what << ", tick " << tick;
        }
    }
}
