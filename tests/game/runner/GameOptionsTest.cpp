// The game's command line: which words make which run, where the resource roots go, and which
// command lines are mistakes.
#include <gtest/gtest.h>

#include "game/runner/GameOptions.h"

using namespace Brenso;
using Brenso::Game::Runner::GameOptions;
using Brenso::Game::Runner::OnlineRunOptions;

namespace {
// Checks how GameOptions turns a command line into a run. Read parses the words and collects
// mistakes as messages; GetStart then tells which kind of run the options add up to, and
// OnlineRun, LevelRun or Application hand out the settings for it. The helper is for command lines
// that must be free of mistakes, while the last test calls Read directly to look at the messages.
GameOptions Read(const std::vector<std::string>& arguments)
{
    std::vector<std::string> errors;
    GameOptions options = GameOptions::Read(arguments, errors);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return options;
}
} // namespace

TEST(GameOptions, ReadsTheHostAndTheJoinerCommandLines)
{
    const GameOptions hostLine = Read({"--server", "10.0.0.2:6001", "--host-level", "3", "--inputs", "fire.json"});
    // Checked first and fatally, since the settings of an online run mean something only when the
    // line starts one.
    ASSERT_EQ(hostLine.GetStart(), GameOptions::Start::Online);
    const OnlineRunOptions host = hostLine.OnlineRun();
    EXPECT_EQ(host.mode, OnlineRunOptions::Mode::Host);
    EXPECT_EQ(host.server.host, "10.0.0.2");
    EXPECT_EQ(host.server.port, 6001);
    EXPECT_EQ(host.level, 3);
    EXPECT_EQ(host.inputs, std::filesystem::path("fire.json"));
    EXPECT_FALSE(host.restartAfterEnd);
    // An option that was not given keeps the default of the options struct, so this test does not
    // repeat the number.
    EXPECT_EQ(host.maxTicks, OnlineRunOptions{}.maxTicks);

    // The same kinds of options in another order, with the server after the role: the order of the
    // words does not matter.
    const GameOptions guestLine =
        Read({"--join-any", "--max-ticks", "50", "--server", "localhost:7000", "--restart-after-end", "--headless"});
    ASSERT_EQ(guestLine.GetStart(), GameOptions::Start::Online);
    const OnlineRunOptions guest = guestLine.OnlineRun();
    EXPECT_TRUE(guest.restartAfterEnd);
    EXPECT_TRUE(guest.headless);
    EXPECT_EQ(guest.mode, OnlineRunOptions::Mode::JoinAny);
    EXPECT_EQ(guest.maxTicks, 50);
    // Without --inputs the path is empty as an optional, which is different from an empty path.
    EXPECT_FALSE(guest.inputs);
}

TEST(GameOptions, WithoutServerItIsALevelAlone)
{
    const GameOptions line = Read({"--play-level", "2", "--inputs", "a.json", "--max-ticks", "70"});
    EXPECT_EQ(line.GetStart(), GameOptions::Start::PlayLevel);
    const auto play = line.LevelRun();
    EXPECT_EQ(play.level, 2);
    EXPECT_EQ(play.inputs, std::filesystem::path("a.json"));
    EXPECT_EQ(play.maxTicks, 70);
    EXPECT_FALSE(play.headless);
}

TEST(GameOptions, WhatTheRunIsFollowsFromTheOptions)
{
    using Start = GameOptions::Start;
    // A UI script takes precedence over a level or a server given beside it. A server alone starts
    // nothing: without --host-level or --join-any the game opens its entry scene, and the address
    // is merely at hand there.
    const std::vector<std::pair<std::vector<std::string>, Start>> cases = {
        {{}, Start::EntryScene},
        {{"--server", "h:1", "--data", "d"}, Start::EntryScene},
        {{"--ui-script", "s.json", "--headless"}, Start::UiScript},
        {{"--ui-script", "s.json", "--play-level", "3", "--server", "h:1"}, Start::UiScript},
        {{"--play-level", "3", "--headless"}, Start::PlayLevel},
        {{"--server", "h:1", "--join-any", "--headless"}, Start::Online},
        {{"--scene", "Main"}, Start::EntryScene},
        {{"--scene", "Main", "--ui-script", "s.json", "--headless"}, Start::UiScript},
    };
    for (const auto& [arguments, start] : cases) {
        // Names the case by its first word; front() needs the guard because the first case has no
        // words at all.
        SCOPED_TRACE(arguments.empty() ? "" : arguments.front());
        EXPECT_EQ(Read(arguments).GetStart(), start);
    }
}

