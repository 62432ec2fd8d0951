// Frames survive a round trip, and every kind of damaged or hostile frame is refused, never misread.
#include <gtest/gtest.h>

#include "platform/rooms/Limits.h"
#include "platform/rooms/Protocol.h"
#include "platform/rooms/WireWriter.h"

namespace Brenso::Rooms {
namespace {

using namespace Protocol;

// Checks the frame codec in both directions: messages are encoded and decoded again with and
// without a CRC, then broken frames are fed to Decode, which must return no message and give an
// error text. Frame builds raw bytes by hand for payloads that are wrong on purpose, while other
// cases damage the output of Encode. The last test cuts a valid frame at each possible length.
TEST(Protocol, MessagesSurviveARoundTripWithAndWithoutCrc)
{
    RoomJoined joined;
    joined.name = "room-1";
    joined.maxPlayers = 2;
    joined.isOpen = false;
    joined.localNumber = 2;
    joined.masterNumber = 1;
    joined.players = {{1, "Ann", false, false}, {2, "Bo", false, false}};
    // The values cover a number, a bool, a text and an empty Value, so each of these kinds has to
    // survive the trip.
    joined.properties = {{"l", Value(4)}, {"pl", Value(true)}, {"n", Value("Ann's room")}, {"pwd", Value()}};
    const std::vector<Message> messages = {
        Message(joined),
        Message(SendCall{"ChatReceived", CallTarget::Others, {Value("Ann"), Value("hi")}}),
        Message(SendEvent{199, false, {1, 2, 3, 255}}),
        Message(SetRoomFlags{false, std::nullopt}),
        Message(RoomList{{RoomInfo{"room-2", 1, 2, true, {{"isp", Value(false)}}}}}),
    };
    for (bool crc : {false, true}) {
        for (const auto& message : messages) {
            const auto decoded = Decode(Encode(message, crc));
            ASSERT_TRUE(decoded.message) << TypeName(message) << ": " << decoded.error;
            EXPECT_EQ(decoded.withCrc, crc);
            // The index only proves that the same message type came back. The fields are compared
            // below, for RoomJoined alone.
            EXPECT_EQ(decoded.message->index(), message.index());
        }
    }
    const auto back = std::get<RoomJoined>(*Decode(Encode(joined, true)).message);
    EXPECT_EQ(back.properties, joined.properties);
    EXPECT_EQ(back.players, joined.players);
    EXPECT_FALSE(back.isOpen);
}

// Writes the three header bytes (version, flags 0, type) and then the payload unchecked, so a case
// can hold lengths or kinds that are not valid.
std::vector<std::uint8_t> Frame(std::uint8_t type, const std::vector<std::uint8_t>& payload)
{
    WireWriter w;
    w.U8(Version);
    w.U8(0);
    w.U8(type);
    for (std::uint8_t b : payload)
        w.U8(b);
    return w.Data();
}

std::uint8_t TypeByte(const Message& m) { return TypeOf(m); }

TEST(Protocol, DamagedFramesAreRefused)
{
    // The type bytes are taken from default-made messages, so the cases stay right if the
    // numbering changes.
    const std::uint8_t joinRoom = TypeByte(JoinRoom{});
    const std::uint8_t setProperties = TypeByte(SetProperties{});
    const std::uint8_t sendEvent = TypeByte(SendEvent{});
    const std::uint8_t setFlags = TypeByte(SetRoomFlags{});
    auto good = Encode(SendCall{"StartLevel", CallTarget::All, {}}, true);
    auto badCrc = good;
    // Bytes 0 to 2 are the header, so this flips one bit behind it and leaves version, flags and
    // type valid.
    badCrc[4] ^= 0x40;
    auto trailing = Encode(JoinLobby{}, false);
    trailing.push_back(0);
    auto otherVersion = Encode(JoinLobby{}, false);
    otherVersion[0] = Version + 1;

    WireWriter twoKeys; // the same key twice
    twoKeys.U16(2);
    twoKeys.Text("l");
    twoKeys.Put(Value(1));
    twoKeys.Text("l");
    twoKeys.Put(Value(2));

    struct Case {
        const char* what;
        std::vector<std::uint8_t> frame;
    };
    // Numbers are little-endian: {1, 0, 1, 0, 'l', 9} is one property, a key of length 1, the key
    // "l" and then kind 9. The text case claims 0xFFFF bytes and supplies one, so a length must be
    // checked against what is left before it is used.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header only, short", {Version, 0}},
        {"type 0", Frame(0, {})},
        {"unknown type", Frame(250, {})},
        {"other version", otherVersion},
        {"unknown flag", {Version, 0x80, joinRoom}},
        {"text length past the end", Frame(joinRoom, {0xFF, 0xFF, 'a'})},
        {"text over the cap",
         [&] {
             WireWriter w;
             w.Text(std::string(Limits::MaxTextLength + 1, 'x'));
             w.Text("");
             return Frame(joinRoom, w.Data());
         }()},
        {"event bytes claim 4 GB", Frame(sendEvent, {7, 1, 0xFF, 0xFF, 0xFF, 0xFF})},
        {"bool of value 2", Frame(sendEvent, {7, 2, 0, 0, 0, 0})},
        {"optional flag of value 3", Frame(setFlags, {3, 0})},
        {"property count over the cap", Frame(setProperties, {0xFF, 0x00})},
        {"value of unknown kind", Frame(setProperties, {1, 0, 1, 0, 'l', 9})},
        {"duplicate property key", Frame(setProperties, twoKeys.Data())},
        {"trailing bytes", trailing},
        {"CRC mismatch", badCrc},
        {"oversized frame", std::vector<std::uint8_t>(Limits::MaxMessageBytes + 1, 0)},
    };
    for (const auto& c : cases) {
        const auto decoded = Decode(c.frame);
        EXPECT_FALSE(decoded.message) << c.what;
        EXPECT_FALSE(decoded.error.empty()) << c.what;
    }
    // The untouched frame decodes, so the mismatch row fails because of its flipped bit and
    // nothing else.
    EXPECT_TRUE(Decode(good).message);
}

TEST(Protocol, EveryTruncationOfAValidFrameIsRefused)
{
    RoomJoined joined;
    joined.name = "r";
    joined.players = {{1, "Ann", false, false}};
    joined.properties = {{"n", Value("name")}, {"l", Value(3)}};
    // The CRC is off so that a cut has to be noticed while the fields are read, not by a checksum.
    const auto frame = Encode(joined, false);
    // The loop starts with the empty frame and stops one byte short of the full one, which is
    // valid.
    for (std::size_t n = 0; n < frame.size(); ++n)
        EXPECT_FALSE(Decode(std::span(frame).first(n)).message) << "length " << n;
}

} // namespace
} // namespace Brenso::Rooms
