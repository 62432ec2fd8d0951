// One wire frame as the server or a client receives it: decoding never reads out of bounds, and
// what decodes encodes again to a frame that decodes to the same kind of message, whose
// properties the server's checks can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "platform/rooms/Protocol.h"
#include "platform/rooms/Validation.h"

using namespace Brenso::Rooms;

// With BRENSO_FUZZ_SEEDS set, writes frames of every direction as the game sends them there.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("BRENSO_FUZZ_SEEDS");
    // Without the variable nothing is written and fuzzing starts at once. The folder must already
    // exist: a stream that cannot open drops its frame without a word.
    if (!folder)
        return 0;
    // Holds a bool, strings and a number, so the frames that carry it cover several kinds of value
    // at once.
    const Properties room = {
        {"isp", Value(true)}, {"pwd", Value("Secret")}, {"l", Value(4)}, {"n", Value("Ann's room")}};
    RoomOptions options;
    options.customProperties = room;
    options.lobbyKeys = {"isp", "n", "l"};
    RoomInfo listed;
    listed.name = "room-1a2b3c4d";
    listed.playerCount = 1;
    listed.properties = {{"l", Value(4)}};
    const Protocol::Message samples[] = {
        Protocol::Hello{"brenso", "1.0.1", "Ann"},
        Protocol::Ping{7},
        Protocol::CreateRoom{options},
        Protocol::JoinRoom{"room-1a2b3c4d", "Secret"},
        Protocol::JoinRandomRoom{{{"l", Value(4)}}, 2},
        Protocol::SetProperties{{{"fi", Value(1)}, {"wi", Value(2)}}},
        Protocol::SetRoomFlags{false, true},
        Protocol::SendCall{"TidelassReady", Protocol::CallTarget::All, {Value(3), Value("hi"), Value(true)}},
        Protocol::SendEvent{199, false, {12, 0, 0, 0, 2, 1, 3, 1, 11, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 9, 0, 0, 0}},
        Protocol::RegionList{{{"eu", 5101}, {"us", 5102}}},
        Protocol::RoomList{{listed}},
        Protocol::RoomJoined{"room-1a2b3c4d", 2, true, true, 2, 1, {}, room},
        Protocol::OperationFailed{Operation::JoinRoom, 3006, "Password incorrect"},
        Protocol::EventReceived{1, 198, {100, 0, 0, 0, 2, 'a', 'b'}},
        Protocol::PlayerLeft{2, 1},
    };
    // The count runs on through both loops, so each message fills two neighbouring files: Hello
    // gives frame-0 without the checksum and frame-1 with it, and the 15 messages end at frame-29.
    int n = 0;
    for (const auto& message : samples)
        for (bool crc : {false, true}) {
            const auto frame = Protocol::Encode(message, crc);
            std::ofstream(std::filesystem::path(folder) / ("frame-" + std::to_string(n++)), std::ios::binary)
                .write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
        }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Protocol::Decoded decoded = Protocol::Decode(std::span<const std::uint8_t>(data, size));
    // Bytes that do not decode are an ordinary outcome, not a finding.
    if (!decoded.message)
        return 0;
    // Encoding with the same checksum choice as the input keeps the second decode on the same kind
    // of frame.
    const auto again = Protocol::Decode(Protocol::Encode(*decoded.message, decoded.withCrc));
    // The index tells which message type the variant holds, so differing field values pass here.
    // The abort is what the fuzzer records as a failure.
    if (!again.message || again.message->index() != decoded.message->index())
        std::abort();
    // The verdict is dropped because either answer is fine; the check just has to return for
    // whatever properties decoded.
    if (const auto* set = std::get_if<Protocol::SetProperties>(&*decoded.message))
        (void)CheckProperties(set->properties);
    if (const auto* create = std::get_if<Protocol::CreateRoom>(&*decoded.message))
        (void)CheckProperties(create->options.customProperties);
    return 0;
}
