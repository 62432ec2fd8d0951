// PhysicsCollisionGroup: a reusable collision filter (the categories a fixture belongs to and the
// categories it collides with), kept as a data file that any number of shapes name by path:
//   assets/CollisionGroup/PassGround.json  {"BelongsTo": 1, "CollidesWith": 2147482623}
// The editor's fold flags of such a file ("BelongsToFold", "CollidesWithFold") are ignored.
#pragma once

#include <cstdint>
#include <string>

namespace Brenso::Game::Model {

struct PhysicsCollisionGroup {
    uint32_t BelongsTo = 1;
    uint32_t CollidesWith = 2147483647u;

    // The group of the resource at path; throws the reader's error when it is missing or broken.
    static PhysicsCollisionGroup Load(const std::string& path);
};

} // namespace Brenso::Game::Model
