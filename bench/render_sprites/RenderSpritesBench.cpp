// Frame CPU time of 2,000 sprites over three atlases, drawn batched (one draw call per run of
// texture, shader and sorting layer) and through the naive path (one draw call per sprite), both
// measured in the same run; prints the ratio. Draws through OpenGL in a hidden window (SDL's
// offscreen driver when there is no display) unless --headless is given or no context can be made.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/toolkit/Sprite.h"
#include "platform/toolkit/ToolkitCamera.h"

namespace {

using namespace Brenso;

constexpr int SpriteCount = 2000;

void BuildScene()
{
    Engine::GameObject* cameraObject = Engine::GameObject::Create("camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Toolkit::ToolkitCamera>()->GetCamera();
    const char* atlases[3] = {"BackgroundCollection", "GameCollection", "MainCollection"};
    std::mt19937 random(42);
    std::uniform_real_distribution<float> x(-6.0f, 6.0f), y(-3.4f, 3.4f);
    for (int atlas = 0; atlas < 3; ++atlas) {
        auto collection =
            Engine::Resources::Load<Toolkit::SpriteCollection>(std::string("Collection/") + atlases[atlas]);
        if (!collection) {
            std::fprintf(stderr, "missing %s: build the brenso_generated_art target\n", atlases[atlas]);
            std::exit(1);
        }
        for (int i = atlas; i < SpriteCount; i += 3) {
            Engine::GameObject* object = Engine::GameObject::Create("sprite");
            object->GetTransform().SetPosition({x(random), y(random), 0});
            auto* sprite = object->AddComponent<Toolkit::Sprite>();
            sprite->SwitchCollectionAndSprite(collection, i % collection->Count());
            sprite->SetScale({0.3f, 0.3f, 1});
            // One sorting order per atlas, as scenes group their art.
            sprite->SetSortingOrder(atlas);
        }
    }
}

void Frame(benchmark::State& state, bool batching)
{
    Render::RenderPipeline::SetBatching(batching);
    // The render system's frame as the game's loop runs it: the scene's cameras, then the swap.
    Render::RenderSystem& system = Render::RenderSystem::Instance();
    for (auto _ : state) {
        system.Render();
        system.EndFrame();
    }
    state.counters["draw_calls"] = Render::RenderPipeline::FrameDrawCalls();
}

void BatchedFrame(benchmark::State& state) { Frame(state, true); }
void NaiveFrame(benchmark::State& state) { Frame(state, false); }
BENCHMARK(BatchedFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(NaiveFrame)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps each benchmark's CPU time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpuNanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                cpuNanoseconds[run.benchmark_name()] =
                    run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        }
    }
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    const auto data = std::filesystem::temp_directory_path() / ("brenso-bench-render-" + std::to_string(::getpid()));
    Engine::Log::SetQuiet(true);
    Engine::ApplicationOptions options;
    options.headless = headless;
    options.dataPath = data;
    options.assetRoots = {BRENSO_ASSETS_DIR, BRENSO_GENERATED_ASSETS_DIR};
    Engine::Application::Init(options);
    Render::RenderOptions renderOptions;
    renderOptions.headless = headless;
    renderOptions.hiddenWindow = true;
    // Headless, the draws are built and counted but their vertices not copied.
    Render::Graphics::SetHeadlessRecording(Render::HeadlessRecording::Draws);
    Render::RenderSystem::Instance().Start(renderOptions);
    std::printf("device: %s\n", Render::RenderSystem::Instance().HasWindow() ? "OpenGL" : "headless");
    BuildScene();

    // Drop our own --headless before the benchmark library reads the flags.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") != 0)
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto batched = reporter.cpuNanoseconds.find("BatchedFrame");
    const auto naive = reporter.cpuNanoseconds.find("NaiveFrame");
    if (batched != reporter.cpuNanoseconds.end() && naive != reporter.cpuNanoseconds.end() && batched->second > 0) {
        std::printf("naive one-draw-per-sprite frame / batched frame (CPU time, %d sprites, 3 atlases): %.2f\n",
                    SpriteCount, naive->second / batched->second);
    }
    Render::RenderSystem::Instance().Stop();
    Engine::Application::Shutdown();
    std::filesystem::remove_all(data);
    return 0;
}
