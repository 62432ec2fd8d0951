/*
 * Puts one filter on the fixtures a body has at the moment of the call, so the body must be built
 * first.
 */
#include "game/model/PieceFilter.h"

#include "game/model/physics/PhysicsBodyComponent.h"
#include "platform/physics/Fixture.h"

namespace Brenso::Game::Model {

void PieceFilter::Apply(PhysicsBodyComponent* component, uint32_t category, uint32_t mask)
{
    if (!component || !component->body)
        return;
    for (Physics::Fixture* fixture : component->body->Fixtures())
        fixture->SetFilter({category, mask});
}

} // namespace Brenso::Game::Model
