// Render check: windows of bundleCount observers, each held until every member is rendered.
#include "game/framework/RenderingChecker.h"

#include <algorithm>

#include "game/framework/ResourceManager.h"
#include "game/framework/Veilmaster.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace Brenso::Game::Manager {

// Start launches Check, which moves a window along observers and looks again each frame until the
// last window has passed. HandleFinishCheck then raises readyToNextScene on the director.
// OnDestroy separately releases the textures that ResourceManager queued when collections were
// removed.
BRENSO_REGISTER_COMPONENT(RenderingChecker)

void RenderingChecker::Describe(Engine::FieldSet<RenderingChecker>& f)
{
    f.Field("observers", &RenderingChecker::observers)
        .Field("bundleCount", &RenderingChecker::bundleCount)
        .Field("delayTime", &RenderingChecker::delayTime);
}

void RenderingChecker::Start()
{
    // A window of zero would never advance, so no check starts and the flag is not raised from
    // here.
    if (bundleCount <= 0)
        return;
    StartRoutine(Check(delayTime));
}

Engine::Routine RenderingChecker::Check(float delay)
{
    if (delay > 0.0f)
        co_await Engine::WaitSeconds{delay};
    const std::size_t n = observers.size();
    // Ten observers with a bundleCount of 4 give the windows 0-3, 4-7 and 8-9; an empty list skips
    // the loop.
    const std::size_t b = std::min(static_cast<std::size_t>(bundleCount), n);
    std::size_t begin = 0;
    while (begin < n) {
        const std::size_t end = std::min(begin + b, n);
        // An empty reference counts as not rendered and holds its window.
        const bool allRendered = std::all_of(observers.begin() + static_cast<std::ptrdiff_t>(begin),
                                             observers.begin() + static_cast<std::ptrdiff_t>(end),
                                             [](const Engine::Ref<BaseObserver>& o) { return o && o->isRendered; });
        if (allRendered)
            begin = end;
        if (begin < n)
            co_await Engine::WaitFrame{};
    }
    co_await Engine::WaitFrame{};
    HandleFinishCheck();
}

void RenderingChecker::HandleFinishCheck()
{
    Transition::Veilmaster* director = Transition::Veilmaster::instance();
    Engine::Log::Info("HandleFinishCheck");
    director->readyToNextScene = true;
}

void RenderingChecker::OnDestroy()
{
    Engine::Log::Info("RenderingChecker OnDestroy + UnloadTextures()");
    // The manager may already be gone at teardown; garbage collection runs either way.
    if (ResourceManager* manager = ResourceManager::Instance())
        manager->UnloadTextures();
    Engine::Resources::CollectGarbage();
}

} // namespace Brenso::Game::Manager
