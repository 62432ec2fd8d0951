// The room client's detailed state and the coarse connection state derived from it.
#pragma once

namespace Brenso::Rooms {

enum class ClientState {
    Disconnected,
    ConnectingToNameServer,
    ConnectedToNameServer,
    ConnectingToMaster,
    ConnectedToMaster,
    JoiningLobby,
    JoinedLobby,
    Joining, // create, join or random join sent
    Joined,
    Leaving,
    Disconnecting,
};

enum class ConnectionState { Disconnected, Connecting, Connected, Disconnecting };

const char* StateName(ClientState state);
const char* StateName(ConnectionState state);
ConnectionState CoarseState(ClientState state);

} // namespace Brenso::Rooms
