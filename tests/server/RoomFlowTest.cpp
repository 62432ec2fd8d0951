// Creating, listing and joining rooms: passwords, random join, full rooms, player numbers and the
// master hand-over.
#include "tests/server/RoomServerFixture.h"

namespace Brenso::Rooms::Testing {
namespace {

// A room is followed from its creation through listing, joining and leaving, with the server
// deciding who gets in. Tests that need passwords build their rooms from one set of properties and
// these lobby keys; "pwd" is deliberately among the keys, while "fi" and "wi" are not. Refusals
// are checked by their code and text, and by the state the client is left in. Since a two-player
// room has one seat beside its creator, several tests have to wait for a player to be gone before
// the next one joins.
const std::vector<std::string> MakeRoomLobbyKeys = {"isp", "pwd", "n", "l", "pl", "rh", "bh"};

// "isp" is derived from the password, so the two cannot disagree: "Secret" gives true and the text
// itself, an empty password gives false and an empty Value under "pwd".
Properties MakeRoomProperties(const std::string& password)
{
    return {{"isp", Value(!password.empty())},
            {"pwd", password.empty() ? Value() : Value(password)},
            {"n", Value("Ann's room")},
            {"l", Value(4)},
            {"pl", Value(true)},
            {"rh", Value(1)},
            {"bh", Value(1)},
            {"fi", Value(0)},
            {"wi", Value(0)}};
}

TEST_F(RoomServerTest, TheLobbyListsOnlyLobbyKeysAndNeverThePassword)
{
    auto& viewer = NewClient("Viewer");
    // The viewer is in the lobby before the room exists, so the room has to reach it as an update
    // and not with the first list.
    ToLobby(viewer);
    EXPECT_TRUE(viewer.client.RoomList().empty());
    auto& creator = NewClient("Ann");
    ToLobby(creator);
    const std::string name = Create(creator, TwoPlayerRoom(MakeRoomProperties("Secret"), MakeRoomLobbyKeys));
    EXPECT_TRUE(creator.notices.Has("LeftLobby")); // joining a room leaves the lobby
    EXPECT_LT(creator.notices.IndexOf("LeftLobby"), creator.notices.IndexOf("JoinedRoom"));
    // The creator keeps what it wrote; the service named the room; the creator is player 1 and master.
    EXPECT_EQ(creator.client.LocalPlayer()->number, 1);
    EXPECT_TRUE(creator.client.IsMasterClient());
    EXPECT_FALSE(name.empty());

    ASSERT_TRUE(Pump([&] { return viewer.client.RoomList().size() == 1; }));
    const RoomInfo& info = viewer.client.RoomList()[0];
    EXPECT_EQ(info.name, name);
    EXPECT_EQ(info.playerCount, 1);
    EXPECT_EQ(info.maxPlayers, 2);
    // Six of the seven lobby keys are left: "pwd" is held back although the creator listed it.
    // "fi" and "wi" are missing because they are not lobby keys.
    EXPECT_EQ(info.properties, (Properties{{"isp", Value(true)},
                                           {"n", Value("Ann's room")},
                                           {"l", Value(4)},
                                           {"pl", Value(true)},
                                           {"rh", Value(1)},
                                           {"bh", Value(1)}}));

    // Every change reaches the lobby: a second player makes the room full, and leaving empties it.
    auto& joiner = NewClient("Bo");
    ToMaster(joiner);
    ASSERT_TRUE(Join(joiner, name, "Secret"));
    ASSERT_TRUE(Pump([&] { return !viewer.client.RoomList().empty() && viewer.client.RoomList()[0].IsFull(); }));
    EXPECT_EQ(joiner.client.CurrentRoom()->properties.count("pwd"), 0u); // members do not get it either
    creator.client.LeaveRoom();
    joiner.client.LeaveRoom();
    // Both players have left, and a room without players is closed and drops out of the list.
    ASSERT_TRUE(Pump([&] { return viewer.client.RoomList().empty(); }));
    EXPECT_TRUE(server.LogContains("room " + name + " closed"));
    // Checked last, so that the log covers creating, joining and closing the room.
    for (const auto& line : server.Log())
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
}

TEST_F(RoomServerTest, TheServerChecksTheRoomPassword)
{
    auto& creator = NewClient("Ann");
    ToMaster(creator);
    const std::string locked = Create(creator, TwoPlayerRoom(MakeRoomProperties("Secret"), MakeRoomLobbyKeys));
    auto& openCreator = NewClient("Cy");
    ToMaster(openCreator);
    const std::string open = Create(openCreator, TwoPlayerRoom(MakeRoomProperties(""), MakeRoomLobbyKeys));

    struct Case {
        const char* what;
        // Points at one of the two names above, which the server gave out and which are known only
        // at run time.
        const std::string* room;
        std::string password;
        bool joins;
    };
    const std::vector<Case> cases = {
        {"wrong password", &locked, "secret", false}, // letter case counts
        {"no password", &locked, "", false},
        {"right password", &locked, "Secret", true},
        {"open room without a password", &open, "", true},
        {"open room ignores a typed one", &open, "anything", true},
    };
    for (const auto& c : cases) {
        auto& joiner = NewClient("Bo");
        ToMaster(joiner);
        // Join returns false for a refusal, so one comparison covers both kinds of case.
        EXPECT_EQ(Join(joiner, *c.room, c.password), c.joins) << c.what;
        if (!c.joins) {
            EXPECT_TRUE(joiner.notices.Has("JoinRoomFailed 3006 Password incorrect")) << c.what;
            // A refusal costs only the join; the client keeps its connection to the master and
            // could try again.
            EXPECT_EQ(joiner.client.State(), ClientState::ConnectedToMaster) << c.what;
        } else {
            // The creator holds one of the two seats, so each joiner has to give the other back.
            // Otherwise the second case on the open room would fail as full and not test the
            // password.
            joiner.client.LeaveRoom();
            ASSERT_TRUE(Pump([&] { return !joiner.client.InRoom(); }));
        }
    }
}

TEST_F(RoomServerTest, RandomJoinMatchesExpectedPropertiesAndNeverCreates)
{
    auto& locked = NewClient("Ann");
    ToMaster(locked);
    Create(locked, TwoPlayerRoom(MakeRoomProperties("Secret"), MakeRoomLobbyKeys));

    auto& first = NewClient("Bo");
    ToLobby(first);
    // True only means that the request was sent. Ann's room has "isp" true, so the filter finds
    // nothing and the answer comes as a notice.
    ASSERT_TRUE(first.client.JoinRandomRoom({{"isp", Value(false)}}));
    ASSERT_TRUE(Pump([&] { return first.notices.Has("JoinRandomFailed 3007 No match found"); }));
    EXPECT_FALSE(first.client.InRoom());
    // The failed search leaves the client in the lobby it started from.
    EXPECT_EQ(first.client.State(), ClientState::JoinedLobby);
    // Even without a filter a password room is never joined at random.
    ASSERT_TRUE(first.client.JoinRandomRoom());
    ASSERT_TRUE(Pump([&] { return first.notices.lines.back() == "JoinRandomFailed 3007 No match found"; }));
    EXPECT_EQ(first.client.RoomList().size(), 1u); // nothing was created

    auto& host = NewClient("Cy");
    ToMaster(host);
    const std::string open = Create(host, TwoPlayerRoom(MakeRoomProperties(""), MakeRoomLobbyKeys));
    // The same failure text is already in the list, so it is emptied to let the next wait see only
    // a new notice.
    first.notices.Clear();
    ASSERT_TRUE(first.client.JoinRandomRoom({{"isp", Value(false)}}, 3)); // no room holds 3
    ASSERT_TRUE(Pump([&] { return !first.notices.lines.empty(); }));
    EXPECT_FALSE(first.client.InRoom());
    // Same filter, but now with the size that Cy's room has. Ann's room has two seats as well and
    // is ruled out by "isp", so only one room can match.
    ASSERT_TRUE(first.client.JoinRandomRoom({{"isp", Value(false)}}, 2));
    ASSERT_TRUE(Pump([&] { return first.client.InRoom(); }));
    EXPECT_EQ(first.client.CurrentRoom()->name, open);
}

TEST_F(RoomServerTest, AFullRoomRefusesTheNextPlayer)
{
    auto& a = NewClient("Ann");
    ToMaster(a);
    const std::string name = Create(a, TwoPlayerRoom());
    auto& b = NewClient("Bo");
    ToMaster(b);
    ASSERT_TRUE(Join(b, name));
    auto& c = NewClient("Cy");
    ToMaster(c);
    EXPECT_FALSE(Join(c, name));
    EXPECT_TRUE(c.notices.Has("JoinRoomFailed 3004 Room is full"));
    // An unknown name is refused with a code of its own, 3003, and not as full or closed.
    EXPECT_FALSE(Join(c, "room-none"));
    EXPECT_TRUE(c.notices.Has("JoinRoomFailed 3003 Room does not exist"));
    a.client.SetRoomOpen(false);
    b.client.LeaveRoom();
    // With Bo gone there is a free seat again, so the refusal below has to come from the closed
    // room and not from a full one.
    ASSERT_TRUE(Pump([&] { return a.client.CurrentRoom()->PlayerCount() == 1; }));
    EXPECT_FALSE(Join(c, name));
    EXPECT_TRUE(c.notices.Has("JoinRoomFailed 3005 Room is closed"));
}

TEST_F(RoomServerTest, PlayerNumbersRunInJoinOrderAndAreNeverReused)
{
    RoomOptions options = TwoPlayerRoom();
    // With three seats a lack of room cannot play a part; only the numbering is tested.
    options.maxPlayers = 3;
    auto& a = NewClient("Ann");
    ToMaster(a);
    const std::string name = Create(a, options);
    auto& b = NewClient("Bo");
    ToMaster(b);
    ASSERT_TRUE(Join(b, name));
    ASSERT_TRUE(Pump([&] { return a.notices.Has("PlayerEntered 2"); }));
    b.client.LeaveRoom();
    // Number 2 has to be free before Cy joins, or getting 3 would prove nothing about reuse.
    ASSERT_TRUE(Pump([&] { return a.notices.Has("PlayerLeft 2 (local master)"); }));
    auto& c = NewClient("Cy");
    ToMaster(c);
    ASSERT_TRUE(Join(c, name));
    EXPECT_EQ(c.client.LocalPlayer()->number, 3);
    ASSERT_TRUE(Pump([&] { return a.client.CurrentRoom()->PlayerCount() == 2; }));
    // Ann is 1, Bo was 2 and Cy is 3, so the list Cy sees holds 1 and 3, in that order and with a
    // gap.
    const auto& players = c.client.CurrentRoom()->players;
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0].number, 1);
    EXPECT_EQ(players[0].nickName, "Ann");
    EXPECT_TRUE(players[0].isMaster);
    EXPECT_EQ(players[1].number, 3);
    EXPECT_TRUE(players[1].isLocal);
}

