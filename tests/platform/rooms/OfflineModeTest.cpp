// The offline mode as single play uses it, the state rules and the held delivery of a scene load.
#include <gtest/gtest.h>

#include "platform/rooms/RoomClient.h"
#include "tests/platform/rooms/NoticeRecorder.h"

namespace Brenso::Rooms {
namespace {

using Testing::NoticeRecorder;

// Drives a RoomClient in offline mode and compares the notices it delivers with expected lines.
// SetUp attaches the log and the recorder before it turns the mode on, and EnterRoom takes the
// client on into a local room. Operations change the client's state inside the call, while their
// notices wait for Pump, so the tests pump before they read the recorder. The address test at the
// end needs no client and checks the parser alone.
class OfflineClient : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.SetLog([this](const std::string& line) { log.push_back(line); });
        client.AddListener(&notices);
        client.SetOfflineMode(true);
        client.SetNickName("Ann");
    }
    // The closing Pump delivers the notices for connecting and joining, so a test that wants only
    // what follows clears the recorder after this call. A failed ASSERT here returns from this
    // helper only; the calling test goes on.
    void EnterRoom(Properties properties = {{"l", Value(3)}, {"pl", Value(true)}})
    {
        ASSERT_TRUE(client.ConnectToRegionMaster("asia"));
        RoomOptions options;
        options.customProperties = std::move(properties);
        ASSERT_TRUE(client.CreateRoom(options));
        client.Pump();
    }

    RoomClient client;
    NoticeRecorder notices;
    std::vector<std::string> log;
};

TEST_F(OfflineClient, ConnectsAtOnceAndCreatesALocalRoomWithPlayerOneAsMaster)
{
    ASSERT_TRUE(client.ConnectToRegionMaster("asia"));
    EXPECT_TRUE(client.IsConnected());
    EXPECT_EQ(client.Connection(), ConnectionState::Connected);
    RoomOptions options;
    options.customProperties = {{"l", Value(7)}, {"pl", Value(true)}, {"rh", Value(1)}};
    ASSERT_TRUE(client.CreateRoom(options));
    EXPECT_TRUE(client.InRoom()); // joined at once
    client.Pump();
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"ConnectedToMaster", "JoinedRoom"}));
    ASSERT_NE(client.LocalPlayer(), nullptr);
    EXPECT_EQ(client.LocalPlayer()->number, 1);
    EXPECT_EQ(client.LocalPlayer()->nickName, "Ann");
    EXPECT_TRUE(client.IsMasterClient());
    EXPECT_EQ(client.CurrentRoom()->properties.at("l"), Value(7));
}

TEST_F(OfflineClient, PropertiesApplyLocallyAndCallsToAllRunInsideTheCall)
{
    EnterRoom();
    int started = 0;
    int chats = 0;
    // The lambda counts through references to the locals above, and the returned handle is kept so
    // that the registration can be cancelled further down.
    auto startLevel = client.AddReceiver("StartLevel", [&](const CallContext& context, const std::vector<Value>&) {
        EXPECT_EQ(context.sender, 1);
        ++started;
    });
    auto chat = client.AddReceiver("ChatReceived", [&](const CallContext&, const std::vector<Value>&) { ++chats; });
    ASSERT_TRUE(client.Call("StartLevel", CallTarget::All));
    EXPECT_EQ(started, 1);
    // Others leaves out the caller. With a single player the call still succeeds, but no receiver
    // runs.
    ASSERT_TRUE(client.Call("ChatReceived", CallTarget::Others, {Value("Ann"), Value("hi")}));
    EXPECT_EQ(chats, 0); // nobody else is here

    // The new values are merged into the room's: l goes from 3 to 4, fi is added and pl is kept.
    // The notice carries only the two keys that were passed, in key order.
    ASSERT_TRUE(client.SetCustomProperties({{"l", Value(4)}, {"fi", Value(0)}}));
    EXPECT_EQ(client.CurrentRoom()->properties.at("l"), Value(4));
    EXPECT_EQ(client.CurrentRoom()->properties.at("pl"), Value(true)); // untouched keys stay
    client.Pump();
    EXPECT_TRUE(notices.Has("PropertiesChanged {\"fi\": 0, \"l\": 4}"));

    startLevel.Cancel();
    ASSERT_TRUE(client.Call("StartLevel", CallTarget::All));
    EXPECT_EQ(started, 1); // no receiver left: dropped with a log line
    EXPECT_FALSE(log.empty());
}

