// What one client or one address can hold of a real brenso-server: packets no larger than a
// message, deadlines for a hello and for idling outside a room, a cap of connections per address
// that leaves room for everyone else, and a room password that must be text.
#include <enet/enet.h>

#include <arpa/inet.h>

#include "platform/rooms/EnetLibrary.h"
#include "platform/rooms/EnetLink.h"
#include "platform/rooms/Limits.h"
#include "platform/rooms/Protocol.h"
#include "tests/server/RoomServerFixture.h"
#include "tests/server/ServerProcess.h"

namespace Brenso::Rooms::Testing {
namespace {

using Clock = std::chrono::steady_clock;

// A bare ENet host on a loopback address of its choice, with ENet's own limits, as a hostile
// program would use it.
class RawHost {
public:
    RawHost(const char* address, std::size_t peers)
    {
        EXPECT_TRUE(EnsureEnetInitialized());
        ENetAddress bind{};
        enet_address_set_host_ip(&bind, address);
        bind.port = 0;
        host_ = enet_host_create(&bind, peers, 1, 0, 0);
        EXPECT_NE(host_, nullptr) << "cannot bind " << address;
    }
    ~RawHost()
    {
        if (host_)
            enet_host_destroy(host_);
    }
    ENetPeer* Connect(std::uint16_t port, std::uint32_t timeoutMs = 3000)
    {
        ENetAddress to{};
        enet_address_set_host_ip(&to, "127.0.0.1");
        to.port = port;
        ENetPeer* peer = enet_host_connect(host_, &to, 1, 0);
        if (peer)
            enet_peer_timeout(peer, 0, timeoutMs, timeoutMs);
        return peer;
    }
    // Services the host for a while, counting what happened.
    void Service(int ms)
    {
        ServiceUntil([] { return false; }, std::chrono::milliseconds(ms));
    }
    // Services the host until done() holds or the budget is spent.
    template <class Done> void ServiceUntil(Done done, std::chrono::milliseconds budget)
    {
        const auto end = Clock::now() + budget;
        ENetEvent event;
        while (!done() && Clock::now() < end) {
            while (enet_host_service(host_, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT)
                    ++connected;
                else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                    ++disconnected;
                    lastDisconnectData = event.data;
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
            }
        }
    }
    // A connection request that is never resent: the attempt fails unless the first one is
    // answered within answerMs.
    ENetPeer* ConnectOnce(std::uint16_t port, std::uint32_t answerMs)
    {
        ENetPeer* peer = Connect(port, answerMs);
        if (peer) {
            peer->roundTripTime = answerMs; // the first resend would be due after this
            peer->timeoutLimit = 1;
            peer->timeoutMinimum = 0;
        }
        return peer;
    }
    // Sends the connection requests once and never answers again: half-open connections.
    void FlushOnly() { enet_host_flush(host_); }
    void Send(ENetPeer* peer, const std::vector<std::uint8_t>& frame)
    {
        enet_peer_send(peer, 0, enet_packet_create(frame.data(), frame.size(), ENET_PACKET_FLAG_RELIABLE));
    }

