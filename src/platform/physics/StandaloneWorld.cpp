// StandaloneWorld: one scene-level world, made on first use.
#include "platform/physics/StandaloneWorld.h"

#include <memory>

namespace Brenso::Physics {
namespace {
std::unique_ptr<World>& Holder()
{
    static std::unique_ptr<World> world;
    return world;
}
} // namespace

World& StandaloneWorld::Get()
{
    if (!Holder())
        Holder() = std::make_unique<World>();
    return *Holder();
}

void StandaloneWorld::Reset(const WorldSettings& settings) { Holder() = std::make_unique<World>(settings); }

} // namespace Brenso::Physics
