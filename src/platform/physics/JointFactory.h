// JointFactory: one constructor per joint kind that takes the two bodies and the anchors in the
// frame each constructor names (a body's local frame or world coordinates) and fills the joint
// definition from them. Each refuses a missing body (the prismatic one a zero axis too); the world
// refuses what else is wrong.
#pragma once

#include "platform/physics/DistanceJoint.h"
#include "platform/physics/PrismaticJoint.h"
#include "platform/physics/PulleyJoint.h"
#include "platform/physics/Result.h"
#include "platform/physics/RevoluteJoint.h"
#include "platform/physics/RopeJoint.h"
#include "platform/physics/WeldJoint.h"

namespace Brenso::Physics {

class World;

class JointFactory {
public:
    // Hinge at localAnchorB (in B's frame).
    static Result<RevoluteJoint*> CreateRevoluteJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorB);
    // Slider through localAnchorB (in B's frame) along worldAxis (normalised here).
    static Result<PrismaticJoint*> CreatePrismaticJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorB,
                                                        PhysicsVector2 worldAxis);
    // Distance between the two local anchors, kept at its current value.
    static Result<DistanceJoint*> CreateDistanceJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorA,
                                                      PhysicsVector2 localAnchorB);
    static Result<PulleyJoint*> CreatePulleyJoint(World& world, Body* a, Body* b, PhysicsVector2 groundAnchorA,
                                                  PhysicsVector2 groundAnchorB, PhysicsVector2 localAnchorA,
                                                  PhysicsVector2 localAnchorB, FixedNumber ratio);
    // Weld at one world point.
    static Result<WeldJoint*> CreateWeldJoint(World& world, Body* a, Body* b, PhysicsVector2 worldAnchor);
    // Rope whose maximum length is the anchors' current distance.
    static Result<RopeJoint*> CreateRopeJoint(World& world, Body* a, Body* b, PhysicsVector2 localAnchorA,
                                              PhysicsVector2 localAnchorB);
};

} // namespace Brenso::Physics
