// Canonical scenes: each exercises a different part of the engine (stacking, many circles,
// joint chains, partitions with sensors, motors and pulleys).
#include "CanonicalScenes.h"

#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

// Builds fixed worlds that are stepped and compared by checksum. A builder makes a new world,
// fills it with bodies and joints in a set order, and hands it to the caller; the table at the end
// pairs builders with names. Nothing is random, so a call gives the same world again, and changing
// a number or the order of creation makes a different scene. The pyramid has 20 rows, each one box
// shorter and shifted by half a box, 210 boxes in all.
std::unique_ptr<World> Pyramid()
{
    auto world = std::make_unique<World>();
    AddGround(*world);
    for (int row = 0; row < 20; ++row)
        for (int i = 0; i < 20 - row; ++i)
            AddBox(*world, BodyType::Dynamic, P(-10 + row * 0.5 + i * 1.0, 0.5 + row * 1.0), 0.5, 0.5);
    return world;
}

std::unique_ptr<World> PouredCircles()
{
    auto world = std::make_unique<World>();
    AddGround(*world);
    AddBox(*world, BodyType::Static, P(-6, 5), 0.5, 5);
    AddBox(*world, BodyType::Static, P(6, 5), 0.5, 5);
    // Twenty layers of ten balls, with odd layers shifted by 0.25 so that they don't fall in
    // straight columns. Ball 15 is in layer 1 at x = -4.5 + 5 + 0.25 = 0.75, y = 3.1. The
    // rightmost edge, 4.75 + 0.4, stays inside the wall's face at 5.5.
    for (int i = 0; i < 200; ++i)
        AddBall(*world, BodyType::Dynamic, P(-4.5 + (i % 10) * 1.0 + (i / 10 % 2) * 0.25, 2 + (i / 10) * 1.1), 0.4,
                {0.4, 0.2});
    return world;
}

std::unique_ptr<World> Chain()
{
    auto world = std::make_unique<World>();
    Body* ground = AddGround(*world);
    Body* previous = ground;
    for (int i = 0; i < 30; ++i) {
        Body* link = AddBox(*world, BodyType::Dynamic, P(0.5 + i, 20), 0.5, 0.125, {0.2, 0, 20});
        RevoluteJointDef def;
        // The hinge sits where two links meet: link 1 spans x from 1 to 2 and is joined to link 0
        // at x = 1. The first hinge ties the chain to the ground body at x = 0.
        def.Initialize(previous, link, P(i, 20));
        world->CreateJoint(def);
        previous = link;
    }
    return world;
}

std::unique_ptr<World> LevelLike()
{
    auto world = std::make_unique<World>();
    BodyDef groundDef;
    Body* ground = world->CreateBody(groundDef);
    const std::vector<PhysicsVector2> outline = {P(-20, 0), P(20, 0), P(20, 12), P(17, 12), P(17, 2),   P(4, 2),
                                                 P(4, 4),   P(-4, 4), P(-4, 2),  P(-17, 2), P(-17, 12), P(-20, 12)};
    const auto parts = ConvexPartition::ConstrainedDelaunay(outline);
    // The outline is concave, with a raised middle and two side walls, but a polygon shape has to
    // be convex, so the ground gets one fixture for each part.
    for (const auto& part : parts.Value()) {
        const auto shape = PolygonShape::Create(part);
        FixtureDef def;
        def.shape = &shape.Value();
        def.Friction = N(0.5);
        def.CollisionFilter = {1024, 0x7FFFF7FF};
        ground->CreateFixture(def);
    }
    AddBox(*world, BodyType::Static, P(10, 2.5), 3, 0.5, {0.5, 0, 1, true}); // river-like sensor
    for (int i = 0; i < 50; ++i) {
        const PhysicsVector2 at = P(-15 + (i % 10) * 3.0, 6 + (i / 10) * 1.5);
        if (i % 3 == 0)
            AddBall(*world, BodyType::Dynamic, at, 0.35, {0.3, 0.3});
        else
            AddBox(*world, BodyType::Dynamic, at, 0.4, 0.3, {0.7, 0});
    }
    // A motorised hinge, a slider and a pulley, as the pieces use them.
    Body* lever = AddBox(*world, BodyType::Dynamic, P(-10, 5), 0.1, 1, {0.5, 0, 1, false, {2048, 2147482623}});
    RevoluteJointDef hinge;
    // The lever is 2 high and centred at y = 5, so the hinge holds its lower end. The motor turns
    // it towards the upper limit, which brings limit and motor into play together.
    hinge.Initialize(ground, lever, P(-10, 4));
    hinge.EnableLimit = true;
    hinge.LowerAngle = N(-0.8);
    hinge.UpperAngle = N(0.8);
    hinge.EnableMotor = true;
    hinge.MotorSpeed = N(3);
    hinge.MaxMotorTorque = N(400);
    world->CreateJoint(hinge);
    Body* plate = AddBox(*world, BodyType::Dynamic, P(0, 5), 1, 0.2, {0.5, 0, 1, false, {2048, 2147480575}});
    PrismaticJointDef slider;
    // The plate slides along y by 0.5 either way from its centre at 5. Its underside gets no lower
    // than 4.3, clear of the ground's raised middle at 4.
    slider.Initialize(ground, plate, plate->Position(), P(0, 1));
    slider.EnableLimit = true;
    slider.LowerTranslation = N(-0.5);
    slider.UpperTranslation = N(0.5);
    slider.EnableMotor = true;
    slider.MotorSpeed = N(2);
    slider.MaxMotorForce = N(100);
    world->CreateJoint(slider);
    Body* left = AddBox(*world, BodyType::Dynamic, P(12, 8), 0.5, 0.5);
    Body* right = AddBox(*world, BodyType::Dynamic, P(15, 9), 0.5, 0.5);
    // The two fixed points lie 3 above the left box and 2 above the right one, so the sides start
    // with unequal lengths.
    JointFactory::CreatePulleyJoint(*world, left, right, P(12, 11), P(15, 11), {}, {}, FixedNumber::One);
    return world;
}

} // namespace

const std::vector<CanonicalScene>& CanonicalScenes()
{
    // Holds only names and functions, set up on the first call. No world exists until a caller
    // runs Build, and the caller then owns it.
    static const std::vector<CanonicalScene> scenes = {
        {"pyramid", Pyramid}, {"circles", PouredCircles}, {"chain", Chain}, {"level", LevelLike}};
    return scenes;
}

} // namespace Brenso::Physics::Testing