TEST_F(OfflineClient, HasNoLobbyAndNoOtherRooms)
{
    ASSERT_TRUE(client.ConnectToRegionMaster("eu"));
    // Each refusal shows up twice: as false from the call itself, and as a notice with a code once
    // Pump runs.
    EXPECT_FALSE(client.JoinLobby());
    EXPECT_FALSE(client.JoinRandomRoom());
    EXPECT_FALSE(client.JoinRoom("room-1"));
    client.Pump();
    EXPECT_TRUE(notices.Has("OperationFailed JoinLobby 3001"));
    EXPECT_TRUE(notices.Has("JoinRandomFailed 3007 No match found"));
    EXPECT_TRUE(notices.Has("JoinRoomFailed 3003 Room does not exist"));
}

TEST_F(OfflineClient, OperationsOutsideTheirStateFailWithANotice)
{
    struct Case {
        const char* what;
        std::function<bool()> operation;
        const char* notice;
    };
    // The rows share one client that never connects. Since each operation is refused, no row
    // changes the state that the next one starts from.
    const std::vector<Case> cases = {
        {"call outside a room", [&] { return client.Call("StartLevel", CallTarget::All); },
         "OperationFailed RemoteCall 3001"},
        {"properties outside a room",
         [&] {
             return client.SetCustomProperties({{"l", Value(1)}});
         },
         "OperationFailed SetProperties 3001"},
        {"leave without a room", [&] { return client.LeaveRoom(); }, "OperationFailed LeaveRoom 3001"},
        {"create before connecting", [&] { return client.CreateRoom({}); },
         "CreateRoomFailed 3001 Operation not allowed in the current state"},
        {"event outside a room",
         [&] {
             const std::uint8_t b[1] = {1};
             return client.RaiseEvent(195, b);
         },
         "OperationFailed RaiseEvent 3001"},
        {"scene load without a loader", [&] { return client.LoadScene("Level"); }, "OperationFailed LoadScene 3001"},
    };
    for (const auto& c : cases) {
        notices.Clear();
        EXPECT_FALSE(c.operation()) << c.what;
        client.Pump();
        // Comparing the whole list, not just looking for the line, also proves that a refusal
        // gives exactly one notice.
        EXPECT_EQ(notices.lines, std::vector<std::string>{c.notice}) << c.what;
    }
}

TEST_F(OfflineClient, RefusesContentOverTheCaps)
{
    EnterRoom();
    notices.Clear();
    // One text of 1000 characters and a list of 20 arguments are each too much. The content is
    // refused whole, not shortened, which is why the key "n" must be absent from the room
    // afterwards.
    EXPECT_FALSE(client.SetCustomProperties({{"n", Value(std::string(1000, 'x'))}}));
    EXPECT_FALSE(client.Call("ChatReceived", CallTarget::All, std::vector<Value>(20, Value(1))));
    client.Pump();
    EXPECT_EQ(notices.lines,
              (std::vector<std::string>{"OperationFailed SetProperties 3002", "OperationFailed RemoteCall 3002"}));
    EXPECT_EQ(client.CurrentRoom()->properties.count("n"), 0u);
}

