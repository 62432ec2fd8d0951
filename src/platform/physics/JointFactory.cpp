// JointFactory: anchors converted to the world points the joint definitions start from.
#include "platform/physics/JointFactory.h"

#include "platform/physics/World.h"

namespace Brenso::Physics {

// Turns two bodies and a few anchors into a joint definition and hands it to the world, whose
// result is returned unchanged. Bodies are checked first, because converting an anchor to world
// coordinates already dereferences them. Where a definition is initialised from world points, the
// caller's local anchors are written back afterwards, so the joint uses exactly the values given.
Result<RevoluteJoint*> JointFactory::CreateRevoluteJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorB)
{
    if (a == nullptr || b == nullptr)
        return Result<RevoluteJoint*>::Failure("joint needs two bodies");
    RevoluteJointDef def;
    def.Initialize(a, b, b->WorldPoint(localAnchorB));
    def.LocalAnchorB = localAnchorB;
    return world.CreateJoint(def);
}

Result<PrismaticJoint*> JointFactory::CreatePrismaticJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorB,
                                                           PhysicsVector2 worldAxis)
{
    if (a == nullptr || b == nullptr)
        return Result<PrismaticJoint*>::Failure("joint needs two bodies");
    // A zero axis has no direction to normalise, so it is refused before the definition is
    // initialised.
    if (worldAxis.LengthSquared() == FixedNumber::Zero)
        return Result<PrismaticJoint*>::Failure("prismatic axis is zero");
    PrismaticJointDef def;
    def.Initialize(a, b, b->WorldPoint(localAnchorB), worldAxis);
    def.LocalAnchorB = localAnchorB;
    return world.CreateJoint(def);
}

Result<DistanceJoint*> JointFactory::CreateDistanceJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorA,
                                                         PhysicsVector2 localAnchorB)
{
    if (a == nullptr || b == nullptr)
        return Result<DistanceJoint*>::Failure("joint needs two bodies");
    DistanceJointDef def;
    // Initialize measures the length between the two world points: anchors at (0,0) and (3,4) give
    // 5. Restoring the local anchors below leaves that length as it is.
    def.Initialize(a, b, a->WorldPoint(localAnchorA), b->WorldPoint(localAnchorB));
    def.LocalAnchorA = localAnchorA;
    def.LocalAnchorB = localAnchorB;
    return world.CreateJoint(def);
}

Result<PulleyJoint*> JointFactory::CreatePulleyJoint(World& world, Body* a, Body* b, PhysicsVector2 groundAnchorA,
                                                     PhysicsVector2 groundAnchorB, PhysicsVector2 localAnchorA,
                                                     PhysicsVector2 localAnchorB, FixedNumber ratio)
{
    if (a == nullptr || b == nullptr)
        return Result<PulleyJoint*>::Failure("joint needs two bodies");
    PulleyJointDef def;
    // The ground anchors are passed on as given, while the body anchors are converted from their
    // own body's frame.
    def.Initialize(a, b, groundAnchorA, groundAnchorB, a->WorldPoint(localAnchorA), b->WorldPoint(localAnchorB), ratio);
    def.LocalAnchorA = localAnchorA;
    def.LocalAnchorB = localAnchorB;
    return world.CreateJoint(def);
}

Result<WeldJoint*> JointFactory::CreateWeldJoint(World& world, Body* a, Body* b, PhysicsVector2 worldAnchor)
{
    if (a == nullptr || b == nullptr)
        return Result<WeldJoint*>::Failure("joint needs two bodies");
    WeldJointDef def;
    // The anchor is already a world point, so there is no local value to restore afterwards.
    def.Initialize(a, b, worldAnchor);
    return world.CreateJoint(def);
}

Result<RopeJoint*> JointFactory::CreateRopeJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorA,
                                                 PhysicsVector2 localAnchorB)
{
    if (a == nullptr || b == nullptr)
        return Result<RopeJoint*>::Failure("joint needs two bodies");
    // The anchors are already local, so the fields are filled directly with no world conversion,
    // and no length is set here.
    RopeJointDef def;
    def.BodyA = a;
    def.BodyB = b;
    def.LocalAnchorA = localAnchorA;
    def.LocalAnchorB = localAnchorB;
    return world.CreateJoint(def);
}

} // namespace Brenso::Physics
