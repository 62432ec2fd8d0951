// Two players as two game processes, each driven through the screens by its script, meet on a
// brenso-server of the test's own: through the room list with a password, through quick play, and
// a joiner with a wrong password who stays in the list. A match is played to its end by the players'
// level scripts and both report the same result. After its win each script holds the match a few
// seconds: a player who quits at once would end the other's match before that device reached the
// end itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "tests/server/ServerProcess.h"
#include "tests/support/GameProcess.h"
#include "tests/support/WaitBudget.h"

namespace {

using namespace std::chrono_literals;
using Brenso::Game::Testing::GameProcess;

// Generous for a loaded machine and the sanitizer build; a run takes some ten seconds.
constexpr auto RunLimit = 90s;
// What the maker's ready room writes once the maker is in its own room.
constexpr const char* MakerInItsRoom = "ReadyRoomInitialization master: True";

std::string UiFile(const std::string& name) { return std::string(BRENSO_TEST_DIR) + "/" + name; }

nlohmann::json LastLine(const GameProcess& player, const std::string& prefix)
{
    const std::string line = player.LastLineStartingWith(prefix);
    return line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
}

nlohmann::json Held(int steps) { return {{"steps", steps}, {"failed", nullptr}}; }

nlohmann::json StepsOf(const GameProcess& player)
{
    nlohmann::json line = LastLine(player, "{\"scene\":");
    if (line.is_object())
        line.erase("scene");
    return line;
}

// Both devices of a match won level 1 on the same world. The device that learns of the end from the
// other stops later, by the sync window (9 ticks) at most.
void ExpectTheSameWinOfLevelOne(const GameProcess& maker, const GameProcess& joiner)
{
    nlohmann::json result = LastLine(maker, "{\"level\":");
    nlohmann::json joined = LastLine(joiner, "{\"level\":");
    EXPECT_EQ(result.value("level", 0), 1) << result;
    EXPECT_EQ(result.value("outcome", ""), "win") << result;
    EXPECT_LE(std::abs(result.value("tick", 0) - joined.value("tick", 0)), 9) << result << joined;
    result.erase("tick");
    joined.erase("tick");
    EXPECT_EQ(joined, result) << "the same checksum, diamonds and lives on both devices";
}

class LobbyEndToEnd : public ::testing::Test {
protected:
    explicit LobbyEndToEnd(std::vector<std::string> serverArguments = {}) : server(std::move(serverArguments)) {}
    void SetUp() override { ASSERT_TRUE(server.IsRunning()); }

    // The maker is "Ember", the joiner "Tide". --verbose: the test follows the lobby through its
    // console lines.
    std::unique_ptr<GameProcess> Player(const std::string& name, const std::string& script, const std::string& alias,
                                        const std::vector<std::string>& more = {})
    {
        std::vector<std::string> arguments{"--headless",  "--verbose",
                                           "--server",    "127.0.0.1:" + std::to_string(server.Port()),
                                           "--ui-script", UiFile(script)};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return std::make_unique<GameProcess>(BRENSO_GAME_EXE, arguments, "lobby-" + name,
                                             std::vector<std::pair<std::string, std::string>>{{"USER_ALIAS", alias}});
    }
    std::unique_ptr<GameProcess> Maker(const std::string& script) { return Player("maker", script, "Ember"); }
    std::unique_ptr<GameProcess> Joiner(const std::string& script) { return Player("joiner", script, "Tide"); }

