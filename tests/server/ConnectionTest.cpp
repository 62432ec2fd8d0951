// Name server, region pings, region masters and the separation of lobbies.
#include "tests/server/RoomServerFixture.h"

namespace Brenso::Rooms::Testing {
namespace {

// A client's way from the name server to a region's master server is tested here, along with what
// can go wrong on it. Connecting only starts the work: the tests pump the clients until a notice
// or a state shows that the answer has come. Settings are changed before the step that reads them.
// The last two tests need two or more clients at once, to show who sees whose rooms and that
// clients with different framing can share one.
TEST_F(RoomServerTest, NameServerGivesRegionsWhosePingsAllFinishInParallel)
{
    auto& a = NewClient("Ann");
    ASSERT_TRUE(a.client.ConnectToNameServer());
    EXPECT_EQ(a.client.Connection(), ConnectionState::Connecting);
    ASSERT_TRUE(Pump([&] { return a.notices.Has("RegionList 3"); }));
    EXPECT_EQ(a.client.State(), ClientState::ConnectedToNameServer);
    EXPECT_FALSE(a.client.IsConnected()); // only on the name server
    ASSERT_TRUE(a.client.PingRegions());
    ASSERT_TRUE(Pump([&] { return a.client.RegionPingsDone(); }));
    std::vector<std::string> codes;
    for (const auto& region : a.client.Regions()) {
        codes.push_back(region.code);
        EXPECT_TRUE(region.pingDone);
        // An answered ping lies from 1 up to, but not including, pingTimeoutValue; that value
        // itself marks a region that did not answer.
        EXPECT_GE(region.ping, 1);
        EXPECT_LT(region.ping, a.client.Settings().pingTimeoutValue) << region.code;
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"eu", "us", "asia"}));

    ASSERT_TRUE(a.client.ConnectToRegionMaster("us"));
    ASSERT_TRUE(Pump([&] { return a.notices.Has("ConnectedToMaster"); }));
    EXPECT_TRUE(a.client.IsConnected());
    EXPECT_EQ(a.client.CurrentRegion(), "us");
    EXPECT_FALSE(a.client.UserId().empty());
}

// The region list has to be fetched while the host is still the real one. Only then is the host
// changed, so that the list is there but the pings go unanswered.
TEST_F(RoomServerTest, APingToADeadRegionFinishesWithTheHighValue)
{
    auto& a = NewClient("Ann");
    ASSERT_TRUE(a.client.ConnectToNameServer());
    ASSERT_TRUE(Pump([&] { return a.client.HasRegionList(); }));
    // Nobody listens on the name server's host at this port.
    a.client.Settings().nameServerHost = "127.0.0.2";
    ASSERT_TRUE(a.client.PingRegions());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Pump([&] { return a.client.RegionPingsDone(); }, 4000));
    // Pump may wait 4000 ms, longer than this bound, so pings that finish too slowly fail here
    // with the measured time and not as a plain timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    for (const auto& region : a.client.Regions())
        EXPECT_EQ(region.ping, a.client.Settings().pingTimeoutValue);
}

TEST_F(RoomServerTest, ConnectFailuresComeWithTheirCause)
{
    // The connection attempt itself starts well, so the call returns true; the unknown region is
    // reported later by a notice, and the client ends up disconnected.
    auto& unknownRegion = NewClient("Ann");
    ASSERT_TRUE(unknownRegion.client.ConnectToRegionMaster("mars"));
    ASSERT_TRUE(Pump([&] { return unknownRegion.notices.Has("FailedToConnect InvalidRegion"); }));
    EXPECT_EQ(unknownRegion.client.State(), ClientState::Disconnected);

    auto& noApp = NewClient("Bo", "");
    ASSERT_TRUE(noApp.client.ConnectToRegionMaster("eu"));
    ASSERT_TRUE(Pump([&] { return noApp.notices.Has("FailedToConnect InvalidAuthentication"); }));

    auto& noServer = NewClient("Cy");
    noServer.client.Settings().nameServerHost = "127.0.0.2";
    noServer.client.Settings().connectTimeoutMs = 500;
    ASSERT_TRUE(noServer.client.ConnectToNameServer());
    ASSERT_TRUE(Pump([&] { return noServer.notices.Has("FailedToConnect ExceptionOnConnect"); }));
    // A failed connect gives two notices with the same cause, FailedToConnect and Disconnected.
    EXPECT_TRUE(noServer.notices.Has("Disconnected ExceptionOnConnect"));
}

TEST_F(RoomServerTest, LobbiesAreApartPerApplicationVersionAndRegion)
{
    auto& creator = NewClient("Ann");
    ToMaster(creator, "eu");
    Create(creator, TwoPlayerRoom({{"n", Value("Ann's room")}}, {"n"}));

    struct Case {
        const char* what;
        std::string appId;
        std::string version;
        std::string region;
        std::size_t rooms;
    };
    // The first case is the control: it proves that the room can be seen at all. Each other case
    // changes just one of the three values, so a count of 0 can be put down to that value.
    const std::vector<Case> cases = {
        {"same everything", TestAppId, "1.0.1", "eu", 1},
        {"other region", TestAppId, "1.0.1", "asia", 0},
        {"other version", TestAppId, "1.0.2", "eu", 0},
        {"other application", "other-game", "1.0.1", "eu", 0},
    };
    for (const auto& c : cases) {
        auto& viewer = NewClient("Viewer", c.appId);
        // Has to come before ToLobby, which makes the connection with this version.
        viewer.client.Settings().gameVersion = c.version;
        ToLobby(viewer, c.region);
        EXPECT_EQ(viewer.client.RoomList().size(), c.rooms) << c.what;
        viewer.client.Disconnect();
    }
}

TEST_F(RoomServerTest, CrcFramesWorkBesideUncheckedOnes)
{
    auto& checked = NewClient("Ann");
    // Set on Ann's client alone and before it connects, so the server has to handle both kinds of
    // frame in one room.
    checked.client.Settings().crcCheck = true;
    auto& unchecked = NewClient("Bo");
    ToMaster(checked);
    const std::string room = Create(checked, TwoPlayerRoom());
    ToMaster(unchecked);
    ASSERT_TRUE(Join(unchecked, room));
    int got = 0;
    auto receiver =
        checked.client.AddReceiver("TidelassReady", [&](const CallContext&, const std::vector<Value>&) { ++got; });
    // All also runs the call at Bo, but the only receiver is Ann's, so a count of 1 means that the
    // call crossed from the unchecked link to the checked one.
    unchecked.client.Call("TidelassReady", CallTarget::All);
    ASSERT_TRUE(Pump([&] { return got == 1; }));
}

} // namespace
} // namespace Brenso::Rooms::Testing
