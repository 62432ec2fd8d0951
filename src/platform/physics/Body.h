// Body: a rigid body of a world. Static bodies never move, kinematic ones move by their
// velocity only, dynamic ones respond to forces and contacts. Lists (fixtures, contacts, joints)
// follow creation order so every device walks them alike.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BodyDef.h"
#include "platform/physics/Fixture.h"
#include "platform/physics/PhysicsTransform.h"
#include "platform/physics/Result.h"

namespace Brenso::Physics {

class Contact;
class Joint;
class World;

class Body {
public:
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    // ---- fixtures ----
    // Refused when the definition has no shape.
    Result<Fixture*> CreateFixture(const FixtureDef& def);
    Result<Fixture*> CreateFixture(const Shape& shape, FixedNumber density);
    void DestroyFixture(Fixture* fixture);
    const std::vector<Fixture*>& Fixtures() const { return fixtureList_; }

    // ---- pose ----
    PhysicsVector2 Position() const { return xf_.P; }
    FixedNumber Angle() const { return angle_; }
    const PhysicsTransform& Transform() const { return xf_; }
    // Moves whenever the bits of Position() or Angle() change, by a step or a setter, and never
    // otherwise: equal stamps of one body mean an equal pose.
    std::uint32_t PoseStamp() const { return poseStamp_; }
    // Moves the body at once: the broad phase sees the new pose before the next query or step.
    void SetTransform(PhysicsVector2 position, FixedNumber angle);
    void SetPosition(PhysicsVector2 position) { SetTransform(position, angle_); }
    void SetAngle(FixedNumber angle) { SetTransform(xf_.P, angle); }
    PhysicsVector2 WorldCenter() const { return center_; }
    PhysicsVector2 LocalCenter() const { return localCenter_; }
    PhysicsVector2 WorldPoint(PhysicsVector2 localPoint) const { return xf_.Apply(localPoint); }
    PhysicsVector2 WorldVector(PhysicsVector2 localVector) const { return xf_.Q.Apply(localVector); }
    PhysicsVector2 LocalPoint(PhysicsVector2 worldPoint) const { return xf_.ApplyInverse(worldPoint); }
    PhysicsVector2 LocalVector(PhysicsVector2 worldVector) const { return xf_.Q.ApplyInverse(worldVector); }

    // ---- motion ----
    PhysicsVector2 LinearVelocity() const { return linearVelocity_; }
    void SetLinearVelocity(PhysicsVector2 v);
    FixedNumber AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(FixedNumber w);
    PhysicsVector2 LinearVelocityFromWorldPoint(PhysicsVector2 worldPoint) const
    {
        return linearVelocity_ + PhysicsVector2::Cross(angularVelocity_, worldPoint - center_);
    }
    // Forces act in the coming step and are then cleared; impulses change velocity at once.
    void ApplyForceToCenter(PhysicsVector2 force, bool wake = true);
    void ApplyForce(PhysicsVector2 force, PhysicsVector2 worldPoint, bool wake = true);
    void ApplyTorque(FixedNumber torque, bool wake = true);
    void ApplyLinearImpulseToCenter(PhysicsVector2 impulse, bool wake = true);
    void ApplyLinearImpulse(PhysicsVector2 impulse, PhysicsVector2 worldPoint, bool wake = true);
    void ApplyAngularImpulse(FixedNumber impulse, bool wake = true);

    FixedNumber Mass() const { return mass_; }
    FixedNumber Inertia() const; // about the body origin
    FixedNumber LinearDamping() const { return linearDamping_; }
    void SetLinearDamping(FixedNumber d) { linearDamping_ = d; }
    FixedNumber AngularDamping() const { return angularDamping_; }
    void SetAngularDamping(FixedNumber d) { angularDamping_ = d; }
    FixedNumber GravityScale() const { return gravityScale_; }
    void SetGravityScale(FixedNumber s) { gravityScale_ = s; }

