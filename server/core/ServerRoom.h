// A room as the server holds it: the full properties and the password, which members and lobby
// clients never receive.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rooms/RoomInfo.h"
#include "platform/rooms/Value.h"

namespace Brenso::Server {

inline constexpr const char* PasswordKey = "pwd";

struct RoomMember {
    std::uint64_t connection = 0;
    std::int32_t number = 0;
    std::string nickName;
};

struct ServerRoom {
    std::string name;
    std::uint8_t maxPlayers = 0;
    bool isVisible = true;
    bool isOpen = true;
    Rooms::Properties properties; // everything that was written, the password included
    std::vector<std::string> lobbyKeys;
    std::vector<RoomMember> members; // in join order
    std::int32_t nextNumber = 1;     // numbers are never reused inside a room
    std::int32_t masterNumber = 0;

    bool IsFull() const { return members.size() >= maxPlayers; }
    // The password is the non-empty text of "pwd"; none or an empty text means an open room.
    std::string Password() const;
    // Properties without the password, for members.
    Rooms::Properties SharedProperties() const;
    // The lobby entry: the lobby-visible keys only, never the password.
    Rooms::RoomInfo LobbyEntry() const;
    const RoomMember* FindMember(std::uint64_t connection) const;
};

} // namespace Brenso::Server
