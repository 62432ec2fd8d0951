// The match's room: the room service's client unless a driver names another, and the integer
// properties of its current room.
#include <gtest/gtest.h>

#include "game/rooms/MatchRoom.h"
#include "game/rooms/RoomService.h"
#include "tests/support/OfflineRoom.h"

namespace Brenso::Game::Manager {
namespace {

using Rooms::Value;

using Brenso::Testing::EnterOfflineRoom;

// Checks which client MatchRoom works on and how it reads integers from that client's room.
// MatchRoom holds a pointer that a driver may set; while it is null, calls go to the room
// service's client. The tests put a client of their own into an offline room, so no server is
// needed.
class MatchRoomTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A test's own client is a local that is already gone here, so the pointer has to be
        // cleared or it would dangle into the next test.
        MatchRoom::Set(nullptr);
        RoomService::Shutdown();
    }
};

TEST_F(MatchRoomTest, UnnamedItIsTheRoomServiceClientUntilADriverNamesItsOwn)
{
    EXPECT_EQ(&MatchRoom::Client(), &RoomService::Client());
    Rooms::RoomClient own;
    MatchRoom::Set(&own);
    EXPECT_EQ(&MatchRoom::Client(), &own);
    EnterOfflineRoom(own, {{"l", Value(4)}});
    ASSERT_TRUE(own.InRoom());
    EXPECT_TRUE(MatchRoom::IsSinglePlay());
    EXPECT_TRUE(MatchRoom::IsMasterClient());
    EXPECT_FALSE(RoomService::Client().InRoom()) << "the service's client is left alone";
    MatchRoom::Set(nullptr);
    EXPECT_EQ(&MatchRoom::Client(), &RoomService::Client());
    // Back on the service's client, which never entered a room, there are no properties to point
    // to.
    EXPECT_EQ(MatchRoom::Properties(), nullptr);
}

TEST_F(MatchRoomTest, IntegerPropertiesOfTheCurrentRoom)
{
    EXPECT_EQ(MatchRoom::IntProperty("l"), std::nullopt) << "outside a room";
    Rooms::RoomClient own;
    MatchRoom::Set(&own);
    EnterOfflineRoom(own, {{"l", Value(7)}, {"pl", Value(true)}, {"n", Value("Ann")}, {"rh", Value(-2)}});
    struct Row {
        const char* key;
        std::optional<int> value;
    };
    // Only a stored integer counts: true is not read as 1, text is not parsed, and an absent key
    // gives no value just as a wrong kind does.
    const Row rows[] = {{"l", 7}, {"rh", -2}, {"pl", std::nullopt}, {"n", std::nullopt}, {"bh", std::nullopt}};
    for (const Row& row : rows)
        EXPECT_EQ(MatchRoom::IntProperty(row.key), row.value) << row.key;
}

} // namespace
} // namespace Brenso::Game::Manager
