// PhysicsShapeComponent: one fixture of the body component on this object or an ancestor: a
// circle, an edge or a polygon with density, friction, restitution, sensor flag and filter. The
// geometry is the component's own collider description: Radius/Center for a circle, EdgePoints for
// an edge, BoxCenter/BoxSize (UseEngineCollider) or PolygonPoints (child objects) for a polygon.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/model/physics/PhysicsCollisionGroup.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldSet.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/Fixture.h"
#include "platform/physics/Shape.h"

namespace Brenso::Game::Model {

enum class CollisionGroupDef { None = 0, PresetFile = 1, Manually = 2 };

class PhysicsShapeComponent : public Engine::Component {
public:
    int SType = 2; // 0 circle, 1 edge, 2 polygon
    bool UseEngineCollider = true;
    float Density = 1.0f;
    float Restitution = 0.5f;
    float Friction = 0.75f;
    bool isSensor = false;
    Physics::Fixture* fixture = nullptr;
    std::vector<Engine::Ref<Engine::GameObject>> PolygonPoints;
    CollisionGroupDef CollisionFilter = CollisionGroupDef::None;
    // The preset of PresetFile: "CollisionGroup" names its file ("CollisionGroup/PassGround").
    bool hasCollisionGroup = false;
    PhysicsCollisionGroup CollisionGroup;
    uint32_t BelongsTo = 1;
    uint32_t CollidesWith = 2147483647u;

    // Collider description (the object's own collider).
    float Radius = 0.0f;                     // circle; 0: no circle collider
    Engine::Vector2 Center;                  // circle centre on its own object
    Engine::Vector2 BoxCenter;               // box collider
    Engine::Vector2 BoxSize;                 // 0 size: no box collider
    std::vector<Engine::Vector2> EdgePoints; // edge collider; fewer than two: none

    static void Describe(Engine::FieldSet<PhysicsShapeComponent>& f);

    // The engine shape, or null when the collider or the points are missing.
    std::unique_ptr<Physics::Shape> GetShape() const;

private:
    std::unique_ptr<Physics::Shape> GetPolyShape() const;
};

} // namespace Brenso::Game::Model
