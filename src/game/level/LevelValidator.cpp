// Rules, each with the reason the runtime needs it:
//  - the grid holds row x col cells (the walk indexes it directly);
//  - the left-column cell of every four-row band from the bottom, and [0, 0], is ground: the ground
//    is flushed into a body only there, so a missing one merges bands or drops ground;
//  - a river run lies in one row, has at least two cells and is closed by its leftmost cell: the
//    walk goes right to left and builds a run only at its closing cell;
//  - spawn and door cells are inside the grid, free, and stand on ground;
//  - every cell value is a tile of the set or a diamond; every template resolves, with every
//    template it builds on (a colour variant names its family's base);
//  - object elements carry their keys in the right kinds (fractional keys with a decimal point).
#include "game/level/LevelValidator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "game/level/ColorFamily.h"
#include "game/level/LevelFiles.h"
#include "game/level/MapLayout.h"
#include "platform/json/JsonDocument.h"
#include "platform/json/JsonError.h"

namespace Brenso::Game::Level {

namespace {
// Both indices count from 0, row first, so Cell(3, 0) gives "[3, 0]". Row 0 is the top of the
// level, as the stand check looks for ground at r + 1.
std::string Cell(int r, int c) { return "[" + std::to_string(r) + ", " + std::to_string(c) + "]"; }

// One row of the tile table that CheckLevel keys by tile id; LevelFiles::ReadTile fills both parts
// in one call.
struct TileEntry {
    Model::TileInfo info;
    std::string source;
};

// Object element types the placer knows and the keys each reads, with their kinds.
enum class KeyKind { Integer, IntegerList, Fractional, Cell, Offset, Boolean, Text, Color };
using KeyTable = std::map<std::string, std::vector<std::pair<std::string, KeyKind>>>;

// The keys every element of a type must carry, with their kinds ("object" array).
const KeyTable& ObjectKeys()
{
    // The kinds are tested in the order listed, and the first key that raises a JsonError ends the
    // checks of that element. A type added here also needs an entry in ObjectTemplates or a
    // ColorFamily, or its template is not looked at. The same key can differ in kind between
    // types: "button_ref" is a list for a beamer but a single integer for a mirror_slider or an
    // auto_platform.
    static const KeyTable keys = {
        {"check_out", {{"offset", KeyKind::Offset}, {"position", KeyKind::Cell}, {"id", KeyKind::Integer}}},
        {"rock", {{"position", KeyKind::Cell}, {"id", KeyKind::Integer}}},
        {"spike_1", {{"offset", KeyKind::Offset}, {"position", KeyKind::Cell}, {"id", KeyKind::Integer}}},
        {"spike_2", {{"offset", KeyKind::Offset}, {"position", KeyKind::Cell}, {"id", KeyKind::Integer}}},
        {"spike_3", {{"offset", KeyKind::Offset}, {"position", KeyKind::Cell}, {"id", KeyKind::Integer}}},
        {"cross", {{"offset", KeyKind::Offset}, {"position", KeyKind::Cell}, {"id", KeyKind::Integer}}},
        {"platform",
         {{"offset", KeyKind::Offset},
          {"size", KeyKind::Integer},
          {"position", KeyKind::Cell},
          {"rotation", KeyKind::Integer},
          {"color", KeyKind::Color},
          {"direction", KeyKind::Text},
          {"button_ref_1", KeyKind::Integer},
          {"button_ref_2", KeyKind::Integer}}},
        {"mirror_rot",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"angle", KeyKind::Fractional},
          {"direction", KeyKind::Text},
          {"color", KeyKind::Color},
          {"id", KeyKind::Integer},
          {"button_ref_1", KeyKind::Integer},
          {"button_ref_2", KeyKind::Integer}}},
        {"beamer",
         {{"position", KeyKind::Cell},
          {"direction", KeyKind::Text},
          {"color", KeyKind::Color},
          {"id", KeyKind::Integer},
          {"button_ref", KeyKind::IntegerList}}},
        {"mirror_slider",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"color", KeyKind::Color},
          {"button_ref", KeyKind::Integer},
          {"id", KeyKind::Integer}}},
        {"mirror_moving", {{"position", KeyKind::Cell}, {"direction", KeyKind::Text}, {"id", KeyKind::Integer}}},
        {"wind_maker",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"size", KeyKind::Fractional},
          {"direction", KeyKind::Text},
          {"color", KeyKind::Color},
          {"id", KeyKind::Integer},
          {"state", KeyKind::Boolean},
          {"button_ref_1", KeyKind::Integer}}},
        {"roman", {{"position", KeyKind::Cell}, {"direction", KeyKind::Text}, {"id", KeyKind::Integer}}},
        {"moving_box",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"direction", KeyKind::Text},
          {"id", KeyKind::Integer}}},
        {"hammer",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"direction", KeyKind::Text},
          {"id", KeyKind::Integer},
          {"speed", KeyKind::Integer},
          {"max_force", KeyKind::Integer},
          {"angle", KeyKind::Integer}}},
        {"cloud",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"init_state", KeyKind::Boolean},
          {"duration_state", KeyKind::Integer},
          {"id", KeyKind::Integer}}},
        {"platform_hanging",
         {{"position", KeyKind::Cell},
          {"offset_anchor", KeyKind::Fractional},
          {"size", KeyKind::Fractional},
          {"id", KeyKind::Integer}}},
        {"pulley",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"offset_anchor_1", KeyKind::Fractional},
          {"offset_anchor_2", KeyKind::Fractional},
          {"offset_distance_1", KeyKind::Fractional},
          {"offset_distance_2", KeyKind::Fractional},
          {"density_1", KeyKind::Fractional},
          {"density_2", KeyKind::Fractional}}},
        {"auto_platform",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"offset1", KeyKind::Fractional},
          {"offset2", KeyKind::Fractional},
          {"direction", KeyKind::Text},
          {"id", KeyKind::Integer},
          {"speed", KeyKind::Fractional},
          {"way", KeyKind::Integer},
          {"button_ref", KeyKind::Integer}}},
    };
    return keys;
}

