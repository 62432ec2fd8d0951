// The collision categories of the level's fixtures and the masks the pieces and the map put on
// them. Masks name what a fixture does not collide with, as ALL less those categories.
#pragma once

#include <cstdint>

namespace Brenso::Game::Model {

struct CollisionCategories {
    // Ground and river fixtures of the map.
    static constexpr uint32_t PLATFORM = 1024;
    // Bodies of levers, pushers, fixed mirrors, platforms, self-driven platforms and clouds.
    static constexpr uint32_t BUTTON = 2048;
    // Passed through by the nearest-hit ray cast; no piece sets it.
    static constexpr uint32_t OUTER_MIRROR = 262144;
    static constexpr uint32_t ALL = 2147483647;

    // Levers and pressure plates pass through the ground.
    static constexpr uint32_t SwitchMask = ALL & ~PLATFORM;
    // Platforms, self-driven platforms, clouds and fixed mirrors pass through the ground and each other.
    static constexpr uint32_t PlatformMask = ALL & ~PLATFORM & ~BUTTON;
    // Ground and river fixtures let the switches and platforms through.
    static constexpr uint32_t GroundMask = ALL & ~BUTTON;
};

// Level files and replays were made with these exact values.
static_assert(CollisionCategories::SwitchMask == 2147482623u);
static_assert(CollisionCategories::PlatformMask == 2147480575u);
static_assert(CollisionCategories::GroundMask == 2147481599u);

} // namespace Brenso::Game::Model
