// The game's levels played headless as the game plays them (generated assets, the render system,
// the sound player and the scene's sound pool, the touch controls and the common dialog), each
// by its replay, several times. Prints per level and over all: ticks per wall second once the
// level is built and handed to the players, that against real time (a tick is 1/30 s), and the
// share of a tick spent outside the physics step; the time from the scene's load to the hand-over
// (the map and the pieces are placed by routines over the first ticks) on its own; then the
// start-up time and the peak memory of a 30,000-tick run.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/support/GameServices.h"
#include "bench/support/TickTime.h"
#include "game/level/LevelBase.h"
#include "game/level/LockstepManager.h"
#include "game/runner/LevelRunner.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/lockstep/LockstepScene.h"

using Clock = std::chrono::steady_clock;
using namespace Brenso;

namespace {

constexpr double TicksPerRealSecond = 30.0;

// From the hand-over of the built level to the end of the run.
struct Played : Bench::TickTime {
    double buildSeconds = 0; // from the level scene's load to the hand-over

    Played& operator+=(const Played& other)
    {
        TickTime::operator+=(other);
        buildSeconds += other.buildSeconds;
        return *this;
    }
};

double PhysicsSecondsSoFar()
{
    if (Game::Level::LockstepManager* manager = Game::Level::LockstepManager::Instance())
        if (Lockstep::LockstepScene* scene = manager->Scene())
            return scene->Physics().StepSeconds();
    return 0;
}

// Notes, at the start of the first frame after it, when the level was handed to the players.
class HandOverWatch : public Engine::FrameSystem {
public:
    HandOverWatch() { Engine::Application::AddSystem(this); }
    ~HandOverWatch() override { Engine::Application::RemoveSystem(this); }
    HandOverWatch(const HandOverWatch&) = delete;
    HandOverWatch& operator=(const HandOverWatch&) = delete;
    void BeginFrame() override
    {
        const Game::Level::LevelBase* level = Game::Level::LevelBase::Instance();
        if (seen || !level || !level->isPlaced)
            return;
        seen = true;
        at = Clock::now();
        tick = level->placedTick;
        physicsSeconds = PhysicsSecondsSoFar();
    }
    bool seen = false;
    Clock::time_point at;
    int tick = 0;
    double physicsSeconds = 0;
};

Played Play(const Game::Runner::LevelRunOptions& options)
{
    Clock::time_point loaded = Clock::now();
    const int id = Engine::SceneManager::AddSceneLoaded([&](const std::string& scene) {
        if (scene == "Level")
            loaded = Clock::now();
    });
    HandOverWatch handOver;
    std::ostringstream out, errors;
    Game::Runner::LevelRunResult result;
    if (Game::Runner::LevelRunner::Run(options, out, errors, &result) != 0) {
        std::fprintf(stderr, "level %d: %s", options.level, errors.str().c_str());
        std::exit(2);
    }
    const Clock::time_point end = Clock::now();
    Engine::SceneManager::RemoveSceneLoaded(id);
    if (!handOver.seen) {
        std::fprintf(stderr, "level %d: never handed to the players\n", options.level);
        std::exit(2);
    }
    Played played;
    played.buildSeconds = std::chrono::duration<double>(handOver.at - loaded).count();
    played.seconds = std::chrono::duration<double>(end - handOver.at).count();
    played.ticks = result.tick - handOver.tick;
    played.physicsSeconds = PhysicsSecondsSoFar() - handOver.physicsSeconds;
    return played;
}

void Print(const std::string& what, const Played& p)
{
    const double perSecond = p.ticks / p.seconds;
    std::printf("%-10s built in %5.1f ms, then %6d ticks in %7.3f s: %8.0f ticks per second (%6.0fx real time), "
                "%.1f us a tick, outside physics %5.1f%%\n",
                what.c_str(), 1e3 * p.buildSeconds, p.ticks, p.seconds, perSecond, perSecond / TicksPerRealSecond,
                p.MicrosecondsATick(), 100.0 * p.ShareOutsidePhysics());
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
        Played best = Play(options);
        for (int r = 1; r < repeats; ++r)
            if (const Played next = Play(options); next.seconds < best.seconds)
                best = next;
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
    std::printf("all levels built in %.1f ms\n", 1e3 * all.buildSeconds);
    std::printf("all levels: %.0f ticks per second, %.0fx real time (goal 2000x), %.1f us a tick, outside physics "
                "%.1f%% (goal at most 30%%)\n",
                perSecond, perSecond / TicksPerRealSecond, all.MicrosecondsATick(), 100.0 * all.ShareOutsidePhysics());
    return 0;
}
