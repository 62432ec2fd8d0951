// Two scripted players as two client processes against a brenso-server process: they meet, play a
// level in lockstep and report the same result; a player killed mid-match gives the other the
// disconnect end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/online/OnlinePlayers.h"

using namespace Brenso::Game::Testing;
using namespace std::chrono_literals;

namespace {
using OnlineMatch = OnlinePlayers;
} // namespace

TEST_F(OnlineMatch, TwoScriptedPlayersWinALevelWithTheSameResult)
{
    auto host = Host({"--inputs", Fixture("level1-fire.json")});
    auto guest = Guest({"--inputs", Fixture("level1-water.json")});
    ASSERT_EQ(host->Wait(25s), 0) << host->Error();
    ASSERT_EQ(guest->Wait(5s), 0) << guest->Error();

    EXPECT_EQ(host->ResultLine(), guest->ResultLine());
    const nlohmann::json result = Result(*host);
    EXPECT_EQ(result.value("level", 0), 1);
    EXPECT_EQ(result.value("outcome", ""), "win") << host->ResultLine();
    EXPECT_EQ(result.value("liveOfRed", -2), 1);
    EXPECT_EQ(result.value("liveOfBlue", -2), 1);
}

TEST_F(OnlineMatch, LevelsWithSwitchesAndLiftsAreWonOnlineWithEqualWorlds)
{
    // Each player's script is its character's part of the level's single-play replay. The tick
    // the scripts start on against the lockstep's input delay varies by a few ticks between runs,
    // so the two players must agree with each other (same checksum), not with the replay's tick.
    for (int level : {6, 7, 8}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string name = "level" + std::to_string(level);
        auto host = Host({"--inputs", Fixture(name + "-fire.json")}, {}, level);
        auto guest = Guest({"--inputs", Fixture(name + "-water.json")});
        // Longer levels than level 1, and the tests may share the machine with others.
        ASSERT_EQ(host->Wait(60s), 0) << host->Error();
        ASSERT_EQ(guest->Wait(10s), 0) << guest->Error();

        EXPECT_EQ(host->ResultLine(), guest->ResultLine());
        const nlohmann::json result = Result(*host);
        EXPECT_EQ(result.value("level", 0), level);
        EXPECT_EQ(result.value("outcome", ""), "win") << host->ResultLine();
        EXPECT_EQ(result.value("red", ""), "2/2") << host->ResultLine();
        EXPECT_EQ(result.value("blue", ""), "2/2") << host->ResultLine();
    }
}

TEST_F(OnlineMatch, PlayersThatStopAtDifferentTicksReportTheLastTickBothSimulated)
{
    // The guest comes first and finds no room until the host has made one.
    auto guest = Guest({"--max-ticks", "400"});
    auto host = Host({"--max-ticks", "150"});
    ASSERT_EQ(host->Wait(25s), 0) << host->Error();
    ASSERT_EQ(guest->Wait(10s), 0) << guest->Error();

    EXPECT_EQ(host->ResultLine(), guest->ResultLine());
    const nlohmann::json result = Result(*guest);
    EXPECT_EQ(result.value("outcome", ""), "running");
    EXPECT_EQ(result.value("tick", 0), 150);
}

TEST_F(OnlineMatch, TwoDevicesStayEqualOverEveryHangingSwingingAndBlowingPiece)
{
    // Level 1 of these fixtures holds a box, a tilted bar, a hammer, a cloud, a hanging platform, a
    // pulley and a fan; the checksums of both worlds are compared every 100 ticks along the way.
    const std::string pieces = std::string(BRENSO_SOURCE_DIR) + "/tests/game/level/fixtures-hanging";
    auto host = Host({"--assets", pieces, "--max-ticks", "420"});
    auto guest = Guest({"--assets", pieces, "--max-ticks", "420"});
    ASSERT_EQ(host->Wait(25s), 0) << host->Error();
    ASSERT_EQ(guest->Wait(10s), 0) << guest->Error();

    EXPECT_EQ(host->ResultLine(), guest->ResultLine());
    const nlohmann::json result = Result(*host);
    EXPECT_EQ(result.value("outcome", ""), "running") << host->ResultLine();
    EXPECT_EQ(result.value("tick", 0), 420);
}

TEST_F(OnlineMatch, AKilledPlayerGivesTheOtherTheDisconnectEnd)
{
    struct Case {
        const char* killed;
    };
    for (const Case& c : {Case{"guest"}, Case{"host"}}) {
        SCOPED_TRACE(c.killed);
        auto host = Host({"--max-ticks", "1000000"});
        auto guest = Guest({"--max-ticks", "1000000"});
        GameProcess& victim = std::string(c.killed) == "host" ? *host : *guest;
        GameProcess& survivor = &victim == host.get() ? *guest : *host;
        // Both are in the match and the survivor has simulated ticks of it, however slowly the
        // machine runs.
        ASSERT_TRUE(victim.WaitForError("handed to the players", 20s)) << victim.Error();
        ASSERT_TRUE(survivor.WaitForError("handed to the players", 20s)) << survivor.Error();
        victim.Kill();

        ASSERT_EQ(survivor.Wait(10s), 0) << survivor.Error();
        const nlohmann::json result = Result(survivor);
        EXPECT_EQ(result.value("outcome", ""), "running");
        EXPECT_GT(result.value("tick", 0), 0);
        EXPECT_LT(result.value("tick", 0), 1000000);
        EXPECT_NE(survivor.Error().find("the other player left the match"), std::string::npos) << survivor.Error();
    }
}

TEST_F(OnlineMatch, AServerLostMidMatchIsReportedAsSuchToBoth)
{
    auto host = Host({"--max-ticks", "1000000"});
    auto guest = Guest({"--max-ticks", "1000000"});
    ASSERT_TRUE(host->WaitForError("handed to the players", 20s)) << host->Error();
    ASSERT_TRUE(guest->WaitForError("handed to the players", 20s)) << guest->Error();
    std::this_thread::sleep_for(200ms);
    server.Kill(SIGKILL);
    for (GameProcess* player : {host.get(), guest.get()}) {
        ASSERT_EQ(player->Wait(20s), 0) << player->Error();
        EXPECT_EQ(Result(*player).value("outcome", ""), "running");
        EXPECT_NE(player->Error().find("the connection to the room service was lost"), std::string::npos)
            << player->Error();
        EXPECT_EQ(player->Error().find("the other player left the match"), std::string::npos) << player->Error();
    }
}

TEST_F(OnlineMatch, RunsThatCannotStartSayWhyAndExitWithTheirCode)
{
    const std::string broken = Fixture("broken-script.json");
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--server", "127.0.0.1:9", "--host-level", "1", "--inputs", broken}, 2, "broken-script.json"},
        {{"--headless", "--server", "127.0.0.1:9", "--host-level", "21"}, 2, "no such level"},
        {{"--headless", "--server", "127.0.0.1:9", "--join-any"},
         1,
         "could not connect to the room service at 127.0.0.1:9"},
        {{"--headless", "--server", "127.0.0.1"}, 64, "--host-level N or --join-any"},
        // A word the game does not know is followed by the options it does.
        {{"--headless", "--levl", "3"}, 64, "brenso: options: --headless, --assets <a folder>, --data <a folder>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        GameProcess client(BRENSO_ONLINE_CLIENT_EXE, c.arguments, "failing");
        EXPECT_EQ(client.Wait(15s), c.exitCode) << client.Error();
        EXPECT_NE(client.Error().find(c.message), std::string::npos) << client.Error();
        EXPECT_TRUE(client.ResultLine().empty());
    }
}
