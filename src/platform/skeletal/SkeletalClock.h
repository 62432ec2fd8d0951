// SkeletalClock: the frame clock of skeletal animation. The main clock joins the application's
// frame loop and advances every armature shown on an active object by the frame's scaled time;
// tests advance it by hand. Animations and their "complete" events run on this clock, never on the
// simulation tick.
#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace Brenso::Skeletal {

class ArmatureComponent;

class SkeletalClock : public Engine::FrameSystem {
public:
    static SkeletalClock& Main();

    void Add(ArmatureComponent* armature);
    void Remove(ArmatureComponent* armature);
    // Advances every armature that is enabled on an active object, in the order they were added.
    void Advance(float dt);
    double Time() const { return time_; }

    void BeginFrame() override;
    // The application forgets its systems when it shuts down; the next run registers again.
    void Shutdown() override
    {
        armatures_.clear();
        registered_ = false;
    }

private:
    std::vector<Engine::Ref<ArmatureComponent>> armatures_;
    double time_ = 0;
    bool registered_ = false;
};

} // namespace Brenso::Skeletal
