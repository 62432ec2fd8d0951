// MapLayout: the cell walk of the map builder, without any scene or physics. It walks the level's
// cells from the last (bottom-right) to the first (top-left), collects ground and river tile
// polygons in cell units and records, in walk order, every tile to draw, every ground and river
// flush with the clipped paths and every diamond. The map builder turns these steps into objects
// and bodies; keeping the walk apart lets tools and tests see exactly what a level builds.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include <clipper.hpp>

#include "game/model/LevelData.h"
#include "game/model/TileInfo.h"

namespace Brenso::Game::Level {

struct MapLayout {
    static constexpr int BROWSE_INDEX = 4; // rows of cells per ground body

    struct Tile {
        int row, col;
        const Model::TileInfo* tile;
    };
    // Ground polygons collected since the last flush, clipped to the level; flushed at [row, col].
    struct GroundFlush {
        int row, col;
        ClipperLib::Paths solution;
    };
    // A river run closed at [row, col]; cellsRight cells lie to the right of the closing cell.
    struct RiverFlush {
        int row, col, cellsRight, closingTileId;
        ClipperLib::Paths solution;
    };
    struct Diamond {
        int row, col;
        bool red;
    };
    using Step = std::variant<Tile, GroundFlush, RiverFlush, Diamond>;

    std::vector<Step> steps; // in walk order
    int totalRedDiamond = 0;
    int totalBlueDiamond = 0;

    // Throws std::runtime_error naming the cell when a ground or river tile has no points.
    static MapLayout Walk(const Model::LevelData& level, const std::map<int, Model::TileInfo>& tiles);

    // Intersection of the subject paths with the clip rectangle, even-odd, reverse solution.
    static ClipperLib::Paths Clip(const ClipperLib::Paths& subject, const ClipperLib::Path& clip);
};

} // namespace Brenso::Game::Level
