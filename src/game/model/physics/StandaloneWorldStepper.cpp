/*
 * Resets the shared standalone world on waking and on destruction, and in between advances it on
 * each fixed update by the fixed time step converted to fixed point.
 */
#include "game/model/physics/StandaloneWorldStepper.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/physics/StandaloneWorld.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(StandaloneWorldStepper)

void StandaloneWorldStepper::Awake() { Physics::StandaloneWorld::Reset(); }

void StandaloneWorldStepper::FixedUpdate()
{
    Physics::StandaloneWorld::Get().Step(FixedNumber::FromFloat(Engine::Time::FixedDeltaTime()));
}

void StandaloneWorldStepper::OnDestroy() { Physics::StandaloneWorld::Reset(); }

} // namespace Brenso::Game::Model
