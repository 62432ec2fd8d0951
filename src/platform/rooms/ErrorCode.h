// Codes and message texts of failed room operations (create, join, random join and the operations
// refused in the current state). Screens show the message text.
#pragma once

#include <cstdint>
#include <string>

namespace Brenso::Rooms {

enum class Operation : std::uint8_t {
    Connect = 0,
    JoinLobby = 1,
    LeaveLobby = 2,
    CreateRoom = 3,
    JoinRoom = 4,
    JoinRandomRoom = 5,
    LeaveRoom = 6,
    SetProperties = 7,
    SetRoomFlags = 8,
    RemoteCall = 9,
    RaiseEvent = 10,
    LoadScene = 11,
    SetOfflineMode = 12,
    PingRegions = 13,
};

const char* OperationName(Operation operation);

enum class ErrorCode : std::int32_t {
    NotAllowedInState = 3001,
    InvalidArguments = 3002,
    RoomNotFound = 3003,
    RoomFull = 3004,
    RoomClosed = 3005,
    PasswordIncorrect = 3006,
    NoMatchFound = 3007,
    RoomLimitReached = 3008,
    AlreadyInRoom = 3009,
};

// The message text the server and the client attach to a code; "Password incorrect" is shown as is.
const char* ErrorMessage(ErrorCode code);

} // namespace Brenso::Rooms
