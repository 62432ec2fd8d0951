// Narrow phase: the face search starts where the last one ended, and must give the manifold a
// search from the first face gives, whichever face that start is.
#include <gtest/gtest.h>

#include "SmallWorlds.h"
#include "platform/physics/detail/Collision.h"

namespace Brenso::Physics::Testing {
namespace {

// Runs the narrow phase on pairs of posed shapes, first with a new manifold and then from each
// pair of starting faces, and demands the same contact. The starting faces go in through the
// manifold itself, in SearchFaceA and SearchFaceB, so they must be set before Collide is called.
// ExpectSameManifold then compares the result with the first one by exact equality, without a
// tolerance.
PhysicsTransform Pose(double x, double y, double angle) { return {P(x, y), Rotation(N(angle))}; }

void ExpectSameManifold(const Manifold& got, const Manifold& want, const std::string& where)
{
    // A failed ASSERT leaves just this helper, so the test goes on with the next pair of faces.
    ASSERT_EQ(got.PointCount, want.PointCount) << where;
    // Without points there is no contact to describe, so the remaining fields may differ. In "just
    // apart" the gap is 1.05 - 0.5 - 0.5 = 0.05.
    if (want.PointCount == 0)
        return;
    EXPECT_EQ(got.Type, want.Type) << where;
    EXPECT_EQ(got.LocalNormal, want.LocalNormal) << where;
    EXPECT_EQ(got.LocalPoint, want.LocalPoint) << where;
    for (int i = 0; i < want.PointCount; ++i) {
        EXPECT_EQ(got.Points[i].LocalPoint, want.Points[i].LocalPoint) << where << " point " << i;
        EXPECT_EQ(got.Points[i].Id, want.Points[i].Id) << where << " point " << i;
    }
}

TEST(CollideTest, AnyStartingFaceGivesTheSameManifold)
{
    const auto box = PolygonShape::Box(N(0.5), N(0.5));
    const auto slab = PolygonShape::Box(N(5), N(0.5));
    const auto wedge = PolygonShape::Create(std::vector{P(0, 0), P(1, 0), P(1.5, 0.4), P(0.6, 1.1), P(-0.3, 0.5)});
    const auto floor = EdgeShape::Create(P(-5, 0), P(5, 0));
    ASSERT_TRUE(box && slab && wedge && floor);
    const struct Case {
        const char* name;
        // A reference keeps the polygon or edge whole behind its base type, which the cast in
        // countOf relies on.
        const Shape& a;
        PhysicsTransform xfA;
        const Shape& b;
        PhysicsTransform xfB;
    } cases[] = {
        // Squarely stacked: the side faces tie, and so do the faces of the two boxes.
        {"box on box", box.Value(), Pose(0, 0, 0), box.Value(), Pose(0, 0.995, 0)},
        {"box on box, offset", box.Value(), Pose(0, 0, 0), box.Value(), Pose(0.2, 0.99, 0)},
        {"side by side", box.Value(), Pose(0, 0, 0), box.Value(), Pose(0.995, 0, 0)},
        // Corner on corner: two faces of each box separate them exactly as much.
        {"corner to corner", box.Value(), Pose(0, 0, 0), box.Value(), Pose(0.995, 0.995, 0)},
        {"corner to corner, turned", box.Value(), Pose(0, 0, 1.570796), box.Value(), Pose(-0.995, 0.995, 0)},
        {"box on its corner", slab.Value(), Pose(0, 0, 0), box.Value(), Pose(0.3, 1.2, 0.785398)},
        {"tilted on slab", slab.Value(), Pose(0, 0, 0), box.Value(), Pose(-2, 0.98, 0.2)},
        {"wedge on box", box.Value(), Pose(0, 0, 0.1), wedge.Value(), Pose(-0.4, 0.45, -0.3)},
        {"box on floor", floor.Value(), Pose(0, 0, 0), box.Value(), Pose(1, 0.49, 0.05)},
        {"just apart", box.Value(), Pose(0, 0, 0), box.Value(), Pose(0.3, 1.05, 0)},
        {"far apart", box.Value(), Pose(0, 0, 0), wedge.Value(), Pose(3, 0.2, 1)},
    };
    // The edge is the one shape here that is no polygon, and it gets starts 0 and 1. Box on floor
    // thus runs 2 * 4 = 8 times, wedge on box 4 * 5 = 20.
    auto countOf = [](const Shape& s) {
        return s.Type() == ShapeType::Polygon ? static_cast<const PolygonShape&>(s).Count() : 2;
    };
    for (const Case& c : cases) {
        Manifold fresh;
        Detail::Collide(fresh, c.a, c.xfA, c.b, c.xfB);
        for (int faceA = 0; faceA < countOf(c.a); ++faceA)
            for (int faceB = 0; faceB < countOf(c.b); ++faceB) {
                // A new manifold for each start, so points left by the run before cannot stand in
                // for ones Collide did not write.
                Manifold m;
                m.SearchFaceA = static_cast<uint8_t>(faceA);
                m.SearchFaceB = static_cast<uint8_t>(faceB);
                Detail::Collide(m, c.a, c.xfA, c.b, c.xfB);
                ExpectSameManifold(m, fresh,
                                   std::string(c.name) + " from faces " + std::to_string(faceA) + "/" +
                                       std::to_string(faceB));
            }
    }
}

} // namespace
} // namespace Brenso::Physics::Testing
