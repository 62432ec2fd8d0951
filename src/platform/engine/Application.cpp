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
// Runs the engine's life cycle: Init resets the services and applies options, Frame takes them all
// through one step, Run and RunFrames repeat Frame until the quitting flag is set, and Shutdown
// tears everything down in dependency order. Seldom-read settings sit behind State(), while
// frameState holds what each frame reads, including the lists of registered systems. ForSystems
// and RemoveSystem share a walk counter, so a system can be removed while its list is being
// called.
struct AppState {
    ApplicationOptions options;
    std::filesystem::path dataPath;
};
AppState& State()
{
    // Built on the first call, so the path getters also work before Init.
    static AppState state;
    return state;
}

// What every frame reads, constant-initialised so reading it needs no first-use guard.
struct FrameState {
    bool initialized = false;
    bool quitting = false;
    float maximumDeltaTime = ApplicationOptions::DefaultMaximumDeltaTime;
    double fixedAccumulator = 0.0;
    // Every system in the order of registration (shut-down calls them all), and those of them
    // taking each phase.
    std::vector<FrameSystem*> systems;
    std::vector<FrameSystem*> beginFrame, render, endFrame;
    // Walks of the systems in progress; a system removed meanwhile leaves nulls until they end.
    int walking = 0;
    bool leftHoles = false;

    template <class F> void ForEachList(F&& visit)
    {
        for (auto* list : {&systems, &beginFrame, &render, &endFrame})
            visit(*list);
    }
};
// constinit makes the compiler reject an initialiser that would need run-time code.
constinit FrameState frameState;

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/data gives /data/brenso; with
// neither variable usable, the temporary directory serves.
std::filesystem::path DefaultDataPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "brenso";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brenso";
    return std::filesystem::temp_directory_path() / "brenso";
}

template <class F> void ForSystems(std::vector<FrameSystem*>& systems, F&& call)
{
    // By index over the list itself: a system added meanwhile waits for the next walk, one
    // removed meanwhile is skipped (a null until the outermost walk ends).
    FrameState& f = frameState;
    ++f.walking;
    // The count is taken once, so a system appended by a call lies beyond n and is not reached in
    // this walk.
    const std::size_t n = systems.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Indexed afresh on each pass, because an AddSystem inside a call may reallocate the
        // vector and would invalidate iterators.
        FrameSystem* system = systems[i];
        if (!system)
            continue;
        // Caught per system, so one that throws does not keep the later ones from their turn.
        try {
            call(*system);
        } catch (const std::exception& error) {
            Log::Error(std::string("Exception in a frame system: ") + error.what());
        }
    }
    // In a nested walk the counter drops from 2 to 1 and the nulls stay, since erasing them would
    // shift entries under the outer walk's index.
    if (--f.walking == 0 && f.leftHoles) {
        f.leftHoles = false;
        f.ForEachList([](std::vector<FrameSystem*>& list) { std::erase(list, nullptr); });
    }
}
} // namespace

void Application::Init(const ApplicationOptions& options)
{
    if (frameState.initialized)
        Shutdown();
    AppState& s = State();
    FrameState& f = frameState;
    s.options = options;
    f.quitting = false;
    f.fixedAccumulator = 0.0;
    screen_.width = options.screenWidth;
    screen_.height = options.screenHeight;
    ++screen_.stamp;
    f.maximumDeltaTime = options.maximumDeltaTime;
    s.dataPath = options.dataPath.empty() ? DefaultDataPath() : options.dataPath;
    std::error_code ec;
    // The error_code overload does not throw, so start-up continues when the folder cannot be
    // created.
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
    f.initialized = true;
}

