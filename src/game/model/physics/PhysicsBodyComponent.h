// PhysicsBodyComponent: builds one engine body from its scene object's transform and the shape
// components on the object and its children, or adopts a body built elsewhere. In a match the body
// lives in the lockstep world; with isInLockstep off it lives in the standalone world and the
// component copies its pose every frame.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/lockstep/LockstepCollider.h"
#include "platform/physics/Body.h"

namespace Brenso::Game::Model {

class PhysicsBodyComponent : public Engine::Component, public Lockstep::LockstepCollider {
private:
    // Everything the pose copy reads: equal inputs give the pose it gave last time. The body's pose
    // stands behind its stamp, the transform's local values and parent behind its local stamp, the
    // parent's world behind its version.
    struct SyncInputs {
        std::uint32_t poseStamp = 0;
        std::uint32_t localStamp = 0;
        std::uint32_t parentVersion = 0;
    };

public:
    Physics::Body* body = nullptr;

private:
    // What the pose check of every tick reads sits beside the body pointer, ahead of the designer
    // values, so the check of a resting body touches as few of the component's cache lines as it can.
    bool isSynced_ = false;
    std::uint32_t copiedStamp_ = 0;                      // the object's local stamp right after the last copy
    const Engine::Transform* syncedTransform_ = nullptr; // the object's, kept from the last copy
    SyncInputs synced_;
    FixedNumber copiedAngle_; // the body's angle at the last copy

public:
    Physics::BodyType Type = Physics::BodyType::Dynamic;
    bool isSensor = false; // handed to the new body before it has fixtures: marks none
    bool isBullet = false;
    bool initialized = false;
    bool isInLockstep = true;   // read when the body is built and at Start
    bool fixedRotation = false; // designer value: the body never turns
    float gravityScale = 1.0f;  // designer value: how strongly the world's gravity pulls it

    static void Describe(Engine::FieldSet<PhysicsBodyComponent>& f);

    // Runs the start work first when not initialized; null until the body is built.
    Physics::Body* PhysicsBody();
    // Builds the body once in the lockstep or the standalone world.
    void Init();
    void SetBody(Physics::Body* newBody);
    // The body's pose onto the transform; skipped while neither the body nor the transform moved
    // since the last copy (a resting or static body): inline, as most bodies of a level rest.
    void UpdatePosition()
    {
        if (isSynced_ && body && StillSynced())
            return;
        Resync();
    }
    static float ClampDegree(float inputValue) { return inputValue > 180.0f ? inputValue - 360.0f : inputValue; }

    // The lockstep framework's view of the body.
    Physics::Body* LockstepBody() const override { return body; }
    void BuildLockstepBody(Physics::World& world) override { Build(world); }
    Engine::GameObject& ColliderObject() const override { return GetGameObject(); }

    void Start() override;
    void Update() override;

private:
    SyncInputs CurrentSyncInputs() const;
    // The current inputs are those of the last copy. Cheapest and likeliest to differ first.
    bool StillSynced() const
    {
        const Engine::Transform& transform = *syncedTransform_;
        return body->PoseStamp() == synced_.poseStamp && transform.LocalStamp() == synced_.localStamp &&
               transform.ParentWorldVersion() == synced_.parentVersion;
    }
    void Resync();
    void CopyPose(Engine::Transform& transform, bool withRotation);

    void Build(Physics::World& world);
    bool started_ = false;
};

} // namespace Brenso::Game::Model
