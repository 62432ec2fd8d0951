// StandaloneWorld: the scene-level world for bodies outside the lockstep simulation. Whoever
// runs the frame loop steps it once per frame.
#pragma once

#include "platform/physics/World.h"

namespace Brenso::Physics {

class StandaloneWorld {
public:
    static World& Get();
    // Replaces the world (for a new scene or a test).
    static void Reset(const WorldSettings& settings = {});
};

} // namespace Brenso::Physics
