// Simulated ticks per wall second of a shipped level played headless, and the share of a tick
// spent outside the physics step. Both come from the same run: the level is played by its replay,
// then the same world is stepped alone as the reference.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "game/runner/LevelRunner.h"
#include "game/level/LockstepManager.h"
#include "platform/engine/Application.h"
#include "platform/lockstep/LockstepScene.h"

using Clock = std::chrono::steady_clock;
using namespace Brenso;

int main(int argc, char** argv)
{
    const int level = argc > 1 ? std::atoi(argv[1]) : 2;
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 3000;
    const std::string source = BRENSO_SOURCE_DIR;

    // Full ticks: the level played by its replay until it is won (or the tick count is reached).
    Game::Runner::LevelRunOptions options;
    options.level = level;
    options.inputs = source + "/tests/replays/level" + std::to_string(level) + ".json";
    options.maxTicks = ticks;
    options.assetRoots = {source + "/assets"};
    std::ostringstream out, errors;
    const auto start = Clock::now();
    Game::Runner::LevelRunResult result;
    if (Game::Runner::LevelRunner::Run(options, out, errors, &result) != 0) {
        std::fprintf(stderr, "%s", errors.str().c_str());
        return 2;
    }
    const double fullSeconds = std::chrono::duration<double>(Clock::now() - start).count();

    // The reference: the same level stopped half-way through its replay (characters moving), its
    // world stepped alone as many times with every body awake.
    options.maxTicks = result.tick / 2;
    Game::Runner::LevelRunner::Run(options, out, errors);
    Game::Level::LockstepManager* manager = Game::Level::LockstepManager::Instance();
    if (!manager || !manager->Scene()) {
        std::fprintf(stderr, "no simulation to measure\n");
        return 2;
    }
    Physics::World& world = manager->Scene()->Physics().World();
    const FixedNumber dt = Game::Level::LockstepManager::DeltaTime();
    for (Physics::Body* body : world.Bodies())
        if (body->GetType() != Physics::BodyType::Static)
            body->SetSleepingAllowed(false);
    const auto physicsStart = Clock::now();
    for (int i = 0; i < result.tick; ++i)
        world.Step(dt);
    const double physicsSeconds = std::chrono::duration<double>(Clock::now() - physicsStart).count();

    const double ticksPerSecond = result.tick / fullSeconds;
    const double physicsShare = physicsSeconds / fullSeconds;
    std::printf("level %d: %d ticks in %.3f s: %.0f ticks per second (%.1fx real time)\n", level, result.tick,
                fullSeconds, ticksPerSecond, ticksPerSecond / 30.0);
    std::printf("physics step alone: %.3f s; share of a tick outside the physics step: %.1f%%\n", physicsSeconds,
                100.0 * (1.0 - physicsShare));
    std::printf("ratio full tick / physics step: %.2f\n", fullSeconds / physicsSeconds);
    return 0;
}
