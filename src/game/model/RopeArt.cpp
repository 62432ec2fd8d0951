#include "game/model/RopeArt.h"

#include <cmath>

#include "platform/engine/SameBits.h"

namespace Brenso::Game::Model {

bool RopeArt::StillSettled(const Engine::Transform& art, Engine::Vector3 platform, Engine::Vector3 anchor) const
{
    return isSettled_ && &art == settled_.art && art.LocalStamp() == settled_.artStamp &&
           Engine::SameBits(platform, settled_.platform) && Engine::SameBits(anchor, settled_.anchor) &&
           art.ParentWorldVersion() == settled_.parentVersion;
}

void RopeArt::Follow(Engine::Transform& art, Engine::Vector3 platform, Engine::Vector3 anchor)
{
    if (StillSettled(art, platform, anchor))
        return;
    const std::uint32_t before = art.LocalStamp();
    constexpr double Degrees = 180.0 / 3.14159265358979323846;
    const float theta = static_cast<float>(std::atan2(platform.y - anchor.y, platform.x - anchor.x) * Degrees);
    const Engine::Vector3 euler = art.EulerAngles();
    art.SetEulerAngles({euler.x, euler.y, theta + 90.0f});
    art.SetPosition(platform);
    // Only a lay-out that changed nothing is known to give itself again: one that moved the art
    // runs once more next time, as the angles it read back need not be those it set.
    settled_ = {platform, anchor, &art, art.LocalStamp(), art.ParentWorldVersion()};
    isSettled_ = art.LocalStamp() == before;
}

} // namespace Brenso::Game::Model
