// InputScript: scripted keys for the local player, in steps of held keys:
//   {"steps": [{"ticks": 30, "keys": "R"}, {"ticks": 1, "keys": "RJ"}, {"ticks": 20, "keys": "", "control": "water"}]}
// keys are any of L, R, J; "control" ("fire" or "water") flips the single-play character toggle
// before its step; "chat" sends a chat line as the HUD's chat entry would when its step begins.
// After the last step no key is held.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonValue.h"

namespace Brenso::Game::Runner {

struct InputScript {
    struct Step {
        int ticks = 0;
        bool left = false, right = false, jump = false;
        std::optional<bool> controlFire; // true: fire, false: water
        std::optional<std::string> chat;
    };
    std::vector<Step> steps;

    // Throws Json::JsonError naming the file and the key.
    static InputScript Parse(const std::string& text, const std::string& fileName);
    static InputScript Load(const std::string& path);
    static InputScript Read(const Json::JsonValue& root);

    // The step holding script tick t (counted from 0), or null after the last.
    const Step* At(int tick, int* stepIndex = nullptr) const;
    // How far a reader got: the step holding the last tick asked (the step count after the last;
    // -1 before any) and the tick that step begins at. The next look-up starts there instead of
    // at the first step, as the ticks asked mostly follow one another.
    struct Cursor {
        int lastStep = -1;
        int lastStart = 0;
    };
    // The steps begun after the cursor's step up to the one holding tick, in order, steps of no
    // ticks included (their one-off actions still happen); after the last step, all that remain.
    // The cursor moves to the step holding tick. With holding given, it is set to At(tick).
    std::vector<const Step*> StepsBegun(int tick, Cursor& cursor, const Step** holding = nullptr) const;

private:
    // At, searching from step `from`, which begins at tick `start`; the step found (or the step
    // count) and its first tick are written back into them.
    const Step* FindFrom(int tick, int& from, int& start) const;
};

} // namespace Brenso::Game::Runner
