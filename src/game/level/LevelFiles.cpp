// The level start's file reading, shared by the game and the level validator.
#include "game/level/LevelFiles.h"

#include "game/level/LevelFrame.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"

#include <set>
#include <utility>
#include <vector>

namespace Brenso::Game::Level {

// The size test comes before the parse, so an oversized text never reaches the parser. Both errors
// carry an empty key because the whole file is at fault, not one value in it.
Json::JsonValue LevelFiles::ReadJson(const std::string& path, const LevelFileSource& source)
{
    const std::string fileName = source.FileName(path);
    std::optional<std::string> text = source.LoadText(path);
    if (!text)
        throw Json::JsonError(fileName, "", "file not found");
    if (text->size() > MAX_FILE_BYTES)
        throw Json::JsonError(fileName, "", "file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    return Json::JsonDocument::Parse(*text, fileName);
}

// Only the first two numbers are read, as row then column. The upper bounds are exclusive: in a 20
// x 30 grid [19, 29] passes and [20, 0] throws through the position value.
LevelFiles::GridCell LevelFiles::ReadCell(const Json::JsonValue& position, int rows, int cols)
{
    const GridCell cell{position.At(std::size_t{0}).AsInt(), position.At(std::size_t{1}).AsInt()};
    if (!LevelFrame::Contains(rows, cols, cell.row, cell.col))
        position.Fail("[" + std::to_string(cell.row) + ", " + std::to_string(cell.col) + "] is outside the grid");
    return cell;
}

// The source name goes back separately because it is needed only to build the template path. Load
// fills in the template after the tile's id has proved unique.
Model::TileInfo LevelFiles::ReadTile(const Json::JsonValue& element, std::string& sourceName)
{
    Model::TileInfo tile;
    tile.id = element.GetInt("firstgid");
    sourceName = element.GetText("source");
    tile.type = element.GetText("type");
    tile.openPath = element.GetBool("open");
    tile.closePath = element.GetBool("close");
    // The key has to exist but its value may be null, which leaves the tile with its default
    // points.
    const Json::JsonValue points = element.At("points");
    if (!points.IsNull()) {
        ClipperLib::Path path;
        // The list is flat, x then y: nine numbers give four points, and point 1 comes from
        // numbers 2 and 3.
        const std::size_t pairs = points.Size() / 2; // an odd last number is ignored
        path.reserve(pairs);
        // The map builder shifts and scales every coordinate: a huge one would overflow there.
        auto coordinate = [&points](std::size_t i) {
            const Json::JsonValue value = points.At(i);
            const std::int64_t raw = value.AsInt64();
            // Both limits are inclusive, so 1024 passes and 1025 throws.
            if (raw < -MAX_TILE_COORDINATE || raw > MAX_TILE_COORDINATE)
                value.Fail("coordinate " + std::to_string(raw) + " is beyond +/-" +
                           std::to_string(MAX_TILE_COORDINATE));
            return raw;
        };
        for (std::size_t i = 0; i < pairs; ++i)
            path.emplace_back(coordinate(2 * i), coordinate(2 * i + 1));
        tile.points = std::move(path);
    }
    return tile;
}

namespace {

// A value that is not an array passes here unchanged, and exactly the limit is still accepted.
void CheckArraySize(const Json::JsonValue& array, std::size_t limit)
{
    if (array.IsArray() && array.Size() > limit)
        array.Fail("has " + std::to_string(array.Size()) + " elements, more than " + std::to_string(limit));
}

// Grid size and cells are checked before anything multiplies or offsets them.
void CheckHeader(const Model::LevelData& level, const Json::JsonValue& header)
{
    // The numbers tested come from the parsed level; the header is used only so that the error
    // names the key. A size of 0 passes, but then any ground cell or complete position fails
    // below.
    if (level.row < 0 || level.row > LevelFiles::MAX_ROWS)
        header.At("row").Fail("must be 0 to " + std::to_string(LevelFiles::MAX_ROWS));
    if (level.col < 0 || level.col > LevelFiles::MAX_COLS)
        header.At("col").Fail("must be 0 to " + std::to_string(LevelFiles::MAX_COLS));
    // The range checks above must run first: a negative size cast to size_t would become huge and
    // defeat the ground limit. The largest product is 160 x 256 = 40960.
    const std::size_t cells = static_cast<std::size_t>(level.row) * static_cast<std::size_t>(level.col);
    if (level.ground.size() > cells)
        header.At("ground").Fail("has " + std::to_string(level.ground.size()) + " cells, more than row x col");
    const std::pair<const char*, const std::vector<int>*> cellKeys[] = {{"fire_position", &level.fire_position},
                                                                        {"water_position", &level.water_position},
                                                                        {"fire_finish", &level.fire_finish},
                                                                        {"water_finish", &level.water_finish}};
    // The length test guards the two index reads; a shorter list is not checked here.
    for (const auto& [key, cell] : cellKeys)
        if (cell->size() >= 2 && !LevelFrame::Contains(level.row, level.col, (*cell)[0], (*cell)[1]))
            header.At(key).Fail("[" + std::to_string((*cell)[0]) + ", " + std::to_string((*cell)[1]) +
                                "] is outside the grid");
}

} // namespace

// For id "3" this reads Text/3, Text/3data and then Text/tileset, which does not depend on the id.
// The result is built locally, so a throw at any step hands the caller no half-read level.
LevelFiles LevelFiles::Load(const std::string& id, const LevelFileSource& source)
{
    LevelFiles files;
    const Json::JsonValue header = ReadJson(HeaderPath(id), source);
    files.groundData = Model::LevelData::FromJson(header);
    CheckHeader(files.groundData, header);
    files.groundData.id = id;
    files.objectData = ReadJson(ObjectPath(id), source);
    // Either list may be absent, so its presence is tested before the lookup.
    for (const char* key : {"button", "object"})
        if (files.objectData.HasKey(key))
            CheckArraySize(files.objectData.At(key), MAX_ELEMENTS);
    files.tileSetData = ReadJson(TILE_SET_PATH, source);
    if (!files.tileSetData.IsArray())
        return files; // no tiles: only diamonds get placed
    CheckArraySize(files.tileSetData, MAX_ELEMENTS);

    // Ids are tracked apart from the result table because a tile without a template never enters
    // that table, and its repeated id would go unnoticed there.
    std::set<int> seenIds;
    for (const Json::JsonValue& element : files.tileSetData.Elements()) {
        std::string sourceName;
        Model::TileInfo tile = ReadTile(element, sourceName);
        if (!seenIds.insert(tile.id).second)
            element.At("firstgid").Fail("tile id " + std::to_string(tile.id) + " is used twice");
        // Unlike a missing JSON file, a missing template is no error: the tile is just left out of
        // the table.
        tile.tileTemplate = source.LoadTemplate(TemplatePath(sourceName));
        if (tile.tileTemplate)
            files.tileSetTemplates.emplace(tile.id, std::move(tile));
    }
    return files;
}

} // namespace Brenso::Game::Level
