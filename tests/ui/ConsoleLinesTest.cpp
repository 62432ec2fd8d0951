// Where the game's console lines go: the log file in the data folder keeps them all, the terminal
// shows only warnings and errors unless --verbose, and standard output holds only the result line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/GameProcess.h"

namespace {

using namespace std::chrono_literals;
using Brenso::Game::Testing::GameProcess;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(ConsoleLines, GoToTheLogFileAndReachTheTerminalOnlyWhenVerbose)
{
    // A diagnostic line every level start writes.
    const std::string diagnostic = "UUID is from Android";
    for (const bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "--verbose" : "quiet");
        const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                           ("brenso-console-" + std::to_string(::getpid()) + (verbose ? "-v" : ""));
        std::filesystem::remove_all(data);
        std::vector<std::string> arguments = {"--headless", "--data",      data.string(), "--play-level",
                                              "1",          "--max-ticks", "60"};
        if (verbose)
            arguments.push_back("--verbose");
        GameProcess game(BRENSO_GAME_EXE, arguments, verbose ? "console-verbose" : "console-quiet");
        ASSERT_EQ(game.Wait(60s), 0) << game.Error();

        EXPECT_EQ(Has(game.Error(), diagnostic), verbose) << game.Error();
        EXPECT_TRUE(Has(ReadAll(data / "console-log.txt"), diagnostic));
        // Standard output is the result line alone, whatever the terminal shows.
        const std::string out = game.Output();
        EXPECT_EQ(out.rfind("{\"level\":1,", 0), 0u) << out;
        EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
        std::filesystem::remove_all(data);
    }
}