// The same for the switches ("button" array).
const KeyTable& SwitchKeys()
{
    // All four types carry "id" and "color", because CheckLevel collects these two from the
    // switches before it looks at the objects that refer to them. A mirror_infinite is listed
    // here, among the switches, so that a mirror_slider can name it by id through its
    // "button_ref".
    static const KeyTable keys = {
        {"lever",
         {{"offsizeX", KeyKind::Fractional},
          {"position", KeyKind::Cell},
          {"color", KeyKind::Color},
          {"direction", KeyKind::Text},
          {"id", KeyKind::Integer}}},
        {"pusher",
         {{"offsizeX", KeyKind::Fractional},
          {"position", KeyKind::Cell},
          {"color", KeyKind::Color},
          {"id", KeyKind::Integer}}},
        {"light_pusher",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"direction", KeyKind::Text},
          {"color", KeyKind::Color},
          {"id", KeyKind::Integer}}},
        {"mirror_infinite",
         {{"offset", KeyKind::Offset},
          {"position", KeyKind::Cell},
          {"direction", KeyKind::Text},
          {"color", KeyKind::Color},
          {"id", KeyKind::Integer}}},
    };
    return keys;
}

// Types placed from one template; the others pick one of six colour variants (ColorFamily).
const std::map<std::string, std::string>& ObjectTemplates()
{
    // The types of the two key tables that are absent here all carry a "color" key, since their
    // template depends on it.
    static const std::map<std::string, std::string> templates = {
        {"check_out", "Prefab/Checkout"},
        {"rock", "Prefab/Rock"},
        {"spike_1", "Prefab/Spike_1"},
        {"spike_2", "Prefab/Spike_2"},
        {"spike_3", "Prefab/Spike_3"},
        {"cross", "Prefab/Cross"},
        {"auto_platform", "Prefab/AutoPlatform"},
        {"mirror_moving", "Prefab/MovingMirror"},
        {"roman", "Prefab/Roman_New"},
        {"moving_box", "Prefab/MovingBox2"},
        {"hammer", "Prefab/Hammer"},
        {"cloud", "Prefab/Cloud"},
        {"platform_hanging", "Prefab/HangingPlatform_New"},
        {"pulley", "Prefab/Pulley"},
    };
    return templates;
}

// The keys through which a piece names the switches that drive it.
const std::vector<std::string>& SwitchReferenceKeys()
{
    // A reference key missing from this list would still have its kind checked through ObjectKeys,
    // but nobody would notice an id that belongs to no switch. A piece need not have all three:
    // the reference check skips the ones it lacks.
    static const std::vector<std::string> keys = {"button_ref", "button_ref_1", "button_ref_2"};
    return keys;
}

