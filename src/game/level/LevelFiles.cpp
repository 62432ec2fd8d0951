// The level start's file reading, shared by the game and the level validator.
#include "game/level/LevelFiles.h"

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"

#include <set>

namespace Brenso::Game::Level {

Json::JsonValue LevelFiles::ReadJson(const std::string& path, const LevelFileSource& source)
{
    const std::string fileName = source.FileName(path);
    std::optional<std::string> text = source.LoadText(path);
    if (!text)
        throw Json::JsonError(fileName, "", "file not found");
    return Json::JsonDocument::Parse(*text, fileName);
}

Model::TileInfo LevelFiles::ReadTile(const Json::JsonValue& element, std::string& sourceName)
{
    Model::TileInfo tile;
    tile.id = element.GetInt("firstgid");
    sourceName = element.GetText("source");
    tile.type = element.GetText("type");
    tile.openPath = element.GetBool("open");
    tile.closePath = element.GetBool("close");
    const Json::JsonValue points = element.At("points");
    if (!points.IsNull()) {
        ClipperLib::Path path;
        const std::size_t pairs = points.Size() / 2; // an odd last number is ignored
        path.reserve(pairs);
        for (std::size_t i = 0; i < pairs; ++i)
            path.emplace_back(points.At(2 * i).AsInt64(), points.At(2 * i + 1).AsInt64());
        tile.points = std::move(path);
    }
    return tile;
}

LevelFiles LevelFiles::Load(const std::string& id, const LevelFileSource& source)
{
    LevelFiles files;
    files.groundData = Model::LevelData::FromJson(ReadJson(HeaderPath(id), source));
    files.groundData.id = id;
    files.objectData = ReadJson(ObjectPath(id), source);
    files.tileSetData = ReadJson(TILE_SET_PATH, source);
    if (!files.tileSetData.IsArray())
        return files; // no tiles: only diamonds get placed

    std::set<int> seenIds;
    for (const Json::JsonValue& element : files.tileSetData.Elements()) {
        std::string sourceName;
        Model::TileInfo tile = ReadTile(element, sourceName);
        if (!seenIds.insert(tile.id).second)
            element.At("firstgid").Fail("tile id " + std::to_string(tile.id) + " is used twice");
        tile.tileTemplate = source.LoadTemplate(TemplatePath(sourceName));
        if (tile.tileTemplate)
            files.tileSetTemplates.emplace(tile.id, std::move(tile));
    }
    return files;
}

} // namespace Brenso::Game::Level
