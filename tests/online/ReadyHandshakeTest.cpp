// The ready marks between two real room clients on an in-process server: the marks by role, the
// level load 3 s after both marks, and a departure before the start.
#include <gtest/gtest.h>

#include <memory>

#include "game/level/ReadyHandshake.h"
#include "game/rooms/RoomVocabulary.h"
#include "tests/server/RoomServerFixture.h"

using Brenso::Game::Level::ReadyHandshake;
using Brenso::Game::Manager::RoomVocabulary;
using Brenso::Rooms::Testing::TestClient;

namespace {

// One client with its handshake and the scene loads it asked for. The loader captures the seat's
// own address, so a seat must not be moved or copied once it is built.
struct Seat {
    TestClient& player;
    std::vector<std::string> loads;
    std::unique_ptr<ReadyHandshake> handshake;

    explicit Seat(TestClient& p) : player(p)
    {
        // The loader only notes the scene's name, so a test can count loads without any scene
        // being opened.
        player.client.SetSceneLoader([this](const std::string& scene) { loads.push_back(scene); });
        handshake = std::make_unique<ReadyHandshake>(player.client);
    }
    bool BothMarks() const { return handshake->IsReadyFire() && handshake->IsReadyWater(); }
};

class ReadyHandshakeTest : public Brenso::Rooms::Testing::RoomServerTest {
protected:
    Seat& Sit(const std::string& nickName)
    {
        // Each seat is allocated on its own, so the references handed out stay valid when later
        // calls make the vector grow.
        seats.push_back(std::make_unique<Seat>(NewClient(nickName)));
        return *seats.back();
    }
    // Pumps every client and lets the handshakes see frames without time passing.
    bool Until(const std::function<bool()>& done, int timeoutMs = 4000)
    {
        // All seats are updated on each pass, because a mark set by one client has to travel
        // through the server before the other can see it. Zero seconds keep the three second delay
        // still; only Advance moves it.
        return Pump(
            [&] {
                for (auto& seat : seats)
                    seat->handshake->Update(0.0);
                return done();
            },
            timeoutMs);
    }
    void Host(Seat& seat)
    {
        ToMaster(seat.player);
        Create(seat.player, RoomVocabulary::MakeRoomOptions("room", "", 4, true));
    }
    void JoinAny(Seat& seat)
    {
        ToMaster(seat.player);
        ASSERT_TRUE(seat.player.client.JoinRandomRoom({{"isp", Brenso::Rooms::Value(false)}}, 2));
        // The call above only asks for the join. The client is in the room once the answer has
        // been pumped through.
        ASSERT_TRUE(Until([&] { return seat.player.client.InRoom(); }));
    }
    static void Advance(Seat& seat, double seconds) { seat.handshake->Update(seconds); }

    std::vector<std::unique_ptr<Seat>> seats;
};

} // namespace

TEST_F(ReadyHandshakeTest, BothMarksLoadTheLevelOnceThreeSecondsLater)
{
    Seat& host = Sit("host");
    Seat& guest = Sit("guest");
    Host(host);
    EXPECT_TRUE(host.player.client.IsMasterClient());
    // Alone in the room nobody marks.
    Until([] { return false; }, 300);
    // The condition given above never holds, so that call just pumped for 300 ms, leaving time for
    // a mark to appear if one were going to.
    EXPECT_FALSE(host.handshake->IsReadyFire() || host.handshake->IsReadyWater());

    JoinAny(guest);
    ASSERT_TRUE(Until([&] { return host.BothMarks() && guest.BothMarks(); }));

    for (Seat* seat : {&host, &guest}) {
        // The two steps make 2.9 s, just short of the delay, and the 0.1 s further down completes
        // the 3 s.
        Advance(*seat, 1.5);
        Advance(*seat, 1.4);
        EXPECT_TRUE(seat->loads.empty());
        EXPECT_FALSE(seat->handshake->IsLoadIssued());
        Advance(*seat, 0.1);
        EXPECT_EQ(seat->loads, std::vector<std::string>{"Level"});
        // The load is issued once: time running on after it must not add another entry.
        Advance(*seat, 5.0);
        EXPECT_EQ(seat->loads.size(), 1u);
    }
}

TEST_F(ReadyHandshakeTest, WhenTheMasterLeavesTheOtherKeepsItsCharacterAndWaitsForANewPlayer)
{
    Seat& host = Sit("host");
    Seat& guest = Sit("guest");
    Host(host);
    JoinAny(guest);
    ASSERT_TRUE(Until([&] { return guest.BothMarks(); }));
    EXPECT_FALSE(RoomVocabulary::LocalPlaysFire(guest.player.client));
    // Two of the three seconds are used up before the host leaves, so a delay that carried on
    // would end in the 5 s step below.
    Advance(guest, 2.0);

    ASSERT_TRUE(host.player.client.LeaveRoom());
    // The new master and the withdrawn marks both reach the guest by pumping, so both are waited
    // for before anything else is checked.
    ASSERT_TRUE(Until([&] { return guest.player.client.IsMasterClient() && !guest.handshake->IsReadyFire(); }));
    EXPECT_FALSE(guest.handshake->IsReadyWater());
    // "pl" flipped: as master it still plays water.
    EXPECT_FALSE(RoomVocabulary::LocalPlaysFire(guest.player.client));
    Advance(guest, 5.0);
    EXPECT_TRUE(guest.loads.empty());

    Seat& newcomer = Sit("newcomer");
    JoinAny(newcomer);
    // The newcomer gets the character that the departed host had, since the one who stayed keeps
    // water.
    EXPECT_TRUE(RoomVocabulary::LocalPlaysFire(newcomer.player.client));
    ASSERT_TRUE(Until([&] { return guest.BothMarks() && newcomer.BothMarks(); }));
    // The earlier pair's time does not count towards the new pair's delay.
    Advance(guest, 2.9);
    EXPECT_TRUE(guest.loads.empty());
    // This completes 3 s counted from the new pair's marks, although the guest has been advanced
    // by 10 s in all.
    Advance(guest, 0.1);
    EXPECT_EQ(guest.loads, std::vector<std::string>{"Level"});
}
