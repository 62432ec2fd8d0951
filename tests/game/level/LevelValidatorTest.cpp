// The level check over the switch, platform and light elements of an object file: what it accepts
// and the mistakes it names, each with its file and key path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/level/DirectoryLevelSource.h"
#include "game/level/LevelValidator.h"

using namespace Brenso::Game::Level;

namespace {

// Gives each test a scratch asset tree holding the shipped tileset, the level 1 grid and the
// templates. Check adds the object file under test, so the element text is what varies from call
// to call, and a test may damage templates without touching the shipped assets.
class LevelValidatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's tree.
        // Within one process the tests run one after another and reuse the same path, which is why
        // it is emptied first.
        root_ = std::filesystem::temp_directory_path() / ("brenso-level-check-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Text");
        const std::filesystem::path shipped = std::filesystem::path(BRENSO_SOURCE_DIR) / "assets";
        // copy_file with no options fails when the target exists and does not create parent
        // folders, so both the removal and the creation of Text have to come before it.
        std::filesystem::copy_file(shipped / "Text/tileset.json", root_ / "Text/tileset.json");
        std::filesystem::copy_file(shipped / "Text/1.json", root_ / "Text/1.json");
        std::filesystem::copy(shipped / "Prefab", root_ / "Prefab", std::filesystem::copy_options::recursive);
    }
    // GoogleTest also calls this after a fatal assertion has ended the test body, so a failed case
    // leaves no tree behind.
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The problems of level 1 with this object file, as printed lines.
    std::vector<std::string> Check(const std::string& objects)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the validator reads it. Opening it truncates, so a later call in the
        // same test fully replaces the earlier objects.
        std::ofstream(root_ / "Text/1data.json") << objects;
        // Built anew on each call, because the template test changes files under root_ between
        // calls.
        const DirectoryLevelSource source(root_);
        std::vector<std::string> lines;
        for (const auto& problem : LevelValidator(source).CheckLevel("1"))
            lines.push_back(problem.Line());
        return lines;
    }

    std::filesystem::path root_;
};

// Id 1 and colour 2 are relied on further down: the platform, the rotating mirror and the emitter
// that name switch 1 carry colour 2 as well, since a reference to a switch of another colour is
// itself a problem.
const char* const Lever =
    R"({"type": "lever", "offsizeX": 0.5, "position": [18, 4], "color": 2, "direction": "left", "id": 1})";
// The offset is written 0.0 and not 0, because an integer in a fractional key is reported.
const char* const Plate = R"({"type": "pusher", "offsizeX": 0.0, "position": [18, 6], "color": 2, "id": 2})";
// Driven by the lever through button_ref_1. The -1 in button_ref_2 means no second switch and is
// accepted, unlike an unused id such as 8, which is reported as naming no switch.
const char* const Platform =
    R"({"type": "platform", "offset": [0.0, 0.0], "size": 4, "position": [14, 8], "rotation": 0, "color": 2,)"
    R"( "direction": "top", "id": 3, "limit2": [0.0, 1.4], "button_ref_1": 1, "button_ref_2": -1})";

TEST_F(LevelValidatorTest, SwitchesAndPlatformsOfTheGameAreAccepted)
{
    // Comparing with an empty vector, and not just testing for emptiness, makes a failure print
    // the unexpected problem lines.
    EXPECT_EQ(Check(std::string(R"({"button": [)") + Lever + "," + Plate + R"(], "object": [)" + Platform + "]}"),
              std::vector<std::string>{});
}

