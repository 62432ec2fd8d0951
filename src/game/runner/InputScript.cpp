/*
 * Turns a JSON script into a list of key steps and answers which step holds a given tick. Parse
 * and Load both end in Read, which checks each element and appends it in file order. Steps store
 * only their lengths, so a step's first tick is the sum of the lengths before it. FindFrom does
 * that sum for At from the first step, and for StepsBegun from the reader's cursor.
 */
#include "game/runner/InputScript.h"

#include <algorithm>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"

namespace Brenso::Game::Runner {

InputScript InputScript::Parse(const std::string& text, const std::string& fileName)
{
    return Read(Json::JsonDocument::Parse(text, fileName));
}

InputScript InputScript::Read(const Json::JsonValue& root)
{
    InputScript script;
    for (const Json::JsonValue& element : root.At("steps").Elements()) {
        Step step;
        step.ticks = element.GetInt("ticks");
        // Zero passes: such a step holds no tick, yet StepsBegun still reports it.
        if (step.ticks < 0)
            element.At("ticks").Fail("must not be negative");
        for (char key : element.GetText("keys")) {
            if (key == 'L')
                step.left = true;
            else if (key == 'R')
                step.right = true;
            else if (key == 'J')
                step.jump = true;
            else
                element.At("keys").Fail(std::string("unknown key '") + key + "' (use L, R, J)");
        }
        if (element.HasKey("control")) {
            const std::string& control = element.GetText("control");
            if (control != "fire" && control != "water")
                element.At("control").Fail("must be \"fire\" or \"water\"");
            step.controlFire = control == "fire";
        }
        if (element.HasKey("chat"))
            step.chat = element.GetText("chat");
        script.steps.push_back(step);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) { return Read(Json::JsonDocument::ParseFile(path)); }

const InputScript::Step* InputScript::At(int tick, int* stepIndex) const
{
    int index = 0;
    int start = 0;
    const Step* step = FindFrom(tick, index, start);
    // Past the last step stepIndex is left unwritten.
    if (step && stepIndex)
        *stepIndex = index;
    return step;
}

// On entry from and start must describe the same step. With lengths 30, 1 and 20, tick 30 fails 30
// < 30, moves start to 30 and lands in step 1; from tick 51 on, from ends at 3 and start at 51.
const InputScript::Step* InputScript::FindFrom(int tick, int& from, int& start) const
{
    const int count = static_cast<int>(steps.size());
    for (; from < count; ++from) {
        const Step& step = steps[static_cast<std::size_t>(from)];
        if (tick < start + step.ticks)
            return &step;
        start += step.ticks;
    }
    return nullptr;
}

std::vector<const InputScript::Step*> InputScript::StepsBegun(int tick, Cursor& cursor, const Step** holding) const
{
    // A tick before the cursor's step is searched from the first step.
    int current = cursor.lastStep >= 0 && tick >= cursor.lastStart ? cursor.lastStep : 0;
    int start = current == 0 ? 0 : cursor.lastStart;
    const Step* at = FindFrom(tick, current, start);
    if (holding)
        *holding = at;
    std::vector<const Step*> begun;
    // Past the last step current equals the step count, hence the second bound.
    for (int i = std::max(cursor.lastStep + 1, 0); i <= current && i < static_cast<int>(steps.size()); ++i)
        begun.push_back(&steps[static_cast<std::size_t>(i)]);
    // An earlier tick leaves the cursor where it was, so steps already reported do not begin
    // again.
    if (current >= cursor.lastStep) {
        cursor.lastStep = current;
        cursor.lastStart = start;
    }
    return begun;
}

} // namespace Brenso::Game::Runner
