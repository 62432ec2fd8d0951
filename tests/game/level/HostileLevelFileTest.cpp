// Level files a player or a tool could damage: every one ends the run with exit code 2 and one
// line naming the file, never a crash, an endless load or gigabytes of memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/runner/LevelRunner.h"

using namespace Brenso::Game::Runner;
using Json = nlohmann::ordered_json;

namespace {

// Resolves against the source tree, so every damaged text starts from a level file the game ships.
std::filesystem::path Shipped(const std::string& name)
{
    return std::filesystem::path(BRENSO_SOURCE_DIR) / "assets" / "Text" / (name + ".json");
}

// Parses afresh on each call, so a caller may edit its copy freely. A missing or unreadable
// shipped file makes the parse throw, which fails the test before any case runs.
Json ShippedJson(const std::string& name) { return Json::parse(std::ifstream(Shipped(name))); }

// Appends the rocks to the shipped objects of level 1, all in column 5 of the given row, and
// returns the file text. The count tests the object limit, the row tests the grid check.
std::string WithRocks(std::size_t count, int row)
{
    Json data = ShippedJson("1data");
    for (std::size_t i = 0; i < count; ++i)
        data["object"].push_back({{"type", "rock"}, {"position", {row, 5}}, {"id", 0}});
    return data.dump();
}

struct Case {
    const char* what;
    const char* file; // under Text/, without .json
    std::string text;
    const char* expected; // part of the one error line
};

// Each case goes through Lay, which writes the files, and ExpectOneLineError, which runs level 1
// on them and checks the exit code and both streams.
class HostileLevelFile : public ::testing::Test {
protected:
    // The engine keeps the roots of its first start for the whole process: one root for all cases,
    // its files rewritten for each.
    static std::filesystem::path Root()
    {
        static const std::filesystem::path root = [] {
            // The process id keeps test processes running at the same time out of each other's
            // folder.
            const auto folder = std::filesystem::temp_directory_path() /
                                ("brenso-hostile-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + std::to_string(::getpid()));
            std::filesystem::create_directories(folder / "Text");
            return folder;
        }();
        return root;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(Root()); }

    static void Lay(const Case& c)
    {
        // All three files are restored first, or the damage from the previous case would still be
        // there and could cause the error this case expects.
        for (const char* name : {"1", "1data", "tileset"})
            std::filesystem::copy_file(Shipped(name), Root() / "Text" / (std::string(name) + ".json"),
                                       std::filesystem::copy_options::overwrite_existing);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the level run opens it.
        std::ofstream(Root() / "Text" / (std::string(c.file) + ".json"), std::ios::trunc) << c.text;
    }

    static void ExpectOneLineError(const Case& c)
    {
        Lay(c);
        LevelRunOptions options;
        options.level = 1;
        options.maxTicks = 200;
        // The temporary root comes first because the second one holds intact files with the same
        // names; the damaged copy has to be the one that is read.
        options.assetRoots = {Root(), std::filesystem::path(BRENSO_SOURCE_DIR) / "assets"};
        std::ostringstream out, errors;
        // These checks don't stop the test, so the remaining cases still run; the label in each
        // message tells which one failed.
        EXPECT_EQ(LevelRunner::Run(options, out, errors), 2) << c.what << ": " << errors.str();
        const std::string text = errors.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << ": " << text;
        EXPECT_NE(text.find(std::string("Text/") + c.file), std::string::npos) << c.what << ": " << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << ": " << text;
        EXPECT_TRUE(out.str().empty()) << c.what;
    }
};

} // namespace

TEST_F(HostileLevelFile, NumbersBeyondADoubleAndDeepNestingAreTheFilesError)
{
    Json header = ShippedJson("1");
    const std::string headerText = header.dump();
    const std::string tiles = ShippedJson("tileset").dump();
    // substr(1) drops the opening bracket of the shipped text, so the bad number becomes the first
    // entry of an otherwise whole file. The largest double is about 1.8e308, so 1e309 is already
    // too big.
    const Case cases[] = {
        {"1e400 in the header", "1", "{\"row\": 1e400, " + headerText.substr(1), "unreadable JSON"},
        {"1e309 in the object file", "1data", R"({"button": [], "object": [1e309]})", "unreadable JSON"},
        {"a 1 with 400 zeros in the tile set", "tileset", "[1" + std::string(400, '0') + ", " + tiles.substr(1),
         "unreadable JSON"},
        {"a header nested 100,000 deep", "1", std::string(100000, '[') + std::string(100000, ']'), "nested deeper"},
        {"an object file nested 100,000 deep and unclosed", "1data", "{\"button\": " + std::string(100000, '{'),
         "nested deeper"},
    };
    for (const Case& c : cases)
        ExpectOneLineError(c);
}

TEST_F(HostileLevelFile, SizesFarBeyondAnyLevelAreRefusedBeforeTheyCostMemory)
{
    auto header = [](auto&& change) {
        Json h = ShippedJson("1");
        change(h);
        return h.dump();
    };
    // Each text is valid JSON, so a limit has to refuse it, not the parser. The ground list gets 1
    // + 50,000 cells, while the largest accepted grid has 160 x 256 = 40,960. The tile point is
    // 2^63 - 1, which still parses as a 64-bit integer.
    const Case cases[] = {
        {"a 2000 x 2000 grid", "1", header([](Json& h) { h["row"] = 2000, h["col"] = 2000; }), "must be 0 to 160"},
        {"a row of 4,000,000 cells", "1", header([](Json& h) { h["row"] = 1, h["col"] = 4000000; }),
         "must be 0 to 256"},
        {"a negative row count", "1", header([](Json& h) { h["row"] = -3; }), "must be 0 to 160"},
        {"more cells than the grid has", "1",
         header([](Json& h) { h["ground"] = Json::array({0}), h["ground"].insert(h["ground"].end(), 50000, 0); }),
         "more than row x col"},
        {"a header of 5 MB", "1", header([](Json& h) { h["editor_note"] = std::string(5 << 20, 'x'); }),
         "file is larger than"},
        {"2000 rocks", "1data", WithRocks(2000, 17), "more than 256"},
        {"a tile point near the 64-bit limit", "tileset",
         R"([{"firstgid": 1, "source": "TileGround", "type": "ground", "open": false, "close": false,
             "points": [0, 0, 9223372036854775807, 0, 1, 1]}])",
         "is beyond"},
    };
    for (const Case& c : cases)
        ExpectOneLineError(c);
}

TEST_F(HostileLevelFile, CellsOutsideTheGridAreRefusedBeforeAnyArithmetic)
{
    auto header = [](const char* key, int row, int col) {
        Json h = ShippedJson("1");
        h[key] = {row, col};
        return h.dump();
    };
    // The extremes of int are where adding to or negating a coordinate would overflow. The last
    // case adds a single rock, so its position is refused and not the object count.
    const Case cases[] = {
        {"fire spawn at the int minimum", "1", header("fire_position", -2147483648, 5), "outside the grid"},
        {"water spawn one row below the grid", "1", header("water_position", 20, 4), "outside the grid"},
        {"fire door at the int maximum", "1", header("fire_finish", 3, 2147483647), "outside the grid"},
        {"water door at a negative column", "1", header("water_finish", 3, -1), "outside the grid"},
        {"a rock at the int minimum", "1data", WithRocks(1, -2147483647 - 1), "outside the grid"},
    };
    for (const Case& c : cases)
        ExpectOneLineError(c);
}
