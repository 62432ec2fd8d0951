// SkeletalClock: the list of armatures and the frame step.
#include "platform/skeletal/SkeletalClock.h"

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/skeletal/ArmatureComponent.h"

#include <algorithm>

namespace Brenso::Skeletal {

// Steps the registered armatures once per frame: BeginFrame hands the frame's delta to Advance,
// which moves time_ on and calls AdvanceTime on the live, enabled entries. Main joins the
// application's systems only once the application is initialized, and a call after Shutdown joins
// them again.
SkeletalClock& SkeletalClock::Main()
{
    static SkeletalClock clock;
    if (!clock.registered_ && Engine::Application::IsInitialized()) {
        Engine::Application::AddSystem(&clock);
        clock.registered_ = true;
    }
    return clock;
}

void SkeletalClock::Add(ArmatureComponent* armature)
{
    if (armature && std::find(armatures_.begin(), armatures_.end(), armature) == armatures_.end())
        armatures_.emplace_back(armature);
}

void SkeletalClock::Remove(ArmatureComponent* armature)
{
    // Dead handles go in the same pass, so the list may shrink by more than one.
    std::erase_if(armatures_, [&](auto& ref) { return !ref || ref.Get() == armature; });
}

void SkeletalClock::Advance(float dt)
{
    time_ += dt;
    // Handlers may build or destroy armatures: step the ones present now, through weak handles.
    std::vector<Engine::Ref<ArmatureComponent>> now = armatures_;
    for (auto& ref : now)
        if (ArmatureComponent* armature = ref.Get(); armature && armature->IsActiveAndEnabled())
            armature->AdvanceTime(dt);
    // An armature added by a handler is in armatures_ but not in the copy, so its first step comes
    // with the next Advance.
    std::erase_if(armatures_, [](auto& ref) { return !ref; });
}

void SkeletalClock::BeginFrame() { Advance(Engine::Time::DeltaTime()); }

} // namespace Brenso::Skeletal
