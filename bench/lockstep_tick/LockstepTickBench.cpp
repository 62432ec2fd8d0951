// Cost of one lockstep tick without physics for 100 behaviours, against one physics step of a
// 50-body world measured in the same run; prints the ratio of the two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/lockstep/LockstepBehaviour.h"
#include "platform/lockstep/LockstepCore.h"
#include "platform/lockstep/LockstepInput.h"
#include "platform/lockstep/LockstepScene.h"
#include "platform/physics/PolygonShape.h"
#include "platform/physics/World.h"

using namespace Brenso;

namespace {

// A small amount of per-tick work: reads a key and moves a fixed-point value.
class Mover : public Lockstep::LockstepBehaviour {
public:
    void OnLockstepUpdate() override
    {
        velocity_ += Lockstep::LockstepInput::GetKey(1) ? FixedNumber::One : -FixedNumber::Half;
        position_ += velocity_ * FixedNumber::FromRaw(143165584);
        benchmark::DoNotOptimize(position_);
    }

private:
    FixedNumber position_, velocity_;
};

void TickWithoutPhysics(benchmark::State& state)
{
    Lockstep::LockstepConfig config;
    Lockstep::LockstepScene scene(config);
    Lockstep::LockstepCore core(config, scene, nullptr);
    scene.SetCore(&core);
    core.AddPlayer({1, "Local_Player"}, true);
    for (int i = 0; i < 100; ++i)
        scene.AddSceneBehaviour(Engine::GameObject::Create("Mover" + std::to_string(i))->AddComponent<Mover>());
    core.RunSimulation();
    for (auto _ : state)
        core.Step();
    state.counters["behaviours"] = 100;
}

void PhysicsStep50Bodies(benchmark::State& state)
{
    Physics::WorldSettings settings;
    settings.AllowSleep = false;
    Physics::World world(settings);
    Physics::BodyDef groundDef;
    groundDef.Position = {FixedNumber::Zero, FixedNumber::FromInt(-10)};
    auto ground = Physics::PolygonShape::Box(FixedNumber::FromInt(30), FixedNumber::One);
    world.CreateBody(groundDef)->CreateFixture(ground.Value(), FixedNumber::Zero);
    auto box = Physics::PolygonShape::Box(FixedNumber::Half, FixedNumber::Half);
    for (int i = 0; i < 50; ++i) {
        Physics::BodyDef def;
        def.Type = Physics::BodyType::Dynamic;
        def.Position = {FixedNumber::FromInt(i % 10 * 2 - 10), FixedNumber::FromInt(i / 10 * 2)};
        world.CreateBody(def)->CreateFixture(box.Value(), FixedNumber::One);
    }
    const FixedNumber dt = Lockstep::LockstepConfig{}.deltaTime;
    for (int i = 0; i < 60; ++i) // let the stacks land so the step includes resting contacts
        world.Step(dt);
    for (auto _ : state)
        world.Step(dt);
    state.counters["bodies"] = 50;
}

BENCHMARK(TickWithoutPhysics);
BENCHMARK(PhysicsStep50Bodies);

// Prints as usual and keeps each benchmark's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nanoseconds[run.benchmark_name()] =
                    run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const auto data = std::filesystem::temp_directory_path() / ("brenso-bench-lockstep-" + std::to_string(::getpid()));
    Engine::Log::SetQuiet(true);
    Engine::ApplicationOptions options;
    options.headless = true;
    options.dataPath = data;
    Engine::Application::Init(options);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto tick = reporter.nanoseconds.find("TickWithoutPhysics");
    const auto step = reporter.nanoseconds.find("PhysicsStep50Bodies");
    if (tick != reporter.nanoseconds.end() && step != reporter.nanoseconds.end() && step->second > 0)
        std::printf("lockstep tick (100 behaviours, no physics) / physics step (50 bodies): %.3f\n",
                    tick->second / step->second);

    Engine::Application::Shutdown();
    std::filesystem::remove_all(data);
    return 0;
}