    Brenso::Rooms::Testing::ServerProcess server;
};

struct Meeting {
    std::string name;
    std::string makerScript, joinerScript;
    int makerSteps, joinerSteps;
    bool joinerWaitsForTheRoom; // quick play finds only a room that exists
};

void PrintTo(const Meeting& meeting, std::ostream* out) { *out << meeting.name; }

class PlayersMeetAndWinLevelOne : public LobbyEndToEnd, public ::testing::WithParamInterface<Meeting> {};

TEST_P(PlayersMeetAndWinLevelOne, WithTheSameResult)
{
    const Meeting& m = GetParam();
    auto maker = Maker(m.makerScript);
    if (m.joinerWaitsForTheRoom) {
        ASSERT_TRUE(maker->WaitForError(MakerInItsRoom, RunLimit)) << maker->Error();
    }
    auto joiner = Joiner(m.joinerScript);

    EXPECT_EQ(maker->Wait(RunLimit), 0) << maker->Error();
    EXPECT_EQ(joiner->Wait(RunLimit), 0) << joiner->Error();
    EXPECT_EQ(StepsOf(*maker), Held(m.makerSteps)) << maker->Error();
    EXPECT_EQ(StepsOf(*joiner), Held(m.joinerSteps)) << joiner->Error();

    ExpectTheSameWinOfLevelOne(*maker, *joiner);
}

INSTANTIATE_TEST_SUITE_P(Lobby, PlayersMeetAndWinLevelOne,
                         ::testing::Values(
                             // The maker plays fire in a room with a password, which the joiner types in the room list.
                             Meeting{"room_list_with_password", "lobby-maker-password.json",
                                     "lobby-joiner-password.json", 23, 21, false},
                             // The maker plays water in an open room, which the joiner's quick play finds.
                             Meeting{"quick_play", "lobby-maker-open.json", "lobby-joiner-quick.json", 20, 14, true}),
                         [](const ::testing::TestParamInfo<Meeting>& info) { return info.param.name; });

// The server refuses a password that differs in letter case; the joiner sees the notice, stays in the
// list with the room still there and gets in with the right one.
TEST_F(LobbyEndToEnd, AJoinerWithAWrongPasswordStaysInTheList)
{
    auto maker = Maker("lobby-maker-password.json");
    auto joiner = Joiner("lobby-joiner-wrong-password.json");
    EXPECT_EQ(joiner->Wait(RunLimit), 0) << joiner->Error();
    EXPECT_EQ(StepsOf(*joiner), Held(23)) << joiner->Error();
    EXPECT_NE(server.Log().find("gave a wrong password"), std::string::npos) << server.Log();
    maker->Kill();
}

// The older multiplayer screen makes rooms of three. The level is for two characters: its master
// client and the earliest other player play it, and the third player, who stays on the screen and
// drops out in the middle of their match, changes nothing of it: both reach the end on the same world.
class OlderRoomOfThree : public LobbyEndToEnd {
protected:
    // The third player is killed; the server notices after two seconds of silence.
    OlderRoomOfThree() : LobbyEndToEnd({"--peer-timeout-ms", "2000"}) {}

    std::unique_ptr<GameProcess> OnOlderScreen(const std::string& name, const std::string& script)
    {
        return Player(name, script, "", {"--scene", "Multiplayer"});
    }
    // The server's number for the connection that joined as this player of the room.
    std::string ConnectionOfPlayer(int player) const
    {
        std::istringstream lines(server.Log());
        const std::string joined = " as player " + std::to_string(player);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > joined.size() && line.ends_with(joined)) {
                const auto at = line.find("connection ") + std::string("connection ").size();
                return line.substr(at, line.find(' ', at) - at);
            }
        return {};
    }
    bool ServerLogs(const std::string& text) const
    {
        const auto end = std::chrono::steady_clock::now() + Brenso::Testing::WaitBudget(RunLimit);
        while (std::chrono::steady_clock::now() < end) {
            if (server.Log().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(OlderRoomOfThree, AThirdPlayerWhoDropsOutLeavesTheMatchOfTheOtherTwoWhole)
{
    auto maker = OnOlderScreen("older-maker", "older-lobby-maker.json");
    ASSERT_TRUE(maker->WaitForError("OnJoinedRoom", RunLimit)) << maker->Error();
    auto second = OnOlderScreen("older-second", "older-lobby-second.json");
    ASSERT_TRUE(second->WaitForError("OnJoinedRoom", RunLimit)) << second->Error();
    auto third = OnOlderScreen("older-third", "older-lobby-third.json");

    ASSERT_TRUE(third->WaitForError("this device stays in the room", RunLimit)) << third->Error();
    // The level's music starts with the simulation.
    ASSERT_TRUE(maker->WaitForError("index:", RunLimit)) << maker->Error();
    const std::string connection = ConnectionOfPlayer(3);
    ASSERT_FALSE(connection.empty()) << server.Log();
    third->Kill();
    ASSERT_TRUE(ServerLogs("connection " + connection + " left room")) << server.Log();
    EXPECT_EQ(LastLine(*maker, "{\"level\":"), nlohmann::json()) << "the match was still running";

    EXPECT_EQ(maker->Wait(RunLimit), 0) << maker->Error();
    EXPECT_EQ(second->Wait(RunLimit), 0) << second->Error();
    EXPECT_EQ(StepsOf(*maker), Held(19)) << maker->Error();
    EXPECT_EQ(StepsOf(*second), Held(13)) << second->Error();
    ExpectTheSameWinOfLevelOne(*maker, *second);
}

} // namespace
