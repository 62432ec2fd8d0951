// Rotation: the shortcut for face normals must give exactly the bits of the full turn, since
// the narrow phase and the solver use them interchangeably with it.
#include <gtest/gtest.h>

#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

TEST(RotationTest, NormalShortcutMatchesTheFullTurnBitForBit)
{
    const FixedNumber extreme = FixedNumber::MinValue;
    // Axis vectors (unit, scaled, negative, the most negative raw value) and general ones.
    const PhysicsVector2 vectors[] = {P(1, 0),
                                      P(-1, 0),
                                      P(0, 1),
                                      P(0, -1),
                                      P(0, 0),
                                      P(0.3, 0),
                                      P(0, -7.25),
                                      {extreme, FixedNumber::Zero},
                                      {FixedNumber::Zero, extreme},
                                      P(0.6, -0.8),
                                      P(-1e-9, 3)};
    const Rotation rotations[] = {Rotation(),
                                  Rotation(N(0.1)),
                                  Rotation(N(-2.5)),
                                  Rotation(N(3.14159)),
                                  Rotation::FromSinCos(N(-1), N(0)),
                                  Rotation::FromSinCos(N(0.5), N(-0.3))};
    for (const Rotation& q : rotations)
        for (const PhysicsVector2 v : vectors) {
            SCOPED_TRACE(testing::Message()
                         << "s " << q.S.Raw() << " c " << q.C.Raw() << " v " << v.X.Raw() << "," << v.Y.Raw());
            const PhysicsVector2 turned = q.Apply(v), fast = q.ApplyToNormal(v);
            EXPECT_EQ(fast.X.Raw(), turned.X.Raw());
            EXPECT_EQ(fast.Y.Raw(), turned.Y.Raw());
        }
}

} // namespace
} // namespace Brenso::Physics::Testing
