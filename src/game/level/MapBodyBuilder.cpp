/*
 * Turns a level's ground and river runs into static physics bodies. Each Build method makes one
 * body, maps polygon corners from cell units to world points through the LevelFrame, and passes
 * the polygons to AddParts, which cuts them into convex parts and adds a fixture for each usable
 * part. Ground and river sensors follow the clipped outlines of their flush, while the river bed
 * is computed from the run's row, column and width alone. Nothing is kept between calls, and the
 * caller attaches user data and a component to the returned body.
 */
#include "game/level/MapBodyBuilder.h"

#include <functional>

#include "game/model/CollisionCategories.h"
#include "platform/physics/ConvexPartition.h"
#include "platform/physics/PolygonShape.h"

namespace Brenso::Game::Level {

namespace {
using Partition =
    Physics::Result<std::vector<Physics::ConvexPartition::Polygon>> (*)(std::span<const Physics::PhysicsVector2>);

Physics::Body* StaticBody(Physics::World& world)
{
    // The def's position is left at its default, so the polygon points themselves must carry the
    // place in the world.
    Physics::BodyDef def;
    def.Type = Physics::BodyType::Static;
    return world.CreateBody(def);
}

void AddParts(Physics::Body& body, const std::vector<Physics::PhysicsVector2>& polygon, Partition partition,
              FixedNumber friction, bool sensor)
{
    auto parts = partition(polygon);
    if (!parts)
        return; // a degenerate path (no area) adds nothing
    for (const auto& part : parts.Value()) {
        // A part that makes no valid shape is skipped on its own, and the other parts of the
        // polygon still get their fixtures.
        auto shape = Physics::PolygonShape::Create(part);
        if (!shape)
            continue;
        Physics::FixtureDef def;
        // The def points at a shape that lives until the end of this iteration, so the fixture is
        // created inside the loop body.
        def.shape = &shape.Value();
        def.Density = FixedNumber::One;
        def.Friction = friction;
        def.Restitution = FixedNumber::Zero;
        def.IsSensor = sensor;
        def.CollisionFilter = {Model::CollisionCategories::PLATFORM, Model::CollisionCategories::GroundMask};
        body.CreateFixture(def);
    }
}

FixedNumber Half() { return FixedNumber::FromFloat(0.5f); }
} // namespace

Physics::Body* MapBodyBuilder::BuildGround(Physics::World& world, const LevelFrame& frame,
                                           const MapLayout::GroundFlush& flush)
{
    Physics::Body* body = StaticBody(world);
    for (const ClipperLib::Path& path : flush.solution) {
        std::vector<Physics::PhysicsVector2> polygon;
        for (const ClipperLib::IntPoint& p : path)
            polygon.push_back(frame.Point(FixedNumber::FromInt(p.X), FixedNumber::FromInt(p.Y)));
        AddParts(*body, polygon, &Physics::ConvexPartition::ConstrainedDelaunay, Half(), false);
    }
    return body;
}

Physics::Body* MapBodyBuilder::BuildRiverSensor(Physics::World& world, const LevelFrame& frame,
                                                const MapLayout::RiverFlush& flush)
{
    Physics::Body* body = StaticBody(world);
    for (const ClipperLib::Path& path : flush.solution) {
        std::vector<Physics::PhysicsVector2> polygon;
        for (const ClipperLib::IntPoint& p : path)
            polygon.push_back(frame.RiverSensorPoint(p.X, p.Y, flush.row, flush.col, flush.cellsRight));
        AddParts(*body, polygon, &Physics::ConvexPartition::Bayazit, Half(), true);
    }
    return body;
}

Physics::Body* MapBodyBuilder::BuildRiverBed(Physics::World& world, const LevelFrame& frame,
                                             const MapLayout::RiverFlush& flush)
{
    Physics::Body* body = StaticBody(world);
    // The closing cell is not in cellsRight, hence the + 1: col 5 with cellsRight 3 gives n = 4,
    // and the bed spans x 5 to 9.
    const long long c = flush.col, r = flush.row, n = flush.cellsRight + 1;
    auto map = [&](const ClipperLib::Path& path, bool strip) {
        std::vector<Physics::PhysicsVector2> polygon;
        for (const ClipperLib::IntPoint& p : path)
            polygon.push_back(strip ? frame.RiverBedPoint(p.X, p.Y, flush.row)
                                    : frame.Point(FixedNumber::FromInt(p.X), FixedNumber::FromInt(p.Y)));
        return polygon;
    };
    const ClipperLib::Path strip{{c, r}, {c + n, r}, {c + n, r + 1}, {c, r + 1}};
    // Row r + 1 is the lower edge. With c 5 and n 4, this bank falls from (5, r) to (6, r + 1),
    // and the right one rises from (8, r + 1) to (9, r).
    const ClipperLib::Path leftSlope{{c, r}, {c + 1, r + 1}, {c, r + 1}};
    const ClipperLib::Path rightSlope{{c + n, r}, {c + n, r + 1}, {c + n - 1, r + 1}};
    AddParts(*body, map(strip, true), &Physics::ConvexPartition::Bayazit, Half(), false);
    // The banks get zero friction, unlike the strip's 0.5, and their corners go through
    // frame.Point instead of RiverBedPoint.
    AddParts(*body, map(leftSlope, false), &Physics::ConvexPartition::Bayazit, FixedNumber::Zero, false);
    AddParts(*body, map(rightSlope, false), &Physics::ConvexPartition::Bayazit, FixedNumber::Zero, false);
    return body;
}

} // namespace Brenso::Game::Level