// The pieces whose colour tells the player which switches drive them: each switch they name must
// show the same colour. A light emitter's receivers must match it, or they never light.
bool ColourMustMatchSwitches(const std::string& type)
{
    // A mirror_slider has a colour as well but is left out, so it may differ in colour from the
    // mirror it turns. An auto_platform has no colour key to compare.
    return type == "platform" || type == "mirror_rot" || type == "wind_maker" || type == "beamer";
}

// The words a fan blows by; any other leaves its wind rectangle empty.
bool IsFanDirection(const std::string& direction)
{
    // The comparison is exact, so "Right" or "up" is refused. BeamStep knows the same four words.
    return direction == "right" || direction == "left" || direction == "top" || direction == "bottom";
}

// The step from an emitter's cell to the cell its beam leaves into, by its direction word.
std::optional<std::pair<int, int>> BeamStep(const std::string& direction)
{
    // The pair is {row step, column step}. Rows count downwards, so "top" is -1 in the row: an
    // emitter at [5, 2] facing top sends its beam into [4, 2].
    if (direction == "right")
        return std::pair{0, 1};
    if (direction == "left")
        return std::pair{0, -1};
    if (direction == "top")
        return std::pair{-1, 0};
    if (direction == "bottom")
        return std::pair{1, 0};
    // No value means an unknown word; the caller must test for it before it reads the step.
    return std::nullopt;
}
} // namespace

// Checks the shared tile set by itself, without any level. A problem in one element does not stop
// the others, so one call lists as much as can be found; an empty result means that no rule was
// broken.
std::vector<LevelValidator::Problem> LevelValidator::CheckTileSet() const
{
    std::vector<Problem> problems;
    const std::string file = source_.FileName(LevelFiles::TILE_SET_PATH);
    try {
        const Json::JsonValue set = LevelFiles::ReadJson(LevelFiles::TILE_SET_PATH, source_);
        // Returns at once, since without an array there are no elements to check.
        if (!set.IsArray())
            return {{file, "", "the tile set is not an array"}};
        // Used as a set of the ids met so far. emplace refuses an id that is already there, so the
        // second tile with the same id is the one reported.
        std::map<int, int> seen;
        for (const Json::JsonValue& element : set.Elements()) {
            // The try sits inside the loop so that a malformed element costs only its own
            // remaining checks; the outer try is for a tile set that cannot be read at all.
            try {
                std::string sourceName;
                const Model::TileInfo tile = LevelFiles::ReadTile(element, sourceName);
                if (!seen.emplace(tile.id, 0).second)
                    problems.push_back({file, element.Path(), "tile id " + std::to_string(tile.id) + " is used twice"});
                // Grid cells hold tile ids and diamond values in the same numbers. A tile with a
                // diamond's id would make such a cell ambiguous.
                if (tile.id == Model::LevelData::RED_DIAMOND_CELL || tile.id == Model::LevelData::BLUE_DIAMOND_CELL)
                    problems.push_back(
                        {file, element.Path(), "tile id " + std::to_string(tile.id) + " is a diamond cell value"});
                // Three points are the fewest that enclose an area. Other tiles may come without
                // points; the null test comes first so that the size is never read from a missing
                // polygon.
                if ((tile.IsGround() || tile.IsRiver()) && (!tile.points || tile.points->size() < 3))
                    problems.push_back(
                        {file, element.Path(), "a " + tile.type + " tile needs a polygon of at least three points"});
                if (std::string problem = TemplateProblem(LevelFiles::TemplatePath(sourceName)); !problem.empty())
                    problems.push_back({file, element.Path(), problem});
            } catch (const Json::JsonError& error) {
                problems.push_back({file, error.Path(), error.what()});
            }
        }
    } catch (const Json::JsonError& error) {
        problems.push_back({file, error.Path(), error.what()});
    }
    return problems;
}

