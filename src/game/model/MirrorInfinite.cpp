/*
 * Builds the hinge and collision filter of a hinged mirror on top of what its base classes set up.
 */
#include "game/model/MirrorInfinite.h"

#include "game/model/CollisionCategories.h"
#include "game/model/PieceFilter.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/ComponentRegistry.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(MirrorInfinite)

void MirrorInfinite::Describe(Engine::FieldSet<MirrorInfinite>& f)
{
    DescribeBase(f);
    f.Field("direction", &MirrorInfinite::direction).Field("joint", &MirrorInfinite::joint);
}

void MirrorInfinite::Setting()
{
    BaseObject::Setting();
    // Without a linked hinge the mirror is still set up, just with no joint.
    if (PhysicsRevoluteJointComponent* hinge = joint.Get())
        hinge->InitJoint();
}

void MirrorInfinite::Init()
{
    BaseObject::Init();
    // Apply does nothing without a built body, so it follows the base Init.
    PieceFilter::Apply(physicsBody, CollisionCategories::BUTTON, CollisionCategories::PlatformMask);
}

} // namespace Brenso::Game::Model
