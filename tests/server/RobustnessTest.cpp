// The server against hostile input, a client that dies without a word, and its own end.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <random>

#include "platform/rooms/EnetLink.h"
#include "platform/rooms/Limits.h"
#include "tests/server/RoomServerFixture.h"
#include "tests/server/ServerProcess.h"

namespace Brenso::Rooms::Testing {
namespace {

// Bad traffic, a killed player and a stopped server must each leave the remaining side in a known
// state. Random datagrams and malformed messages are thrown at a server that has a room open, and
// that room is then used again as proof of service. The tests with a server process of their own
// kill a client or the server by signal and wait for the notice the survivors get. This helper
// sends datagrams of 0 to 1400 random bytes to one local port; it returns void because ASSERT_GE
// needs that.
void SendRawUdp(std::uint16_t port, std::mt19937& random, int packets)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::uniform_int_distribution<int> size(0, 1400), byte(0, 255);
    for (int i = 0; i < packets; ++i) {
        std::vector<std::uint8_t> junk(static_cast<std::size_t>(size(random)));
        for (auto& b : junk)
            b = static_cast<std::uint8_t>(byte(random));
        sendto(fd, junk.data(), junk.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    close(fd);
}

TEST_F(RoomServerTest, GarbageNeitherStopsTheServerNorReachesAnyone)
{
    auto& a = NewClient("Ann");
    ToMaster(a);
    const std::string room = Create(a, TwoPlayerRoom());

    // The fixed seed repeats the same number sequence on each run. The generator is passed on by
    // reference, so each of the four ports gets different junk, 1200 datagrams in all.
    std::mt19937 random(7);
    for (std::uint16_t port = server.Port(); port < server.Port() + 4; ++port)
        SendRawUdp(port, random, 300);

    // A connection that speaks ENet but sends nonsense is dropped after a few bad messages.
    EnetLink rogue;
    ASSERT_TRUE(rogue.Open("127.0.0.1", static_cast<std::uint16_t>(server.Port() + 1), 2000));
    bool connected = false, dropped = false;
    std::uint32_t cause = 0;
    // Each frame breaks a different rule: empty, cut short, a false text length, a valid message
    // at the wrong time, one of the wrong direction and one 10 bytes over the size limit.
    const std::vector<std::vector<std::uint8_t>> frames = {
        {},
        {1},
        {1, 0, 250},
        {1, 0, 6, 0xFF, 0xFF},                                 // join with a text past the end
        Protocol::Encode(Protocol::JoinRoom{room, ""}, false), // before hello
        Protocol::Encode(Protocol::RoomJoined{}, false),       // a server's message
        std::vector<std::uint8_t>(Limits::MaxMessageBytes + 10, 1),
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!dropped && std::chrono::steady_clock::now() < end) {
        for (auto& event : rogue.Poll()) {
            if (event.type == EnetLink::EventType::Connected) {
                connected = true;
                // Three rounds of seven frames give 21 bad messages, sent reliably so that none of
                // them is simply lost on the way.
                for (int round = 0; round < 3; ++round)
                    for (const auto& frame : frames)
                        rogue.Send(frame, true);
            } else if (event.type == EnetLink::EventType::Disconnected) {
                dropped = true;
                cause = event.disconnectData;
            }
        }
        // This loop stands in for the Pump helper, so Ann's client has to be driven by hand while
        // the rogue is polled.
        a.client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(connected);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(cause, static_cast<std::uint32_t>(DisconnectCause::DisconnectByServerLogic));
    EXPECT_TRUE(server.LogContains("too many bad messages"));
    // The rogue's JoinRoom named this very room; the count shows that it did not get in.
    EXPECT_EQ(a.client.CurrentRoom()->PlayerCount(), 1u);

    // The service goes on: a new client joins the room and talks to the first.
    auto& b = NewClient("Bo");
    ToMaster(b);
    ASSERT_TRUE(Join(b, room));
    int got = 0;
    auto receiver = a.client.AddReceiver("TidelassReady", [&](const CallContext& context, const std::vector<Value>&) {
        // Bo is player 2. Numbers are not reused, so the rogue's join did not use one up either.
        EXPECT_EQ(context.sender, 2);
        ++got;
    });
    b.client.Call("TidelassReady", CallTarget::All);
    EXPECT_TRUE(Pump([&] { return got == 1; }));
}

TEST(ServerProcessTest, AClientKilledMidRoomLeavesItForTheOther)
{
    // The short peer timeout lets the server notice the dead client well within the 5000 ms that
    // the test waits for PlayerLeft.
    ServerProcess server({"--regions", "eu", "--peer-timeout-ms", "800"});
    ASSERT_TRUE(server.IsRunning());
    TestClient a(server.Port(), "Ann");
    ASSERT_TRUE(a.client.ConnectToRegionMaster("eu"));
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.IsConnected(); }));
    RoomOptions options;
    options.maxPlayers = 2;
    a.client.CreateRoom(options);
    ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
    // Read before the fork, so that the child has its own copy of the name.
    const std::string room = a.client.CurrentRoom()->name;

