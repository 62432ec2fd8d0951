// level-soak: plays one level headless for a number of ticks from seeded random input (both
// characters, the controls handed back and forth) and prints the world checksum every 100 ticks,
// so that runs in other builds can be compared line by line. A level that ends (won or lost)
// before the tick count is played again from the start, the tick count running on.
//
// Usage: level-soak LEVEL SEED [TICKS] [ASSETS_DIR]
// Output: "LEVEL TICK CHECKSUM" lines, then "LEVEL end TICK CHECKSUM".
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "game/runner/InputScript.h"
#include "game/level/LevelBase.h"
#include "game/runner/LevelRunner.h"
#include "game/runner/ScriptedControls.h"
#include "game/level/LockstepManager.h"
#include "game/model/Player.h"

using namespace Brenso::Game;

namespace {

// A fixed generator, so every build draws the same inputs from the same seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
    int Below(int n)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t state_;
};

Runner::InputScript RandomScript(Random& random, int ticks)
{
    Runner::InputScript script;
    bool fire = true;
    for (int total = 0; total < ticks;) {
        Runner::InputScript::Step step;
        step.ticks = 3 + random.Below(40);
        const int keys = random.Below(6);
        step.left = keys == 1 || keys == 4;
        step.right = keys == 2 || keys == 5;
        step.jump = keys >= 3;
        if (random.Below(6) == 0) {
            fire = !fire;
            step.controlFire = fire;
        }
        total += step.ticks;
        script.steps.push_back(step);
    }
    return script;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: level-soak LEVEL SEED [TICKS] [ASSETS_DIR]\n";
        return 2;
    }
    const int level = std::stoi(argv[1]);
    Random random(static_cast<std::uint64_t>(std::stoull(argv[2])));
    const int ticks = argc > 3 ? std::stoi(argv[3]) : 10000;
    Runner::LevelRunOptions options;
    options.level = level;
    options.assetRoots = {argc > 4 ? argv[4] : BRENSO_ASSETS_DIR};

    int played = 0; // ticks of the runs before this one
    std::string last = "0000000000000000";
    while (played < ticks) {
        const Runner::InputScript script = RandomScript(random, ticks - played);
        Runner::ScriptedControls controls(script, true);
        int reported = -1;
        Model::Player::SetControlSource([&] {
            Level::LevelBase* base = Level::LevelBase::Instance();
            const int tick = Level::LockstepManager::Ticks();
            if (base && base->isPlaced && tick % 100 == 0 && tick != reported && played + tick <= ticks) {
                reported = tick;
                const Runner::LevelRunResult now = Runner::LevelRunResult::Current(level);
                std::cout << level << " " << played + tick << " " << now.checksum << "\n";
            }
            return controls.Read();
        });
        options.maxTicks = ticks - played;
        std::ostringstream out, errors;
        Runner::LevelRunResult result;
        if (Runner::LevelRunner::Run(options, out, errors, &result) != 0) {
            std::cerr << errors.str();
            return 2;
        }
        last = result.checksum;
        // A run that ended before any tick was simulated would never advance.
        played += std::max(result.tick, 1);
    }
    std::cout << level << " end " << played << " " << last << std::endl;
    return 0;
}
