// Names of the client states, for log lines.
#include "platform/rooms/ClientState.h"

namespace Brenso::Rooms {

// Turns client and connection states into fixed strings for log lines, and folds the detailed
// client state into the four coarse ones. The functions are plain switches with no shared state,
// and the names are string literals, so a caller may keep the pointer. A new client state needs
// its own case in the name switch; the coarse switch takes it in by default.
const char* StateName(ClientState state)
{
    switch (state) {
    case ClientState::Disconnected:
        return "Disconnected";
    case ClientState::ConnectingToNameServer:
        return "ConnectingToNameServer";
    case ClientState::ConnectedToNameServer:
        return "ConnectedToNameServer";
    case ClientState::ConnectingToMaster:
        return "ConnectingToMaster";
    case ClientState::ConnectedToMaster:
        return "ConnectedToMaster";
    case ClientState::JoiningLobby:
        return "JoiningLobby";
    case ClientState::JoinedLobby:
        return "JoinedLobby";
    case ClientState::Joining:
        return "Joining";
    case ClientState::Joined:
        return "Joined";
    case ClientState::Leaving:
        return "Leaving";
    case ClientState::Disconnecting:
        return "Disconnecting";
    }
    return "Unknown";
}

const char* StateName(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Disconnected:
        return "Disconnected";
    case ConnectionState::Connecting:
        return "Connecting";
    case ConnectionState::Connected:
        return "Connected";
    case ConnectionState::Disconnecting:
        return "Disconnecting";
    }
    return "Unknown";
}

ConnectionState CoarseState(ClientState state)
{
    switch (state) {
    case ClientState::Disconnected:
        return ConnectionState::Disconnected;
    case ClientState::ConnectingToNameServer:
    case ClientState::ConnectingToMaster:
        return ConnectionState::Connecting;
    case ClientState::Disconnecting:
        return ConnectionState::Disconnecting;
    // Lobby and room states land here, and so do ConnectedToNameServer and Leaving. A new state
    // counts as connected unless it gets a case above.
    default:
        return ConnectionState::Connected;
    }
}

} // namespace Brenso::Rooms
