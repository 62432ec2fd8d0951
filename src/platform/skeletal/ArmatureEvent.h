// ArmatureEvent: what an armature reports to its listeners ("complete" when an animation state has
// played all its passes).
#pragma once

#include <memory>
#include <string>

namespace Brenso::Skeletal {

class AnimationState;

namespace EventType {
inline constexpr const char* Complete = "complete";
}

struct ArmatureEvent {
    std::string type;
    std::string name; // the event's own name (the animation's for "complete")
    std::string animationName;
    std::shared_ptr<AnimationState> state;
};

} // namespace Brenso::Skeletal
