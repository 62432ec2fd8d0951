// The include table over the shipped tree, and over small trees that each add one include, to show
// that a forbidden one fails and an allowed one passes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "IncludeRules.h"

namespace Brenso::Testing {
namespace {

namespace fs = std::filesystem;

// BRENSO_TEST_DIR must be defined as a string when this file is compiled, as must
// BRENSO_SOURCE_DIR below.
const fs::path ShippedRules = fs::path(BRENSO_TEST_DIR) / "include-rules.txt";

// Turns a report into the text shown when an expectation fails, one line per violation or unused
// allowance; a report with neither gives an empty string.
std::string Listed(const IncludeReport& report)
{
    std::ostringstream out;
    for (const IncludeViolation& v : report.violations)
        out << "  " << v.file << ":" << v.line << " includes " << v.header << " against '" << v.rule << "'\n";
    for (const std::string& allowance : report.unusedAllowances)
        out << "  '" << allowance << "' matches no include any more: delete it from include-rules.txt\n";
    return out.str();
}

// Gives each test a scratch tree of its own under the system's temporary folder. Nothing is
// created until a test calls Write, and the whole tree is removed afterwards.
class IncludeRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name and the process id go into the folder name, so tests running at the same
        // time in separate processes do not share a tree.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("brenso-includes-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        // Clears what an interrupted run may have left under the same name; remove_all does not
        // fail when the folder does not exist.
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Creates the folders on the way and replaces an existing file. The stream is a temporary, so
    // it is flushed and closed by the end of the statement, before Check opens the file.
    void Write(const std::string& relative, const std::string& content) const
    {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << content;
    }
    // A tree of headers shaped like the real one.
    void WriteHeaders() const
    {
        // These files must exist on disk: an include that resolves to no file counts as an outside
        // header, and the cases that expect a violation would find none.
        for (const char* header : {"src/platform/engine/World.h", "src/platform/engine/Application.h",
                                   "src/platform/physics/Body.h", "src/platform/physics/detail/Solver.h",
                                   "src/game/model/Piece.h", "src/game/level/LevelBase.h", "server/core/Room.h"})
            Write(header, "#pragma once\n");
    }

