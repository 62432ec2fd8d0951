// Shapes: winding normalised, degenerate input refused with a reason, mass as expected.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

// Feeds points and radii to the Create functions and checks the shape or the refusal that comes
// back. Create returns a result that is false on bad input and, for polygons, is shown to carry a
// reason. Good shapes are then asked for vertices, centroid and mass, and a circle is also put on
// a body to see its mass data arrive there.
TEST(PolygonShapeTest, AnyWindingGivesTheSameCounterClockwiseHull)
{
    const std::vector<PhysicsVector2> clockwise = {P(0, 0), P(0, 1), P(2, 1), P(2, 0)};
    const std::vector<PhysicsVector2> counter = {P(2, 1), P(0, 1), P(0, 0), P(2, 0), P(1, 0)}; // with a collinear point
    const auto a = PolygonShape::Create(clockwise), b = PolygonShape::Create(counter);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->Count(), 4);
    ASSERT_EQ(b->Count(), 4);
    // Both hulls must begin at the same vertex, not just hold the same set. A positive cross
    // product at each corner means a left turn, so the hull is convex and counter-clockwise.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a->Vertex(i), b->Vertex(i));
        const PhysicsVector2 e = a->Vertex((i + 1) % 4) - a->Vertex(i);
        EXPECT_GT(PhysicsVector2::Cross(e, a->Vertex((i + 2) % 4) - a->Vertex(i)), FixedNumber::Zero);
    }
    EXPECT_LT(PhysicsVector2::Distance(a->Centroid(), P(1, 0.5)), N(1e-8));
    const MassData mass = a->ComputeMass(N(2));
    EXPECT_NEAR(mass.Mass.ToDouble(), 4, 1e-6);
    // Inertia is taken about the local origin, not the centroid: 4 * (2 * 2 + 1 * 1) / 12 for the
    // rectangle itself, plus mass 4 times the squared distance 1 + 0.25, about 6.67 in all.
    EXPECT_NEAR(mass.Inertia.ToDouble(), 4 * (4 + 1) / 12.0 + 4 * 1.25, 1e-5);
}

TEST(PolygonShapeTest, DegenerateInputIsRefused)
{
    const std::vector<std::vector<PhysicsVector2>> bad = {
        {},
        {P(0, 0), P(1, 0)},
        {P(0, 0), P(1, 1), P(2, 2)},                      // collinear
        {P(0, 0), P(0, 0), P(0, 0), P(0.001, 0)},         // points coincide
        {P(0, 0), P(1, 0), P(2, 0), P(3, 0), P(4, 1e-9)}, // no area
    };
    for (const auto& points : bad) {
        const auto shape = PolygonShape::Create(points);
        EXPECT_FALSE(shape);
        EXPECT_FALSE(shape.Error().empty());
    }
    // Nine distinct corners on a circle make a sound convex outline, so it is their number that
    // gets refused.
    std::vector<PhysicsVector2> nonagon;
    for (int i = 0; i < 9; ++i)
        nonagon.push_back(P(std::cos(i * 0.698), std::sin(i * 0.698)));
    EXPECT_FALSE(PolygonShape::Create(nonagon));
    EXPECT_FALSE(CircleShape::Create(FixedNumber::Zero));
    EXPECT_FALSE(EdgeShape::Create(P(1, 1), P(1, 1)));
    World world;
    Body* body = world.CreateBody({});
    // A default definition has no shape.
    EXPECT_FALSE(body->CreateFixture(FixtureDef{}));
}

TEST(CircleShapeTest, MassAndOffsetCentre)
{
    const auto circle = CircleShape::Create(N(0.5), P(1, 0));
    const MassData mass = circle->ComputeMass(FixedNumber::One);
    EXPECT_NEAR(mass.Mass.ToDouble(), std::numbers::pi * 0.25, 1e-6);
    EXPECT_EQ(mass.Center, P(1, 0));
    World world;
    BodyDef def;
    def.Type = BodyType::Dynamic;
    Body* body = world.CreateBody(def);
    body->CreateFixture(circle.Value(), FixedNumber::One);
    // The body's centre of mass follows the offset circle and does not stay at the body origin.
    EXPECT_LT(PhysicsVector2::Distance(body->LocalCenter(), P(1, 0)), N(1e-8));
    EXPECT_NEAR(body->Mass().ToDouble(), std::numbers::pi * 0.25, 1e-6);
}

} // namespace
} // namespace Brenso::Physics::Testing
