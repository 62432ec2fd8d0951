// Header mapping by key name, as the level files are written.
#include "game/model/LevelData.h"

#include "platform/json/RecordMap.h"

namespace Brenso::Game::Model {

LevelData LevelData::FromJson(const Json::JsonValue& header)
{
    // Built on the first call and reused for later headers. The strings are the keys in the level
    // files, so renaming a member is harmless while renaming a key stops old files from filling
    // it. A new header value needs both a member and an entry here.
    static const Json::RecordMap<LevelData> map = Json::RecordMap<LevelData>()
                                                      .Field("id", &LevelData::id)
                                                      .Field("type", &LevelData::type)
                                                      .Field("row", &LevelData::row)
                                                      .Field("col", &LevelData::col)
                                                      .Field("ground", &LevelData::ground)
                                                      .Field("fire_position", &LevelData::fire_position)
                                                      .Field("water_position", &LevelData::water_position)
                                                      .Field("fire_finish", &LevelData::fire_finish)
                                                      .Field("water_finish", &LevelData::water_finish)
                                                      .Field("is_dark", &LevelData::is_dark)
                                                      .Field("is_ads", &LevelData::is_ads)
                                                      .Field("is_banner", &LevelData::is_banner)
                                                      .Field("guide", &LevelData::guide)
                                                      .Field("river_checkpoint", &LevelData::river_checkpoint);
    return map.Read(header);
}

int LevelData::CellAt(int r, int c) const
{
    // The column needs its own test: in a grid 5 wide, row 0 column 5 would otherwise read the
    // first cell of row 1. Negative values must also go before the unsigned casts below.
    if (r < 0 || c < 0 || r >= row || c >= col)
        return 0;
    // Row 2, column 3 in a grid 5 wide gives 2 * 5 + 3 = 13. A ground list shorter than row * col
    // reads as 0 for its absent cells.
    const std::size_t index = static_cast<std::size_t>(r) * static_cast<std::size_t>(col) + static_cast<std::size_t>(c);
    return index < ground.size() ? ground[index] : 0;
}

} // namespace Brenso::Game::Model
