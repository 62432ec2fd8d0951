// RopeArt: turns and places a rope's art so it runs from a hanging platform up to its anchor. A
// platform at rest leaves the art where the last lay-out put it: the lay-out runs again only when
// the platform or the anchor moved, or the art itself or a transform above it changed since.
#pragma once

#include <cstdint>

#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace Brenso::Game::Model {

class RopeArt {
public:
    // The art's turn about z points from the anchor down to the platform; it stands at the
    // platform. Its other two angles are kept.
    void Follow(Engine::Transform& art, Engine::Vector3 platform, Engine::Vector3 anchor);

private:
    // Everything the lay-out reads, bit for bit. The art's local values and parent stand behind
    // its local stamp, the world of its parent behind the parent's version.
    struct Inputs {
        Engine::Vector3 platform;
        Engine::Vector3 anchor;
        const Engine::Transform* art = nullptr;
        std::uint32_t artStamp = 0;
        std::uint32_t parentVersion = 0;
    };
    bool StillSettled(const Engine::Transform& art, Engine::Vector3 platform, Engine::Vector3 anchor) const;

    Inputs settled_;
    bool isSettled_ = false;
};

} // namespace Brenso::Game::Model
