// Names of operations and texts of failure codes.
#include "platform/rooms/ErrorCode.h"

namespace Brenso::Rooms {

// Maps operations and failure codes to fixed texts through two independent switches. Both return
// string literals, which callers need not free, and both end in a fallback text for a value that
// has no case. The operation names follow the enumerators, while the error texts are worded for
// players.
const char* OperationName(Operation operation)
{
    switch (operation) {
    case Operation::Connect:
        return "Connect";
    case Operation::JoinLobby:
        return "JoinLobby";
    case Operation::LeaveLobby:
        return "LeaveLobby";
    case Operation::CreateRoom:
        return "CreateRoom";
    case Operation::JoinRoom:
        return "JoinRoom";
    case Operation::JoinRandomRoom:
        return "JoinRandomRoom";
    case Operation::LeaveRoom:
        return "LeaveRoom";
    case Operation::SetProperties:
        return "SetProperties";
    case Operation::SetRoomFlags:
        return "SetRoomFlags";
    case Operation::RemoteCall:
        return "RemoteCall";
    case Operation::RaiseEvent:
        return "RaiseEvent";
    case Operation::LoadScene:
        return "LoadScene";
    case Operation::SetOfflineMode:
        return "SetOfflineMode";
    case Operation::PingRegions:
        return "PingRegions";
    }
    // Reached only by a value outside the enumerators, such as a number cast to Operation.
    return "Unknown";
}

// Screens show these texts, so a change of wording here is visible to players. A new ErrorCode
// without a case shows up as "Unknown error".
const char* ErrorMessage(ErrorCode code)
{
    switch (code) {
    case ErrorCode::NotAllowedInState:
        return "Operation not allowed in the current state";
    case ErrorCode::InvalidArguments:
        return "Invalid arguments";
    case ErrorCode::RoomNotFound:
        return "Room does not exist";
    case ErrorCode::RoomFull:
        return "Room is full";
    case ErrorCode::RoomClosed:
        return "Room is closed";
    case ErrorCode::PasswordIncorrect:
        return "Password incorrect";
    case ErrorCode::NoMatchFound:
        return "No match found";
    case ErrorCode::RoomLimitReached:
        return "Too many rooms";
    case ErrorCode::AlreadyInRoom:
        return "Already in a room";
    }
    return "Unknown error";
}

} // namespace Brenso::Rooms
