// The online run's command line: which words make an online run and which are mistakes.
#include <gtest/gtest.h>

#include "game/level/OnlineRunner.h"

using Brenso::Game::Level::OnlineRunner;
using Brenso::Game::Level::OnlineRunOptions;

TEST(OnlineRunnerArguments, ReadsTheHostAndTheJoinerCommandLines)
{
    // The parser answers through two channels, its result and this error text, and the tests check
    // both: a usable command line gives a result and leaves the text empty.
    std::string error;
    auto host = OnlineRunner::ParseArguments(
        {"--server", "10.0.0.2:6001", "--host-level", "3", "--inputs", "fire.json"}, error);
    ASSERT_TRUE(host) << error;
    EXPECT_EQ(host->mode, OnlineRunOptions::Mode::Host);
    EXPECT_EQ(host->server.host, "10.0.0.2");
    EXPECT_EQ(host->server.port, 6001);
    EXPECT_EQ(host->level, 3);
    EXPECT_EQ(host->inputs, std::filesystem::path("fire.json"));
    EXPECT_FALSE(host->restartAfterEnd);

    // The words come in a different order from the host's line, and "--other" is one the parser
    // does not know. It is passed over without an error.
    auto guest = OnlineRunner::ParseArguments(
        {"--join-any", "--max-ticks", "50", "--server", "localhost:7000", "--other", "--restart-after-end"}, error);
    ASSERT_TRUE(guest) << error;
    EXPECT_TRUE(guest->restartAfterEnd);
    EXPECT_EQ(guest->mode, OnlineRunOptions::Mode::JoinAny);
    EXPECT_EQ(guest->maxTicks, 50);
    EXPECT_FALSE(guest->inputs);
    EXPECT_TRUE(error.empty());
}

TEST(OnlineRunnerArguments, WithoutServerItIsNoOnlineRun)
{
    std::string error;
    // No result together with an empty error means the words do not ask for an online run. That
    // differs from a mistake, which fills the error; online_client relies on the difference to
    // choose what it prints.
    EXPECT_FALSE(OnlineRunner::ParseArguments({"--play-level", "2", "--inputs", "a.json"}, error));
    EXPECT_TRUE(error.empty());
}

TEST(OnlineRunnerArguments, MistakesAreNamed)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // The texts are compared whole, so rewording a message in the parser means changing its row
    // here. A number has to fill its word: "9x" is refused, not read as 9. Port 0 counts as no
    // port, so "h:0" gets the same message as a server without a host.
    const std::vector<Case> cases = {
        {{"--server", "h:1"}, "--server needs --host-level N or --join-any"},
        {{"--server", "h:1", "--host-level", "2", "--join-any"}, "--host-level and --join-any exclude each other"},
        {{"--server", "h:0", "--join-any"}, "--server needs HOST:PORT, not \"h:0\""},
        {{"--server", ":5100", "--join-any"}, "--server needs HOST:PORT, not \":5100\""},
        {{"--server", "h:1", "--host-level", "two"}, "--host-level needs a whole number, not \"two\""},
        {{"--server", "h:1", "--join-any", "--max-ticks", "9x"}, "--max-ticks needs a whole number, not \"9x\""},
        {{"--join-any"}, "--join-any needs --server HOST:PORT"},
        {{"--host-level", "1"}, "--host-level needs --server HOST:PORT"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(OnlineRunner::ParseArguments(c.arguments, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}