TEST_F(RoomServerTest, WhenTheMasterLeavesTheOtherBecomesMasterBeforeHearingOfIt)
{
    auto& a = NewClient("Ann");
    // Ann enters through the lobby and not just the master, because the end of the test depends on
    // where she came from.
    ToLobby(a);
    const std::string name = Create(a, TwoPlayerRoom({{"pl", Value(true)}}));
    auto& b = NewClient("Bo");
    ToMaster(b);
    ASSERT_TRUE(Join(b, name));
    EXPECT_FALSE(b.client.IsMasterClient());
    // Both lists are emptied so that the exact comparison below sees only what Ann's leaving
    // causes.
    b.notices.Clear();
    a.notices.Clear();
    ASSERT_TRUE(a.client.LeaveRoom());
    ASSERT_TRUE(Pump([&] { return b.notices.lines.size() >= 2 && a.notices.Has("LeftRoom"); }));
    // The order matters: the switch to player 2 comes first, so when Bo hears that player 1 has
    // left he already counts as master.
    EXPECT_EQ(b.notices.lines, (std::vector<std::string>{"MasterSwitched 2", "PlayerLeft 1 (local master)"}));
    EXPECT_TRUE(b.client.IsMasterClient());
    // The leaver came from the lobby and goes back to it.
    ASSERT_TRUE(Pump([&] { return a.client.InLobby() && a.notices.Has("JoinedLobby"); }));
    EXPECT_EQ(a.client.State(), ClientState::JoinedLobby);
}

} // namespace
} // namespace Brenso::Rooms::Testing
