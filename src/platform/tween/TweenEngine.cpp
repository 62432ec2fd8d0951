// TweenEngine: the list of tweens and its frame step.
#include "platform/tween/TweenEngine.h"

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <atomic>

namespace Brenso::Tween {
namespace {
// Shared by every engine so an id names one tween for the whole run.
std::atomic<int> nextId{1};
} // namespace

TweenEngine& TweenEngine::Main()
{
    static TweenEngine engine;
    // Main() tries this on every call, so tweens made before the application is initialized wait
    // in the list until a later call registers the engine. The flag keeps the engine from being
    // added twice, and Shutdown clears it so the next run can register.
    if (!engine.registered_ && Engine::Application::IsInitialized()) {
        Engine::Application::AddSystem(&engine);
        engine.registered_ = true;
    }
    return engine;
}

TweenAnimation& TweenEngine::Add(Engine::GameObject* target, TweenAction action, Engine::Vector3 to, float duration)
{
    // TweenAnimation's constructor is private and open to this class as a friend, which
    // std::make_unique is not. Each tween sits in its own heap block, so the returned reference
    // stays valid when the vector grows.
    tweens_.push_back(std::unique_ptr<TweenAnimation>(new TweenAnimation(nextId++, target, action, to, duration)));
    return *tweens_.back();
}

void TweenEngine::Advance(float scaledDt, float unscaledDt)
{
    // Callbacks may add or cancel tweens: walk the ones present now by id.
    std::vector<int> ids;
    ids.reserve(tweens_.size());
    for (auto& t : tweens_)
        ids.push_back(t->Id());
    // Each id is looked up afresh because an earlier callback may have grown or cleared tweens_,
    // which would break iterators held across the loop.
    for (int id : ids)
        if (TweenAnimation* t = Find(id); t && !t->IsDone())
            t->Step(scaledDt, unscaledDt);
    std::erase_if(tweens_, [](const std::unique_ptr<TweenAnimation>& t) { return t->IsDone(); });
}

void TweenEngine::BeginFrame() { Advance(Engine::Time::DeltaTime(), Engine::Time::UnscaledDeltaTime()); }

TweenAnimation* TweenEngine::Find(int id)
{
    for (auto& t : tweens_)
        if (t->Id() == id && !t->IsDone())
            return t.get();
    return nullptr;
}

bool TweenEngine::IsTweening(int id) const
{
    return std::any_of(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->Id() == id && !t->IsDone(); });
}

bool TweenEngine::IsTweening(const Engine::GameObject* target) const
{
    return target &&
           std::any_of(tweens_.begin(), tweens_.end(), [&](auto& t) { return t->Target() == target && !t->IsDone(); });
}

void TweenEngine::Cancel(int id)
{
    // Only marks the tween, so one may cancel itself from its own callback; Advance erases it
    // after the walk.
    for (auto& t : tweens_)
        if (t->Id() == id)
            t->done_ = true;
}

void TweenEngine::Cancel(const Engine::GameObject* target)
{
    // Without this, null would match tweens whose Target() is null.
    if (!target)
        return;
    for (auto& t : tweens_)
        if (t->Target() == target)
            t->done_ = true;
}

void TweenEngine::Cancel(const Engine::GameObject* target, int id)
{
    for (auto& t : tweens_)
        if (t->Id() == id && t->Target() == target)
            t->done_ = true;
}

void TweenEngine::CancelAll()
{
    for (auto& t : tweens_)
        t->done_ = true;
    tweens_.clear();
}

int TweenEngine::Count() const
{
    return int(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->IsDone(); }));
}

} // namespace Brenso::Tween
