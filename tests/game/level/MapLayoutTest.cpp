// The map walk: where ground bodies are cut, how river runs close, what the clipper merges.
#include <gtest/gtest.h>

#include "game/level/MapLayout.h"

using namespace Brenso::Game;
using Level::MapLayout;

namespace {

Model::TileInfo Tile(int id, const char* type, bool close, ClipperLib::Path points)
{
    Model::TileInfo tile;
    tile.id = id;
    tile.type = type;
    tile.closePath = close;
    tile.points = std::move(points);
    return tile;
}

const ClipperLib::Path FULL{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

std::map<int, Model::TileInfo> TileSet()
{
    std::map<int, Model::TileInfo> tiles;
    tiles.emplace(1, Tile(1, "ground", false, FULL));
    tiles.emplace(2, Tile(2, "ground", false, {{1, 0}, {1, 1}, {0, 1}}));
    tiles.emplace(19, Tile(19, "river", false, FULL));
    tiles.emplace(20, Tile(20, "river", true, FULL));
    tiles.emplace(30, Tile(30, "decoration", false, {}));
    return tiles;
}

// Rows as text: '#' ground 1, '/' slope 2, 'f' river 19, 'F' closing 20, 'r'/'b' diamonds, 'g' decoration.
Model::LevelData Grid(const std::vector<std::string>& rows)
{
    Model::LevelData level;
    level.row = static_cast<int>(rows.size());
    level.col = static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (char ch : row)
            level.ground.push_back(ch == '#'   ? 1
                                   : ch == '/' ? 2
                                   : ch == 'f' ? 19
                                   : ch == 'F' ? 20
                                   : ch == 'r' ? 77
                                   : ch == 'b' ? 66
                                   : ch == 'g' ? 30
                                               : 0);
    return level;
}

template <class T> std::vector<T> StepsOf(const MapLayout& layout)
{
    std::vector<T> out;
    for (const auto& step : layout.steps)
        if (const T* s = std::get_if<T>(&step))
            out.push_back(*s);
    return out;
}

} // namespace

TEST(MapLayout, GroundIsCutEveryFourRowsAtTheLeftColumnAndLastAtTheFirstCell)
{
    std::vector<std::string> rows(20, "#..#");
    const auto tiles = TileSet();
    const MapLayout layout = MapLayout::Walk(Grid(rows), tiles);
    const auto grounds = StepsOf<MapLayout::GroundFlush>(layout);
    ASSERT_EQ(grounds.size(), 5u);
    const int expectedRows[] = {16, 12, 8, 4, 0};
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        EXPECT_EQ(grounds[i].row, expectedRows[i]);
        EXPECT_EQ(grounds[i].col, 0);
    }
    // The first body holds the bottom four rows: two columns of height 4 as two paths.
    EXPECT_EQ(grounds[0].solution.size(), 2u);
}

TEST(MapLayout, MissingBandCellMergesGroundUntilTheFirstCell)
{
    std::vector<std::string> rows(8, "#..#");
    rows[4] = "...#"; // the band cell of the bottom four rows is empty
    const auto tiles = TileSet();
    const auto grounds = StepsOf<MapLayout::GroundFlush>(MapLayout::Walk(Grid(rows), tiles));
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_EQ(grounds[0].row, 0);

    rows[0] = "...#"; // and no ground at [0, 0]: the collected ground gets no body
    EXPECT_TRUE(StepsOf<MapLayout::GroundFlush>(MapLayout::Walk(Grid(rows), tiles)).empty());
}

TEST(MapLayout, AdjacentTilesMergeAndOverlapsDropOut)
{
    // A 3x3 block with the centre a slope: even-odd keeps the block as one outline; the slope adds
    // its triangle a second time, which drops out as a hole.
    const auto tiles = TileSet();
    const MapLayout merged = MapLayout::Walk(Grid({"###", "###", "###", "###"}), tiles);
    const auto solid = StepsOf<MapLayout::GroundFlush>(merged);
    ASSERT_EQ(solid.size(), 1u);
    ASSERT_EQ(solid[0].solution.size(), 1u);
    EXPECT_EQ(solid[0].solution[0].size(), 4u) << "twelve squares merge into one rectangle";

    ClipperLib::Paths overlap = MapLayout::Clip({FULL, {{1, 0}, {1, 1}, {0, 1}}}, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_EQ(overlap[0].size(), 3u) << "only the triangle covered once remains";
}

TEST(MapLayout, RiverRunsCloseAtTheirLeftCell)
{
    const auto tiles = TileSet();
    const MapLayout layout = MapLayout::Walk(Grid({"#....#", "#Fff##", "#Ff.F#", "######"}), tiles);
    const auto rivers = StepsOf<MapLayout::RiverFlush>(layout);
    ASSERT_EQ(rivers.size(), 3u);
    // Walk order is bottom-up, right to left: first the single closing cell [2, 4].
    EXPECT_EQ(rivers[0].row, 2);
    EXPECT_EQ(rivers[0].col, 4);
    EXPECT_EQ(rivers[0].cellsRight, 0);
    EXPECT_EQ(rivers[1].col, 1);
    EXPECT_EQ(rivers[1].cellsRight, 1);
    EXPECT_EQ(rivers[2].row, 1);
    EXPECT_EQ(rivers[2].cellsRight, 2);
    EXPECT_EQ(rivers[2].closingTileId, 20);
    ASSERT_EQ(rivers[2].solution.size(), 1u);
    EXPECT_EQ(rivers[2].solution[0].size(), 4u);
}

TEST(MapLayout, UnclosedRiverCellsJoinTheNextRun)
{
    const auto tiles = TileSet();
    const auto rivers = StepsOf<MapLayout::RiverFlush>(MapLayout::Walk(Grid({"#Ff#", "#.f#", "####"}), tiles));
    ASSERT_EQ(rivers.size(), 1u);
    EXPECT_EQ(rivers[0].cellsRight, 2) << "the open cell below counts into the run above";
    ASSERT_EQ(rivers[0].solution.size(), 1u) << "touching cells merge into one outline";
    EXPECT_EQ(rivers[0].solution[0].size(), 6u);
}

TEST(MapLayout, DiamondsAreCountedAndDecorationsOnlyDrawn)
{
    const auto tiles = TileSet();
    const MapLayout layout = MapLayout::Walk(Grid({"#rbr", "#g.#", "####"}), tiles);
    EXPECT_EQ(layout.totalRedDiamond, 2);
    EXPECT_EQ(layout.totalBlueDiamond, 1);
    const auto drawn = StepsOf<MapLayout::Tile>(layout);
    EXPECT_EQ(drawn.size(), 8u); // seven ground tiles and the decoration; diamonds are no tiles
    const auto diamonds = StepsOf<MapLayout::Diamond>(layout);
    ASSERT_EQ(diamonds.size(), 3u);
    EXPECT_EQ(diamonds[0].col, 3);
    EXPECT_TRUE(diamonds[0].red);
}

TEST(MapLayout, GroundTileWithoutPointsStopsTheWalkNamingTheCell)
{
    auto tiles = TileSet();
    tiles[1].points.reset();
    try {
        MapLayout::Walk(Grid({"..", ".#"}), tiles);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("[1, 1]"), std::string::npos) << error.what();
    }
}
