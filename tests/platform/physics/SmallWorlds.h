// Small worlds shared by the physics tests: ground, boxes, balls, one tick of the game.
#pragma once

#include "platform/physics/Physics.h"

namespace Brenso::Physics::Testing {

// Turns plain numbers into fixed-point values, puts bodies with a single fixture into a world and
// steps that world by the game's tick. AddGround builds on AddBox, and the returned bodies belong
// to the world, so callers never delete them.
inline FixedNumber N(double v) { return FixedNumber::FromDouble(v); }
inline PhysicsVector2 P(double x, double y) { return {N(x), N(y)}; }
// The game's tick: single-precision 1/30.
inline const FixedNumber Tick = FixedNumber::FromFloat(1.0f / 30.0f);

// Tests fill this by position, as in {0.5, 0, 20} for a heavy body, so the order of the fields
// must not change.
struct Material {
    double friction = 0.6;
    double restitution = 0;
    double density = 1;
    bool sensor = false;
    Filter filter = {};
};

inline Body* AddBox(World& world, BodyType type, PhysicsVector2 position, double halfWidth, double halfHeight,
                    Material material = {}, double angle = 0)
{
    BodyDef def;
    def.Type = type;
    def.Position = position;
    def.Angle = N(angle);
    Body* body = world.CreateBody(def);
    // The definition only points at the shape, so this result has to live until CreateFixture has
    // run.
    const auto shape = PolygonShape::Box(N(halfWidth), N(halfHeight));
    FixtureDef fixture;
    fixture.shape = &shape.Value();
    fixture.Density = N(material.density);
    fixture.Friction = N(material.friction);
    fixture.Restitution = N(material.restitution);
    fixture.IsSensor = material.sensor;
    fixture.CollisionFilter = material.filter;
    body->CreateFixture(fixture);
    return body;
}

inline Body* AddBall(World& world, BodyType type, PhysicsVector2 position, double radius, Material material = {})
{
    BodyDef def;
    def.Type = type;
    def.Position = position;
    Body* body = world.CreateBody(def);
    const auto shape = CircleShape::Create(N(radius));
    FixtureDef fixture;
    fixture.shape = &shape.Value();
    fixture.Density = N(material.density);
    fixture.Friction = N(material.friction);
    fixture.Restitution = N(material.restitution);
    fixture.IsSensor = material.sensor;
    fixture.CollisionFilter = material.filter;
    body->CreateFixture(fixture);
    return body;
}

// Here y is the height of the surface, not the centre: the box is centred 0.5 lower with a half
// height of 0.5.
inline Body* AddGround(World& world, double y = 0, Material material = {})
{
    return AddBox(world, BodyType::Static, P(0, y - 0.5), 50, 0.5, material);
}

// 30 ticks make one simulated second.
inline void Simulate(World& world, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        world.Step(Tick);
}

} // namespace Brenso::Physics::Testing
