/*
 * Sets up the hinge joint in Setting; BaseObject::Init does not call Setting, so the joint needs
 * that call made separately.
 */
#include "game/model/Cross.h"

#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Cross)

void Cross::Describe(Engine::FieldSet<Cross>& f)
{
    DescribeBase(f);
    f.Field("joint", &Cross::joint);
}

void Cross::Setting()
{
    BaseObject::Setting();
    if (PhysicsRevoluteJointComponent* hinge = joint.Get())
        hinge->InitJoint();
}

} // namespace Brenso::Game::Model