TEST_F(LevelValidatorTest, MistakesInSwitchesAndPlatformsAreNamedWithTheirKeyPath)
{
    // Each element is wrong in a single respect, because the loop below insists on exactly one
    // problem. The unknown type "Lever", for instance, has no other keys at all, yet must give
    // only the complaint about its type.
    struct Case {
        const char* what;
        std::string objects;
        std::string expected; // part of the one problem line
    } cases[] = {
        {"a type the game does not place", R"({"button": [{"type": "Lever"}], "object": []})",
         R"(button[0]: type "Lever" is not placed by this game)"},
        {"a missing key",
         R"({"button": [{"type": "pusher", "offsizeX": 0.0, "position": [18, 6], "color": 2}], "object": []})", "id"},
        {"a colour outside 1 to 6",
         R"({"button": [{"type": "pusher", "offsizeX": 0.0, "position": [18, 6], "color": 7, "id": 2}], "object": []})",
         "button[0].color: colour 7 is not 1 to 6"},
        {"an integer where a fractional number is read",
         R"({"button": [{"type": "lever", "offsizeX": 1, "position": [18, 4], "color": 2, "direction": "left", "id": 1}], "object": []})",
         "expected a fractional number"},
        {"a cell outside the grid",
         std::string(R"({"button": [], "object": [)") +
             R"({"type": "auto_platform", "offset": [0.0, 0.0], "position": [40, 2], "offset1": 1.0, "offset2": 2.0,)"
             R"( "direction": "vertical", "id": 5, "speed": 1.0, "way": 1, "button_ref": -1}]})",
         "is outside the grid"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Check(c.objects);
        // Has to be fatal: lines[0] is read next and would be out of bounds on an empty result. It
        // also ends the whole test, so the cases after a failing one do not run.
        ASSERT_EQ(lines.size(), 1u) << c.what << ": " << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << c.what << ": " << lines[0];
        // rfind with start position 0 can match only at index 0, so this checks that the line
        // begins with the file name and does not merely contain it.
        EXPECT_EQ(lines[0].rfind("Text/1data.json", 0), 0u) << c.what << ": " << lines[0];
    }
}

// Covers checks that need more than one element or the grid: whether an id names a switch, whether
// the colours and kinds agree, and whether the cell in front of an emitter lets the beam out.
TEST_F(LevelValidatorTest, SwitchReferencesAndLightEmittersAreChecked)
{
    // Level 1 is walled in: column 0 and row 19 are ground, [18, 1] is free.
    const std::string receiver =
        R"({"type": "light_pusher", "offset": [0.0, 0.0], "position": [10, 10], "direction": "left", "color": 3, "id": 4})";
    // The position is pasted in as JSON text, brackets included, while the direction gets its
    // quotes here. The emitter names id 4, the receiver above, so passing colour 5 against the
    // receiver's 3 yields a colour mismatch and passing 3 yields none.
    auto beamer = [](const std::string& position, const std::string& direction, int color) {
        return R"({"type": "beamer", "position": )" + position + R"(, "direction": ")" + direction + R"(", "color": )" +
               std::to_string(color) + R"(, "id": 9, "button_ref": [4]})";
    };
    // The colour stays 2, so only the ids vary. With the lever as the sole switch, (1, 8) leaves
    // the first reference good and the problem falls on button_ref_2 alone.
    auto platformDrivenBy = [](int first, int second) {
        return R"({"type": "platform", "offset": [0.0, 0.0], "size": 4, "position": [14, 8], "rotation": 0, "color": 2,)"
               R"( "direction": "top", "id": 3, "limit2": [0.0, 1.4], "button_ref_1": )" +
               std::to_string(first) + R"(, "button_ref_2": )" + std::to_string(second) + "}";
    };
    // In these cases the piece being named goes into the button list and the piece naming it into
    // the object list, which is why the expected paths start with object[0].
    auto file = [&](const std::string& buttons, const std::string& objects) {
        return R"({"button": [)" + buttons + R"(], "object": [)" + objects + "]}";
    };
    // Shares colour 3 with the slider below, so slider(5) agrees in both kind and colour.
    const std::string mirror = R"({"type": "mirror_infinite", "offset": [0.0, 0.0], "position": [10, 12],)"
                               R"( "direction": "left", "color": 3, "id": 5})";
    // slider(1) names the lever, which differs in kind and also in colour, 2 against 3. Only the
    // complaint about the kind is expected, so a colour complaint on top of it would fail the
    // case.
    auto slider = [](int mirrorId) {
        return R"({"type": "mirror_slider", "offset": [0.0, 0.0], "position": [18, 10], "color": 3, "button_ref": )" +
               std::to_string(mirrorId) + R"(, "id": 22})";
    };
    // The red lever keeps id 1 and changes only the colour to 4, so the platform's reference still
    // finds a switch and fails on colour alone.
    const std::string lever = Lever, redLever = R"({"type": "lever", "offsizeX": 0.5, "position": [18, 4], "color": 4,)"
                                                R"( "direction": "left", "id": 1})";
    // Cells are written [row, column]. From [18, 1] a beam going left enters column 0, which is
    // ground; from [0, 5] one going top has no row left to enter.
    struct Case {
        const char* what;
        std::string objects;
        std::string expected; // part of a problem line; empty: no reference or emitter problem
    } cases[] = {
        {"a platform driven by its own colour's switches", file(lever, platformDrivenBy(1, -1)), ""},
        {"an id that names no switch", file(lever, platformDrivenBy(1, 8)),
         "object[0].button_ref_2: names no switch with id 8"},
        {"a switch of another colour", file(redLever, platformDrivenBy(1, -1)),
         "object[0].button_ref_1: switch 1 is of colour 4, this piece of colour 2"},
        {"an emitter lighting its own colour's receiver", file(receiver, beamer("[10, 5]", "right", 3)), ""},
        {"an emitter whose receiver is of another colour", file(receiver, beamer("[10, 5]", "right", 5)),
         "object[0].button_ref[0]: switch 4 is of colour 3, this piece of colour 5"},
        {"an emitter facing into the wall", file(receiver, beamer("[18, 1]", "left", 3)),
         "object[0].direction: the beam of the emitter at [18, 1] leaves into ground or out of the level"},
        {"an emitter facing out of the level", file(receiver, beamer("[0, 5]", "top", 3)),
         "leaves into ground or out of the level"},
        {"an emitter with no facing word", file(receiver, beamer("[10, 5]", "up", 3)),
         "object[0].direction: an emitter faces right, left, top or bottom"},
        {"a slider turning a fixed mirror", file(mirror, slider(5)), ""},
        {"a slider naming a lever for its mirror", file(lever, slider(1)),
         "object[0].button_ref: a mirror slider turns a fixed mirror: switch 1 is a lever"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> found;
        // Only lines mentioning a switch or an emitter are kept, so other problems with these
        // pieces do not count here. A reference or emitter message reworded without either word
        // would drop out of this filter.
        for (const std::string& line : Check(c.objects))
            if (line.find("switch") != std::string::npos || line.find("emitter") != std::string::npos)
                found.push_back(line);
        if (c.expected.empty()) {
            // Compared as a vector so that a failure shows which reference or emitter lines turned
            // up.
            EXPECT_EQ(found, std::vector<std::string>{});
        } else {
            // Guards the indexing below, and also fails when one mistake is reported twice.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NE(found[0].find(c.expected), std::string::npos) << found[0];
        }
    }
}

// A comma-separated run of elements without the enclosing brackets, which the test adds. The
// emitter's list mixes a real id with -1, and the slider may have colour 3 beside a lever of
// colour 2 because its reference is -1.
const char* const LightPieces =
    R"({"type": "mirror_rot", "offset": [0.0, 0.0], "position": [10, 8], "angle": 30.0, "direction": "right",)"
    R"( "color": 2, "id": 20, "button_ref_1": 1, "button_ref_2": -1},)"
    R"({"type": "beamer", "position": [10, 2], "direction": "right", "color": 2, "id": 21, "button_ref": [1, -1]},)"
    R"({"type": "mirror_slider", "offset": [0.0, 0.0], "position": [18, 10], "color": 3, "button_ref": -1, "id": 22},)"
    R"({"type": "mirror_moving", "position": [18, 12], "direction": "left", "id": 23})";

TEST_F(LevelValidatorTest, LightPiecesAreAcceptedAndTheirMistakesNamed)
{
    // The pieces show the colour of the lever they name, or the reference check would object too.
    EXPECT_EQ(Check(std::string(R"({"button": [)") + Lever + R"(], "object": [)" + LightPieces + "]}"),
              std::vector<std::string>{});
    // The two list cases differ in depth: a bare 1 in place of the list is reported at button_ref
    // itself, while [1.0] is a proper list whose element is wrong, so the path goes on to
    // button_ref[0].
    struct Case {
        const char* what;
        std::string object;
        std::string expected; // part of the one problem line
    } cases[] = {
        {"an emitter's list of one id",
         R"({"type": "beamer", "position": [10, 2], "direction": "right", "color": 2, "id": 21, "button_ref": 1})",
         "object[0].button_ref: expected an array of integers"},
        {"an emitter's list with a fractional id",
         R"({"type": "beamer", "position": [10, 2], "direction": "right", "color": 2, "id": 21, "button_ref": [1.0]})",
         "object[0].button_ref[0]"},
        {"a rotating mirror's whole-number angle",
         R"({"type": "mirror_rot", "offset": [0.0, 0.0], "position": [10, 8], "angle": 30, "direction": "right",)"
         R"( "color": 2, "id": 20, "button_ref_1": 1, "button_ref_2": -1})",
         "object[0].angle"},
        {"a slider's colour outside 1 to 6",
         R"({"type": "mirror_slider", "offset": [0.0, 0.0], "position": [18, 10], "color": 0, "button_ref": -1, "id": 22})",
         "object[0].color: colour 0 is not 1 to 6"},
        {"a moving mirror without its id", R"({"type": "mirror_moving", "position": [18, 12], "direction": "left"})",
         "id"},
    };
    for (const Case& c : cases) {
        // The lever stays in the file so that references to switch 1 resolve; otherwise a case
        // such as the whole-number angle would give a second problem and break the count.
        const std::vector<std::string> lines =
            Check(std::string(R"({"button": [)") + Lever + R"(], "object": [)" + c.object + "]}");
        ASSERT_EQ(lines.size(), 1u) << c.what << ": " << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << c.what << ": " << lines[0];
    }
}

// One element of every kind that hangs, swings, slides or blows, with all its keys.
const char* const HangingPieces =
    R"({"type": "wind_maker", "offset": [0.5, 0.0], "position": [18, 10], "size": 5.0, "direction": "top",)"
    R"( "color": 2, "id": 16, "state": false, "button_ref_1": -1},)"
    R"({"type": "roman", "position": [18, 12], "direction": "right", "id": 12},)"
    R"({"type": "moving_box", "offset": [0.5, -0.65], "position": [18, 6], "direction": "right", "id": 11,)"
    R"( "friction": 0.6},)"
    R"({"type": "hammer", "offset": [0.5, 0.0], "position": [2, 14], "direction": "right", "id": 13, "speed": 2,)"
    R"( "max_force": 200, "angle": 60},)"
    R"({"type": "cloud", "offset": [0.0, 0.0], "position": [8, 18], "init_state": true, "duration_state": 60,)"
    R"( "id": 14},)"
    R"({"type": "platform_hanging", "position": [9, 21], "offset_anchor": 3.0, "size": 2.0, "id": 15},)"
    R"({"type": "pulley", "offset": [0.5, 0.0], "position": [4, 3], "offset_anchor_1": -1.0, "offset_anchor_2": 1.0,)"
    R"( "offset_distance_1": -2.0, "offset_distance_2": -2.0, "density_1": 1.0, "density_2": 1.0})";

// Number kinds are checked both ways: a hanging platform's size must be 2.0 and not 2, while a
// cloud's duration must be 60 and not 60.0.
TEST_F(LevelValidatorTest, HangingSwingingAndBlowingPiecesAreAcceptedAndTheirMistakesNamed)
{
    // The button list can be empty because the fan, the one piece here with a switch reference,
    // has it set to -1.
    EXPECT_EQ(Check(std::string(R"({"button": [], "object": [)") + HangingPieces + "]}"), std::vector<std::string>{});
    // A fan with these values and the others right.
    auto fan = [](const std::string& size, const std::string& direction, int color, const std::string& state) {
        // Size and state are inserted as raw JSON text so that a case can choose the value's type:
        // "0" becomes a number where "true" becomes a boolean. The direction is always quoted, so
        // only its word can be wrong.
        return R"({"type": "wind_maker", "offset": [0.5, 0.0], "position": [18, 10], "size": )" + size +
               R"(, "direction": ")" + direction + R"(", "color": )" + std::to_string(color) +
               R"(, "id": 16, "state": )" + state + R"(, "button_ref_1": -1})";
    };
    struct Case {
        const char* what;
        std::string element;
        std::string expected; // part of the one problem line
    } cases[] = {
        {"a fan's state as a number", fan("5.0", "top", 2, "0"), "object[0].state"},
        {"a fan's colour out of range", fan("5.0", "top", 0, "true"), "colour 0 is not 1 to 6"},
        {"a cloud's duration as a fractional number",
         R"({"type": "cloud", "offset": [0.0, 0.0], "position": [8, 18], "init_state": true, "duration_state": 60.0, "id": 14})",
         "object[0].duration_state"},
        {"a hanging platform's size without a decimal point",
         R"({"type": "platform_hanging", "position": [9, 21], "offset_anchor": 3.0, "size": 2, "id": 15})",
         "expected a fractional number"},
        {"a pulley without its second density",
         R"({"type": "pulley", "offset": [0.5, 0.0], "position": [4, 3], "offset_anchor_1": -1.0, "offset_anchor_2": 1.0, "offset_distance_1": -2.0, "offset_distance_2": -2.0, "density_1": 1.0})",
         "density_2"},
        {"a fan with no blowing word", fan("5.0", "up", 2, "true"),
         "object[0].direction: a fan blows right, left, top or bottom"},
        {"a fan of negative size", fan("-5.0", "top", 2, "true"), "object[0].size: a fan's size must be above 0"},
        {"a hammer's angle as a fractional number",
         R"({"type": "hammer", "offset": [0.5, 0.0], "position": [2, 14], "direction": "right", "id": 13, "speed": 2, "max_force": 200, "angle": 60.0})",
         "object[0].angle"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Check(std::string(R"({"button": [], "object": [)") + c.element + "]}");
        // One problem per element also means that a wrong value must not set off a second
        // complaint, such as a negative size being reported twice.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << c.what << ": " << lines[0];
    }
}

// A lever of colour 2 is looked up as Prefab/Lever_02_New, which in turn builds on Prefab/Lever.
// Each case breaks one link of that chain, and the problem has to name the template at fault, even
// when the object file refers to it only indirectly.
TEST_F(LevelValidatorTest, AColourVariantResolvesOnlyWhenEveryTemplateItBuildsOnDoes)
{
    // The object file is valid and stays the same throughout, so a problem can come only from the
    // template files.
    const std::string objects = std::string(R"({"button": [)") + Lever + R"(], "object": []})";
    struct Case {
        const char* what;
        const char* file; // written over the shipped one, or removed when content is null
        const char* content;
        std::string expected; // part of the one problem line
    } cases[] = {
        {"the family's base is missing", "Prefab/Lever.json", nullptr,
         "button[0]: template Prefab/Lever does not exist (named by Prefab/Lever_02_New)"},
        {"the variant itself is missing", "Prefab/Lever_02_New.json", nullptr,
         "button[0]: template Prefab/Lever_02_New does not exist"},
        {"a variant naming itself", "Prefab/Lever_02_New.json",
         R"({"template": "Prefab/Lever_02_New", "name": "Lever_02_New"})",
         "template Prefab/Lever_02_New includes itself"},
        {"a base that does not read", "Prefab/Lever.json", R"({"name": "Lever", )", "Prefab/Lever.json"},
    };
    const std::filesystem::path shipped = std::filesystem::path(BRENSO_SOURCE_DIR) / "assets";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = root_ / c.file;
        // Null means delete the file, which differs from writing empty content: a missing template
        // and one that does not read are separate problems. The self-naming variant is well-formed
        // JSON, so that case reaches the check for inclusion loops.
        if (c.content)
            std::ofstream(file) << c.content;
        else
            std::filesystem::remove(file);
        // Check rewrites only the object file, so the damaged template is still in place when the
        // validator runs.
        const std::vector<std::string> lines = Check(objects);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.expected), std::string::npos) << lines[0];
        // Puts the shipped template back before the next case, which would otherwise meet two
        // broken links. Overwriting has to be allowed because the file still exists in the cases
        // that wrote content. If an assertion above ends the test early this is skipped, but SetUp
        // builds a new tree for the next test.
        std::filesystem::copy_file(shipped / c.file, file, std::filesystem::copy_options::overwrite_existing);
    }
    // Shows that the restored family gives no problems, so those seen in the loop came from the
    // damage done there.
    EXPECT_EQ(Check(objects), std::vector<std::string>{}) << "the shipped family resolves";
}

} // namespace
