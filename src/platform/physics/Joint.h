// Joint: a constraint between two bodies. Jointed bodies do not collide unless the joint's
// collide-connected flag is on; the flag may change at any time.
#pragma once

#include <cstdint>

#include "platform/fixed/FixedNumber.h"
#include "platform/physics/UserData.h"
#include "platform/physics/PhysicsVector2.h"

namespace Brenso::Physics {

class Body;
struct SolverData;

enum class JointType { Revolute, Prismatic, Distance, Pulley, Weld, Rope };

class Joint {
public:
    virtual ~Joint() = default;
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    JointType GetType() const { return type_; }
    Body* GetBodyA() const { return bodyA_; }
    Body* GetBodyB() const { return bodyB_; }
    // Anchor points in world coordinates.
    virtual PhysicsVector2 AnchorA() const = 0;
    virtual PhysicsVector2 AnchorB() const = 0;

    bool CollideConnected() const { return collideConnected_; }
    // Re-evaluates the pair's contacts before the next step.
    void SetCollideConnected(bool collide);

    const UserData& GetUserData() const { return userData_; }
    void SetUserData(UserData data) { userData_ = std::move(data); }
    uint32_t Id() const { return id_; }

protected:
    Joint(JointType type, Body* a, Body* b, bool collideConnected)
        : type_(type), bodyA_(a), bodyB_(b), collideConnected_(collideConnected)
    {}

    virtual void InitVelocityConstraints(const SolverData& data) = 0;
    virtual void SolveVelocityConstraints(const SolverData& data) = 0;
    // True when the position error is within tolerance.
    virtual bool SolvePositionConstraints(const SolverData& data) = 0;
    // Wakes both bodies (used by setters that change the drive).
    void WakeBodies();
    // Copies what every joint's solver needs of its two bodies at the start of a step.
    void CacheSolverBodies();

    int indexA_ = 0, indexB_ = 0;
    PhysicsVector2 localCenterA_, localCenterB_;
    FixedNumber invMassA_, invMassB_, invIA_, invIB_;

private:
    friend class World;
    friend class Island;
    JointType type_;
    Body* bodyA_;
    Body* bodyB_;
    bool collideConnected_;
    bool inIsland_ = false;
    uint32_t id_ = 0;
    UserData userData_;
};

} // namespace Brenso::Physics
