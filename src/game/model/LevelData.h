// LevelData: the level header ("Text/<n>"): the cell grid, spawn and door cells and the guide page.
// A plain record; keys the header lacks keep these defaults, keys the record lacks are ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/json/JsonValue.h"

namespace Brenso::Game::Model {

struct LevelData {
    std::string id;
    std::string type;
    int row = 0;
    int col = 0;
    std::vector<int> ground;        // row * col cells, row by row from the top, each row from the left
    std::vector<int> fire_position; // [row, column]
    std::vector<int> water_position;
    std::vector<int> fire_finish;
    std::vector<int> water_finish;
    bool is_dark = false;
    bool is_ads = false;
    bool is_banner = false;
    int guide = 0; // guide page opened once the level is placed; -1: none
    std::vector<int> river_checkpoint;

    static constexpr int RED_DIAMOND_CELL = 77;
    static constexpr int BLUE_DIAMOND_CELL = 66;

    // Maps a parsed header onto a new record; throws Json::JsonError on a value of the wrong kind.
    static LevelData FromJson(const Json::JsonValue& header);

    // The cell value at [r, c]; 0 outside the grid.
    int CellAt(int r, int c) const;
};

} // namespace Brenso::Game::Model
