// Marker of a component that owns a body of the lockstep physics world. Synced instantiation finds
// the bodies to add through it, and synced destruction the bodies to remove.
#pragma once

#include <string>

namespace Brenso::Engine {
class GameObject;
}
namespace Brenso::Physics {
class Body;
class World;
} // namespace Brenso::Physics

namespace Brenso::Lockstep {

class LockstepCollider {
public:
    virtual ~LockstepCollider() = default;
    // Null until the body is built.
    virtual Physics::Body* LockstepBody() const = 0;
    // Builds the body once, in the given world.
    virtual void BuildLockstepBody(Physics::World& world) = 0;
    virtual Engine::GameObject& ColliderObject() const = 0;
};

} // namespace Brenso::Lockstep