void Application::Frame(float unscaledStep)
{
    FrameState& f = frameState;
    World& world = World::Get();
    Time::BeginFrame(std::min(unscaledStep, f.maximumDeltaTime));
    ForSystems(frameState.beginFrame, [](FrameSystem& system) { system.BeginFrame(); });
    Dispatcher::Drain();
    Resources::PollAsync();
    SceneManager::ProcessPendingLoad();

    // Starts run ahead of the fixed steps, so FixedUpdate finds its components already started.
    world.RunStarts();
    f.fixedAccumulator += Time::DeltaTime();
    const double fixed = Time::FixedDeltaTime();
    Time::SetInFixedStep(true);
    // Time short of a whole step stays for later frames: a DeltaTime of 0.05 with a fixed step of
    // 0.02 runs two steps and carries about 0.01 over.
    while (f.fixedAccumulator >= fixed) {
        f.fixedAccumulator -= fixed;
        world.RunFixedUpdates();
    }
    Time::SetInFixedStep(false);
    world.RunStarts(); // components woken by fixed steps start before their first Update
    world.RunUpdates();
    world.RunRoutines();
    world.RunLateUpdates();
    world.ProcessDestroyQueue();
    ForSystems(frameState.render, [](FrameSystem& system) { system.Render(); });
    world.RunEndOfFrameRoutines();
    world.ProcessDestroyQueue();
    ForSystems(frameState.endFrame, [](FrameSystem& system) { system.EndFrame(); });
    world.Compact();
}

void Application::RunFrames(int n, float frameSeconds)
{
    for (int i = 0; i < n && !frameState.quitting; ++i)
        Frame(frameSeconds);
}

void Application::Run()
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!frameState.quitting) {
        const auto frameStart = Clock::now();
        // Measured from start to start, so the step includes the previous frame's sleep; the very
        // first step is close to zero.
        const float step = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Frame(step);
        // Read every frame, so a changed rate applies at once; zero or less means no pacing. At 60
        // the deadline is about 16.7 ms after this frame's start, and a frame that overran it does
        // not sleep.
        const int fps = Time::TargetFrameRate();
        if (fps > 0)
            std::this_thread::sleep_until(
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
}

// Only raises the flag: the current frame still finishes, and the caller runs Shutdown. The flag
// stays up until the next Init, so RunFrames does nothing before that.
void Application::Quit() { frameState.quitting = true; }

bool Application::IsQuitting() { return frameState.quitting; }

void Application::Shutdown()
{
    FrameState& f = frameState;
    if (!f.initialized)
        return;
    World::Get().QuitAll();
    World::Get().Reset();
    // Systems go after the world, so they are still registered while components quit and are
    // destroyed.
    ForSystems(f.systems, [](FrameSystem& system) { system.Shutdown(); });
    // Registrations do not survive a shutdown; systems must be added again for the next run.
    f.ForEachList([](std::vector<FrameSystem*>& list) { list.clear(); });
    Dispatcher::Clear();
    Resources::Clear();
    SceneManager::Reset();
    Settings::Close();
    f.initialized = false;
}

bool Application::IsInitialized() { return frameState.initialized; }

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

void Application::SetScreenSize(int width, int height)
{
    // An unchanged size keeps the stamp, so values cached against it remain valid.
    if (screen_.width == width && screen_.height == height)
        return;
    screen_.width = width;
    screen_.height = height;
    ++screen_.stamp;
}

void Application::AddSystem(FrameSystem* system, unsigned char phases)
{
    FrameState& f = frameState;
    // A repeated registration is ignored even with different phases; remove the system first to
    // change them.
    if (!system || std::find(f.systems.begin(), f.systems.end(), system) != f.systems.end())
        return;
    // Listed whatever its phases, so a system with none still receives Shutdown.
    f.systems.push_back(system);
    if (phases & BeginFramePhase)
        f.beginFrame.push_back(system);
    if (phases & RenderPhase)
        f.render.push_back(system);
    if (phases & EndFramePhase)
        f.endFrame.push_back(system);
}

void Application::RemoveSystem(FrameSystem* system)
{
    FrameState& f = frameState;
    if (!system)
        return;
    if (f.walking == 0) {
        f.ForEachList([system](std::vector<FrameSystem*>& list) { std::erase(list, system); });
        return;
    }
    // Nulls keep every index and length steady for the walks in progress; ForSystems erases them
    // later.
    f.ForEachList([system](std::vector<FrameSystem*>& list) {
        // The cast is needed because std::replace deduces one type from both values, and a bare
        // nullptr would not match.
        std::replace(list.begin(), list.end(), system, static_cast<FrameSystem*>(nullptr));
    });
    f.leftHoles = true;
}

} // namespace Brenso::Engine
