// InputScript: scripted keys for the local player, in steps of held keys:
//   {"steps": [{"ticks": 30, "keys": "R"}, {"ticks": 1, "keys": "RJ"}, {"ticks": 20, "keys": "", "control": "water"}]}
// keys are any of L, R, J; "control" ("fire" or "water") flips the single-play character toggle
// before its step. After the last step no key is held.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Brenso::Game::Level {

struct InputScript {
    struct Step {
        int ticks = 0;
        bool left = false, right = false, jump = false;
        std::optional<bool> controlFire;  // true: fire, false: water
    };
    std::vector<Step> steps;

    // Throws Json::JsonError naming the file and the key.
    static InputScript Parse(const std::string& text, const std::string& fileName);
    static InputScript Load(const std::string& path);

    // The step holding script tick t (counted from 0), or null after the last.
    const Step* At(int tick, int* stepIndex = nullptr) const;
};

} // namespace Brenso::Game::Level