    const pid_t child = fork();
    if (child == 0) {
        // The other player's device: joins and then is killed without a word.
        TestClient b(server.Port(), "Bo");
        b.client.ConnectToRegionMaster("eu");
        PumpUntil({&b}, [&] { return b.client.IsConnected(); });
        b.client.JoinRoom(room);
        PumpUntil({&b}, [&] { return b.client.InRoom(); });
        // The child must not leave this block, or it would run the rest of the test and destroy
        // its copies of the parent's objects. It stays here even if a step above failed.
        for (;;)
            pause();
    }
    ASSERT_GT(child, 0);
    const bool entered = PumpUntil({&a}, [&] { return a.notices.Has("PlayerEntered 2"); });
    // SIGKILL cannot be caught, so Bo's client gets no chance to say goodbye. The child is killed
    // and reaped before entered is checked, since a failed ASSERT returns at once and would leave
    // it behind.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(entered);
    EXPECT_TRUE(PumpUntil(
        {&a}, [&] { return a.notices.Has("PlayerLeft 2 (local master)"); }, 5000));
    EXPECT_EQ(a.client.CurrentRoom()->PlayerCount(), 1u);
    const std::string log = server.Log();
    EXPECT_NE(log.find("joined room " + room), std::string::npos) << log;
    EXPECT_NE(log.find("left room " + room), std::string::npos) << log;
}

TEST(ServerProcessTest, WhenTheServerStopsClientsGetConnectionFailed)
{
    struct Case {
        int signal;
        const char* notice;
    };
    // After SIGTERM the server can still tell its clients that it is going; after SIGKILL they
    // find out only by their own timeout. The cause in the notice tells the two apart.
    for (const Case c : {Case{SIGTERM, "ConnectionFailed DisconnectByServerLogic"},
                         Case{SIGKILL, "ConnectionFailed DisconnectByClientTimeout"}}) {
        // Each case gets a fresh server. It is declared before the clients, so they are destroyed
        // first.
        ServerProcess server({"--regions", "eu"});
        ASSERT_TRUE(server.IsRunning());
        TestClient a(server.Port(), "Ann"), b(server.Port(), "Bo");
        // Set before connecting, and low enough for the silent end to be noticed within the 6000
        // ms below.
        a.client.Settings().connectTimeoutMs = b.client.Settings().connectTimeoutMs = 1000;
        a.client.ConnectToRegionMaster("eu");
        b.client.ConnectToRegionMaster("eu");
        ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return a.client.IsConnected() && b.client.IsConnected(); }));
        a.client.CreateRoom({});
        ASSERT_TRUE(PumpUntil({&a}, [&] { return a.client.InRoom(); }));
        b.client.JoinRoom(a.client.CurrentRoom()->name);
        ASSERT_TRUE(PumpUntil({&a, &b}, [&] { return b.client.InRoom(); }));
        server.Kill(c.signal);
        EXPECT_TRUE(PumpUntil(
            {&a, &b}, [&] { return a.notices.Has(c.notice) && b.notices.Has(c.notice); }, 6000))
            << c.notice << ": " << ::testing::PrintToString(a.notices.lines);
        EXPECT_EQ(a.client.State(), ClientState::Disconnected);
        EXPECT_FALSE(a.client.InRoom());
    }
}

} // namespace
} // namespace Brenso::Rooms::Testing
