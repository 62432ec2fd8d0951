// The frame order documented in Application.h, the real-time loop and start-up/shut-down.
#include "platform/engine/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/Dispatcher.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Brenso::Engine {

namespace {
struct AppState {
    bool initialized = false;
    bool quitting = false;
    ApplicationOptions options;
    std::filesystem::path dataPath;
    std::vector<FrameSystem*> systems;
    std::vector<FrameSystem*> systemsWalked;
    double fixedAccumulator = 0.0;
};
AppState& State()
{
    static AppState state;
    return state;
}

std::filesystem::path DefaultDataPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brenso";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brenso";
    return std::filesystem::temp_directory_path() / "brenso";
}

template <class F> void ForSystems(F&& call)
{
    // A system may unregister itself meanwhile: walk a copy, in a buffer kept from frame to frame
    // (a call from inside a system finds it taken and makes its own).
    AppState& s = State();
    std::vector<FrameSystem*> systems = std::move(s.systemsWalked);
    systems.assign(s.systems.begin(), s.systems.end());
    for (FrameSystem* system : systems) {
        try {
            call(*system);
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception in a frame system: ") + error.what());
        }
    }
    s.systemsWalked = std::move(systems);
}
} // namespace

void Application::Init(const ApplicationOptions& options)
{
    if (State().initialized)
        Shutdown();
    AppState& s = State();
    s.options = options;
    s.quitting = false;
    s.fixedAccumulator = 0.0;
    s.dataPath = options.dataPath.empty() ? DefaultDataPath() : options.dataPath;
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    Time::Reset();
    Time::SetTargetFrameRate(options.targetFrameRate);
    Time::SetFixedDeltaTime(options.fixedDeltaTime);
    World::Get().Reset();
    SceneManager::Reset();
    Dispatcher::Clear();
    Resources::Clear();
    Resources::SetRoots(options.assetRoots);
    Settings::Close(); // reopened from the new data path on first use
    s.initialized = true;
}

void Application::Frame(float unscaledStep)
{
    AppState& s = State();
    World& world = World::Get();
    Time::BeginFrame(std::min(unscaledStep, s.options.maximumDeltaTime));
    ForSystems([](FrameSystem& system) { system.BeginFrame(); });
    Dispatcher::Drain();
    Resources::PollAsync();
    SceneManager::ProcessPendingLoad();

    world.RunStarts();
    s.fixedAccumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    Time::SetInFixedStep(true);
    while (s.fixedAccumulator >= fixed) {
        s.fixedAccumulator -= fixed;
        world.RunFixedUpdates();
    }
    Time::SetInFixedStep(false);
    world.RunStarts(); // components woken by fixed steps start before their first Update
    world.RunUpdates();
    world.RunRoutines();
    world.RunLateUpdates();
    world.ProcessDestroyQueue();
    ForSystems([](FrameSystem& system) { system.Render(); });
    world.RunEndOfFrameRoutines();
    world.ProcessDestroyQueue();
    ForSystems([](FrameSystem& system) { system.EndFrame(); });
    world.Compact();
}

void Application::RunFrames(int n, float frameSeconds)
{
    for (int i = 0; i < n && !State().quitting; ++i)
        Frame(frameSeconds);
}

void Application::Run()
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!State().quitting) {
        const auto frameStart = Clock::now();
        const float step = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Frame(step);
        const int fps = Time::TargetFrameRate();
        if (fps > 0)
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
}

void Application::Quit() { State().quitting = true; }

bool Application::IsQuitting() { return State().quitting; }

void Application::Shutdown()
{
    AppState& s = State();
    if (!s.initialized)
        return;
    World::Get().QuitAll();
    World::Get().Reset();
    ForSystems([](FrameSystem& system) { system.Shutdown(); });
    s.systems.clear();
    Dispatcher::Clear();
    Resources::Clear();
    SceneManager::Reset();
    Settings::Close();
    s.initialized = false;
}

bool Application::IsInitialized() { return State().initialized; }

bool Application::IsHeadless() { return State().options.headless; }

PlatformKind Application::Platform()
{
#if defined(__ANDROID__)
    return PlatformKind::Android;
#else
    return PlatformKind::Desktop;
#endif
}

const std::filesystem::path& Application::PersistentDataPath()
{
    AppState& s = State();
    if (s.dataPath.empty())
        s.dataPath = DefaultDataPath();
    return s.dataPath;
}

const std::vector<std::filesystem::path>& Application::AssetRoots() { return State().options.assetRoots; }

int Application::ScreenWidth() { return State().options.screenWidth; }
int Application::ScreenHeight() { return State().options.screenHeight; }

void Application::SetScreenSize(int width, int height)
{
    State().options.screenWidth = width;
    State().options.screenHeight = height;
}

void Application::AddSystem(FrameSystem* system)
{
    auto& systems = State().systems;
    if (system && std::find(systems.begin(), systems.end(), system) == systems.end())
        systems.push_back(system);
}

void Application::RemoveSystem(FrameSystem* system)
{
    auto& systems = State().systems;
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

} // namespace Brenso::Engine