    int connected = 0;
    int disconnected = 0;
    std::uint32_t lastDisconnectData = 0;

private:
    ENetHost* host_ = nullptr;
};

std::vector<std::uint8_t> HelloFrame() { return Protocol::Encode(Protocol::Hello{TestAppId, "1", "Mallory"}, false); }

std::uint16_t RegionPort(const ServerProcess& server) { return static_cast<std::uint16_t>(server.Port() + 1); }

bool ReachesTheLobby(const ServerProcess& server, const std::string& nick)
{
    TestClient player(server.Port(), nick);
    return player.client.ConnectToRegionMaster("eu") &&
           PumpUntil({&player}, [&] { return player.client.State() == ClientState::ConnectedToMaster; }) &&
           player.client.JoinLobby() && PumpUntil({&player}, [&] { return player.client.InLobby(); });
}

TEST(ServerLimits, APacketLargerThanAMessageIsRefusedWhileItsFragmentsArrive)
{
    ServerProcess server({"--regions", "eu"});
    ASSERT_TRUE(server.IsRunning());
    RawHost rogue("127.0.0.1", 1);
    ENetPeer* peer = rogue.Connect(RegionPort(server), 1500);
    rogue.ServiceUntil([&] { return rogue.connected > 0; }, ::Brenso::Testing::WaitBudget(std::chrono::seconds(2)));
    ASSERT_EQ(rogue.connected, 1);
    rogue.Send(peer, HelloFrame());
    rogue.Send(peer, std::vector<std::uint8_t>(100 * 1024, 1));
    // Its fragments are never acknowledged, so the sender gives up; the server never saw a message.
    // The give-up is found only when a resend falls due, and resends back off from the measured
    // round trip, so a loaded machine finds it well after the 1.5 s limit.
    rogue.ServiceUntil([&] { return rogue.disconnected > 0; }, ::Brenso::Testing::WaitBudget(std::chrono::seconds(8)));
    EXPECT_EQ(rogue.disconnected, 1) << server.Log();
    const std::string log = server.Log();
    EXPECT_EQ(log.find("over the cap"), std::string::npos) << "the packet was put together: " << log;
    EXPECT_TRUE(ReachesTheLobby(server, "Ann"));
}

TEST(ServerLimits, SilentConnectionsOutsideARoomAreClosedAtTheirDeadline)
{
    ServerProcess server({"--regions", "eu", "--hello-timeout-ms", "400", "--idle-timeout-ms", "600"});
    ASSERT_TRUE(server.IsRunning());
    RawHost silent("127.0.0.1", 1), idle("127.0.0.1", 1);
    silent.Connect(RegionPort(server));
    ENetPeer* idlePeer = idle.Connect(RegionPort(server));
    idle.ServiceUntil([&] { return idle.connected > 0; }, ::Brenso::Testing::WaitBudget(std::chrono::seconds(2)));
    ASSERT_EQ(idle.connected, 1);
    idle.Send(idlePeer, HelloFrame());

    // A player in the lobby sends nothing either, and stays.
    TestClient player(server.Port(), "Ann");
    ASSERT_TRUE(player.client.ConnectToRegionMaster("eu"));
    ASSERT_TRUE(PumpUntil({&player}, [&] { return player.client.State() == ClientState::ConnectedToMaster; }));
    ASSERT_TRUE(player.client.JoinLobby());
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::milliseconds(1500)) {
        silent.Service(5);
        idle.Service(5);
        player.client.Pump();
    }
    EXPECT_EQ(silent.disconnected, 1) << server.Log();
    EXPECT_EQ(silent.lastDisconnectData, static_cast<std::uint32_t>(DisconnectCause::DisconnectByServerLogic));
    EXPECT_EQ(idle.disconnected, 1) << server.Log();
    EXPECT_TRUE(player.client.InLobby());
    const std::string log = server.Log();
    EXPECT_NE(log.find("no hello within 400 ms"), std::string::npos) << log;
    EXPECT_NE(log.find("idle outside a room for 600 ms"), std::string::npos) << log;
}

TEST(ServerLimits, OneAddressIsCappedWhileAnotherStillGetsIn)
{
    ServerProcess server({"--regions", "eu", "--max-per-address", "8"});
    ASSERT_TRUE(server.IsRunning());

    // Complete connections from one address: the ninth and later are never answered.
    RawHost crowd("127.0.0.2", 20);
    for (int i = 0; i < 20; ++i)
        crowd.Connect(RegionPort(server), 1500);
    crowd.Service(1000);
    EXPECT_EQ(crowd.connected, 8);

    // Half-open requests from a third address count against its cap too, and expire within seconds
    // (ENet alone keeps them 30 s or more).
    auto fullConnections = [&server](const char* address) {
        RawHost probe(address, 8);
        for (int i = 0; i < 8; ++i)
            probe.Connect(RegionPort(server), 1500);
        probe.Service(500);
        return probe.connected;
    };
    const auto flushed = Clock::now();
    {
        RawHost halfOpen("127.0.0.3", 40);
        for (int i = 0; i < 40; ++i)
            halfOpen.Connect(RegionPort(server));
        halfOpen.FlushOnly();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(fullConnections("127.0.0.3"), 0) << "the cap counts half-open connections";
        EXPECT_TRUE(ReachesTheLobby(server, "Ann")) << "another address still gets in";
    }
    int connected = 0;
    while (connected == 0 && Clock::now() - flushed < std::chrono::seconds(5))
        connected = fullConnections("127.0.0.3");
    EXPECT_EQ(connected, 8) << "the half-open connections of that address have expired";
}

TEST(ServerLimits, TwoThousandConnectionRequestsAtOnceAreAllAnsweredFirstTime)
{
    // A region's clients reconnecting together after a restart: every request arrives within a
    // few milliseconds, and one the server's socket drops costs its client a resend seconds later.
    constexpr int Hosts = 20, PeersPerHost = 100;
    ServerProcess server({"--regions", "eu", "--max-connections", "2048", "--max-per-address", "2048"});
    ASSERT_TRUE(server.IsRunning());
    if (server.Log().find("the system caps it") != std::string::npos)
        GTEST_SKIP() << "this system's socket buffers cannot hold the burst: " << server.Log();
    const auto answerMs = static_cast<std::uint32_t>(::Brenso::Testing::WaitBudget(std::chrono::seconds(2)).count());
    std::vector<std::unique_ptr<RawHost>> crowd;
    for (int h = 0; h < Hosts; ++h) {
        crowd.push_back(std::make_unique<RawHost>("127.0.0.2", PeersPerHost));
        for (int i = 0; i < PeersPerHost; ++i)
            ASSERT_NE(crowd.back()->ConnectOnce(RegionPort(server), answerMs), nullptr);
    }
    for (auto& host : crowd)
        host->FlushOnly();
    int connected = 0, failed = 0;
    const auto end = Clock::now() + std::chrono::milliseconds(answerMs + 1000);
    while (connected + failed < Hosts * PeersPerHost && Clock::now() < end) {
        connected = failed = 0;
        for (auto& host : crowd) {
            host->Service(1);
            connected += host->connected;
            failed += host->disconnected;
        }
    }
    EXPECT_EQ(connected, Hosts * PeersPerHost) << failed << " requests went unanswered";
}

TEST(ServerLimits, ARoomPasswordThatIsNoTextIsRefused)
{
    ServerProcess server({"--regions", "eu"});
    ASSERT_TRUE(server.IsRunning());
    TestClient creator(server.Port(), "Ann"), joiner(server.Port(), "Bo");
    for (TestClient* c : {&creator, &joiner}) {
        ASSERT_TRUE(c->client.ConnectToRegionMaster("eu"));
        ASSERT_TRUE(PumpUntil({c}, [&] { return c->client.State() == ClientState::ConnectedToMaster; }));
    }
    for (const Value& password : {Value(1234), Value(true)}) {
        RoomOptions options;
        options.maxPlayers = 2;
        options.customProperties = {{"isp", Value(true)}, {"pwd", password}};
        creator.notices.Clear();
        creator.client.CreateRoom(options);
        EXPECT_TRUE(PumpUntil({&creator}, [&] {
            return creator.notices.Has("CreateRoomFailed 3002 Invalid arguments");
        })) << ::testing::PrintToString(creator.notices.lines);
        EXPECT_FALSE(creator.client.InRoom());
    }

    // Turning a text password into a number later does not unlock the room either.
    RoomOptions options;
    options.maxPlayers = 2;
    options.customProperties = {{"isp", Value(true)}, {"pwd", Value("Secret")}};
    creator.client.CreateRoom(options);
    ASSERT_TRUE(PumpUntil({&creator}, [&] { return creator.client.InRoom(); }));
    creator.client.SetCustomProperties({{"pwd", Value(7)}});
    PumpFor({&creator}, 200);
    joiner.client.JoinRoom(creator.client.CurrentRoom()->name, "guess");
    EXPECT_TRUE(PumpUntil({&joiner}, [&] { return joiner.notices.Has("JoinRoomFailed 3006 Password incorrect"); }))
        << ::testing::PrintToString(joiner.notices.lines);
    EXPECT_FALSE(joiner.client.InRoom());
}

} // namespace
} // namespace Brenso::Rooms::Testing
