// The walk order and flush rules are what both devices must reproduce bit for bit.
#include "game/level/MapLayout.h"

#include <stdexcept>

namespace Brenso::Game::Level {

// Turns the grid of cell ids into an ordered list of steps, using integer polygon clipping to join
// tile outlines into larger shapes. Walk visits the cells backwards, moves each tile's outline to
// its cell and gathers ground and river outlines separately; when a band or a run ends, Clip cuts
// the gathered set to the level's rectangle and the set starts empty again. The order of steps
// follows from the walk alone.
ClipperLib::Paths MapLayout::Clip(const ClipperLib::Paths& subject, const ClipperLib::Path& clip)
{
    ClipperLib::Clipper clipper(ClipperLib::ioReverseSolution);
    ClipperLib::Paths solution;
    clipper.Clear();
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPath(clip, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return solution;
}

namespace {
// Columns add to X and rows to Y, so a point (1, 0) of a tile at row 2, column 5 becomes (6, 2).
ClipperLib::Path Shifted(const ClipperLib::Path& points, int c, int r)
{
    ClipperLib::Path path;
    path.reserve(points.size());
    for (const ClipperLib::IntPoint& p : points)
        path.emplace_back(p.X + c, p.Y + r);
    return path;
}

std::string CellText(int r, int c) { return "[" + std::to_string(r) + ", " + std::to_string(c) + "]"; }
} // namespace

MapLayout MapLayout::Walk(const Model::LevelData& level, const std::map<int, Model::TileInfo>& tiles)
{
    MapLayout layout;
    const int col = level.col;
    const int row = level.row;
    ClipperLib::Path clip{{0, 0}, {col, 0}, {col, row}, {0, row}};
    ClipperLib::Paths subjPlatform;
    ClipperLib::Paths subjRiver;
    int browseIndex = 0;
    int countRiver = 0;
    // Without columns, the division and remainder below would divide by zero; the result is an
    // empty layout.
    if (col <= 0)
        return layout;

    for (int i = static_cast<int>(level.ground.size()) - 1; i >= 0; --i) {
        browseIndex += 1;
        const int r = i / col;
        const int c = i % col;
        const int id = level.ground[static_cast<std::size_t>(i)];
        auto found = tiles.find(id);
        if (id != 0 && found != tiles.end()) {
            // The step keeps a pointer into the caller's map, so that map must outlive the layout.
            const Model::TileInfo& tile = found->second;
            // Steps are built in place from a braced alternative: a moved temporary variant trips
            // gcc's maybe-uninitialized warning in the thread-sanitizer build, and clang before 16
            // cannot build an aggregate from parentheses.
            layout.steps.emplace_back(std::in_place_type<Tile>, Tile{r, c, &tile});
            if (tile.IsGround()) {
                if (!tile.points)
                    throw std::runtime_error("ground tile " + std::to_string(id) + " at cell " + CellText(r, c) +
                                             " has no points");
                subjPlatform.push_back(Shifted(*tile.points, c, r));
                // browseIndex counts every cell, empty ones too. With 30 columns and 20 rows the
                // first band is 120 cells, from index 599 down to 480, which is [16, 0]. The test
                // runs only on ground tiles, so it relies on ground at the band's last cell and at
                // [0, 0].
                if ((r == 0 && c == 0) || browseIndex == col * BROWSE_INDEX) {
                    layout.steps.emplace_back(std::in_place_type<GroundFlush>,
                                              GroundFlush{r, c, Clip(subjPlatform, clip)});
                    browseIndex = 0;
                    subjPlatform.clear();
                }
            } else if (tile.IsRiver()) {
                if (!tile.points)
                    throw std::runtime_error("river tile " + std::to_string(id) + " at cell " + CellText(r, c) +
                                             " has no points");
                subjRiver.push_back(Shifted(*tile.points, c, r));
                // The walk goes right to left, so the closing tile is the left end of a run. Open
                // tiles at columns 8, 7 and 6 and a closing one at 5 give a flush at column 5 with
                // countRiver 3.
                if (!tile.closePath) {
                    countRiver += 1;
                } else {
                    layout.steps.emplace_back(std::in_place_type<RiverFlush>,
                                              RiverFlush{r, c, countRiver, id, Clip(subjRiver, clip)});
                    countRiver = 0;
                    subjRiver.clear();
                }
            }
        }
        // Stands outside the tile lookup, so a diamond id needs no entry in the tile map; if it
        // has one, its Tile step comes first.
        if (id == Model::LevelData::RED_DIAMOND_CELL) {
            layout.steps.emplace_back(std::in_place_type<Diamond>, Diamond{r, c, true});
            layout.totalRedDiamond += 1;
        } else if (id == Model::LevelData::BLUE_DIAMOND_CELL) {
            layout.steps.emplace_back(std::in_place_type<Diamond>, Diamond{r, c, false});
            layout.totalBlueDiamond += 1;
        }
    }
    return layout;
}

} // namespace Brenso::Game::Level
