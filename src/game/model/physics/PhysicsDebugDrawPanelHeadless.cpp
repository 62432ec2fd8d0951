// A build without SDL has no immediate-mode interface, so the debug view's panel pass never runs.
#include "game/model/physics/PhysicsDebugDrawComponent.h"

namespace Brenso::Game::Model {

void PhysicsDebugDrawComponent::DrawPanel() {}

} // namespace Brenso::Game::Model
