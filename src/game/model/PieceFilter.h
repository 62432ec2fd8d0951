// PieceFilter: the collision filter the moving pieces put on every fixture of their body, so
// switches and platforms pass through the level ground and (for platforms) through each other.
#pragma once

#include <cstdint>

namespace Brenso::Game::Model {

class PhysicsBodyComponent;

class PieceFilter {
public:
    // Category and mask as CollisionCategories gives them. No effect without a built body.
    static void Apply(PhysicsBodyComponent* component, uint32_t category, uint32_t mask);
};

} // namespace Brenso::Game::Model
