// LevelFiles: the three files of one level as read at its start: the header, the object file and
// the tile set with its table of tiles whose template loaded. Reading is strict: a missing file,
// text that is not JSON, a missing tile key, a value of the wrong kind or a repeated tile id throws
// Json::JsonError naming the file and the key. So does a file beyond the size limits below, which
// lie far above any real level (its grid, its pieces and its tile polygons times eight or more),
// and a spawn or door cell outside the grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "game/level/LevelFileSource.h"
#include "game/model/LevelData.h"
#include "game/model/TileInfo.h"
#include "platform/json/JsonValue.h"

namespace Brenso::Game::Level {

struct LevelFiles {
    Model::LevelData groundData;
    Json::JsonValue objectData;
    Json::JsonValue tileSetData;
    std::map<int, Model::TileInfo> tileSetTemplates;

    // Reads the level whose number is the text id ("1".."20").
    static LevelFiles Load(const std::string& id, const LevelFileSource& source);

    static constexpr std::size_t MAX_FILE_BYTES = 4 << 20;
    static constexpr int MAX_ROWS = 160;
    static constexpr int MAX_COLS = 256;
    static constexpr std::size_t MAX_ELEMENTS = 256; // of "button", of "object" and of the tile set
    static constexpr std::int64_t MAX_TILE_COORDINATE = 1024;

    static std::string HeaderPath(const std::string& id) { return "Text/" + id; }
    static std::string ObjectPath(const std::string& id) { return "Text/" + id + "data"; }
    static constexpr const char* TILE_SET_PATH = "Text/tileset";
    static std::string TemplatePath(const std::string& source) { return "Prefab/" + source; }

    // Parses one text resource; a missing resource is an error naming its file.
    static Json::JsonValue ReadJson(const std::string& path, const LevelFileSource& source);
    struct GridCell {
        int row = 0;
        int col = 0;
    };
    // An object element's "position" [row, column], which must be a cell of the rows x cols grid.
    static GridCell ReadCell(const Json::JsonValue& position, int rows, int cols);
    // Reads one tile-set element (all six keys required); the template is left empty.
    static Model::TileInfo ReadTile(const Json::JsonValue& element, std::string& sourceName);
};

} // namespace Brenso::Game::Level
