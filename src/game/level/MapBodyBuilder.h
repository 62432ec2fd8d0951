// MapBodyBuilder: the static bodies of the map from the walk's flushes: ground bodies split by
// constrained Delaunay triangulation, and per river run a sensor body and a solid bed, split by
// Bayazit's method. Every fixture is in category PLATFORM and collides with all but BUTTON
// (CollisionCategories::GroundMask).
#pragma once

#include "game/level/LevelFrame.h"
#include "game/level/MapLayout.h"
#include "platform/physics/World.h"

namespace Brenso::Game::Level {

class MapBodyBuilder {
public:
    static Physics::Body* BuildGround(Physics::World& world, const LevelFrame& frame,
                                      const MapLayout::GroundFlush& flush);
    static Physics::Body* BuildRiverSensor(Physics::World& world, const LevelFrame& frame,
                                           const MapLayout::RiverFlush& flush);
    static Physics::Body* BuildRiverBed(Physics::World& world, const LevelFrame& frame,
                                        const MapLayout::RiverFlush& flush);
};

} // namespace Brenso::Game::Level
