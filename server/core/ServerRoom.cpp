// What a room shows to its members and to the lobby.
#include "server/core/ServerRoom.h"

#include <algorithm>

namespace Brenso::Server {

// A "pwd" property whose value gives no text counts as no password, the same as a missing one.
std::string ServerRoom::Password() const
{
    auto it = properties.find(PasswordKey);
    if (it == properties.end())
        return {};
    const std::string* text = it->second.AsText();
    return text ? *text : std::string();
}

Rooms::Properties ServerRoom::SharedProperties() const
{
    Rooms::Properties shared = properties;
    shared.erase(PasswordKey);
    return shared;
}

Rooms::RoomInfo ServerRoom::LobbyEntry() const
{
    Rooms::RoomInfo info;
    info.name = name;
    // The cast loses nothing while joins respect IsFull(), since maxPlayers is itself at most 255.
    info.playerCount = static_cast<std::uint8_t>(members.size());
    info.maxPlayers = maxPlayers;
    info.isOpen = isOpen;
    for (const auto& key : lobbyKeys) {
        // lobbyKeys may name the password key too, so it is skipped here whatever the list says.
        if (key == PasswordKey)
            continue;
        if (auto it = properties.find(key); it != properties.end())
            info.properties.emplace(key, it->second);
    }
    return info;
}

// The pointer refers into members, so it holds only until that vector changes; null means the
// connection is not in this room.
const RoomMember* ServerRoom::FindMember(std::uint64_t connection) const
{
    auto it =
        std::find_if(members.begin(), members.end(), [&](const RoomMember& m) { return m.connection == connection; });
    return it == members.end() ? nullptr : &*it;
}

} // namespace Brenso::Server
