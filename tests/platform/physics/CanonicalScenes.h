// Canonical scenes: fixed worlds whose checksums after many steps must match on every build.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/physics/World.h"

namespace Brenso::Physics::Testing {

struct CanonicalScene {
    std::string Name;
    std::unique_ptr<World> (*Build)();
};

// Pyramid, poured circles, a jointed chain, a level-like world with joints and sensors.
const std::vector<CanonicalScene>& CanonicalScenes();

} // namespace Brenso::Physics::Testing
