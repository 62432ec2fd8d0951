/*
 * Hangs a platform on a distance joint below an anchor. Setting places the anchor, gives it a body
 * and only then initialises the joint. StartEvent records the distance between the two bodies, and
 * UpdateEvent redraws the rope between the two objects' positions.
 */
#include "game/model/HangingPlatform.h"

#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsDistanceJointComponent.h"
#include "game/model/physics/PhysicsHelper.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(HangingPlatform)

void HangingPlatform::Describe(Engine::FieldSet<HangingPlatform>& f)
{
    DescribeBase(f);
    // offsetAnchor is not described here, yet Setting reads it, so it has to be written before
    // Setting runs.
    f.Field("anchor", &HangingPlatform::anchor)
        .Field("rope", &HangingPlatform::rope)
        .Field("distanceJoint", &HangingPlatform::distanceJoint);
}

Physics::Body* HangingPlatform::AnchorBody() const
{
    PhysicsBodyComponent* component = anchor ? anchor->GetComponent<PhysicsBodyComponent>() : nullptr;
    return component ? component->body : nullptr;
}

void HangingPlatform::Setting()
{
    BaseObject::Setting();
    Engine::Log::Info("HangingPlatform Setting");
    if (!anchor)
        return;
    const Engine::Vector3 platform = GetTransform().Position();
    // A platform at y 2 with offsetAnchor 5.7 puts the anchor at y 7.7 and scales the rope art to
    // 5.7 / 3.8 = 1.5.
    anchor->GetTransform().SetPosition({platform.x, platform.y + offsetAnchor.ToFloat(), platform.z});
    if (rope)
        rope->GetTransform().SetLocalScale(
            {1.0f, (offsetAnchor / FixedNumber::FromFloat(ROPE_ART_LENGTH)).ToFloat(), 0.0f});

    // The anchor holds the rope still and nothing collides with it.
    PhysicsBodyComponent* anchorBody = anchor->GetOrAddComponent<PhysicsBodyComponent>();
    anchorBody->Type = Physics::BodyType::Static;
    anchorBody->isSensor = true;
    anchorBody->Init();
    // The body is moved onto the anchor object, at angle zero, before the joint is initialised, so
    // the joint meets both at their intended distance.
    if (Physics::Body* body = AnchorBody()) {
        Engine::Log::Info("set position");
        body->SetTransform(PhysicsHelper::Vector3ToPhysicsVector2(anchor->GetTransform().Position()),
                           FixedNumber::Zero);
    }
    if (PhysicsDistanceJointComponent* joint = distanceJoint.Get())
        joint->InitJoint();
}

void HangingPlatform::AwakeEvent()
{
    BaseObject::AwakeEvent();
    Engine::Log::Info("HangingPlatform AwakeEvent");
}

void HangingPlatform::StartEvent()
{
    BaseObject::StartEvent();
    // If either body is missing, defaultLength keeps the value it had.
    const Physics::Body* own = physicsBody ? physicsBody->body : nullptr;
    const Physics::Body* fixed = AnchorBody();
    if (own && fixed)
        defaultLength = (own->Position() - fixed->Position()).Length();
}

void HangingPlatform::UpdateEvent()
{
    BaseObject::UpdateEvent();
    // physicsBody and distanceJoint are only tested, not used: without them the rope art keeps its
    // last pose.
    if (!physicsBody || !distanceJoint || !rope || !anchor)
        return;
    // Art only: the rope runs from the platform up to the anchor.
    ropeArt_.Follow(rope->GetTransform(), GetTransform().Position(), anchor->GetTransform().Position());
}

} // namespace Brenso::Game::Model