    fs::path root_;
};

TEST_F(IncludeRulesTest, TheShippedTreeKeepsTheTable)
{
    // An allowance that matches nothing fails this test as well as a violation does, so removing
    // an offending include means deleting its allow line too.
    const IncludeReport report = IncludeRules::Load(ShippedRules).Check(BRENSO_SOURCE_DIR, {"src", "server"});
    EXPECT_TRUE(report.violations.empty() && report.unusedAllowances.empty()) << Listed(report);
}

TEST_F(IncludeRulesTest, OneAddedIncludeAcrossAForbiddenPairFailsWithItsLineAndRule)
{
    struct Case {
        const char* file;
        const char* include;
        const char* rule; // broken, or empty when the include is fine
    };
    // The rule texts are compared with lines of the shipped table, so rewording a line there means
    // changing it here. Where an include breaks several rules, the expected one is the earliest in
    // the table.
    const Case cases[] = {
        {"src/platform/render/Sprite.cpp", "#include \"game/model/Piece.h\"", "forbid src/platform src/game"},
        {"server/core/Relay.cpp", "#include \"game/level/LevelBase.h\"", "forbid server src/game"},
        {"src/game/model/Gate.cpp", "#include \"game/level/LevelBase.h\"", "forbid src/game/model src/game/level"},
        // Subfolders belong to their folder; angle brackets and relative paths are includes too.
        {"src/game/model/physics/Hinge.cpp", "#include \"game/level/LevelBase.h\"",
         "forbid src/game/model src/game/level"},
        {"src/game/model/Door.h", "#include <game/level/LevelBase.h>", "forbid src/game/model src/game/level"},
        {"src/game/model/Gem.cpp", "  #  include \"../level/LevelBase.h\"", "forbid src/game/model src/game/level"},
        {"src/game/level/Match.cpp", "#include \"platform/engine/World.h\"", "private src/platform/engine/World.h"},
        {"src/game/model/Rope.cpp", "#include \"platform/physics/detail/Solver.h\"", "private-folder detail"},
        {"src/platform/render/Batch.cpp", "#include \"platform/physics/detail/Solver.h\"", "private-folder detail"},
        // Fine: downward, inside a folder, a private header from its own folder, outside headers.
        {"src/game/level/Match.cpp", "#include \"game/model/Piece.h\"", ""},
        {"src/game/level/Match.cpp", "#include \"platform/physics/Body.h\"", ""},
        {"server/core/Relay.cpp", "#include \"server/core/Room.h\"", ""},
        {"src/platform/engine/Application.cpp", "#include \"platform/engine/World.h\"", ""},
        {"src/platform/physics/Body.cpp", "#include \"platform/physics/detail/Solver.h\"", ""},
        {"src/platform/physics/detail/Island.cpp", "#include \"platform/physics/detail/Solver.h\"", ""},
        {"src/game/model/Gate.cpp", "#include <vector>", ""},
        // A folder whose name only starts like a forbidden one, and a commented-out include.
        {"src/game/modelling/Tool.cpp", "#include \"game/level/LevelBase.h\"", ""},
        {"src/game/model/Gate.cpp", "// #include \"game/level/LevelBase.h\"", ""},
    };
    const IncludeRules rules = IncludeRules::Load(ShippedRules);
    for (const Case& c : cases) {
        // Starts each case from an empty tree; otherwise the file of an earlier case would add its
        // own violation and upset the count of one.
        fs::remove_all(root_);
        WriteHeaders();
        Write(c.file, std::string("// A piece of code.\n\n") + c.include + "\n");
        const IncludeReport report = rules.Check(root_, {"src", "server"});
        const std::string context = std::string(c.file) + ": " + c.include + "\n" + Listed(report);
        // Only violations matter here. Allowances in the shipped table name files of the real tree
        // and may well match nothing in this small one, so unused ones are ignored.
        if (*c.rule == '\0') {
            EXPECT_TRUE(report.violations.empty()) << context;
            continue;
        }
        // ASSERT leaves the test at once, which keeps violations[0] from being read out of an
        // empty vector.
        ASSERT_EQ(report.violations.size(), 1u) << context;
        EXPECT_EQ(report.violations[0].file, c.file);
        EXPECT_EQ(report.violations[0].line, 3) << context;
        EXPECT_EQ(report.violations[0].rule, c.rule) << context;
    }
}

TEST_F(IncludeRulesTest, AnAllowancePassesItsOwnOffenderOnlyAndIsReportedOnceUnused)
{
    // Two headers and two includers show how narrow an allowance is. One.cpp may include B.h but
    // not C.h, Two.cpp may not include B.h although One.cpp may, and Gone.cpp is never written, so
    // its line stays unused.
    const IncludeRules rules = IncludeRules::Parse("forbid src/a src/b\n"
                                                   "allow src/a/One.cpp src/b/B.h\n"
                                                   "allow src/a/Gone.cpp src/b/B.h\n");
    Write("src/b/B.h", "#pragma once\n");
    Write("src/b/C.h", "#pragma once\n");
    // b/B.h is not found beside One.cpp as src/a/b/B.h, so it resolves through src to src/b/B.h,
    // the path the allowance names.
    Write("src/a/One.cpp", "#include \"b/B.h\"\n#include \"b/C.h\"\n");
    Write("src/a/Two.cpp", "#include \"b/B.h\"\n");
    const IncludeReport report = rules.Check(root_, {"src"});
    ASSERT_EQ(report.violations.size(), 2u) << Listed(report);
    // The order is fixed because Check sorts the files: One.cpp comes before Two.cpp.
    EXPECT_EQ(report.violations[0].file + " " + report.violations[0].header, "src/a/One.cpp src/b/C.h");
    EXPECT_EQ(report.violations[1].file + " " + report.violations[1].header, "src/a/Two.cpp src/b/B.h");
    EXPECT_EQ(report.unusedAllowances, std::vector<std::string>{"allow src/a/Gone.cpp src/b/B.h"});
}

TEST_F(IncludeRulesTest, ABadTableLineIsReportedWithItsNumber)
{
    struct Case {
        const char* text;
        const char* message; // empty when the table is valid
    };
    const Case cases[] = {
        {"forbid src/a\n", "line 1: 'forbid' takes 2 path(s)"},
        {"# rules\n\nrequire src/a src/b\n", "line 3: unknown word 'require'"},
        {"private src/a/A.h src/b\n", "line 1: 'private' takes 1 path(s)"},
        {"forbid src/a src/b # a comment\n\n   \nprivate-folder detail\n", ""},
    };
    for (const Case& c : cases) {
        // Stays empty when Parse does not throw, which is how a valid table is recognised.
        std::string message;
        try {
            IncludeRules::Parse(c.text);
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        // A valid table must give no message at all. For the others a substring is enough, because
        // the full message starts with "include rules".
        if (*c.message == '\0')
            EXPECT_EQ(message, "") << c.text;
        else
            EXPECT_NE(message.find(c.message), std::string::npos) << c.text << " gave: " << message;
    }
}

} // namespace
} // namespace Brenso::Testing
