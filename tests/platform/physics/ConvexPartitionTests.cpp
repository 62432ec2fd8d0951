// Convex partitions: every part is accepted by the engine, convex, small enough, and together
// the parts cover the outline exactly, for outer paths and hole paths alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

using Outline = std::vector<PhysicsVector2>;
using Method = Result<std::vector<ConvexPartition::Polygon>> (*)(std::span<const PhysicsVector2>);

// Cuts outlines into convex parts with two methods and checks the parts by area and by handing
// them to the engine. Area is the absolute shoelace sum, so it gives the same value for outer
// paths and for hole paths, which run the other way round. The outline builders feed one table of
// cases, and ExpectCovered applies the same checks to both methods. Further tests cover
// repeatability, refused outlines and a body resting on partitioned ground.
double Area(const Outline& points)
{
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const PhysicsVector2 a = points[i], b = points[(i + 1) % points.size()];
        twice += a.X.ToDouble() * b.Y.ToDouble() - b.X.ToDouble() * a.Y.ToDouble();
    }
    return std::abs(twice) / 2;
}

Outline Reversed(Outline points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

// Tile-like outlines as the clipper returns them (cell units scaled to world units).
Outline Staircase()
{
    Outline points = {P(0, 0), P(8, 0)};
    // Walks back from right to left, adding the two top corners of one column at a time. Column
    // heights run from 1 at the right to 8 at the left, so the area is 36.
    for (int i = 8; i > 0; --i) {
        points.push_back(P(i, 9 - i));
        points.push_back(P(i - 1, 9 - i));
    }
    return points;
}

Outline Comb()
{
    Outline points = {P(0, 0), P(10, 0), P(10, 3)};
    // Each turn cuts a notch one wide and two deep. For i = 9 it goes down at x = 9 from y = 3 to
    // 1, across to x = 8 and up again, which leaves a tooth between 9 and 10.
    for (int i = 9; i >= 1; i -= 2) {
        points.push_back(P(i, 3));
        points.push_back(P(i, 1));
        points.push_back(P(i - 1, 1));
        points.push_back(P(i - 1, 3));
    }
    points.push_back(P(0, 3));
    return points;
}

// A level-sized ground outline: a long wall of steps, as a whole map's ground comes back.
Outline LongSteps()
{
    Outline points = {P(0, 0), P(60 * 0.696, 0)};
    for (int i = 60; i > 0; --i) {
        // Heights repeat from one to seven tiles. At i = 60 the remainder is 4, so the top is 5 *
        // 0.696 = 3.48.
        const double top = 0.696 * (1 + (i % 7));
        points.push_back(P(i * 0.696, top));
        points.push_back(P((i - 1) * 0.696, top));
    }
    return points;
}

struct PartitionCase {
    const char* name;
    Outline outline;
};

// The river strip is about 2.09 wide but only 0.0139 high, which tries the methods on very thin
// parts. Its coordinates are also not round numbers, unlike most of the others.
const PartitionCase Cases[] = {
    {"square", {P(0, 0), P(1, 0), P(1, 1), P(0, 1)}},
    {"L shape", {P(0, 0), P(3, 0), P(3, 1), P(1, 1), P(1, 3), P(0, 3)}},
    {"hole path (clockwise)", Reversed({P(2, 2), P(5, 2), P(5, 4), P(3.5, 3), P(2, 4)})},
    {"staircase", Staircase()},
    {"comb", Comb()},
    {"tile-sized river strip", {P(-3.48, -2.088), P(-1.392, -2.088), P(-1.392, -2.0741), P(-3.48, -2.0741)}},
    {"long steps", LongSteps()},
    {"octagon and more",
     {P(2, 0), P(3, 1), P(3.5, 2), P(3, 3), P(2, 4), P(1, 3.9), P(0, 3), P(-0.5, 2), P(0, 1), P(1, 0.1)}},
};

void ExpectCovered(const char* method, const PartitionCase& c,
                   const Result<std::vector<ConvexPartition::Polygon>>& parts)
{
    // A refusal ends this helper only, so the remaining methods and outlines are still tried.
    ASSERT_TRUE(parts) << method << " " << c.name << ": " << parts.Error();
    double covered = 0;
    for (const auto& part : parts.Value()) {
        EXPECT_LE(part.size(), static_cast<size_t>(MaxPolygonVertices)) << method << " " << c.name;
        const auto shape = PolygonShape::Create(part);
        ASSERT_TRUE(shape) << method << " " << c.name << ": " << shape.Error();
        // At density 1 the engine's mass is the area of the shape it built. It has to agree with
        // the area of the part as the partition returned it.
        EXPECT_NEAR(Area(part), shape->ComputeMass(FixedNumber::One).Mass.ToDouble(), 1e-6) << "part is not convex";
        covered += Area(part);
    }
    // A gap makes the sum too small and an overlap makes it too large. The tolerance grows with
    // the outline because rounding does too: for the staircase of area 36 it is 0.000046.
    EXPECT_NEAR(covered, Area(c.outline), 1e-5 + Area(c.outline) * 1e-6) << method << " " << c.name;
}

TEST(ConvexPartitionTest, BothMethodsCoverTheOutlineWithAcceptedConvexParts)
{
    for (const PartitionCase& c : Cases) {
        ExpectCovered("delaunay", c, ConvexPartition::ConstrainedDelaunay(c.outline));
        ExpectCovered("bayazit", c, ConvexPartition::Bayazit(c.outline));
    }
}

TEST(ConvexPartitionTest, SameInputGivesTheSameParts)
{
    const auto first = ConvexPartition::ConstrainedDelaunay(Comb());
    const auto second = ConvexPartition::ConstrainedDelaunay(Comb());
    ASSERT_TRUE(first && second);
    // Compares the order of parts and of their points as well as the values. Parts become fixtures
    // in that order, so a different order would build a different body.
    EXPECT_EQ(first.Value(), second.Value());
}

TEST(ConvexPartitionTest, BadOutlinesAreRefused)
{
    const Outline bad[] = {
        {P(0, 0), P(1, 0)},
        {P(0, 0), P(1, 1), P(2, 2), P(3, 3)}, // no area
        {P(0, 0), P(2, 2), P(2, 0), P(0, 2)}, // bow tie crosses itself
    };
    for (const Outline& outline : bad) {
        EXPECT_FALSE(ConvexPartition::ConstrainedDelaunay(outline));
        EXPECT_FALSE(ConvexPartition::Bayazit(outline));
    }
}

TEST(ConvexPartitionTest, PartitionedGroundHoldsABody)
{
    World world;
    Body* ground = world.CreateBody({});
    for (const auto& part : ConvexPartition::ConstrainedDelaunay(Comb()).Value())
        ASSERT_TRUE(ground->CreateFixture(PolygonShape::Create(part).Value(), FixedNumber::One));
    // The box is centred above the tooth between x = 5 and 6, and at 1.6 wide it can't drop into a
    // notch of width 1. It lands on the teeth at y = 3, so its centre comes to rest at 3 + 0.3.
    Body* box = AddBox(world, BodyType::Dynamic, P(5.2, 5), 0.8, 0.3);
    Simulate(world, 90);
    EXPECT_NEAR(box->Position().Y.ToDouble(), 3.3, 0.05);
}

} // namespace
} // namespace Brenso::Physics::Testing