    // ---- flags ----
    BodyType GetType() const { return type_; }
    void SetType(BodyType type);
    bool IsFixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    // Continuous collision against every other body, not only static ones.
    bool IsBullet() const { return bullet_; }
    void SetBullet(bool bullet) { bullet_ = bullet; }
    // Sets the sensor flag of every fixture the body has now; later fixtures keep their own.
    void SetSensor(bool sensor);
    bool IsSensor() const { return sensor_; }
    bool IsAwake() const { return awake_; }
    void SetAwake(bool awake);
    bool IsSleepingAllowed() const { return allowSleep_; }
    void SetSleepingAllowed(bool allowed);

    // ---- game links ----
    const UserData& GetUserData() const { return userData_; }
    void SetUserData(UserData data) { userData_ = std::move(data); }
    const std::string& UserTag() const { return userTag_; }
    void SetUserTag(std::string tag) { userTag_ = std::move(tag); }
    // Back-link to the scene component that built or adopted the body.
    ObjectRef UserPhysicsBodyComponent() const { return backLink_; }
    void SetUserPhysicsBodyComponent(ObjectRef component) { backLink_ = component; }

    // ---- relations ----
    // Contacts this body takes part in, oldest first.
    const std::vector<Contact*>& Contacts() const { return contacts_; }
    const std::vector<Joint*>& Joints() const { return joints_; }
    World* GetWorld() const { return world_; }
    // Creation number in the world; never reused while the world lives.
    uint32_t Id() const { return id_; }
    // One-line description for traces: id, type, pose, velocity, fixtures.
    std::string Describe() const;

private:
    bool TakesLoad(bool wake);
    friend class World;
    friend class Fixture;
    friend class Island;
    friend class ContactSolver;
    friend class Joint;
    friend class RevoluteJoint;
    friend class PrismaticJoint;
    friend class DistanceJoint;
    friend class PulleyJoint;
    friend class WeldJoint;
    friend class RopeJoint;
    Body(World* world, const BodyDef& def, uint32_t id);

    void ResetMassData();
    // Stores a pose, moving the stamp only when its bits differ from the body's (without a branch:
    // the island writes back every body of a step).
    void WritePose(const PhysicsTransform& xf, FixedNumber angle)
    {
        poseStamp_ += static_cast<std::uint32_t>(xf.P != xf_.P || angle != angle_);
        xf_ = xf;
        angle_ = angle;
    }
    void SynchronizeTransform();
    void SynchronizeFixtures();
    bool ShouldCollide(const Body* other) const;

    World* world_;
    uint32_t id_;
    BodyType type_;
    std::uint32_t poseStamp_ = 0;
    PhysicsTransform xf_;
    FixedNumber angle_;
    // Sweep of the centre of mass through the step (for continuous collision).
    PhysicsVector2 localCenter_, center0_, center_;
    FixedNumber angle0_;
    PhysicsVector2 linearVelocity_;
    FixedNumber angularVelocity_;
    PhysicsVector2 force_;
    FixedNumber torque_;
    FixedNumber mass_, invMass_, inertia_, invInertia_; // inertia about the centre
    FixedNumber linearDamping_, angularDamping_, gravityScale_;
    FixedNumber sleepTime_;
    // Smallest half-size of its fixtures: how far it may move in a step before it could tunnel.
    FixedNumber minExtent_;
    bool awake_ = true, allowSleep_ = true, fixedRotation_ = false, bullet_ = false, sensor_ = false;
    bool inIsland_ = false;
    int islandIndex_ = 0;
    std::vector<std::unique_ptr<Fixture>> fixtures_;
    std::vector<Fixture*> fixtureList_;
    std::vector<Contact*> contacts_;
    std::vector<Joint*> joints_;
    UserData userData_;
    std::string userTag_;
    ObjectRef backLink_;
};

} // namespace Brenso::Physics
