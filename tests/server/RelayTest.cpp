// Remote calls, property merges and raised events between the players of a room.
#include "tests/server/RoomServerFixture.h"

namespace Brenso::Rooms::Testing {
namespace {

// Two players share one room, and whatever one of them sends has to reach the other in order and
// under the right player number. The fixture brings Ann in first as player 1 and Bo second as
// player 2, and the tests rely on these numbers. Sending takes effect at once on the sender's side
// where that applies, while the other side sees it only after pumping. Most checks therefore
// collect what arrives in a list, pump until it is long enough and compare the whole list.
class RelayTest : public RoomServerTest {
protected:
    void SetUp() override
    {
        RoomServerTest::SetUp();
        ToMaster(a);
        room = Create(a, TwoPlayerRoom({{"l", Value(2)}, {"pl", Value(true)}}));
        ToMaster(b);
        ASSERT_TRUE(Join(b, room));
        // Join only shows that Bo is in. Without this wait Ann might not know of player 2 yet, and
        // his PlayerEntered notice could turn up in the middle of a test.
        ASSERT_TRUE(Pump([&] { return a.notices.Has("PlayerEntered 2"); }));
    }
    // Both clients are made while the fixture object is constructed, so before SetUp runs; they
    // connect only there.
    TestClient& a = NewClient("Ann");
    TestClient& b = NewClient("Bo");
    std::string room;
};

TEST_F(RelayTest, CallsToAllRunLocallyAtOnceAndCallsToOthersOnlyThere)
{
    std::vector<std::string> onA, onB;
    // Makes a receiver that writes each call as one line into the given list, such as:
    // ChatReceived from 1 "Ann" "hello". It keeps a reference, so the list has to outlive the
    // receiver; the lists are declared first for that.
    auto record = [](std::vector<std::string>& into) {
        return [&into](const CallContext& context, const std::vector<Value>& arguments) {
            std::string line = *context.name + " from " + std::to_string(context.sender);
            for (const auto& argument : arguments)
                line += " " + argument.ToString();
            into.push_back(line);
        };
    };
    auto aReady = a.client.AddReceiver("EmberkidReady", record(onA));
    auto aChat = a.client.AddReceiver("ChatReceived", record(onA));
    auto bReady = b.client.AddReceiver("EmberkidReady", record(onB));
    auto bChat = b.client.AddReceiver("ChatReceived", record(onB));

    ASSERT_TRUE(a.client.Call("EmberkidReady", CallTarget::All));
    EXPECT_EQ(onA, std::vector<std::string>{"EmberkidReady from 1"}); // inside the call
    ASSERT_TRUE(a.client.Call("ChatReceived", CallTarget::Others, {Value("Ann"), Value("hello")}));
    ASSERT_TRUE(Pump([&] { return onB.size() == 2; }));
    EXPECT_EQ(onB, (std::vector<std::string>{"EmberkidReady from 1", "ChatReceived from 1 \"Ann\" \"hello\""}));
    // Still the one line from the call to All: a call to Others does not run at its sender.
    EXPECT_EQ(onA.size(), 1u);

    // A name without a receiver in the scene is dropped, not run anywhere else.
    ASSERT_TRUE(b.client.Call("SetRequestRestart", CallTarget::Others));
    // Serves as a marker. Calls arrive in order, so once this one is seen the call before it has
    // been handled as well, and its absence from onA means something.
    ASSERT_TRUE(b.client.Call("ChatReceived", CallTarget::Others, {Value("Bo"), Value("there")}));
    ASSERT_TRUE(Pump([&] { return onA.size() == 2; }));
    EXPECT_EQ(onA.back(), "ChatReceived from 2 \"Bo\" \"there\"");
    bool dropLogged = false;
    for (const auto& line : a.log)
        dropLogged |= line.find("\"SetRequestRestart\"") != std::string::npos;
    EXPECT_TRUE(dropLogged);
}

TEST_F(RelayTest, PartialPropertyWritesAreMergedAndAppliedAtOnceForTheWriter)
{
    a.notices.Clear();
    b.notices.Clear();
    ASSERT_TRUE(a.client.SetCustomProperties({{"l", Value(3)}}));
    EXPECT_EQ(a.client.CurrentRoom()->properties.at("l"), Value(3)); // before any round trip
    // Bo writes before he has heard of Ann's change, so the two partial writes cross and neither
    // may wipe out the other.
    ASSERT_TRUE(b.client.SetCustomProperties({{"wi", Value(2)}}));
    ASSERT_TRUE(Pump([&] {
        return a.notices.Has("PropertiesChanged {\"wi\": 2}") && b.notices.Has("PropertiesChanged {\"l\": 3}");
    }));
    // "l" goes from 2 to 3, "pl" stays as the room was created and "wi" is new.
    const Properties expected = {{"l", Value(3)}, {"pl", Value(true)}, {"wi", Value(2)}};
    EXPECT_EQ(a.client.CurrentRoom()->properties, expected);
    EXPECT_EQ(b.client.CurrentRoom()->properties, expected);
    // A later joiner gets the merged table.
    auto& c = NewClient("Cy");
    ASSERT_TRUE(a.client.SetRoomOpen(true));
    b.client.LeaveRoom();
    // The room has two seats, so Cy can join only after Bo's has become free.
    ASSERT_TRUE(Pump([&] { return !b.client.InRoom() && a.client.CurrentRoom()->PlayerCount() == 1; }));
    ToMaster(c);
    ASSERT_TRUE(Join(c, room));
    // Cy was not there for either change, so this table can only have come with the join.
    EXPECT_EQ(c.client.CurrentRoom()->properties, expected);
}

TEST_F(RelayTest, EventsCallsAndPropertiesArriveInSendOrderWithTheRealSender)
{
    std::vector<std::string> seen;
    auto events =
        b.client.AddEventReceiver([&](std::int32_t sender, std::uint8_t code, std::span<const std::uint8_t> data) {
            seen.push_back("event " + std::to_string(code) + " #" + std::to_string(data.empty() ? -1 : data[0]) +
                           " from " + std::to_string(sender));
        });
    auto calls = b.client.AddReceiver("TidelassReady", [&](const CallContext& context, const std::vector<Value>&) {
        seen.push_back("call from " + std::to_string(context.sender));
    });
    struct PropertyWatcher : RoomListener {
        std::vector<std::string>* seen = nullptr;
        void OnRoomPropertiesChanged(const Properties& changed) override
        {
            seen->push_back("properties " + ToString(changed));
        }
    } watcher;
    // The watcher writes into the same list as the two receivers; only a shared list can show the
    // order between events, calls and properties.
    watcher.seen = &seen;
    b.client.AddListener(&watcher);

    std::vector<std::string> expected;
    for (std::uint8_t i = 0; i < 60; ++i) {
        const std::uint8_t payload[2] = {i, 0xAB};
        // The codes run through 195 to 199, and the first payload byte is i, so each of the 60
        // events can be told apart: i = 7 gives "event 197 #7 from 1".
        ASSERT_TRUE(a.client.RaiseEvent(static_cast<std::uint8_t>(195 + i % 5), payload));
        expected.push_back("event " + std::to_string(195 + i % 5) + " #" + std::to_string(i) + " from 1");
        if (i % 20 == 7) {
            ASSERT_TRUE(a.client.Call("TidelassReady", CallTarget::Others));
            expected.push_back("call from 1");
        }
        // True for i = 13, 33 and 53. All three give i % 4 = 1, so the same value is written again
        // and each write still has to be announced.
        if (i % 20 == 13) {
            ASSERT_TRUE(a.client.SetCustomProperties({{"rh", Value(i % 4)}}));
            expected.push_back("properties {\"rh\": " + std::to_string(i % 4) + "}");
        }
    }
    // With >= a surplus entry does not hang the wait but fails in the comparison below. 60 events,
    // 3 calls and 3 property changes make 66 entries.
    ASSERT_TRUE(Pump([&] { return seen.size() >= expected.size(); }));
    EXPECT_EQ(seen, expected);
    // The watcher lives on this function's stack while Bo's client belongs to the fixture, so it
    // has to be taken off the client before the function ends.
    b.client.RemoveListener(&watcher);
}

TEST_F(RelayTest, ASceneLoadHoldsRelayedTrafficForTheNextScene)
{
    std::vector<std::string> loads;
    // The loader only notes the name, so the load stays open until the test itself calls
    // SceneStarted.
    b.client.SetSceneLoader([&](const std::string& scene) { loads.push_back(scene); });
    std::vector<std::uint8_t> got;
    auto events = b.client.AddEventReceiver(
        [&](std::int32_t, std::uint8_t, std::span<const std::uint8_t> data) { got.push_back(data[0]); });
    ASSERT_TRUE(b.client.LoadScene("Level"));
    for (std::uint8_t i = 0; i < 5; ++i) {
        const std::uint8_t payload[1] = {i};
        a.client.RaiseEvent(196, payload);
    }
    // Gives the five events time to arrive; without it an empty list could just mean that they
    // were still on their way.
    PumpFor(All(), 300);
    EXPECT_TRUE(got.empty());
    b.client.SceneStarted();
    ASSERT_TRUE(Pump([&] { return got.size() == 5; }));
    EXPECT_EQ(got, (std::vector<std::uint8_t>{0, 1, 2, 3, 4}));
}

} // namespace
} // namespace Brenso::Rooms::Testing