// Loads the level's files and checks the grid first, then the objects, which need the grid's size
// and ground. Failures that would make later cell lookups meaningless return early; the others are
// gathered, so a single call can report problems in both the header and the object file.
std::vector<LevelValidator::Problem> LevelValidator::CheckLevel(const std::string& id) const
{
    std::vector<Problem> problems;
    const std::string headerFile = source_.FileName(LevelFiles::HeaderPath(id));
    const std::string objectFile = source_.FileName(LevelFiles::ObjectPath(id));
    LevelFiles files;
    try {
        // Load reads several files, so the failing one is taken from the error itself rather than
        // assumed to be the header.
        files = LevelFiles::Load(id, source_);
    } catch (const Json::JsonError& error) {
        return {{error.File(), error.Path(), error.what()}};
    }

    // The tile table as the map builder would see it if every template loads.
    std::map<int, TileEntry> tiles;
    if (files.tileSetData.IsArray()) {
        for (const Json::JsonValue& element : files.tileSetData.Elements()) {
            TileEntry entry;
            entry.info = LevelFiles::ReadTile(element, entry.source);
            // emplace keeps the first tile of an id and ignores later ones. The duplicate is not
            // reported here but by CheckTileSet.
            tiles.emplace(entry.info.id, entry);
        }
    }
    const Model::LevelData& level = files.groundData;
    auto report = [&](const std::string& where, const std::string& what) {
        problems.push_back({headerFile, where, what});
    };
    // Null means that the cell holds no tile of the set: empty (0), a diamond or an unknown value.
    // The pointer leads into the tiles map, which is complete by now and must not be changed while
    // the checks below use it.
    auto tileAt = [&](int r, int c) -> const Model::TileInfo* {
        auto found = tiles.find(level.CellAt(r, c));
        return found == tiles.end() ? nullptr : &found->second.info;
    };
    auto isGround = [&](int r, int c) {
        const Model::TileInfo* t = tileAt(r, c);
        return t && t->IsGround();
    };

    // This and the size test below have to come before the walks, which turn a row and a column
    // into a place in the ground list. With a wrong size they would read other cells than the ones
    // they name.
    if (level.row <= 0 || level.col <= 0) {
        report("", "row and col must be positive");
        return problems;
    }
    if (level.ground.size() != static_cast<std::size_t>(level.row) * static_cast<std::size_t>(level.col)) {
        report("ground", "holds " + std::to_string(level.ground.size()) + " cells, row x col is " +
                             std::to_string(level.row * level.col));
        return problems;
    }

    for (int r = 0; r < level.row; ++r)
        for (int c = 0; c < level.col; ++c) {
            const int value = level.CellAt(r, c);
            // 0 is an empty cell and the two diamond values are pickups, so none of them needs a
            // tile. An unknown value is reported here only; the later checks see it as a cell
            // without a tile.
            if (value != 0 && value != Model::LevelData::RED_DIAMOND_CELL &&
                value != Model::LevelData::BLUE_DIAMOND_CELL && !tiles.count(value))
                report(Cell(r, c), "cell value " + std::to_string(value) + " is no tile of the set");
        }

    // Starts one band above the bottom edge and climbs in steps of a band. With 18 rows and bands
    // of four it visits rows 14, 10, 6 and 2; rows 0 and 1 are left over, which is why [0, 0] has
    // a check of its own.
    for (int r = level.row - MapLayout::BROWSE_INDEX; r >= 0; r -= MapLayout::BROWSE_INDEX)
        if (!isGround(r, 0))
            report(Cell(r, 0), "must be ground: the ground body of rows " + std::to_string(r) + ".." +
                                   std::to_string(r + MapLayout::BROWSE_INDEX - 1) + " is made here");
    if (!isGround(0, 0))
        report(Cell(0, 0), "must be ground: the last ground body is made here");

    // River runs, walked right to left as the map builder does.
    for (int r = 0; r < level.row; ++r) {
        // Counts the river cells since the last closing cell. It is set to 0 for each row, so a
        // run cannot continue from one row into the next.
        int runLength = 0;
        for (int c = level.col - 1; c >= 0; --c) {
            const Model::TileInfo* tile = tileAt(r, c);
            if (!tile || !tile->IsRiver()) {
                // The run ended on a cell that is no river before a closing tile came. Its
                // leftmost cell is the one just passed, hence c + 1: with river in columns 4 and 3
                // and ground in column 2, the problem is reported at column 3.
                if (runLength > 0)
                    report(Cell(r, c + 1), "river run is not closed on its left cell");
                runLength = 0;
                continue;
            }
            runLength += 1;
            // A closing tile ends the run even when more river follows on its left, which then
            // counts as a new run. River in columns 5 to 2 with closing tiles at 4 and 2 makes two
            // runs of two cells; a closing tile at 5 would make a run of one, which is refused.
            if (tile->closePath) {
                if (runLength < 2)
                    report(Cell(r, c), "river run needs at least two cells");
                runLength = 0;
            }
        }
        // The row ended while a run was still open, so the run reaches the left edge and column 0
        // is its leftmost cell.
        if (runLength > 0)
            report(Cell(r, 0), "river run is not closed on its left cell");
    }

    // Shared by the spawns and the doors of both characters. The shape and the range are tested
    // first and end the check, because the cell cannot be looked up without them; the two tests of
    // the surroundings are independent and may both report.
    auto checkStand = [&](const char* key, const std::vector<int>& cell) {
        if (cell.size() != 2) {
            report(key, "must be [row, column]");
            return;
        }
        const int r = cell[0], c = cell[1];
        if (r < 0 || c < 0 || r >= level.row || c >= level.col) {
            report(std::string(key) + " " + Cell(r, c), "is outside the grid");
            return;
        }
        const Model::TileInfo* tile = tileAt(r, c);
        // Free means neither ground nor river. An empty cell or a diamond has no tile here and
        // passes.
        if (tile && (tile->IsGround() || tile->IsRiver()))
            report(std::string(key) + " " + Cell(r, c), "must be a free cell");
        if (!isGround(r + 1, c))
            report(std::string(key) + " " + Cell(r, c), "needs ground below");
    };
    checkStand("fire_position", level.fire_position);
    checkStand("water_position", level.water_position);
    checkStand("fire_finish", level.fire_finish);
    checkStand("water_finish", level.water_finish);

    // Object file.
    auto reportObject = [&](const std::string& where, const std::string& what) {
        problems.push_back({objectFile, where, what});
    };
    // Checks what the key table cannot express: that switch ids exist, that colours agree and that
    // a piece's direction and size work in this level. It needs the complete switch tables, so it
    // runs after the whole "button" array has been read.
    auto checkReferences = [&](const Json::JsonValue& element, const std::map<int, int>& switchColours,
                               const std::map<int, std::string>& switchTypes) {
        const std::string& type = element.GetText("type");
        // checkElement has already named the unknown type, so nothing is added here.
        if (!ObjectKeys().count(type))
            return;
        // 0 stands for no usable colour and turns the colour comparison off, so a missing or
        // mistyped colour is not reported again as a mismatch.
        const int colour = element.HasKey("color") && element.At("color").IsInteger() ? element.GetInt("color") : 0;
        auto checkId = [&](const Json::JsonValue& value) {
            const int id = value.AsInt();
            // -1 is how a level says that the slot has no switch, so it is accepted without a
            // lookup.
            if (id == -1)
                return;
            // A platform of colour 2 that names switch 5 of colour 3 is reported, while a
            // mirror_slider with the same values passes, because its type is not one whose colour
            // must match. An id that is not found is reported whatever the type.
            auto found = switchColours.find(id);
            if (found == switchColours.end())
                reportObject(value.Path(), "names no switch with id " + std::to_string(id));
            else if (ColourMustMatchSwitches(type) && colour != 0 && found->second != colour)
                reportObject(value.Path(), "switch " + std::to_string(id) + " is of colour " +
                                               std::to_string(found->second) + ", this piece of colour " +
                                               std::to_string(colour));
        };
        for (const std::string& key : SwitchReferenceKeys()) {
            if (!element.HasKey(key))
                continue;
            const Json::JsonValue value = element.At(key);
            // Entries that are no integers are named by the key check already.
            if (value.IsArray()) {
                for (const Json::JsonValue& entry : value.Elements())
                    if (entry.IsInteger())
                        checkId(entry);
            } else if (value.IsInteger())
                checkId(value);
        }
        // A slider turns the body on the hinge of the piece it names: only a fixed mirror reflects.
        if (type == "mirror_slider" && element.At("button_ref").IsInteger()) {
            const Json::JsonValue value = element.At("button_ref");
            // An id without a switch is passed over here, since checkId has already reported it.
            auto found = switchTypes.find(value.AsInt());
            if (found != switchTypes.end() && found->second != "mirror_infinite")
                reportObject(value.Path(), "a mirror slider turns a fixed mirror: switch " +
                                               std::to_string(value.AsInt()) + " is a " + found->second);
        }
        // Without one of its words or with a size below zero the fan never blows (its set-up stops).
        if (type == "wind_maker") {
            const Json::JsonValue direction = element.At("direction");
            if (!IsFanDirection(direction.AsText()))
                reportObject(direction.Path(), "a fan blows right, left, top or bottom");
            // Zero is refused along with negative sizes.
            const Json::JsonValue size = element.At("size");
            if (size.AsFloat() <= 0.0f)
                reportObject(size.Path(), "a fan's size must be above 0");
        }
        if (type == "beamer") {
            // The beam starts in the neighbouring cell, so that cell has to be inside the grid and
            // must not be ground. An emitter at [3, 0] facing left would start at [3, -1] and is
            // reported; empty, diamond and river cells are accepted.
            const Json::JsonValue direction = element.At("direction");
            const std::optional<std::pair<int, int>> step = BeamStep(direction.AsText());
            const int r = element.At("position").At(std::size_t{0}).AsInt();
            const int c = element.At("position").At(std::size_t{1}).AsInt();
            // The order matters: the step is read only when there is one, and the range tests come
            // before isGround so that no cell outside the grid is looked up.
            if (!step)
                reportObject(direction.Path(), "an emitter faces right, left, top or bottom");
            else if (r + step->first < 0 || r + step->first >= level.row || c + step->second < 0 ||
                     c + step->second >= level.col || isGround(r + step->first, c + step->second))
                reportObject(direction.Path(),
                             "the beam of the emitter at " + Cell(r, c) + " leaves into ground or out of the level");
        }
    };
    try {
        const Json::JsonValue& objects = files.objectData;
        // Serves both arrays, with the key table that belongs to each. Wrong kinds surface as a
        // JsonError caught inside, so one bad element does not stop its neighbours.
        auto checkElement = [&](const Json::JsonValue& element, const KeyTable& table) {
            const std::string& type = element.GetText("type");
            auto keys = table.find(type);
            if (keys == table.end()) {
                reportObject(element.Path(), "type \"" + type + "\" is not placed by this game");
                return;
            }
            try {
                for (const auto& [key, kind] : keys->second) {
                    const Json::JsonValue value = element.At(key);
                    switch (kind) {
                    case KeyKind::Integer:
                        // The number itself is not needed; the call is made for the JsonError it
                        // raises when the value is no integer. The other bare As... calls in this
                        // switch work the same way.
                        value.AsInt();
                        break;
                    case KeyKind::IntegerList:
                        if (!value.IsArray())
                            value.Fail("expected an array of integers");
                        for (const Json::JsonValue& entry : value.Elements())
                            entry.AsInt();
                        break;
                    case KeyKind::Fractional:
                        value.AsFloat();
                        break;
                    case KeyKind::Boolean:
                        value.AsBool();
                        break;
                    case KeyKind::Text:
                        value.AsText();
                        break;
                    case KeyKind::Color:
                        // A colour out of range is reported instead of thrown, so the element's
                        // remaining keys are still checked. The same holds for a cell outside the
                        // grid.
                        if (const int color = value.AsInt(); color < 1 || color > 6)
                            reportObject(value.Path(), "colour " + std::to_string(color) + " is not 1 to 6");
                        break;
                    case KeyKind::Offset:
                        value.At(std::size_t{0}).AsFloat();
                        value.At(std::size_t{1}).AsFloat();
                        break;
                    case KeyKind::Cell: {
                        const int r = value.At(std::size_t{0}).AsInt();
                        const int c = value.At(std::size_t{1}).AsInt();
                        if (r < 0 || c < 0 || r >= level.row || c >= level.col)
                            reportObject(value.Path() + " " + Cell(r, c), "is outside the grid");
                        break;
                    }
                    }
                }
                // Friction is optional for objects and switches alike, so it is not in the key
                // tables; when it is there, its kind must be right.
                if (element.HasKey("friction"))
                    element.At("friction").AsFloat();
                std::string templatePath;
                // A colour outside the family's range leaves the path empty, and the template
                // check is skipped: the colour has been reported above and there is no variant to
                // look for.
                if (const ColorFamily* family = ColorFamily::Of(type)) {
                    const int color = element.GetInt("color");
                    if (color >= ColorFamily::FIRST_COLOR && color <= ColorFamily::LAST_COLOR)
                        templatePath = family->VariantPath(color);
                } else if (auto path = ObjectTemplates().find(type); path != ObjectTemplates().end()) {
                    templatePath = path->second;
                }
                if (!templatePath.empty())
                    if (std::string problem = TemplateProblem(templatePath); !problem.empty())
                        reportObject(element.Path(), problem);
            } catch (const Json::JsonError& error) {
                reportObject(error.Path(), error.what());
            }
        };
        // The switches by id, first one kept as the placer's lookup does, with their colours.
        std::map<int, int> switchColours;
        // Filled side by side with switchColours under the same condition, so both maps describe
        // the same switch for an id.
        std::map<int, std::string> switchTypes;
        // The switches go first because the objects refer to them by id, wherever either stands in
        // the file.
        for (const Json::JsonValue& element : objects.At("button").Elements()) {
            checkElement(element, SwitchKeys());
            // A switch without an integer id cannot be named by any piece, and checkElement has
            // already reported the id, so it is left out of both maps.
            if (element.HasKey("id") && element.At("id").IsInteger()) {
                switchColours.emplace(element.GetInt("id"), element.HasKey("color") && element.At("color").IsInteger()
                                                                ? element.GetInt("color")
                                                                : 0);
                switchTypes.emplace(element.GetInt("id"), element.GetText("type"));
            }
        }
        for (const Json::JsonValue& element : objects.At("object").Elements()) {
            checkElement(element, ObjectKeys());
            try {
                // Runs even when checkElement found a wrong key, and reads some of the same keys
                // again. Its own try keeps such an error from ending the loop, so the following
                // objects are still checked.
                checkReferences(element, switchColours, switchTypes);
            } catch (const Json::JsonError& error) {
                reportObject(error.Path(), error.what());
            }
        }
    } catch (const Json::JsonError& error) {
        // Reached when one of the two arrays cannot be read or an element gives no type. The rest
        // of the object file stays unchecked, but the problems found so far are still returned.
        reportObject(error.Path(), error.what());
    }
    return problems;
}

