// A real level tick against the physics step inside it: each level with a replay is played as
// the game plays it to the middle of its replay (characters on the move), then its lockstep core
// is stepped tick by tick (the level's behaviours, then its world) and the ticks are timed with
// the world's steps within them. Prints per level and over all: the time of a tick, of its
// physics step, and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/support/GameServices.h"
#include "bench/support/TickTime.h"
#include "game/level/LockstepManager.h"
#include "game/model/Player.h"
#include "game/runner/InputScript.h"
#include "game/runner/LevelRunner.h"
#include "game/runner/ScriptedControls.h"
#include "platform/lockstep/LockstepCore.h"
#include "platform/lockstep/LockstepScene.h"

using namespace Brenso;

namespace {

using Timed = Bench::TickTime;

// Plays `level` to `ticks` ticks of its replay, then times up to `ticks` more of its core's steps.
Timed TimeTicks(int level, int ticks)
{
    Game::Runner::LevelRunOptions options;
    options.level = level;
    options.inputs = *Bench::GameServices::Replay(level);
    options.maxTicks = ticks;
    std::ostringstream out, errors;
    if (Game::Runner::LevelRunner::Run(options, out, errors) != 0) {
        std::fprintf(stderr, "level %d: %s", level, errors.str().c_str());
        std::exit(2);
    }
    Game::Level::LockstepManager* manager = Game::Level::LockstepManager::Instance();
    Lockstep::LockstepScene* scene = manager ? manager->Scene() : nullptr;
    Lockstep::LockstepCore* core = manager ? manager->Core() : nullptr;
    if (!scene || !core) {
        std::fprintf(stderr, "level %d: no lockstep simulation\n", level);
        std::exit(2);
    }
    // The replay drives the characters on through the timed ticks, as it would in the game.
    const Game::Runner::InputScript script = Game::Runner::InputScript::Load(options.inputs->string());
    Game::Runner::ScriptedControls controls(script, true);
    Game::Model::Player::SetControlSource([&controls] { return controls.Read(); });
    Timed timed;
    const double physicsBefore = scene->Physics().StepSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < ticks && core->Step(); ++i)
        ++timed.ticks;
    timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timed.physicsSeconds = scene->Physics().StepSeconds() - physicsBefore;
    Game::Model::Player::SetControlSource(nullptr);
    return timed;
}

void Print(const std::string& what, const Timed& t)
{
    std::printf("%-10s %5d ticks: tick %6.2f us, its physics step %6.2f us, tick / physics step %5.2f\n", what.c_str(),
                t.ticks, t.MicrosecondsATick(), t.PhysicsMicrosecondsATick(), t.seconds / t.physicsSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Bench::GameServices services;
    Timed all;
    for (int level = 1; Bench::GameServices::Replay(level); ++level) {
        const Timed best = Bench::TickTime::FastestOf(repeats, [&] { return TimeTicks(level, 300); });
        if (best.ticks == 0) {
            std::fprintf(stderr, "level %d: the core would not step\n", level);
            return 2;
        }
        Print("level " + std::to_string(level), best);
        all += best;
    }
    std::printf("all levels: lockstep tick %.2f us, its physics step %.2f us, tick / physics step %.2f\n",
                all.MicrosecondsATick(), all.PhysicsMicrosecondsATick(), all.seconds / all.physicsSeconds);
    return 0;
}
