// Builds bodies exactly from the transform and the shape components, in child pre-order, so both
// devices make the same fixtures in the same order.
#include "game/model/physics/PhysicsBodyComponent.h"

#include "game/model/physics/PhysicsShapeComponent.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/lockstep/LockstepPhysicsManager.h"
#include "platform/physics/StandaloneWorld.h"

namespace Brenso::Game::Model {

BRENSO_REGISTER_COMPONENT(PhysicsBodyComponent)

void PhysicsBodyComponent::Describe(Engine::FieldSet<PhysicsBodyComponent>& f)
{
    f.Field("Type", &PhysicsBodyComponent::Type)
        .Field("isSensor", &PhysicsBodyComponent::isSensor)
        .Field("isBullet", &PhysicsBodyComponent::isBullet)
        .Field("isInLockstep", &PhysicsBodyComponent::isInLockstep)
        .Field("fixedRotation", &PhysicsBodyComponent::fixedRotation)
        .Field("gravityScale", &PhysicsBodyComponent::gravityScale);
}

// In lockstep mode Start() builds nothing, so the result can still be null here; InitJoint() in
// the joint components tests for that.
Physics::Body* PhysicsBodyComponent::PhysicsBody()
{
    if (!initialized)
        Start();
    return body;
}

void PhysicsBodyComponent::Start()
{
    started_ = true;
    if (!isInLockstep)
        Init();
    else
        // In a match the pieces copy the pose inside the ticks: the frame has nothing to do.
        StopUpdates();
}

void PhysicsBodyComponent::Update()
{
    if (!isInLockstep)
        UpdatePosition();
}

namespace {
void ApplyFilter(Physics::Fixture& fixture, uint32_t belongsTo, uint32_t collidesWith)
{
    if (fixture.CategoryBits() != belongsTo)
        fixture.SetCategoryBits(belongsTo);
    if (fixture.MaskBits() != collidesWith)
        fixture.SetMaskBits(collidesWith);
}

// Makes one fixture on the body and stores it back in the shape component. A component without a
// shape, or a failed creation, is skipped without stopping the other shapes.
void AddFixture(Physics::Body& body, PhysicsShapeComponent& shapeComponent)
{
    // The definition below only borrows this pointer, so the unique_ptr must stay alive until
    // CreateFixture has returned.
    std::unique_ptr<Physics::Shape> shape = shapeComponent.GetShape();
    if (!shape)
        return;
    Physics::FixtureDef def;
    def.shape = shape.get();
    def.Density = FixedNumber::FromFloat(shapeComponent.Density);
    def.Friction = FixedNumber::FromFloat(shapeComponent.Friction);
    def.Restitution = FixedNumber::FromFloat(shapeComponent.Restitution);
    def.IsSensor = shapeComponent.isSensor;
    auto made = body.CreateFixture(def);
    if (!made)
        return;
    Physics::Fixture* fixture = made.Value();
    shapeComponent.fixture = fixture;
    const std::string& tag = shapeComponent.GetGameObject().Tag();
    if (!tag.empty() && tag != "Untagged")
        fixture->SetUserTag(tag);
    // A PresetFile shape without a loaded group matches neither branch, so its fixture keeps the
    // filter bits it was created with.
    if (shapeComponent.CollisionFilter == CollisionGroupDef::PresetFile && shapeComponent.hasCollisionGroup)
        ApplyFilter(*fixture, shapeComponent.CollisionGroup.BelongsTo, shapeComponent.CollisionGroup.CollidesWith);
    else if (shapeComponent.CollisionFilter == CollisionGroupDef::Manually)
        ApplyFilter(*fixture, shapeComponent.BelongsTo, shapeComponent.CollidesWith);
}
} // namespace

// Without a current lockstep manager nothing happens and initialized stays false, so a later call
// can still build the body.
void PhysicsBodyComponent::Init()
{
    if (initialized)
        return;
    if (!isInLockstep) {
        Build(Physics::StandaloneWorld::Get());
    } else if (Lockstep::LockstepPhysicsManager* manager = Lockstep::LockstepPhysicsManager::Current()) {
        Build(manager->World());
    }
}

void PhysicsBodyComponent::Build(Physics::World& world)
{
    if (initialized)
        return;
    initialized = true;

    Engine::Transform& transform = GetTransform();
    const Engine::Vector3 position = transform.Position();
    float angle = transform.EulerAngles().z;
    if (angle > 180.0f)
        angle -= 360.0f;

    Physics::BodyDef def;
    def.Type = Type;
    def.Position = {FixedNumber::FromFloat(position.x), FixedNumber::FromFloat(position.y)};
    def.Angle = FixedNumber::FromFloat(angle) * FixedNumber::Deg2Rad;
    def.FixedRotation = fixedRotation;
    def.GravityScale = FixedNumber::FromFloat(gravityScale);
    body = world.CreateBody(def);
    isSynced_ = false;
    body->SetBullet(isBullet);
    body->SetSensor(isSensor);

    std::vector<PhysicsShapeComponent*> shapes = GetGameObject().GetComponentsInChildren<PhysicsShapeComponent>();
    for (PhysicsShapeComponent* shape : shapes)
        if (shape->Enabled())
            AddFixture(*body, *shape);
    if (shapes.empty())
        if (PhysicsShapeComponent* own = GetGameObject().GetComponent<PhysicsShapeComponent>())
            AddFixture(*body, *own);

    const std::string& tag = GetGameObject().Tag();
    if (!tag.empty() && tag != "Untagged")
        body->SetUserTag(tag);
    body->SetUserPhysicsBodyComponent(Physics::ObjectRef::Of(this));
    body->SetUserData(Physics::UserData(GetGameObject().Name()));
}

void PhysicsBodyComponent::SetBody(Physics::Body* newBody)
{
    initialized = true;
    body = newBody;
    isSynced_ = false; // the stamps kept are another body's
    newBody->SetUserPhysicsBodyComponent(Physics::ObjectRef::Of(this));
    Type = newBody->GetType();
    isBullet = newBody->IsBullet();
}

PhysicsBodyComponent::SyncInputs PhysicsBodyComponent::CurrentSyncInputs() const
{
    SyncInputs inputs;
    inputs.poseStamp = body->PoseStamp();
    const Engine::Transform& transform = GetTransform();
    inputs.localStamp = transform.LocalStamp();
    inputs.parentVersion = transform.ParentWorldVersion();
    return inputs;
}

void PhysicsBodyComponent::Resync()
{
    if (!body) {
        isSynced_ = false;
        return;
    }
    Engine::Transform& transform = GetTransform();
    const SyncInputs current = CurrentSyncInputs();
    // A body that moved without turning leaves the rotation of the last copy in place, as long
    // as nothing changed the transform or a parent since: the copy would set the same again.
    const bool turnHeld = isSynced_ && syncedTransform_ == &transform && body->Angle() == copiedAngle_ &&
                          current.parentVersion == synced_.parentVersion && transform.LocalStamp() == copiedStamp_;
    syncedTransform_ = &transform;
    // A copy that moved the transform moved its stamp too: it is checked once more next time, as
    // the pose it gives need not give itself again.
    synced_ = current;
    copiedAngle_ = body->Angle();
    CopyPose(transform, !turnHeld);
    copiedStamp_ = transform.LocalStamp();
    isSynced_ = true;
}

void PhysicsBodyComponent::CopyPose(Engine::Transform& transform, bool withRotation)
{
    const Engine::Vector3 current = transform.Position();
    transform.SetPosition({body->Position().X.ToFloat(), body->Position().Y.ToFloat(), current.z});
    if (!withRotation)
        return;
    // The turn about z is replaced: only the other two angles are read.
    const Engine::Vector2 tilt = transform.EulerAnglesXY();
    transform.SetEulerAngles({tilt.x, tilt.y, (body->Angle() * FixedNumber::Rad2Deg).ToFloat()});
}

} // namespace Brenso::Game::Model