// Follows a template and those it builds on, depth first, and returns the first problem found or
// an empty string. The including list holds the chain of templates that led here, outermost first,
// and serves both to detect cycles and to name the one that asked for this path.
std::string LevelValidator::TemplateProblem(const std::string& path, std::vector<std::string> including) const
{
    const std::string namedBy = including.empty() ? "" : " (named by " + including.back() + ")";
    // This must come before the template is loaded, or a cycle would recurse without end. If A
    // builds on B and B on A, the third call gets A with the chain A, B and reports that A
    // includes itself, named by B.
    if (std::find(including.begin(), including.end(), path) != including.end())
        return "template " + path + " includes itself" + namedBy;
    const std::optional<std::string> text = source_.LoadText(path);
    if (!text)
        return "template " + path + " does not exist" + namedBy;
    // Added before the walk so that the nested calls see this template in their chain. Each of
    // them gets its own copy of the list, so two children may build on the same template without
    // being taken for a cycle.
    including.push_back(path);
    try {
        // Every object description that stands for another template, at any depth.
        std::function<std::string(const Json::JsonValue&)> walk = [&](const Json::JsonValue& d) -> std::string {
            if (!d.IsObject())
                return {};
            // A description that names a template may have children of its own as well, so the
            // walk goes on to them when the named template is in order.
            if (d.HasKey("template"))
                if (std::string problem = TemplateProblem(d.GetText("template"), including); !problem.empty())
                    return problem;
            if (d.HasKey("children"))
                for (const Json::JsonValue& child : d.At("children").Elements())
                    if (std::string problem = walk(child); !problem.empty())
                        return problem;
            return {};
        };
        return walk(Json::JsonDocument::Parse(*text, source_.FileName(path)));
    } catch (const Json::JsonError& error) {
        // A template that cannot be parsed, or has a key of the wrong kind, comes back as ordinary
        // problem text, so callers need no handler for it and an outer template passes it on
        // unchanged.
        return error.what();
    }
}

} // namespace Brenso::Game::Level
