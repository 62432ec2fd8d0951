/*
 * Hangs two weights on a rope over two anchors and draws the rope. Init notes the start pose and
 * calls Setting, which places the anchors, gives each weight a dynamic body and then joins them.
 * From then on the physics joint moves the weights, and UpdateEvent copies its points into the
 * drawn line. The line is a separate object, made on the first update that has both a joint and a
 * level, and destroyed in OnDestroy.
 */
#include "game/model/Pulley.h"

#include "game/model/PieceLevel.h"
#include "game/model/physics/PhysicsBodyComponent.h"
#include "game/model/physics/PhysicsHelper.h"
#include "game/model/physics/PhysicsPulleyJointComponent.h"
#include "game/model/physics/PhysicsShapeComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/lines/WideLine.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(Pulley)

void Pulley::Describe(Engine::FieldSet<Pulley>& f)
{
    DescribeBase(f);
    f.Field("anchor1", &Pulley::anchor1)
        .Field("body1", &Pulley::body1)
        .Field("anchor2", &Pulley::anchor2)
        .Field("body2", &Pulley::body2)
        .Field("joint", &Pulley::joint)
        .Field("ropeColor", &Pulley::ropeColor);
}

void Pulley::Init()
{
    Engine::Transform& transform = GetTransform();
    initPosition = transform.Position();
    initRotation = FixedNumber::FromFloat(transform.EulerAngles().z);
    Setting();
}

void Pulley::SetUpWeight(const Engine::Ref<Engine::GameObject>& weight, FixedNumber offsetX, FixedNumber offsetY,
                         FixedNumber density)
{
    if (!weight)
        return;
    // Position and density are set before Init, so the body starts from them. The component is
    // reused if the weight already has one.
    weight->GetTransform().SetLocalPosition({offsetX.ToFloat(), offsetY.ToFloat(), 0.0f});
    if (auto* shape = weight->GetComponent<PhysicsShapeComponent>())
        shape->Density = density.ToFloat();
    PhysicsBodyComponent* component = weight->GetOrAddComponent<PhysicsBodyComponent>();
    component->Type = Physics::BodyType::Dynamic;
    component->Init();
    if (component->body)
        component->body->SetFixedRotation(true);
}

void Pulley::Setting()
{
    BaseObject::Setting();
    // Four points for the rope's two ends and two bends; zero until UpdateEvent fills them.
    listPoint.assign(4, Engine::Vector3{});
    if (anchor1)
        anchor1->GetTransform().SetLocalPosition({offsetAnchor1.ToFloat(), 0.0f, 0.0f});
    if (anchor2)
        anchor2->GetTransform().SetLocalPosition({offsetAnchor2.ToFloat(), 0.0f, 0.0f});
    // Each weight takes the same local X as its anchor, with its own distance as local Y.
    SetUpWeight(body1, offsetAnchor1, offsetDistance1, densityBody1);
    SetUpWeight(body2, offsetAnchor2, offsetDistance2, densityBody2);
    // Joined last, because the joint links the two bodies that SetUpWeight has just prepared.
    if (PhysicsPulleyJointComponent* rope = joint.Get()) {
        rope->ComponentA = body1;
        rope->ComponentB = body2;
        rope->GroundAnchorA = anchor1;
        rope->GroundAnchorB = anchor2;
        // Built once: a second set-up keeps the rope it has.
        rope->InitJoint();
    }
}

void Pulley::RemovePhysicsBody()
{
    // The bodies sit on the weights rather than on the pulley. Only the components are destroyed;
    // the weight objects stay.
    for (const Engine::Ref<Engine::GameObject>* weight : {&body1, &body2})
        if (*weight)
            if (auto* component = (*weight)->GetComponent<PhysicsBodyComponent>())
                Engine::Destroy(component);
}

void Pulley::Restart() { BaseObject::Restart(); }

void Pulley::AwakeEvent() { BaseObject::AwakeEvent(); }

void Pulley::UpdateEvent()
{
    // Without a built joint there are no rope points to read, and without a level no material or
    // width to draw with.
    PhysicsPulleyJointComponent* rope = joint.Get();
    PieceLevel* level = PieceLevel::Instance();
    if (!rope || !rope->joint || !level)
        return;
    const Engine::GameObject* weights[] = {body1.Get(), body2.Get()};
    for (int i = 0; i < 2; ++i)
        if (PhysicsBodyComponent* component = weightBodies_[i].Of(weights[i]))
            component->UpdatePosition();

    const Physics::PulleyJoint& engineRope = *rope->joint;
    // Order matters, as the line is drawn through the points in turn: weight 1, up to anchor 1,
    // across to anchor 2, down to weight 2. They come from the joint, so the rope matches the
    // simulation.
    listPoint = {PhysicsHelper::PhysicsVector2ToVector3(engineRope.GetBodyA()->Position()),
                 PhysicsHelper::PhysicsVector2ToVector3(engineRope.GroundAnchorA()),
                 PhysicsHelper::PhysicsVector2ToVector3(engineRope.GroundAnchorB()),
                 PhysicsHelper::PhysicsVector2ToVector3(engineRope.GetBodyB()->Position())};
    // Made once and kept; later updates only move its points. A level without a rope material
    // still gets a line, just without the colour being set.
    if (!ropeLine) {
        std::shared_ptr<Render::Material> material = level->RopeMaterial();
        if (material)
            material->SetColor("_Color", ropeColor);
        ropeLine =
            Lines::WideLine::Create("RopeLine", listPoint, material, static_cast<float>(level->RopeWidth()), true);
        ropeLine->SetSortingLayer("Game");
        ropeLine->SetSortingOrder(0);
    }
    // The line builds its mesh itself when the frame's late update finds it changed.
    ropeLine->SetPoints(listPoint);
}

void Pulley::OnDestroy()
{
    // The rope line is an object of its own; it leaves with the pulley.
    if (ropeLine)
        Engine::Destroy(&ropeLine->GetGameObject());
    // Cleared so that a repeated call finds nothing to destroy.
    ropeLine = nullptr;
}

} // namespace Brenso::Game::Model
