// The game's levels played headless as the game plays them (generated assets, the render system,
// the sound player and the scene's sound pool, the touch controls and the common dialog), each
// by its replay, several times. Prints per level and over all: ticks per wall second once the
// level is loaded, that against real time (a tick is 1/30 s), and the share of a tick spent
// outside the physics step; then the start-up time and the peak memory of a 30,000-tick run.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/support/GameServices.h"
#include "bench/support/TickTime.h"
#include "game/runner/LevelRunner.h"
#include "game/level/LockstepManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/lockstep/LockstepScene.h"

using Clock = std::chrono::steady_clock;
using namespace Brenso;

namespace {

constexpr double TicksPerRealSecond = 30.0;

// From the level scene's load to the end of the run.
using Played = Bench::TickTime;

Played Play(const Game::Runner::LevelRunOptions& options)
{
    Clock::time_point loaded = Clock::now();
    const int id = Engine::SceneManager::AddSceneLoaded([&](const std::string& scene) {
        if (scene == "Level")
            loaded = Clock::now();
    });
    std::ostringstream out, errors;
    Game::Runner::LevelRunResult result;
    if (Game::Runner::LevelRunner::Run(options, out, errors, &result) != 0) {
        std::fprintf(stderr, "level %d: %s", options.level, errors.str().c_str());
        std::exit(2);
    }
    Played played;
    played.seconds = std::chrono::duration<double>(Clock::now() - loaded).count();
    Engine::SceneManager::RemoveSceneLoaded(id);
    played.ticks = result.tick;
    if (Game::Level::LockstepManager* manager = Game::Level::LockstepManager::Instance())
        if (Lockstep::LockstepScene* scene = manager->Scene())
            played.physicsSeconds = scene->Physics().StepSeconds();
    return played;
}

void Print(const std::string& what, const Played& p)
{
    const double perSecond = p.ticks / p.seconds;
    std::printf("%-10s %6d ticks in %7.3f s: %8.0f ticks per second (%6.0fx real time), %.1f us a tick, "
                "outside physics %5.1f%%\n",
                what.c_str(), p.ticks, p.seconds, perSecond, perSecond / TicksPerRealSecond, p.MicrosecondsATick(),
                100.0 * p.ShareOutsidePhysics());
}

} // namespace

int main(int argc, char** argv)
{
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Bench::GameServices services;

    // Every level with a replay, each played `repeats` times; its fastest run counts.
    Played all;
    for (int level = 1; Bench::GameServices::Replay(level); ++level) {
        Game::Runner::LevelRunOptions options;
        options.level = level;
        options.inputs = *Bench::GameServices::Replay(level);
        const Played best = Bench::TickTime::FastestOf(repeats, [&] { return Play(options); });
        Print("level " + std::to_string(level), best);
        all += best;
    }

    // A long idle run: memory must not grow with the ticks.
    Game::Runner::LevelRunOptions idle;
    idle.level = 1;
    idle.maxTicks = 30000;
    const Played longRun = Play(idle);
    Print("30k idle", longRun);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);

    std::printf(
        "start-up (engine, render system, sound, dialog) %.3f s; peak memory after the 30,000-tick run %.1f MB\n",
        services.StartUpSeconds(), usage.ru_maxrss / 1024.0);
    const double perSecond = all.ticks / all.seconds;
    std::printf("all levels: %.0f ticks per second, %.0fx real time (goal 2000x), %.1f us a tick, outside physics "
                "%.1f%% (goal at most 30%%)\n",
                perSecond, perSecond / TicksPerRealSecond, all.MicrosecondsATick(), 100.0 * all.ShareOutsidePhysics());
    return 0;
}
