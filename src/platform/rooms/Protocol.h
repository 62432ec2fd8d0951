// The messages between the room client and the server, and their binary frames.
//
// Frame: version byte, flags byte, type byte, payload, then a CRC-32 of everything before it when
// flag bit 0 is set. A frame of another version, an unknown type, a payload that does not decode
// exactly (short, over a cap, trailing bytes) or a wrong CRC is refused with a reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/rooms/ErrorCode.h"
#include "platform/rooms/Player.h"
#include "platform/rooms/RoomInfo.h"
#include "platform/rooms/RoomOptions.h"
#include "platform/rooms/Value.h"

namespace Brenso::Rooms::Protocol {

inline constexpr std::uint8_t Version = 1;
inline constexpr std::uint8_t FlagCrc = 0x01;

enum class CallTarget : std::uint8_t { Others = 0, All = 1 };

// Client to server.
struct Hello { // first message on every connection, to the name server and to a master
    std::string appId;
    std::string gameVersion;
    std::string nickName;
};
struct Ping {
    std::uint32_t token = 0;
};
struct JoinLobby {};
struct LeaveLobby {};
struct CreateRoom {
    RoomOptions options;
};
struct JoinRoom {
    std::string name;
    std::string password;
};
struct JoinRandomRoom {
    Properties expected;
    std::uint8_t maxPlayers = 0;
};
struct LeaveRoom {};
struct SetProperties {
    Properties properties;
};
struct SetRoomFlags {
    std::optional<bool> isVisible;
    std::optional<bool> isOpen;
};
struct SendCall {
    std::string name;
    CallTarget target = CallTarget::Others;
    std::vector<Value> arguments;
};
struct SendEvent {
    std::uint8_t code = 0;
    bool reliable = true;
    std::vector<std::uint8_t> data;
};
struct SetNickName {
    std::string nickName;
};

// Server to client.
struct RegionEntry {
    std::string code;
    std::uint16_t port = 0;
};
struct RegionList {
    std::vector<RegionEntry> regions;
};
struct Welcome {
    std::string userId;
};
struct Pong {
    std::uint32_t token = 0;
};
struct LobbyJoined {};
struct LobbyLeft {};
struct RoomList {
    std::vector<RoomInfo> rooms;
};
struct RoomJoined {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool isVisible = true;
    bool isOpen = true;
    std::int32_t localNumber = 0;
    std::int32_t masterNumber = 0;
    std::vector<Player> players; // number and nick name; flags are derived by the client
    Properties properties;
};
struct OperationFailed {
    Operation operation = Operation::Connect;
    std::int32_t code = 0;
    std::string message;
};
struct PlayerJoined {
    std::int32_t number = 0;
    std::string nickName;
};
struct PlayerLeft {
    std::int32_t number = 0;
    std::int32_t masterNumber = 0;
};
struct PropertiesChanged {
    std::int32_t sender = 0;
    Properties properties;
};
struct RoomFlagsChanged {
    bool isVisible = true;
    bool isOpen = true;
};
struct CallReceived {
    std::int32_t sender = 0;
    std::string name;
    std::vector<Value> arguments;
};
struct EventReceived {
    std::int32_t sender = 0;
    std::uint8_t code = 0;
    std::vector<std::uint8_t> data;
};
struct RoomLeft {
    bool backInLobby = false;
};
struct NickNameChanged {
    std::int32_t number = 0;
    std::string nickName;
};

using Message =
    std::variant<Hello, Ping, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinRandomRoom, LeaveRoom, SetProperties,
                 SetRoomFlags, SendCall, SendEvent, SetNickName, RegionList, Welcome, Pong, LobbyJoined, LobbyLeft,
                 RoomList, RoomJoined, OperationFailed, PlayerJoined, PlayerLeft, PropertiesChanged, RoomFlagsChanged,
                 CallReceived, EventReceived, RoomLeft, NickNameChanged>;

// The type byte of a message is its index in Message plus one; 0 is never sent.
std::uint8_t TypeOf(const Message& message);
const char* TypeName(const Message& message);

std::vector<std::uint8_t> Encode(const Message& message, bool withCrc);
// Encode into `frame`, reusing its capacity: a relay encodes into the same buffer every time.
void EncodeInto(const Message& message, bool withCrc, std::vector<std::uint8_t>& frame);

struct Decoded {
    std::optional<Message> message;
    bool withCrc = false;
    std::string error; // why the frame was refused, for the log
};

Decoded Decode(std::span<const std::uint8_t> frame);

} // namespace Brenso::Rooms::Protocol
