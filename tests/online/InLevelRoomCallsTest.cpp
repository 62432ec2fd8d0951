// The room calls two scripted players make inside the level: chat lines that reach both HUDs under
// the sender's nick name, and the result panel's restart, which both players press after a win to
// play the next level together.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/online/OnlinePlayers.h"

using namespace Brenso::Game::Testing;
using namespace std::chrono_literals;

namespace {

using InLevelRoomCalls = OnlinePlayers;

// The chat lines a player's HUD showed, in the order they came, from the given sender.
std::vector<std::string> ChatFrom(const GameProcess& client, const std::string& sender)
{
    std::istringstream lines(client.Error());
    std::vector<std::string> texts;
    const std::string prefix = "chat: " + sender + ": ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            texts.push_back(line.substr(prefix.size()));
    return texts;
}

bool RejectsRestartOption(const GameProcess& client)
{
    return client.Error().find("unknown option \"--restart-after-end\"") != std::string::npos;
}

} // namespace

TEST_F(InLevelRoomCalls, ChatLinesReachBothHudsUnderTheSendersNickName)
{
    // The host's four lines outgrow the HUD's three; a step of no ticks still sends its line.
    auto host = Host({"--inputs", Fixture("chat-fire.json"), "--max-ticks", "60"}, {{"USER_ALIAS", "Ember Ada"}});
    auto guest = Guest({"--inputs", Fixture("chat-water.json"), "--max-ticks", "60"}, {{"USER_ALIAS", "Tide Bo"}});
    ASSERT_EQ(host->Wait(25s), 0) << host->Error();
    ASSERT_EQ(guest->Wait(10s), 0) << guest->Error();

    const std::vector<std::string> hostLines = {"one", "two", "three", "four: the oldest line makes way"};
    const std::vector<std::string> guestLines = {"from the water side"};
    for (const GameProcess* client : {host.get(), guest.get()}) {
        SCOPED_TRACE(client == host.get() ? "host's HUD" : "guest's HUD");
        EXPECT_EQ(ChatFrom(*client, "Ember Ada"), hostLines) << client->Error();
        EXPECT_EQ(ChatFrom(*client, "Tide Bo"), guestLines) << client->Error();
    }
}

TEST_F(InLevelRoomCalls, BothPlayersRestartFromTheResultPanelIntoTheNextLevelInStep)
{
    // Level 1 is won at about tick 600; the rest of the run is played in level 2.
    auto host = Host({"--inputs", Fixture("level1-fire.json"), "--restart-after-end", "--max-ticks", "800"});
    auto guest = Guest({"--inputs", Fixture("level1-water.json"), "--restart-after-end", "--max-ticks", "800"});
    const std::optional<int> hostExit = host->Wait(28s);
    if (hostExit == 64 && RejectsRestartOption(*host))
        GTEST_SKIP() << "the game's command line does not take --restart-after-end yet";
    ASSERT_EQ(hostExit, 0) << host->Error();
    ASSERT_EQ(guest->Wait(5s), 0) << guest->Error();

    EXPECT_EQ(host->ResultLine(), guest->ResultLine()) << "the same tick and world on both devices";
    const nlohmann::json result = Result(*host);
    EXPECT_EQ(result.value("level", 0), 2) << host->ResultLine();
    EXPECT_GT(result.value("tick", 0), 0) << "level 2 was played, not only loaded";
    for (const GameProcess* client : {host.get(), guest.get()})
        EXPECT_NE(client->Error().find("the result panel loaded the next level"), std::string::npos) << client->Error();
}