TEST(GameOptions, ExtraRootsComeBeforeTheShippedOnesAndBelongToTheApplication)
{
    // --assets may be repeated, and the roots keep the order in which they were typed, ahead of
    // those passed to Application.
    const GameOptions line = Read({"--assets", "mine", "--data", "d", "--assets", "more", "--play-level", "4"});
    const Engine::ApplicationOptions app = line.Application({"shipped", "generated"});
    EXPECT_EQ(app.assetRoots, (std::vector<std::filesystem::path>{"mine", "more", "shipped", "generated"}));
    EXPECT_EQ(app.dataPath, "d");
    // The run does not lay them a second time over the application's.
    EXPECT_TRUE(line.LevelRun().assetRoots.empty());
}

TEST(GameOptions, MistakesAreNamed)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A number has to fill its whole word, so "9x" is refused and not read as 9, and an address
    // needs both a host and a port other than 0. An option that lacks its value does not swallow
    // the next option: in "--assets --headless" the folder counts as missing. Options that belong
    // to a run are refused when nothing on the line starts one, and a server without a role does
    // not count as a run.
    const std::vector<Case> cases = {
        {{"--server", "h:1", "--host-level", "2", "--join-any"}, "--host-level and --join-any exclude each other"},
        {{"--server", "h:0", "--join-any"}, "--server needs HOST:PORT, not \"h:0\""},
        {{"--server", ":5100", "--join-any"}, "--server needs HOST:PORT, not \":5100\""},
        {{"--server", "h:1", "--host-level", "two"}, "--host-level needs a whole number, not \"two\""},
        {{"--server", "h:1", "--join-any", "--max-ticks", "9x"}, "--max-ticks needs a whole number, not \"9x\""},
        {{"--join-any"}, "--join-any needs --server HOST:PORT"},
        {{"--host-level", "1"}, "--host-level needs --server HOST:PORT"},
        {{"--server", "h:1", "--join-any", "--play-level", "2"}, "--play-level and --server exclude each other"},
        {{"--frames", "3"}, "--frames needs --screenshot FILE"},
        {{"--assets", "--headless"}, "--assets needs a folder"},
        {{"--play-level", "1", "--other"}, "unknown option \"--other\""},
        {{"--headless", "--server", "h:1"},
         "--headless needs --ui-script FILE, --play-level N, or --server HOST:PORT with --host-level N or --join-any"},
        {{"--ui-script", "s.json", "--server", "h:1", "--join-any"}, "--ui-script and --join-any exclude each other"},
        {{"--ui-script", "s.json", "--inputs", "i.json"},
         "--inputs needs --play-level N, or --server HOST:PORT with --host-level N or --join-any"},
        {{"--max-ticks", "9"},
         "--max-ticks needs --play-level N, or --server HOST:PORT with --host-level N or --join-any"},
        {{"--play-level", "2", "--server", "h:1"}, "--play-level and --server exclude each other"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--scene", "Main", "--play-level", "2"},
         "--scene opens a scene from the entry scene: it excludes --play-level N, or --server HOST:PORT with "
         "--host-level N or --join-any"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> errors;
        GameOptions::Read(c.arguments, errors);
        // The whole list is compared, so each line must give exactly one message. "--assets
        // --headless", for example, must not also complain that --headless has no run to belong
        // to.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}