TEST_F(OfflineClient, SceneLoadHoldsDeliveryUntilTheNewSceneHasStarted)
{
    std::vector<std::string> loaded;
    // This loader only notes the name and loads nothing, so the hold lasts until the test itself
    // calls SceneStarted.
    client.SetSceneLoader([&](const std::string& name) { loaded.push_back(name); });
    EnterRoom();
    int ready = 0;
    auto receiver =
        client.AddReceiver("EmberkidReady", [&](const CallContext&, const std::vector<Value>&) { ++ready; });
    notices.Clear();
    ASSERT_TRUE(client.LoadScene("Level"));
    EXPECT_EQ(loaded, std::vector<std::string>{"Level"});
    EXPECT_TRUE(client.IsDeliveryHeld());
    // Outside a hold a call to All runs its receivers before it returns. Here both the property
    // notice and the call have to wait.
    client.SetCustomProperties({{"fi", Value(0)}});
    client.Call("EmberkidReady", CallTarget::All);
    client.Pump();
    // A second Pump shows that the hold is not used up by the first one.
    client.Pump();
    EXPECT_TRUE(notices.lines.empty());
    EXPECT_EQ(ready, 0);
    // This lifts the hold but the test still pumps: the next Pump brings the waiting notice and
    // the waiting call, each once.
    client.SceneStarted();
    client.Pump();
    EXPECT_EQ(notices.lines, std::vector<std::string>{"PropertiesChanged {\"fi\": 0}"});
    EXPECT_EQ(ready, 1);
}

TEST_F(OfflineClient, LeavingAndDisconnectingEndTheLocalRoom)
{
    EnterRoom();
    notices.Clear();
    ASSERT_TRUE(client.LeaveRoom());
    EXPECT_FALSE(client.InRoom());
    // Both steps come before a single Pump, so the expected list also checks that waiting notices
    // keep the order of the calls that caused them.
    client.Disconnect();
    client.Pump();
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"LeftRoom", "Disconnected None"}));
    EXPECT_FALSE(client.IsConnected());
    // Switching the mode while connected disconnects first rather than mixing the two.
    EnterRoom();
    notices.Clear();
    client.SetOfflineMode(false);
    client.Pump();
    // Unlike LeaveRoom, a disconnect from inside a room gives no LeftRoom line, only the
    // disconnect with its cause.
    EXPECT_EQ(notices.lines, std::vector<std::string>{"Disconnected None"});
    EXPECT_FALSE(client.InRoom());
}

TEST_F(OfflineClient, AListenerRemovedDuringANoticeGetsNoMore)
{
    // Both notices wait for the same Pump in EnterRoom. The listener removes itself during the
    // first, so a count of 2 would mean that delivery still reached it afterwards. The recorder,
    // added earlier, must still get both.
    struct SelfRemoving : RoomListener {
        RoomClient* client = nullptr;
        int count = 0;
        void OnConnectedToMaster() override
        {
            ++count;
            client->RemoveListener(this);
        }
        void OnJoinedRoom() override { ++count; }
    } listener;
    listener.client = &client;
    client.AddListener(&listener);
    EnterRoom();
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"ConnectedToMaster", "JoinedRoom"}));
}

TEST(ServerAddress, ParsesHostAndPort)
{
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    // A missing port falls back to the default, but a port that is given must be a whole number
    // from 1 to 65535. 70000 has to be refused before it is narrowed, as 16 bits would turn it
    // into 4464. Trailing letters and an empty host are refused too.
    const Case cases[] = {
        {"127.0.0.1:6000", true, "127.0.0.1", 6000},
        {"localhost", true, "localhost", DefaultNameServerPort},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"host:12ab", false, "", 0},
        {":6000", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        auto address = ParseServerAddress(c.text);
        // This must be an ASSERT: when a row that should parse gives no address, the test stops
        // here and does not read through an empty optional.
        ASSERT_EQ(address.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(address->host, c.host);
            EXPECT_EQ(address->port, c.port);
        }
    }
}

} // namespace
} // namespace Brenso::Rooms
