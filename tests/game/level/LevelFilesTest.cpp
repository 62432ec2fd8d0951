// Reading the three level files: strict kinds, errors that name file and key, the tile table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/level/DirectoryLevelSource.h"
#include "game/level/LevelFiles.h"
#include "platform/json/JsonError.h"

using namespace Brenso::Game::Level;

namespace {

// Builds a small asset folder of three JSON files in the temp directory and reads it back through
// LevelFiles over a DirectoryLevelSource. SetUp writes a readable level 1 and tile set. A test
// then looks at the loaded fields, or overwrites or removes a file and looks at the message that
// ErrorOf catches. Load draws on the header, the object file and the shared tile set, so one bad
// file among them is enough to make it throw.
class LevelFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel test processes apart, and the test name keeps the cases of
        // one process apart.
        root_ =
            std::filesystem::temp_directory_path() / ("brenso-levelfiles-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_); // left by an earlier process of the same id
        std::filesystem::create_directories(root_ / "Text");
        // The id "x", the missing guide and the extra editor_note are deliberate: the header test
        // depends on all three.
        Write("Text/1", R"({"id": "x", "row": 2, "col": 2, "ground": [1, 0, 77, 66],
                          "fire_position": [0, 1], "water_position": [0, 1],
                          "fire_finish": [0, 1], "water_finish": [0, 1], "editor_note": "ignored"})");
        Write("Text/1data", R"({"button": [], "object": []})");
        // Nine numbers in points make four pairs and a stray 7, which the tile test expects to be
        // ignored.
        Write("Text/tileset", R"([{"firstgid": 1, "source": "TileGround", "type": "ground", "open": false,
                                    "close": false, "points": [0, 0, 1, 0, 1, 1, 0, 1, 7]}])");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Takes the path without its extension and replaces earlier content. The temporary stream
    // closes at the end of the statement, so the file is complete before anything reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / (path + ".json")) << text; }

    // Catches JsonError only, so another exception type escapes and fails the test. The fallback
    // text matches no expected message part.
    std::string ErrorOf(const std::string& id = "1")
    {
        try {
            LevelFiles::Load(id, DirectoryLevelSource(root_));
        } catch (const Brenso::Json::JsonError& error) {
            return error.what();
        }
        return "no error";
    }

    std::filesystem::path root_;
};

} // namespace

TEST_F(LevelFolder, HeaderMapsKnownKeysAndTakesTheLevelNumberAsId)
{
    const LevelFiles files = LevelFiles::Load("1", DirectoryLevelSource(root_));
    EXPECT_EQ(files.groundData.id, "1");
    EXPECT_EQ(files.groundData.row, 2);
    EXPECT_EQ(files.groundData.col, 2);
    EXPECT_EQ(files.groundData.ground, (std::vector<int>{1, 0, 77, 66}));
    EXPECT_EQ(files.groundData.guide, 0) << "a header without guide opens page 0";
    // Cells lie row by row: row 1, column 0 of a grid two columns wide is index 1 * 2 + 0 = 2,
    // which holds 77.
    EXPECT_EQ(files.groundData.CellAt(1, 0), 77);
    // A cell outside the grid reads as 0 and does not throw.
    EXPECT_EQ(files.groundData.CellAt(5, 5), 0);
    EXPECT_TRUE(files.objectData.IsObject());
}

TEST_F(LevelFolder, TileWhoseTemplateDoesNotLoadIsDropped)
{
    // The folder source has no templates: the entry is read, then dropped without an error.
    const LevelFiles files = LevelFiles::Load("1", DirectoryLevelSource(root_));
    EXPECT_TRUE(files.tileSetData.IsArray());
    EXPECT_TRUE(files.tileSetTemplates.empty());
}

TEST_F(LevelFolder, TileElementReadsPointsInPairsAndIgnoresAnOddLastNumber)
{
    std::string source;
    const auto set = LevelFiles::ReadJson("Text/tileset", DirectoryLevelSource(root_));
    // ReadTile is called directly because Load drops this tile when its template fails to load.
    const Brenso::Game::Model::TileInfo tile = LevelFiles::ReadTile(set.At(std::size_t{0}), source);
    EXPECT_EQ(source, "TileGround");
    ASSERT_TRUE(tile.points.has_value());
    ASSERT_EQ(tile.points->size(), 4u);
    EXPECT_EQ((*tile.points)[2].X, 1);
    EXPECT_EQ((*tile.points)[2].Y, 1);
    EXPECT_TRUE(tile.IsGround());
}

TEST_F(LevelFolder, ReadingErrorsNameTheFileAndTheKey)
{
    struct Case {
        const char* what;
        const char* path;
        const char* text;
        const char* expected; // part of the message
    };
    const Case cases[] = {
        {"text where an integer belongs", "Text/1", R"({"row": "2"})", "Text/1.json at row"},
        {"fractional where an integer belongs", "Text/1", R"({"col": 2.0})", "Text/1.json at col"},
        {"not JSON", "Text/1data", "{button: []", "Text/1data.json"},
        {"missing tile key", "Text/tileset",
         R"([{"firstgid": 1, "source": "A", "type": "ground", "open": false, "points": null}])", "close"},
        {"repeated tile id", "Text/tileset",
         R"([{"firstgid": 3, "source": "A", "type": "x", "open": false, "close": false, "points": null},
             {"firstgid": 3, "source": "B", "type": "x", "open": false, "close": false, "points": null}])",
         "used twice"},
        {"point that is fractional", "Text/tileset",
         R"([{"firstgid": 1, "source": "A", "type": "ground", "open": false, "close": false, "points": [0.5, 0]}])",
         "points[0]"},
    };
    for (const Case& c : cases) {
        // Restores all three files, so that each case has just one broken file.
        SetUp();
        Write(c.path, c.text);
        EXPECT_NE(ErrorOf().find(c.expected), std::string::npos) << c.what << ": " << ErrorOf();
    }
}

TEST_F(LevelFolder, MissingFileIsAnErrorNamingIt)
{
    EXPECT_NE(ErrorOf("7").find("Text/7.json"), std::string::npos);
    // The header stays in place, so the error has to come from the object file.
    std::filesystem::remove(root_ / "Text/1data.json");
    EXPECT_NE(ErrorOf().find("Text/1data.json: file not found"), std::string::npos) << ErrorOf();
}

TEST_F(LevelFolder, TileSetThatIsNoArrayLeavesTheTableEmpty)
{
    // Valid JSON of the wrong shape is no error here: Load returns normally.
    Write("Text/tileset", R"({"tiles": []})");
    const LevelFiles files = LevelFiles::Load("1", DirectoryLevelSource(root_));
    EXPECT_TRUE(files.tileSetTemplates.empty());
}
