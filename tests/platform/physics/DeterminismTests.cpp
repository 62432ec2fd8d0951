// The canonical scenes replay to the same checksum, and keep moving (a frozen world would
// pass any checksum comparison).
#include <gtest/gtest.h>

#include "CanonicalScenes.h"
#include "SmallWorlds.h"

namespace Brenso::Physics::Testing {
namespace {

TEST(DeterminismTest, CanonicalScenesReplayBitForBit)
{
    for (const CanonicalScene& scene : CanonicalScenes()) {
        auto first = scene.Build();
        auto second = scene.Build();
        const uint64_t initial = first->Checksum();
        Simulate(*first, 200);
        Simulate(*second, 200);
        EXPECT_EQ(first->Checksum(), second->Checksum()) << scene.Name;
        EXPECT_NE(first->Checksum(), initial) << scene.Name;
    }
}

} // namespace
} // namespace Brenso::Physics::Testing
