/*
 * Gives a hinged bar its starting tilt and then builds the hinge; from there on physics moves it.
 */
#include "game/model/Roman.h"

#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsRevoluteJointComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Roman)

void Roman::Describe(Engine::FieldSet<Roman>& f)
{
    DescribeBase(f);
    f.Field("joint", &Roman::joint).Field("initDirection", &Roman::initDirection);
}

void Roman::Setting()
{
    BaseObject::Setting();
    // The placer runs this before the piece binds its body: the body is the object's own.
    auto* component = physicsBody ? physicsBody : GetGameObject().GetComponent<PhysicsBodyComponent>();
    // With no body yet the tilt is skipped, but the hinge is still set up below.
    if (Physics::Body* body = component ? component->body : nullptr) {
        // 20 degrees is about 0.349 radians: negative for Right, positive for Left; other
        // directions keep the angle they have.
        const FixedNumber tilt = FixedNumber::FromInt(START_TILT_DEGREES) * FixedNumber::Deg2Rad;
        if (initDirection == Direction::Right)
            body->SetAngle(-tilt);
        else if (initDirection == Direction::Left)
            body->SetAngle(tilt);
    }
    // Comes after the tilt so that a newly built hinge joins the bar already turned.
    if (PhysicsRevoluteJointComponent* hinge = joint.Get())
        hinge->InitJoint();
}

} // namespace Brenso::Game::Model
